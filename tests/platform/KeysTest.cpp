// Hardware keys: the one-second lock-out of the key components and its reset by a pause, the
// forced run, the back action of the shared screens, the quit question by country, the menu
// texts, and the older shared wait that fires while a key is held.
#include "PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::KeyCode;
using Vell::Android::AndroidButton;

// Takes the place of a real key component: the base class still decides when a press may run, and
// the override just counts how often it did. So runs measures the lock-out, not the number of
// presses.
class CountingButton : public AndroidButton {
public:
    int runs = 0;
    void Execute() override { ++runs; }
};

// The cast in Seconds drops a part frame: 0.6f gives 38.4, so 38 frames, about 0.594 s. Press adds
// two frames of its own, one down and one up, which count towards a lock-out too.
class KeysTest : public PhoneTest {
protected:
    // 1/64 s frames: 32 frames are half a second.
    void Seconds(float s) { Frames(static_cast<int>(s * 64)); }
};

TEST_F(KeysTest, ThePressesOfOneSecondRunOnceAndAPauseClearsTheLockOut) {
    InstallPhone();
    auto* b = GameObject::Create("Key")->AddComponent<CountingButton>();
    Press(KeyCode::Escape);
    EXPECT_EQ(b->runs, 1);
    Seconds(0.5f);
    Press(KeyCode::Escape);  // within the lock-out: lost
    EXPECT_EQ(b->runs, 1);
    Seconds(0.5f);
    // Goes down on frame 69: two frames per Press and twice 32 between, so 68 frames or about 1.06
    // s after the first. The lost press on frame 35 must not start the lock-out anew, or this one
    // would be lost as well.
    Press(KeyCode::Escape);  // a second after the first
    EXPECT_EQ(b->runs, 2);

    // No frame passes between the pause and the resume, and the last counted press is two frames
    // old. Without the reset the next press would still fall into its lock-out.
    rt->SendApplicationPause(true);
    rt->SendApplicationPause(false);
    Press(KeyCode::Escape);  // resumed: through at once
    EXPECT_EQ(b->runs, 3);
    Press(KeyCode::Menu);  // another key: nothing
    EXPECT_EQ(b->runs, 3);
}

TEST_F(KeysTest, AForcedRunWaitsForTheLockOutAndKeysNeedAndroid) {
    auto* b = GameObject::Create("Key")->AddComponent<CountingButton>();
    // ForceExecute runs nothing itself; it leaves a request that a later frame takes up. The
    // request has to outlive two seconds without the phone, while the Escape pressed meanwhile is
    // not saved up: one run follows the install, not two.
    b->ForceExecute();
    Press(KeyCode::Escape);
    Seconds(2);
    EXPECT_EQ(b->runs, 0);  // not Android: nothing runs

    InstallPhone();
    Frames(1);
    EXPECT_EQ(b->runs, 1);  // the pending forced run
    b->ForceExecute();
    Seconds(0.5f);
    EXPECT_EQ(b->runs, 1);
    // 32 and 38 frames make 70 since the last run, past the 64 of one second. The two seconds
    // after that show that the request was used up by its run.
    Seconds(0.6f);
    EXPECT_EQ(b->runs, 2);  // once, as soon as the lock-out ended
    Seconds(2);
    EXPECT_EQ(b->runs, 2);
}

TEST_F(KeysTest, SharedScreensGoBackToTheTitle) {
    InstallPhone();
    GameObject::Create("Back")->AddComponent<AndroidBackButtonCustom>();
    bool rising = false;
    // Both hooks read the locals by reference, so changing rising or scene alters what the next
    // press sees without installing a hook again.
    Vell::Android::AndroidLink::Get().videoGaugeRising = [&] { return rising; };
    std::string scene = "Ranking";
    ShellLink::Get().currentSceneName = [&] { return scene; };

    Press(KeyCode::Escape);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Title"}));
    rising = true;
    // Lets the lock-out run out first, so that a press without effect can be laid to the gauge and
    // not to the press before it.
    Seconds(1);
    Press(KeyCode::Escape);
    EXPECT_EQ(loaded.size(), 1u);  // the gauge is rising
    rising = false;
    for (const char* s : {"Title", "Stage", "ModeSelect"}) {
        scene = s;
        Seconds(1);
        Press(KeyCode::Escape);
    }
    EXPECT_EQ(loaded.size(), 1u);  // other scenes: nothing
    // Title_old goes back although Title does not, so the scene name is matched whole and not by
    // its beginning. Four loads here and the first one make five.
    for (const char* s : {"Title_old", "RuleSetting", "DailyMission", "Rule"}) {
        scene = s;
        Seconds(1);
        Press(KeyCode::Escape);
    }
    EXPECT_EQ(loaded.size(), 5u);
}

