// The simulated device: classes by name with recorded calls, scripted and failing methods,
// answers by named message on a later frame, dialogs pressed by the player, and the desktop's
// device data.
#include <engine/Device.h>
#include <engine/Paths.h>
#include <engine/Runtime.h>
#include <engine/SimulatedPhone.h>
#include <engine/SystemInfo.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestSupport.h"

using namespace engine;

namespace {

// Exercises the simulated device in both directions: calls into classes defined by name, and the
// messages that come back. A call on a defined class is recorded whether it succeeds or fails. An
// answer waits among the pending messages until a later frame delivers it, so the component notes
// the frame number beside each text. DesktopProfile draws its data from the environment and the
// data directory, and InstallSimulatedPhone makes the device answer as a given profile says. Both
// sources outlast a runtime, so the tests that set them clear them again at the end.
class Receiver : public Component {
public:
    std::vector<std::pair<uint64_t, std::string>> got;
    Receiver() { Message("Answer", &Receiver::Answer); }
    void Answer(const std::string& text) { got.emplace_back(Runtime::Current().frame(), text); }
};

using DeviceTest = testsupport::RuntimeTest;

TEST_F(DeviceTest, CallsAreRecordedAndAnsweredByHandlerScriptOrFailure) {
    Device& d = Device::Current();
    EXPECT_FALSE(d.isAndroid);
    // A class nobody defined is no error: a call gives an empty optional and a new object the id
    // 0, which is why real ids must be above 0.
    EXPECT_FALSE(d.HasClass("com.example.Missing"));
    EXPECT_FALSE(d.CallStatic("com.example.Missing", "get", {}).has_value());
    EXPECT_EQ(d.NewObject("com.example.Missing"), 0);

    // The reference is kept to change the class between calls. Each later setting wins over the
    // earlier one: the handler turns 21 into 42, the scripted answer then hides the handler, and
    // the failure hides both.
    DeviceClass& c = d.Define("com.example.Thing");
    c.methods["twice"] = [](const DeviceArgs& a, Device&) -> std::optional<DeviceValue> {
        return DeviceArg<int>(a, 0) * 2;
    };
    EXPECT_EQ(d.CallStatic("com.example.Thing", "twice", {21}), DeviceValue{42});
    c.Answer("twice", std::string("scripted"));
    EXPECT_EQ(d.CallStatic("com.example.Thing", "twice", {1}),
              DeviceValue{std::string("scripted")});
    c.Fail("twice");
    EXPECT_FALSE(d.CallStatic("com.example.Thing", "twice", {1}).has_value());
    EXPECT_FALSE(d.CallStatic("com.example.Thing", "absent", {}).has_value());

    const int obj = d.NewObject("com.example.Thing");
    ASSERT_GT(obj, 0);
    EXPECT_EQ(d.ClassOf(obj), "com.example.Thing");
    // Both layers have to come off before the handler answers again: 4 gives 8. It reads only its
    // first argument; the two lists are passed to show that they are recorded unchanged.
    c.Fail("twice", false);
    c.scripted.clear();
    const std::vector<std::string> names{"a", "b"};
    EXPECT_EQ(d.Call(obj, "twice", {4, names, std::vector<int>{1, 2}}), DeviceValue{8});
    // The class stays defined but can no longer be created, and the caller sees the same 0 as for
    // an unknown class.
    c.constructible = false;
    EXPECT_EQ(d.NewObject("com.example.Thing"), 0);

    // Calls on the class and on an object share one record in the order they were made: 21, the
    // scripted 1, the failed 1, then 4 on the object. So index 2 is the failure and index 3
    // carries the object's id.
    auto calls = d.CallsTo("com.example.Thing", "twice");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args, (DeviceArgs{21}));
    EXPECT_FALSE(calls[0].failed);
    EXPECT_TRUE(calls[2].failed);
    EXPECT_EQ(calls[3].object, obj);
    EXPECT_EQ(calls[3].args, (DeviceArgs{4, names, std::vector<int>{1, 2}}));
    // A method that was never defined leaves a failed call in the record too, so a test can find
    // out that it was asked for.
    EXPECT_TRUE(d.CallsTo("com.example.Thing", "absent")[0].failed);
}

TEST_F(DeviceTest, AnswersArriveAsNamedMessagesOnALaterFrame) {
    auto* r = GameObject::Create("Receiver")->AddComponent<Receiver>();
    Frames(1);
    Device& d = Device::Current();
    // Taken before sending, so that a strictly greater frame number at the receiver proves the
    // message was not handed over at once.
    const uint64_t sentAt = rt->frame();
    d.SendMessage("Receiver", "Answer", "one");
    d.SendMessage("Nobody", "Answer", "lost");
    EXPECT_TRUE(r->got.empty());
    Frames(1);
    ASSERT_EQ(r->got.size(), 1u);
    EXPECT_EQ(r->got[0].second, "one");
    EXPECT_GT(r->got[0].first, sentAt);
    // Both messages leave the queue in the same frame and are kept in sending order, the lost one
    // marked as not received.
    ASSERT_EQ(d.delivered().size(), 2u);
    EXPECT_TRUE(d.delivered()[0].received);
    EXPECT_FALSE(d.delivered()[1].received);  // no such object: dropped
    EXPECT_TRUE(d.pendingMessages().empty());
}

