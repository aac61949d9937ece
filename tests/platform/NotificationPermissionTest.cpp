// Local notifications (the plugin calls and the id list in the preferences, damaged lists and
// failing calls) and the runtime-permission step (names, answers, repeats, the next scene).
#include <engine/Notifications.h>
#include <engine/Runtime.h>
#include <engine/SystemInfo.h>

#include "PlatformTestSupport.h"
#include "platform/android/LocalNotification.h"
#include "platform/android/RuntimePermissions.h"

namespace platformtest {
namespace {

using VL::LocalNotification;
// Used to read the calls as well as to fail or remove the class, so it has to equal the name the
// tested code calls; with another name Calls would find nothing.
constexpr const char* kPlugin = "com.vellora.notification.local.LocalNotification";

class NotificationTest : public PhoneTest {
protected:
    // Reads the stored text itself and not LoadIds, so the tests also pin the written form: ids
    // joined by commas, without blanks.
    static std::string Ids() { return engine::Prefs::GetString(LocalNotification::IdsKey); }
};

// Id 2 is set twice. Both calls must reach the plugin, three in all, while the list keeps one
// entry at its first place: 2,7 and not 2,7,2 or 7,2.
TEST_F(NotificationTest, IdsAreListedOnceAndForgottenInOrder) {
    for (int id : {2, 7, 2})
        LocalNotification::SetNotificationAndroid(id, "t", "x", "s", "i", 60, true);
    EXPECT_EQ(Ids(), "2,7");
    auto set = Calls(kPlugin, "setNotification");
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].args, (DeviceArgs{2, T("t"), T("x"), T("s"), T("i"), 60, true}));
    EXPECT_TRUE(engine::HeadlessNotifications::Current().IsScheduled(7));

    LocalNotification::CancelLocalNotification(7);
    EXPECT_EQ(Ids(), "2");
    EXPECT_EQ(Calls(kPlugin, "cancelNotification").back().args, (DeviceArgs{7}));
    // Taking out the last id removes the key altogether instead of storing a list without entries,
    // so HasKey tells whether anything is recorded.
    LocalNotification::CancelLocalNotification(2);
    EXPECT_FALSE(engine::Prefs::HasKey(LocalNotification::IdsKey));

    LocalNotification::CancelAllLocalNotifications();  // nothing recorded: an empty array
    // Cancelling all uses the same plugin method as cancelling one. The argument tells them apart:
    // an array of ids here, a plain number above.
    EXPECT_EQ(Calls(kPlugin, "cancelNotification").back().args, (DeviceArgs{std::vector<int>{}}));
    EXPECT_FALSE(engine::Prefs::HasKey(LocalNotification::IdsKey));
}

TEST_F(NotificationTest, IdsSurviveARestartAndADamagedListKeepsItsGoodPieces) {
    LocalNotification::SetNotificationAndroid(3, "t", "x", "", "", 5, false);
    // The old runtime has to be gone before the new one is made. A plain assignment would build
    // the new one first and then destroy the old, whose end puts the run statics back under the
    // new one.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    // Makes the preferences forget what they hold in memory; the 3 read next must therefore come
    // from the data directory.
    engine::Prefs::Reset();
    EXPECT_EQ(Ids(), "3");
    // Pieces that are not whole numbers are dropped and the rest keep their order: x, the gap
    // between two commas and 4a go, 3, 12 and -2 stay. 4a is not read as 4.
    engine::Prefs::SetString(LocalNotification::IdsKey, "3,x,,12,4a,-2");
    EXPECT_EQ(LocalNotification::LoadIds(), (std::vector<int>{3, 12, -2}));
    LocalNotification::CancelAllLocalNotifications();
    EXPECT_EQ(Calls(kPlugin, "cancelNotification").back().args,
              (DeviceArgs{std::vector<int>{3, 12, -2}}));
    EXPECT_FALSE(engine::Prefs::HasKey(LocalNotification::IdsKey));
}

TEST_F(NotificationTest, AFailingCallReachesNoCallerAndKeepsTheList) {
    LocalNotification::SetNotificationAndroid(2, "t", "x", "", "", 5, true);
    // With both plugin methods failing, 9 must not enter the list and 2 must not leave it: the
    // list follows the plugin call and changes only when that succeeded. Otherwise a notification
    // still set on the phone could no longer be cancelled by its id.
    Device().Find(kPlugin)->Fail("setNotification");
    Device().Find(kPlugin)->Fail("cancelNotification");
    EXPECT_NO_THROW(LocalNotification::SetNotificationAndroid(9, "t", "x", "", "", 5, true));
    EXPECT_NO_THROW(LocalNotification::CancelLocalNotification(2));
    EXPECT_NO_THROW(LocalNotification::CancelAllLocalNotifications());
    EXPECT_EQ(Ids(), "2");
    // A class that cannot be found has to end like a failing method: no exception, the list as it
    // was, and a line in the log.
    Device().Remove(kPlugin);  // no class at all
    LocalNotification::SetNotificationAndroid(9, "t", "x", "", "", 5, true);
    EXPECT_EQ(Ids(), "2");
    EXPECT_TRUE(LogHas("LocalNotification.setNotificationの呼び出しに失敗しました。"));
}

