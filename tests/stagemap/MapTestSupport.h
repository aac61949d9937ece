#pragma once
// Fixture of the world map tests: the real start scene up to the title, a player record with
// the stars a test gives it, and the map reached through the scene loader.
#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <engine/Tween.h>

#include <string>
#include <vector>

#include "modes/ModesTestSupport.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageIcon.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "stageworld/StageData.h"
#include "stageworld/WorldManager.h"

namespace maptest {

class MapTest : public modestest::ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        ReachTitle();
    }

    // Normal-world stars of stages 1, 2, ... (the record's star list).
    static void SetStars(const std::vector<int>& stars) { Record().stageStars = stars; }
    // `n` stages with `each` stars.
    static std::vector<int> Stars(int n, int each) {
        return std::vector<int>(static_cast<size_t>(n), each);
    }

    // Changes to the map and waits until it has started.
    void OpenMap() {
        GoTo("StageSelect000");
        ASSERT_TRUE(MapStarted());
    }
    // Runs until the shown map has started: its page (where its world has one) has numbered
    // its icons and chosen the current one.
    ::testing::AssertionResult MapStarted() {
        return Until(
            "the map to start",
            [] {
                StageSelectManager* s = Screen();
                const StageMapManager* m = Map();
                return s && StageMapManager::stageSelectManager().get() == s &&
                       (!m || m->mapNo > 0);
            },
            200);
    }
    static StageSelectManager* Screen() { return engine::FindObjectOfType<StageSelectManager>(); }
    static StageMapManager* Map() { return engine::FindObjectOfType<StageMapManager>(); }
    static StageIcon* IconOf(int stage) {
        StageMapManager* m = Map();
        if (!m || !m->stageIconManager) return nullptr;
        const auto& list = m->stageIconManager->stageIconList;
        return stage >= 1 && static_cast<size_t>(stage) <= list.size() ? list[stage - 1].get()
                                                                       : nullptr;
    }
    // A tap on the icon of `stage` (what its collider would receive).
    static void TapIcon(int stage) {
        StageIcon* icon = IconOf(stage);
        ASSERT_NE(icon, nullptr) << stage;
        icon->gameObject()->SendMessage("OnClick");
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool ReadyOpen() {
        StageSelectManager* s = Screen();
        return s && s->readyWindow && Shown(s->readyWindow->window.get());
    }
    // Runs until the ready window has finished opening.
    bool WaitReady() {
        return RunUntil([] { return ReadyOpen() && !Screen()->readyWindow->InTransition(); }, 400);
    }
    static TalkEvent* Talk() { return engine::FindObjectOfType<TalkEvent>(); }
    // Acknowledges every line of a story dialogue that is being told, by its OK buttons.
    ::testing::AssertionResult ReadStory() {
        return Until(
            "the story to end",
            [&] {
                TalkEvent* t = Talk();
                if (!t) return true;
                TalkEventIndex* last = t->indexList.empty() ? nullptr : t->indexList.back().get();
                if (last && last->okButton && !engine::Tween::IsRunning(last->gameObject()))
                    Tap(last->okButton->gameObject());
                return false;
            },
            64 * 60);
    }
    // The world switches' window, opened by its button.
    void OpenWorlds() {
        Tap("BottomBar/WorldsButton");
        MessageWindow* w = FindIn<MessageWindow>("WorldWindow");
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Until(
            "the world window to open", [&] { return w->openFlag() && !w->InTransition(); }, 200));
    }
    // The ready window's play button, and the stage's story when it has one.
    void TapPlay() {
        Tap(Screen()->playButton.get());
        ASSERT_TRUE(ReadStory());
    }
    static std::string Text(const engine::Ref<engine::UILabel>& l) {
        return l ? l->text : "<none>";
    }
};

}  // namespace maptest