TEST_F(DeviceTest, ADialogAnswersThePressedButtonsMessage) {
    auto* r = GameObject::Create("Receiver")->AddComponent<Receiver>();
    Device& d = Device::Current();
    DeviceDialog dialog;
    dialog.title = "Check";
    // Each button holds its label, then the object, the method and the text of the message that
    // pressing it sends.
    dialog.buttons = {{"Yes", "Receiver", "Answer", "y"}, {"No", "Receiver", "Answer", "n"}};
    const int id = d.ShowDialog(dialog);
    ASSERT_EQ(d.openDialogs().size(), 1u);
    // Buttons count from 0, so 2 is one past the last. The refused press leaves the dialog open
    // for the next line.
    EXPECT_FALSE(d.Press(id, 2));
    EXPECT_TRUE(d.PressLabel("No"));
    EXPECT_TRUE(d.openDialogs().empty());
    // The first press closed the dialog and its id no longer works, so one dialog cannot answer
    // twice.
    EXPECT_FALSE(d.Press(id, 0));
    Frames(1);
    ASSERT_EQ(r->got.size(), 1u);
    EXPECT_EQ(r->got[0].second, "n");
}

TEST_F(DeviceTest, LocaleTerritoryAndLanguage) {
    // The territory is the two letters after the underscore, in capitals, with any ending such as
    // .UTF-8 or @euro left off: fr_fr@euro gives FR. Digits do not count, so xx_1A has none. The
    // language is found separately, and de_ is German without a territory.
    const struct {
        const char* locale;
        const char* territory;
        const char* language;
    } cases[] = {{"ja_JP.UTF-8", "JP", "Japanese"}, {"en_US", "US", "English"},
                 {"fr_fr@euro", "FR", "French"},    {"C", "", "Unknown"},
                 {"POSIX", "", "Unknown"},          {"de_", "", "German"},
                 {"xx_1A", "", "Unknown"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocaleTerritory(c.locale), c.territory) << c.locale;
        EXPECT_EQ(SystemInfo::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

TEST_F(DeviceTest, TheOperatingSystemIsNamedFromTheKernelUnlessATestSetsIt) {
    const std::string os = SystemInfo::operatingSystem();
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the name begins with "Linux ".
    EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
    SystemInfo::SetOperatingSystem("Phone OS 4.4");
    EXPECT_EQ(SystemInfo::operatingSystem(), "Phone OS 4.4");
    // The old runtime has to go first: assignment alone would build the new one while the old
    // still lived. The name set above ends with its runtime, and the kernel's is back.
    rt.reset();
    rt = std::make_unique<Runtime>();
    EXPECT_EQ(SystemInfo::operatingSystem(), os);
}

TEST_F(DeviceTest, DesktopDeviceIdIsMadeOnceAndKept) {
    testsupport::TempDir tmp;
    // The id is kept in a file of the data directory, so a temporary one keeps the test away from
    // the user's own id.
    SetDataDirectory(tmp.path());
    setenv("DAIFUGO_COUNTRY", "JP", 1);
    const PhoneProfile first = DesktopProfile();
    EXPECT_EQ(first.deviceId.size(), 32u);
    EXPECT_EQ(first.countryCode, "JP");
    // A new runtime over the same directory: an equal id below can only come from the file, not
    // from memory.
    rt.reset();
    rt = std::make_unique<Runtime>();
    unsetenv("DAIFUGO_COUNTRY");
    // With the country setting gone the locale decides. LC_ALL outranks LANG and the other locale
    // variables, so the machine's own locale does not matter.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    const PhoneProfile second = DesktopProfile();
    EXPECT_EQ(second.deviceId, first.deviceId);
    EXPECT_EQ(second.countryCode, "GB");
    unsetenv("LC_ALL");
    // A lost file gives a new id.
    std::filesystem::remove(tmp.path() / "device_id.txt");
    EXPECT_NE(DesktopProfile().deviceId, first.deviceId);
    // The directory setting outlives the runtime, as the second profile above relied on, so it
    // must not be left pointing at this test's directory.
    SetDataDirectory({});
}

TEST_F(DeviceTest, TheDesktopHasShareAppsThatAnswerUnlessSwitchedOff) {
    testsupport::TempDir tmp;
    SetDataDirectory(tmp.path());
    struct Case {
        const char* setting;  // DAIFUGO_SHARE_APPS; null: not set
        bool apps;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting)
            setenv("DAIFUGO_SHARE_APPS", c.setting, 1);
        else
            unsetenv("DAIFUGO_SHARE_APPS");
        const PhoneProfile p = DesktopProfile();
        EXPECT_EQ(p.shareAppsAnswer, c.apps);
        EXPECT_EQ(p.installedPackages.count("com.twitter.android") == 1, c.apps);
        EXPECT_EQ(p.installedPackages.count("jp.naver.line.android") == 1, c.apps);
        InstallSimulatedPhone(p);
        // A share link is handed on (to nowhere); the app answers its button by name.
        Device& d = Device::Current();
        // No frame runs in this loop, so answers from earlier passes are still pending and only
        // the growth counts: one in each of the first two passes, none in the last.
        const size_t before = d.pendingMessages().size();
        d.CallStatic("com.vellora.utility.UrlScheme", "open",
                     {std::string("twitter://post?message=hi"), std::string("Tweet"),
                      std::string("TweetResult")});
        // An ordinary web address brings no answer even with the apps installed, so the two calls
        // together add one message, not two.
        d.CallStatic(
            "com.vellora.utility.UrlScheme", "open",
            {std::string("https://example.com/"), std::string("Page"), std::string("Opened")});
        ASSERT_EQ(d.pendingMessages().size(), before + (c.apps ? 1 : 0));
        if (c.apps) {
            EXPECT_EQ(d.pendingMessages().back().object, "Tweet");
            EXPECT_EQ(d.pendingMessages().back().method, "TweetResult");
            EXPECT_EQ(d.pendingMessages().back().text, "-1");
        }
    }
    unsetenv("DAIFUGO_SHARE_APPS");
    SetDataDirectory({});
}

TEST_F(DeviceTest, ADeviceIdFileLargerThanAnIdIsSetAsideUnread) {
    testsupport::TempDir tmp;
    SetDataDirectory(tmp.path());
    const auto file = tmp.path() / "device_id.txt";
    // 307200 bytes, far above the limit for an id file.
    const std::string big(300 * 1024, 'a');
    ASSERT_TRUE(WriteFileAtomically(file, big));
    const std::string id = DesktopProfile().deviceId;
    EXPECT_EQ(id.size(), 32u);
    std::string kept;
    ASSERT_TRUE(ReadFile(file, kept));
    EXPECT_EQ(kept, id);  // the new id replaced it
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) {
        // Part of the name after "damaged-" is not fixed, so the file is known by its beginning.
        // Its unchanged size shows that it was moved whole, not cut short.
        if (e.path().filename().string().rfind("device_id.txt.damaged-", 0) != 0) continue;
        ++aside;
        EXPECT_EQ(std::filesystem::file_size(e.path()), big.size());
    }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(rt->log().Contains("larger than an id"));
    // An id of the largest size is still read.
    const std::string longest(kDeviceIdFileMax, 'b');
    // The limit itself is still allowed, and the id comes back as it stands: an id read from the
    // file need not have the 32 characters of a new one.
    ASSERT_TRUE(WriteFileAtomically(file, longest));
    EXPECT_EQ(DesktopProfile().deviceId, longest);
    SetDataDirectory({});
}

TEST_F(DeviceTest, TheSimulatedPhoneAnswersLikeAPhone) {
    PhoneProfile p;
    p.deviceId = "dev-1";
    p.countryCode = "JP";
    p.installedPackages = {"com.twitter.android"};
    p.refusedPermissions = {"android.permission.CAMERA"};
    InstallSimulatedPhone(p);
    Device& d = Device::Current();
    EXPECT_TRUE(d.isAndroid);
    const std::string ud = "com.vellora.utility.UserData";
    EXPECT_EQ(d.CallStatic(ud, "getDeviceId", {}), DeviceValue{std::string("dev-1")});
    // The profile above sets neither a version code nor a referrer type; 1 and, further down, -1
    // are what the phone answers without them.
    EXPECT_EQ(d.CallStatic(ud, "getVersionCode", {}), DeviceValue{1});
    EXPECT_EQ(
        d.CallStatic(ud, "isExistApplicationFromPackageName", {std::string("com.twitter.android")}),
        DeviceValue{true});
    EXPECT_EQ(d.CallStatic(ud, "isExistApplicationFromPackageName",
                           {std::string("jp.naver.line.android")}),
              DeviceValue{false});
    EXPECT_EQ(d.CallStatic("com.vellnet.referrer.ReferrerReceiver", "loadType", {}),
              DeviceValue{-1});

    // Process commands are recorded and ask the runtime to stop; the process goes on.
    d.CallStatic("com.vellora.gameplugin.AndroidCommandManager", "KillProcess", {});
    EXPECT_EQ(d.processCommands, (std::vector<std::string>{"KillProcess"}));
    EXPECT_TRUE(Application::isQuitRequested());

    // Permissions: the refused one answers -1.
    d.CallStatic("com.vellora.runtimepermissions.RuntimePermissions", "requestPermissions",
                 {false, std::string("R"), std::string(""), std::string(""), std::string(""),
                  std::vector<std::string>{"android.permission.CAMERA",
                                           "android.permission.READ_PHONE_STATE"}});
    // The answer is queued within the call itself: with false as the first argument no explanation
    // has to be closed first.
    ASSERT_EQ(d.pendingMessages().size(), 1u);
    EXPECT_EQ(d.pendingMessages()[0].method, "OnRequestPermissionsResultRoot");
    // One pair of permission and result for each one asked, in the order of the request and parted
    // by semicolons. The permission missing from the refused list gets 0.
    EXPECT_EQ(d.pendingMessages()[0].text,
              "android.permission.CAMERA,-1;android.permission.READ_PHONE_STATE,0");
}

TEST_F(DeviceTest, TheExplanationComesBeforeThePermissionAnswer) {
    PhoneProfile p;
    // Refuses whatever is asked, with no list of names needed.
    p.refuseAllPermissions = true;
    InstallSimulatedPhone(p);
    Device& d = Device::Current();
    const std::string cls = "com.vellora.runtimepermissions.RuntimePermissions";
    d.CallStatic(cls, "requestPermissions",
                 {true, std::string("R"), std::string("Why"), std::string("Because"),
                  std::string("Next"), std::vector<std::string>{"android.permission.CAMERA"}});
    // Nothing is answered while the explanation is open.
    EXPECT_TRUE(d.pendingMessages().empty());
    ASSERT_EQ(d.openDialogs().size(), 1u);
    EXPECT_EQ(d.openDialogs()[0].title, "Why");
    EXPECT_EQ(d.openDialogs()[0].message, "Because");
    // Pressing the explanation's button is what queues the answer, again before any frame has run.
    ASSERT_TRUE(d.PressLabel("Next"));
    ASSERT_EQ(d.pendingMessages().size(), 1u);
    EXPECT_EQ(d.pendingMessages()[0].object, "R");
    EXPECT_EQ(d.pendingMessages()[0].method, "OnRequestPermissionsResultRoot");
    EXPECT_EQ(d.pendingMessages()[0].text, "android.permission.CAMERA,-1");
    // A request for nothing is already granted, refusing phone or not.
    d.CallStatic(cls, "requestPermissions",
                 {true, std::string("R"), std::string("Why"), std::string("Because"),
                  std::string("Next"), std::monostate{}});
    // The refusal from above is still pending, so the new answer is the last one. An empty value
    // in place of the list counts as nothing to ask: another method is called, and no explanation
    // opens although the first argument is true.
    EXPECT_EQ(d.pendingMessages().back().method, "OnAlreadyPermissionsRoot");
    EXPECT_TRUE(d.openDialogs().empty());
}

TEST_F(DeviceTest, TheReferrerReceiverKeepsItsTypeUntilReset) {
    PhoneProfile p;
    p.referrerType = 3;
    InstallSimulatedPhone(p);
    Device& d = Device::Current();
    const std::string cls = "com.vellnet.referrer.ReferrerReceiver";
    // Asked twice because reading must not use the type up; only resetType clears it, after which
    // the phone answers like one that never had a type.
    EXPECT_EQ(d.CallStatic(cls, "loadType", {}), DeviceValue{3});
    EXPECT_EQ(d.CallStatic(cls, "loadType", {}), DeviceValue{3});
    d.CallStatic(cls, "resetType", {});
    EXPECT_EQ(d.CallStatic(cls, "loadType", {}), DeviceValue{-1});
}

// Needs no runtime, as it only turns text into a number. 2147483647 is the largest int and passes;
// one more would overflow and gives -1, as do signs, spaces and trailing letters.
TEST(ReferrerTypeSetting, ReadsAWholeNumberFromZeroAndNothingElse) {
    struct Case {
        const char* text;
        int type;
    } cases[] = {
        {"1", 1},   {"0", 0},   {"2147483647", 2147483647}, {"", -1},   {"-1", -1}, {"+1", -1},
        {"1x", -1}, {" 1", -1}, {"2147483648", -1},         {"one", -1}};
    for (const Case& c : cases) EXPECT_EQ(ReferrerTypeSetting(c.text), c.type) << c.text;
    // getenv gives null for a variable that is not set, and that too reads as no type.
    EXPECT_EQ(ReferrerTypeSetting(nullptr), -1);
}

}  // namespace