TEST_F(NotificationTest, TheSampleButtons) {
    auto* s = GameObject::Create("Sample")->AddComponent<VL::LocalNotificationSample>();
    // Two presses give two ids, 1 and then 2, and the id is worked into the texts. RemoveLast then
    // has to take the newest, which leaves 1.
    s->Set();
    s->Set();
    EXPECT_EQ(Ids(), "1,2");
    EXPECT_EQ(
        Calls(kPlugin, "setNotification")[1].args,
        (DeviceArgs{2, T("title : 2"), T("text : 2"), T("sub Text : 2"), T("info : 2"), 5, true}));
    s->RemoveLast();
    EXPECT_EQ(Ids(), "1");
    s->RemoveAll();
    EXPECT_FALSE(engine::Prefs::HasKey(LocalNotification::IdsKey));
}

// ---- permissions -------------------------------------------------------------------------

using VL::Permission;

// Passes each answer on to the base class before noting it, so the normal handling still takes
// place under test. The list is optional: it names the refused permissions after a parsed result
// and is unset when the plugin reported an error.
class Recorder : public VL::PermissionControllerBase {
public:
    std::vector<std::pair<bool, VL::PermissionList>> answers;
    void Success(const VL::PermissionList& l) override {
        PermissionControllerBase::Success(l);
        answers.emplace_back(true, l);
    }
    void Failure(const VL::PermissionList& l) override {
        PermissionControllerBase::Failure(l);
        answers.emplace_back(false, l);
    }
};

class PermissionTest : public PhoneTest {
protected:
    std::vector<engine::DeviceCall> Requests() {
        return Calls(VL::RuntimePermissions::ClassName, "requestPermissions");
    }
    // Answers the newest request as the plugin would, with `result`.
    void Answer(const std::string& method, const std::string& text) {
        // The plugin addresses its answer to a scene object by name, so the name is taken from the
        // live instance and not written out. The frame afterwards lets the message arrive before a
        // test looks.
        Device().SendMessage(VL::RuntimePermissions::Instance()->gameObject()->name(), method,
                             text);
        Frames(1);
    }
    // The simulated phone's own reply is replaced by one without a value, so a request stays open
    // until a test calls Answer. That is what makes the busy state and the refusals testable.
    void SetUp() override {
        PhoneTest::SetUp();
        InstallPhone();
        // The test answers in place of the phone.
        Device()
            .Find(VL::RuntimePermissions::ClassName)
            ->Answer("requestPermissions", std::monostate{});
    }
};

TEST_F(PermissionTest, RepeatsAreSentOnceAndResultsParsed) {
    auto* r = GameObject::Create("Asker")->AddComponent<Recorder>();
    r->RequestPermissions(r, true, "t", "m", "b",
                          {Permission::CAMERA, Permission::READ_PHONE_STATE, Permission::CAMERA});
    r->RequestPermissions(r, true, "t", "m", "b", {Permission::CAMERA});  // busy: ignored
    auto req = Requests();
    ASSERT_EQ(req.size(), 1u);
    const std::string receiver = VL::RuntimePermissions::Instance()->gameObject()->name();
    // rfind with position 0 can match at the very start only, so this is a test for the prefix.
    // The size check below asks for something after it.
    EXPECT_EQ(receiver.rfind("RequestPermissions_", 0), 0u);
    EXPECT_GT(receiver.size(), std::string("RequestPermissions_").size());
    EXPECT_EQ(req[0].args,
              (DeviceArgs{true, receiver, T("t"), T("m"), T("b"),
                          std::vector<std::string>{"android.permission.CAMERA",
                                                   "android.permission.READ_PHONE_STATE"}}));
    // Pieces are parted by semicolons, each a name and a code, 0 for granted and -1 for refused.
    // One refusal makes the whole answer a failure, whose list holds just the refused name, not
    // CAMERA.
    Answer("OnRequestPermissionsResultRoot",
           "android.permission.CAMERA,0;android.permission.READ_PHONE_STATE,-1");
    ASSERT_EQ(r->answers.size(), 1u);
    EXPECT_FALSE(r->answers[0].first);
    EXPECT_EQ(*r->answers[0].second, (std::vector<Permission>{Permission::READ_PHONE_STATE}));
    // The answer ended the request; from here on the controller accepts the next one again, which
    // the cases below depend on.
    EXPECT_FALSE(r->IsRuntime());

    // The verdict comes from the text alone and is not checked against what was asked: CAMERA was
    // requested, yet an unknown name with code 0 counts as granted. Names are accepted without the
    // android.permission prefix.
    const struct {
        const char* result;
        bool granted;
    } cases[] = {{"CAMERA,0;READ_SMS,0", true},
                 {"CAMERA", false},  // no result: refused
                 {"CAMERA,x", false},
                 {"CAMERA,0;", false},  // an empty piece counts as refused
                 {"UNKNOWN,0", true}};
    for (const auto& c : cases) {
        r->RequestPermissions(r, false, "", "", "", {Permission::CAMERA});
        Answer("OnRequestPermissionsResultRoot", c.result);
        EXPECT_EQ(r->answers.back().first, c.granted) << c.result;
    }
    r->RequestPermissions(r, false, "", "", "", {});
    EXPECT_EQ(Requests().back().args[5], DeviceValue{std::monostate{}});  // no names: none
    // These three end as failures without a list, which lets a caller tell an error from
    // permissions the player refused.
    for (const char* m : {"OnNoPermissionsRoot", "OnRequestPermissionsErrorRoot",
                          "OnRequestPermissionsResultErrorRoot"}) {
        Answer(m, "boom");
        EXPECT_FALSE(r->answers.back().first) << m;
        EXPECT_FALSE(r->answers.back().second.has_value());
    }
    Answer("OnAlreadyPermissionsRoot", "");
    EXPECT_TRUE(r->answers.back().first);
    EXPECT_TRUE(LogHas("RuntimePermissions.OnRequestPermissionsErrorRoot : boom"));
}