TEST_F(KeysTest, TheQuitQuestionFollowsTheCountry) {
    InstallPhone();
    Bridges();
    GameObject* key = GameObject::Create("Quit");
    auto* quit = key->AddComponent<Vell::Android::AndroidButtonDialogQuit>();
    quit->SetDefaultDialogs();
    Press(KeyCode::Escape);
    auto calls = Calls("com.vellora.utility.Dialog", "show");
    ASSERT_EQ(calls.size(), 1u);
    // The answer finds its way back by object name and method, here Quit with Positive or
    // Negative, so the name given to the key object is part of the expected call.
    EXPECT_EQ(calls[0].args,
              (DeviceArgs{17301543, T("確認"), T("アプリを終了しますか？"), T("はい"), T("Quit"),
                          T("Positive"), T(""), T(""), T(""), T(""), T(""), T("いいえ"), T("Quit"),
                          T("Negative"), T(""), T("")}));
    ASSERT_TRUE(Device().PressLabel("いいえ"));
    Frames(1);
    EXPECT_EQ(quits, 0);

    // SetDefaultDialogs is not called again, yet the next question comes in English: the language
    // is picked when the dialog opens, from the country the phone reports then.
    Device().Find("com.vellora.utility.UserData")->Answer("getCountryCode", std::string(""));
    Seconds(1);
    Press(KeyCode::Escape);
    calls = Calls("com.vellora.utility.Dialog", "show");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].args[1], T("Check"));
    EXPECT_EQ(calls[1].args[2], T("App Exit?"));
    ASSERT_TRUE(Device().PressLabel("Yes"));
    Frames(1);
    EXPECT_EQ(quits, 1);
}

TEST_F(KeysTest, TheMenuSendsItsEntriesJoined) {
    using Menu = Vell::Android::AndroidMenuButton;
    InstallPhone();
    auto* menu = GameObject::Create("Menu")->AddComponent<Menu>();
    GameObject::Create("X");
    // One string goes out per field, its pieces joined by an underscore. The null entry leaves no
    // piece, hence A_B, while an item without an icon or object keeps its place, hence _17301543
    // and _X. X has to exist before Find is called here.
    menu->item = std::vector<std::optional<Menu::Item>>{
        Menu::Item{"A", Vell::Android::R::drawable::none, {}, ""}, std::nullopt,
        Menu::Item{"B", Vell::Android::R::drawable::ic_dialog_alert, GameObject::Find("X"), "M"}};
    Press(KeyCode::Menu);
    Frames(1);
    auto calls = Calls("com.vellora.utility.MenuActivity", "Show");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (DeviceArgs{T("A_B"), T("_17301543"), T("_X"), T("_M"), T("_")}));

    menu->item = std::vector<std::optional<Menu::Item>>{};
    Seconds(1);
    Press(KeyCode::Menu);
    Frames(2);
    EXPECT_EQ(Calls("com.vellora.utility.MenuActivity", "Show").size(), 1u);  // empty: nothing

    // No list at all differs from an empty one: the empty list above stays empty and opens
    // nothing, whereas OnValidate fills a missing one with six entries.
    menu->item.reset();
    menu->OnValidate();
    EXPECT_EQ(menu->item->size(), 6u);
}

TEST_F(KeysTest, TheOlderMenuAsksToQuitOncePerSecondWhileHeld) {
    InstallPhone();
    GameObject::Create("DialogManager")->AddComponent<Vellora::Android::Dialog::DialogManager>();
    Bridges();
    auto* menu = GameObject::Create("OldMenu")->AddComponent<Vellora::Android::AndroidMenuButton>();
    menu->positiveEntity = menu->gameObject();
    menu->positiveMethod = "Positive";
    // KeyDown is used bare because Press would let go after one frame, and this test needs the key
    // held.
    engine::Input::KeyDown(KeyCode::Menu);
    Seconds(3.5f);  // the first second after start counts nothing
    engine::Input::KeyUp(KeyCode::Menu);
    Frames(1);
    auto calls = Calls("com.vellora.gameplugin.DialogManager", "openDialog");
    // 3.5 s less the idle first second leaves 2.5 s of holding, which holds two or three
    // whole-second marks depending on where the count begins. The range keeps the test free of
    // that one frame.
    EXPECT_GE(calls.size(), 2u);
    EXPECT_LE(calls.size(), 3u);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].args[0], T("終了しますか？"));
    EXPECT_EQ(calls[0].args[2], T("はい"));
    EXPECT_EQ(calls[0].args[8], T("いいえ"));
    ASSERT_TRUE(Device().PressLabel("はい"));
    Frames(1);
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace platformtest
