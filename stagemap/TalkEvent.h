#pragma once
// The story dialogues: a short scripted exchange between the player's pirate captain and the
// rival captains, shown as a column of chat bubbles with the speakers' faces, one bubble per
// tap of the newest bubble's OK button. A dialogue belongs to one normal-world stage and to
// one moment (before the stage is played, or after it is cleared); when the last line is
// acknowledged, or when there is no dialogue, the actions that the caller registered run once.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/TouchMessage.h"

class StageModeManager;

// One bubble. A tap on it beside its OK button is taken by the bubble and does nothing.
class TalkEventIndex : public engine::Component {
public:
    engine::Ref<engine::UISprite> faceSprite;
    engine::Ref<engine::UILabel> talkLabel;
    engine::Ref<TouchMessage> okButton;

    TalkEventIndex() { Message("OnClick", &TalkEventIndex::OnClick); }
    void OnClick() {}
};

class TalkEvent : public engine::Component {
public:
    struct EventData {
        int stageNumber = -1;
        bool clearEventFlag = false;
        std::vector<int> faces;
        std::vector<std::string> talks;
        EventData(int stage, bool clear, std::vector<int> f, std::vector<std::string> t)
            : stageNumber(stage), clearEventFlag(clear), faces(std::move(f)), talks(std::move(t)) {}
    };

    static const std::vector<std::shared_ptr<const EventData>>& eventDatas();
    static const std::array<const char*, 8> faceSpriteNames;
    static constexpr float indexSpanY = 120;

    engine::Ref<engine::Component> stageModeManager;  // never read
    engine::Ref<TalkEventIndex> indexOriginal;
    std::vector<engine::Ref<TalkEventIndex>> indexList;
    std::shared_ptr<const EventData> eventData;
    int currentIndex = -1;
    std::vector<std::function<void()>> finishCallMethods;

    TalkEvent();
    void Open(bool clearEventFlag);
    void Next();
    // The scroll of the bubble column, once per step while the dialogue is shown.
    void LateUpdate() override;

private:
    void OpenMessage(const std::string& flag);
    void CreateIndex(int indexNumber);
    void Finish();
};