TEST_F(PermissionTest, TheStartStepAsksAgainWithTheDialogThenLoadsTheNextScene) {
    // Set before the step wakes, because the first request already carries the dialog's texts.
    engine::SystemInfo::SetSystemLanguage("Japanese");
    bool loaded = false;
    engine::SceneManager::Register("PermissionNext", [&](engine::Scene&) { loaded = true; });
    // The list is static and outlives this test, so the last line puts the usual one back. The
    // step moves on to the entry after its own.
    VL::PermissionControllerExtentions::SceneList() = {"Permission", "PermissionNext"};
    GameObject* go = GameObject::Create("Step");
    // An inactive object delays the waking of its components. Added to an active one, the step
    // would send its request before _permissions is filled in.
    go->SetActive(false);
    auto* step = go->AddComponent<VL::PermissionControllerExtentions>();
    step->_permissions = {Permission::READ_PHONE_STATE};
    go->SetActive(true);  // wakes: the first request goes without the dialog
    auto req = Requests();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].args[0], DeviceValue{false});
    // The texts go along even though the flag before them says not to show the dialog.
    EXPECT_EQ(req[0].args[2], T("当アプリのご利用について"));

    Answer("OnRequestPermissionsResultRoot", "android.permission.READ_PHONE_STATE,-1");
    req = Requests();
    ASSERT_EQ(req.size(), 2u);  // refused: asked again, now with the dialog
    EXPECT_EQ(req[1].args[0], DeviceValue{true});
    // A refusal must not quit the app while a dialog can still explain the request.
    EXPECT_FALSE(engine::Application::isQuitRequested());

    Answer("OnRequestPermissionsResultRoot", "android.permission.READ_PHONE_STATE,0");
    // The scene change needs some frames after the answer, so the test polls for up to 64 of them.
    EXPECT_TRUE(RunUntil([&] { return loaded; }, 64));
    VL::PermissionControllerExtentions::SceneList() = {"Permission", "Start"};
}

TEST_F(PermissionTest, AFrenchDeviceGetsTheEnglishDialogAndWithoutOneARefusalQuits) {
    engine::SystemInfo::SetSystemLanguage("French");
    // Added to an active object, so it wakes and asks at once with its default settings. French
    // has no texts of its own and falls back to the English ones.
    auto* c = GameObject::Create("Ask")->AddComponent<VL::PermissionController>();
    auto req = Requests();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].args[2], T("Regarding the use of this app"));
    EXPECT_EQ(req[0].args[4], T("OK"));

    // Refused with a dialog: asked again; without the default dialog, French has none.
    c->_useDefaultDialog = false;
    // The switch was turned off after the first request, so it shows in the repeat: that one goes
    // out with the dialog flag false.
    Answer("OnNoPermissionsRoot", "");
    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Requests().back().args[0], DeviceValue{false});
    EXPECT_FALSE(engine::Application::isQuitRequested());
    Answer("OnNoPermissionsRoot", "");  // refused without a dialog: the app quits
    // This quit goes through the engine's Application and not through the applicationQuit hook, so
    // the quits counter of the fixture would not see it. The request count staying at 2 shows that
    // no further question was sent.
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace
}  // namespace platformtest
