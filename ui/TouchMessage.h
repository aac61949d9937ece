#pragma once
// Buttons wired by data. A TouchMessage tap delivers its list of named messages, may then
// change the scene (or reload the current one), and plays the touch sound. A TouchUtility is
// the older relay: it switches the in-scene screen or sends itself to listed objects, with an
// optional use limit.
#include <engine/Object.h>

#include <string>
#include <vector>

class TouchMessage : public engine::Component {
public:
    struct SendObject {
        engine::Ref<engine::GameObject> sendObject;
        std::string methodName;
        std::string stringParam;
        SendObject() = default;
        SendObject(engine::GameObject* o, std::string m, std::string p = {})
            : sendObject(o), methodName(std::move(m)), stringParam(std::move(p)) {}
    };

    std::vector<SendObject> sendObjects;
    std::string nextSceneName;
    bool nextSceneSame = false;
    bool sendObjectActivate = true;
    bool playSound = true;
    bool onClickFlag = true;

    TouchMessage();
    void OnClick();
};

class TouchUtility : public engine::Component {
public:
    struct SendEntity {
        engine::Ref<engine::GameObject> entity;
        std::string methodName = "OnClick";
    };

    int index = 0;
    std::string name;
    int limit = -1;  // -1 unlimited, 0 no more taps, else the taps left
    std::vector<SendEntity> sendEntity{SendEntity{}};
    int scene = 0;  // SceneManager.Scene of the older switcher; 0 (None) sends messages
    bool isClick = false;

    TouchUtility();
    void Awake() override;
    void OnClick();
    // The last tap, consumed: true once per tap.
    bool GetClick();
};
