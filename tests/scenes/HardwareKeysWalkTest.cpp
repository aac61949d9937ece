// Every registered scene answers the phone's back key: loaded from the title, the back key
// either leaves it within a few seconds or opens the dialog of that scene (the quit question
// on the title, the in-match menu in a match). Also the menu key on the title and in a match.
#include <engine/Device.h>
#include <engine/Input.h>
#include <engine/SimulatedPhone.h>

#include "scenes/HardwareKeys.h"
#include "shell/ShellTestSupport.h"
#include "ui/MessageWindow.h"

namespace {

using scenes::BackKeyAction;

class HardwareKeysWalkTest : public shelltest::ShellTest {
protected:
    static constexpr int kFewSeconds = 5 * 64;

    void SetUp() override {
        ShellTest::SetUp();
        engine::PhoneProfile p;
        p.deviceId = "walker";
        p.countryCode = "JP";
        engine::InstallSimulatedPhone(p);
    }
    static std::string Active() {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name : "";
    }
    static bool Settled(const std::string& name) { return Active() == name && NoChangePending(); }
    static bool NoChangePending() {
        auto* l = SceneManager2::instance();
        return l && l->nextSceneName.empty() && l->fadeTimer <= 0;
    }
    void Key(engine::KeyCode k) {
        engine::Input::KeyDown(k);
        Frames(1);
        engine::Input::KeyUp(k);
        Frames(1);
    }
    static bool QuitQuestionShown() {
        for (const auto& d : engine::Device::Current().openDialogs())
            if (d.title == "確認" && d.message == "アプリを終了しますか？") return true;
        return false;
    }
    static MessageWindow* MatchMenu() {
        for (engine::GameObject* go : engine::Runtime::Current().AllObjects())
            if (go->name() == "MenuWindow")
                if (auto* w = go->GetComponent<MessageWindow>()) return w;
        return nullptr;
    }
    static bool MatchMenuOpen() { return MatchMenu() && MatchMenu()->openFlag(); }
    // Loads `name` from wherever the game is and waits until it is shown.
    ::testing::AssertionResult Reach(const std::string& name) {
        SceneManager2::instance()->Load(name);
        if (RunUntil([&] { return Settled(name); }, kFewSeconds * 2))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "never reached " << name << ", at " << Active();
    }
};

TEST_F(HardwareKeysWalkTest, EveryRegisteredSceneAnswersTheBackKey) {
    ReachTitle();
    const auto names = engine::SceneManager::RegisteredNames();
    ASSERT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const BackKeyAction action = scenes::BackKeyActionFor(name);
        if (action == BackKeyAction::Leaves) {
            // The start scene and the permission step move on by themselves.
            SceneManager2::instance()->Load(name);
            EXPECT_TRUE(RunUntil([&] { return Active() == name; }, kFewSeconds));
            EXPECT_TRUE(RunUntil([&] { return Settled("Title"); }, kFewSeconds * 2));
            continue;
        }
        ASSERT_TRUE(Reach(name));
        Frames(64);  // past the keys' one-second lock-out, the screen opened up
        Key(engine::KeyCode::Escape);
        switch (action) {
            case BackKeyAction::QuitQuestion:
                EXPECT_TRUE(RunUntil(QuitQuestionShown, kFewSeconds));
                EXPECT_TRUE(engine::Device::Current().PressLabel("いいえ"));
                Frames(2);
                EXPECT_EQ(Active(), "Title");
                EXPECT_FALSE(engine::Application::isQuitRequested());
                break;
            case BackKeyAction::MatchMenu:
                if (MatchMenu()) {
                    EXPECT_TRUE(RunUntil(MatchMenuOpen, kFewSeconds));
                } else {  // a table without a menu: back to the title
                    EXPECT_TRUE(RunUntil([&] { return Settled("Title"); }, kFewSeconds));
                }
                break;
            default:
                // Back to where the screen's own back button leads (mostly the title).
                EXPECT_TRUE(RunUntil([&] { return Active() != name; }, kFewSeconds));
                EXPECT_TRUE(RunUntil(NoChangePending, kFewSeconds));
                break;
        }
    }
}

TEST_F(HardwareKeysWalkTest, TheMenuKeyAsksToQuitOnTheTitle) {
    ReachTitle();
    Frames(64);  // past the keys' one-second lock-out
    Key(engine::KeyCode::Menu);
    EXPECT_TRUE(RunUntil(QuitQuestionShown, kFewSeconds));
    ASSERT_TRUE(engine::Device::Current().PressLabel("はい"));
    EXPECT_TRUE(RunUntil([] { return engine::Application::isQuitRequested(); }, 8));
    EXPECT_TRUE(Main().appEnd);
}

TEST_F(HardwareKeysWalkTest, TheMenuKeyOpensTheMatchMenu) {
    ReachTitle();
    ASSERT_TRUE(Reach("Stage"));
    ASSERT_NE(MatchMenu(), nullptr);
    Frames(64);  // past the keys' one-second lock-out
    Key(engine::KeyCode::Menu);
    EXPECT_TRUE(RunUntil(MatchMenuOpen, kFewSeconds));
}

}  // namespace
