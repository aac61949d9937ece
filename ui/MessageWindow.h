#pragma once
// The dialog panel of every screen, and the smaller unfolding window of the match result.
//
// A MessageWindow opens and closes its panel object with one of seven transitions, hides
// chosen objects while the panel moves, shows a background filter while it is open, raises
// the touch blocker for the length of each transition, may close by itself some time after it
// opened, keeps its title in the current text language, and runs two lists of stored
// callbacks: one when the panel has finished opening, one when it has finished closing.
// A request that matches the panel's state is ignored; one that arrives while a transition
// runs waits for its end, so a panel never reverses in mid-transition and still ends in the
// state last asked for (a prompt closed while it was still opening does close).
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "ui/CallMethod.h"

class MessageWindow : public engine::Component {
public:
    enum class TweenType { None = 0, Scale, Slide_Right, Slide_Up, Slide_Left, Slide_Down, OpenY };

    engine::Ref<engine::GameObject> window;  // the panel; this object when not set
    engine::Ref<engine::UILabel> titleLabel;
    std::string titleJp, titleEn;
    engine::Ref<engine::UILabel> textMesh;         // the body label behind text()
    engine::Ref<engine::GameObject> fillter;       // background filter, shown while open
    engine::Ref<engine::GameObject> endMyFillter;  // shown while a transition runs
    TweenType openTweenType = TweenType::None;
    TweenType closeTweenType = TweenType::None;
    std::vector<engine::Ref<engine::GameObject>> tweenInvisibleObjects;
    std::vector<Vell::CallMethod> openFinishMethodList;
    std::vector<Vell::CallMethod> closeFinishMethodList;
    float tweenTime = 0.5f;
    static constexpr float OutScreenX = 480;
    static constexpr float OutScreenY = 800;
    engine::Vector3 defaultScale{1, 1, 1};
    engine::Vector3 defaultPosition{};
    bool first = true;
    bool openFlagValue = false;
    engine::Vector3 pos{};
    float autoCloseTime = 0;
    float autoCloseTimer = 0;

    MessageWindow();

    void Open() { SetOpenFlag(true); }
    void Close() { SetOpenFlag(false); }
    // The last requested state (taken from the panel's active state before any request).
    bool openFlag();
    void SetOpenFlag(bool value);

    std::string text() const;
    void SetText(const std::string& value);

    bool fillterFlag() const;
    void SetFillterFlag(bool value);

    bool GetWindowActiveInHierarchy();

    // Completion handlers, called by name by the transitions.
    void OpenTweenComplete();
    void CloseTweenComplete();

    void Update() override;

    // True while a transition of the panel runs, its completion included.
    bool InTransition();

private:
    engine::GameObject* Panel();
    void StartOpen(engine::GameObject* panel);
    void StartClose(engine::GameObject* panel);
    void SetInvisibleObjects(bool active);
    bool completing_ = false;
    bool pendingRequest_ = false;  // a request came during a transition
};

// Unfolds vertically and tells listed objects, by named messages, that it opened or closed.
class Window : public engine::Component {
public:
    struct SendEntity {
        engine::Ref<engine::GameObject> entity;
        std::string openCompleteSendMethod;
        std::string closeCompleteSendMethod;
    };

    float openCloseTime = 0;
    std::vector<engine::Ref<engine::GameObject>> tweenInvisibleObjects;
    std::vector<SendEntity> sendEntities;
    std::function<void()> openFinish;
    bool openFlag = false;
    bool tweenFinish = true;

    Window();

    void Awake() override { Init(); }
    void Init();
    void Open();
    void Close();
    void OpenTweenFinish();
    void CloseTweenFinish();

private:
    void SetInvisible(bool active);
    void Send(std::string SendEntity::*method);
};
