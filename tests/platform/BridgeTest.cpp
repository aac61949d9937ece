// The device-data bridges and the native dialogs: the exact calls they make, their fall-backs
// without a bridge component, without the Java class and with a failing method, and the
// answers of the Java side by named message.
#include <set>

#include "PlatformTestSupport.h"
#include "platform/android/Drawable.h"

namespace platformtest {
namespace {

using Vell::Android::AlertDialog;
using Vell::Android::InstallReferrer;
using Vell::Android::ProgressDialog;
using Vell::Android::UrlScheme;
using Vell::Android::UserData;

// The Java class name under which the fake phone is scripted and its calls are recorded; it has to
// match the name the bridge uses.
constexpr const char* kUserData = "com.vellora.utility.UserData";

class BridgeTest : public PhoneTest {};

// The version code is the one fall-back that tells the failures apart: -1 when there is no object
// to ask, 0 when the object's method throws. The other values are the same in all cases.
void ExpectFallBacks(int versionCode) {
    EXPECT_EQ(UserData::DeviceId(), "");
    EXPECT_EQ(UserData::CountryCode(), "");
    EXPECT_EQ(UserData::CountryCodeSimOrLanguage(), "");
    EXPECT_EQ(UserData::VersionName(), "");
    EXPECT_EQ(UserData::VersionCode(), versionCode);
    EXPECT_FALSE(UserData::IsJapanese());
    EXPECT_FALSE(UserData::IsExistApplicationFromPackageName("com.twitter.android"));
}

TEST_F(BridgeTest, TheIconTableHoldsThePlatformsPublicDrawables) {
    using D = Vell::Android::R::drawable;
    // The ids run from 17301504 to 17301683, which is 180 numbers for 174 entries. Six are unused,
    // so an id cannot be worked out from an entry's position in the table.
    EXPECT_EQ(Vell::Android::R::kDrawableCount, 174);
    struct Case {
        D icon;
        int id;
    } cases[] = {{D::none, 0},
                 {D::alert_dark_frame, 17301504},
                 {D::btn_dialog, 17301527},
                 {D::ic_dialog_alert, 17301543},
                 {D::ic_menu_add, 17301555},
                 {D::ic_menu_share, 17301586},
                 {D::sym_def_app_icon, 17301651},
                 {D::ic_dialog_info, 17301659},
                 {D::ic_menu_sort_by_size, 17301661},
                 {D::ic_btn_speak_now, 17301668},
                 {D::dialog_holo_light_frame, 17301683}};
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.icon), c.id);
    // Every id lies in the platform's range, none twice.
    std::set<int> ids;
// The list macro applies this one to each entry, so it unfolds into one insert per drawable. The
// set drops duplicates, which makes its size of 174 the proof that no id occurs twice, and its
// sorted order gives the lowest and highest id at its ends.
#define VELL_TEST_DRAWABLE(name, id) ids.insert(id);
    VELL_ANDROID_DRAWABLES(VELL_TEST_DRAWABLE)
#undef VELL_TEST_DRAWABLE
    EXPECT_EQ(ids.size(), 174u);
    EXPECT_EQ(*ids.begin(), 17301504);
    EXPECT_EQ(*ids.rbegin(), 17301683);
    // The second namespace has a drawable enum of its own name, and its ids must agree with the
    // first.
    EXPECT_EQ(static_cast<int>(Vellora::Android::R::drawable::ic_dialog_alert), 17301543);
}

TEST_F(BridgeTest, UserDataFallsBackWithoutComponentClassOrWorkingMethod) {
    InstallPhone();
    ExpectFallBacks(-1);  // no component in the scene
    EXPECT_TRUE(LogHas("UserData is not exist."));

    Bridges();
    Device().Remove(kUserData);
    ExpectFallBacks(-1);  // no Java class: the object cannot be made

    // Installing the phone again brings back the class removed above; without it there would be
    // nothing to make fail.
    InstallPhone();
    // Both country methods have to fail, since CountryCodeSimOrLanguage() turns to the device
    // country when the SIM gives none.
    for (const char* m : {"getDeviceId", "getCountryCode", "getCountryCodeSim", "getVersionName",
                          "getVersionCode", "isExistApplicationFromPackageName"})
        Device().Find(kUserData)->Fail(m);
    ExpectFallBacks(0);  // the methods throw
}

TEST_F(BridgeTest, UserDataAnswersFromThePhone) {
    // The profile has to be complete before InstallPhone(). The empty SIM country is what leads to
    // the device country below.
    profile.countryCodeSim = "";
    profile.versionName = "2.5";
    profile.versionCode = 25;
    profile.installedApplications = {"line"};
    InstallPhone();
    Bridges();
    EXPECT_EQ(UserData::DeviceId(), "dev-1");
    EXPECT_EQ(UserData::CountryCodeSimOrLanguage(), "JP");  // no SIM: the device country
    EXPECT_EQ(UserData::VersionName(), "2.5");
    EXPECT_EQ(UserData::VersionCode(), 25);
    EXPECT_TRUE(UserData::IsExistApplicationFromApplicationName("line"));
    auto calls = Calls(kUserData, "isExistApplicationFromApplicationName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (DeviceArgs{T("line")}));
    EXPECT_EQ(calls[0].object, 0);  // a static call, on a phone where the object exists
    // Several questions have been asked by now, but the Java object was constructed once and is
    // kept.
    EXPECT_EQ(Calls(kUserData, "<init>").size(), 1u);

    // The country is compared without regard to case, and an empty one is not Japanese.
    const struct {
        const char* country;
        bool japanese;
    } cases[] = {{"JP", true}, {"jp", true}, {"", false}, {"US", false}};
    for (const auto& c : cases) {
        Device().Find(kUserData)->Answer("getCountryCode", std::string(c.country));
        EXPECT_EQ(UserData::IsJapanese(), c.japanese) << c.country;
    }
    Device().Find(kUserData)->Answer("getCountryCode", std::monostate{});  // Java null
    EXPECT_FALSE(UserData::IsJapanese());
    // The SIM country wins when there is one; the device country is still the Java null set above.
    Device().Find(kUserData)->Answer("getCountryCodeSim", std::string("DE"));
    EXPECT_EQ(UserData::CountryCodeSimOrLanguage(), "DE");
}

TEST_F(BridgeTest, UrlSchemeEncodesTheWholeShareText) {
    InstallPhone();
    Bridges();
    GameObject* button = GameObject::Create("Button");
    // Only the text is encoded, the link in front of it goes out as written. Separators such as #
    // & = / ? are escaped too, so they cannot end the message early, and é becomes its two UTF-8
    // bytes, %C3%A9.
    UrlScheme::Open("twitter://post?message=", std::string("a b#c&d=e/?é"), button, "Done");
    UrlScheme::Open("", std::string("x"), button, "Done");  // no link: nothing opened
    // Without a receiver the link still opens, with an empty object name. The missing text in the
    // next call opens nothing, which leaves two of the four calls.
    UrlScheme::Open("line://msg/text/", std::string("hi"), nullptr, "M");
    UrlScheme::Open("line://msg/text/", std::nullopt, nullptr, "M");
    auto calls = Calls("com.vellora.utility.UrlScheme", "open");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (DeviceArgs{T("twitter://post?message=a%20b%23c%26d%3De%2F%3F%C3%A9"),
                                         T("Button"), T("Done")}));
    EXPECT_EQ(calls[1].args, (DeviceArgs{T("line://msg/text/hi"), T(""), T("M")}));
    EXPECT_EQ(engine::UrlOpener::opened().size(), 2u);
}

TEST_F(BridgeTest, InstallReferrerTypeAndDeviceIdAnswers) {
    InstallPhone();
    GameObject* go = GameObject::Create("InstallReferrer");
    go->AddComponent<InstallReferrer>();
    std::vector<int> events;
    // Listens for saved types. The -1 loaded at the start must not be announced, as the list
    // compared below begins with 7.
    InstallReferrer::SaveEvent().push_back([&](int t) { events.push_back(t); });
    Frames(1);
    EXPECT_EQ(InstallReferrer::ReferrerType(), -1);  // loaded at start: none known yet
    EXPECT_EQ(InstallReferrer::LoadUserId(), std::optional<std::string>("dev-1"));

    Global::deviceId = "good";
    // Messages from the Java side are delivered by the next frame, so nothing can be checked
    // before it has run.
    Device().SendMessage("InstallReferrer", "SaveType", "7");
    Device().SendMessage("InstallReferrer", "SaveDeviceId", "");
    Frames(1);
    EXPECT_EQ(InstallReferrer::ReferrerType(), 7);
    EXPECT_EQ(Global::deviceId, "good");  // an empty id never replaces a good one
    // A text that is no number is saved as 0 and still announced, replacing the 7.
    Device().SendMessage("InstallReferrer", "SaveType", "seven");
    Device().SendMessage("InstallReferrer", "SaveDeviceId", "dev-9");
    Frames(1);
    EXPECT_EQ(InstallReferrer::ReferrerType(), 0);
    EXPECT_EQ(events, (std::vector<int>{7, 0}));
    EXPECT_EQ(Global::deviceId, "dev-9");

    InstallReferrer::ResetType();
    EXPECT_EQ(Calls("com.vellnet.referrer.ReferrerReceiver", "resetType").size(), 1u);
    Device().Remove("com.vellnet.referrer.ReferrerReceiver");
    // The component holds on to its Java class, so both the class and this handle must go before
    // the load calls really find nothing. The type is then 0, not the -1 of a phone that has no
    // referrer yet.
    go->GetComponent<InstallReferrer>()->ajc.reset();
    EXPECT_EQ(InstallReferrer::LoadUserId(), std::nullopt);
    EXPECT_EQ(InstallReferrer::LoadType(), 0);
    Global::deviceId.clear();
}

TEST_F(BridgeTest, AlertDialogSendsItsSixteenValues) {
    InstallPhone();
    Bridges();
    GameObject* yes = GameObject::Create("Yes");
    AlertDialog::Paramater p;
    p.title = "T";
    p.message = "M";
    p.positiveButton = AlertDialog::Paramater::Button("OK", yes, "Positive", "v");
    // A missing first value and a present second one, the case where the joined text is least
    // obvious: "__5".
    p.params = std::vector<std::optional<std::string>>{std::nullopt, std::string("5")};
    AlertDialog::Show(&p);
    // A null parameter block is ignored; the single recorded call below belongs to the line above.
    AlertDialog::Show(nullptr);
    auto calls = Calls("com.vellora.utility.Dialog", "show");
    ASSERT_EQ(calls.size(), 1u);
    // The sixteen values are icon, title and message, then four for the button (text, receiver's
    // object name, method, value), eight left empty, and the joined params. The icon was never
    // set, so 17301543, ic_dialog_alert, is the default.
    EXPECT_EQ(calls[0].args,
              (DeviceArgs{17301543, T("T"), T("M"), T("OK"), T("Yes"), T("Positive"), T("v"), T(""),
                          T(""), T(""), T(""), T(""), T(""), T(""), T(""), T("__5")}));
    // Above zero means a call on a Java object; static calls are recorded with 0.
    EXPECT_GT(calls[0].object, 0);
    // The phone shows it; pressing the button answers its receiver.
    ASSERT_EQ(Device().openDialogs().size(), 1u);
    EXPECT_EQ(Device().openDialogs()[0].buttons.size(), 1u);

    using Params = std::optional<std::vector<std::optional<std::string>>>;
    using V = std::vector<std::optional<std::string>>;
    // A missing value is written as "_", and the separator is also "_", so nothing and "5" give
    // "__5". An empty first value adds neither itself nor a separator, so "" and "7" give just
    // "7". An empty list and no list at all give the same empty text.
    const struct {
        Params params;
        const char* joined;
    } cases[] = {{V{std::string("1"), std::string("2")}, "1_2"},
                 {V{std::nullopt, std::string("5")}, "__5"},
                 {V{std::string(""), std::string("7")}, "7"},
                 {V{}, ""},
                 {std::nullopt, ""}};
    for (const auto& c : cases) EXPECT_EQ(AlertDialog::Join(c.params), c.joined);
}

TEST_F(BridgeTest, DialogsWithoutInstanceOrJavaSideShowNothing) {
    InstallPhone();
    AlertDialog::Paramater p;
    p.title = "T";
    EXPECT_NO_THROW(AlertDialog::Show(&p));  // no AlertDialog component
    Bridges();
    // The class is there but its object cannot be made, a different failure from the missing
    // component above.
    Device().Find("com.vellora.utility.Dialog")->constructible = false;
    AlertDialog::Show(&p);
    EXPECT_TRUE(Calls("com.vellora.utility.Dialog", "show").empty());
    EXPECT_TRUE(Device().openDialogs().empty());

    ProgressDialog::Show(Vell::Android::R::drawable::ic_dialog_alert, "Wait", "...");
    EXPECT_TRUE(ProgressDialog::IsShow());
    ProgressDialog::Close();
    EXPECT_FALSE(ProgressDialog::IsShow());
    Device().Remove("com.vellora.utility.ProgressDialog");
    // Drops the Java object kept from the first Show(). With the class removed it cannot be made
    // again.
    rt->FindObjectOfType<ProgressDialog>()->ajo.reset();
    ProgressDialog::Show(nullptr);
    ProgressDialog::Show(Vell::Android::R::drawable::ic_dialog_alert, "Wait", "...");
    EXPECT_FALSE(ProgressDialog::IsShow());  // no Java object: unchanged
}

TEST_F(BridgeTest, OlderDialogsGoThroughTheDialogManager) {
    using Vellora::Android::Dialog::DialogManager;
    using Vellora::Android::Dialog::SimpleDialog;
    InstallPhone();
    GameObject* holder = GameObject::Create("Holder");
    auto* dialog = holder->AddComponent<SimpleDialog>();
    dialog->title = "Exit?";
    dialog->positiveText = "Yes";
    dialog->positiveEntity = holder;
    dialog->positiveMethod = "Positive";
    // A request picked up by the next frame, not a state: the opening itself happens there.
    dialog->open = true;
    Frames(1);  // no manager yet
    EXPECT_TRUE(LogHas("Vellora.Android.Dialog.DialogManager.Instanceが生成されていません。"));

    GameObject::Create("DialogManager")->AddComponent<DialogManager>();
    // Raised again now that there is a manager. Two frames follow, and the single recorded call
    // shows that opening uses the request up.
    dialog->open = true;
    Frames(1);
    Frames(1);  // opened once, not again
    auto calls = Calls("com.vellora.gameplugin.DialogManager", "openDialog");
    ASSERT_EQ(calls.size(), 1u);
    // The icon is passed as text in the twelfth place; "0" stands for no icon.
    EXPECT_EQ(calls[0].args, (DeviceArgs{T("Exit?"), T(""), T("Yes"), T("Holder"), T("Positive"),
                                         T(""), T(""), T(""), T(""), T(""), T(""), T("0"), T("")}));
    dialog->icon = Vellora::Android::R::drawable::ic_dialog_alert;
    dialog->autoClose = true;
    // Opens at once, without waiting for a frame.
    dialog->Open();
    EXPECT_EQ(std::get<std::string>(
                  Calls("com.vellora.gameplugin.DialogManager", "openDialog").back().args[11]),
              "17301543");
    // Two dialogs are open by now, and a single call closes both.
    holder->SetActive(false);  // autoClose: every plugin dialog closes
    EXPECT_EQ(Calls("com.vellora.gameplugin.DialogManager", "closeAllDialog").size(), 1u);
    EXPECT_TRUE(Device().openDialogs().empty());
}

TEST_F(BridgeTest, ProcessCommandsAreRecordedNotRun) {
    using Vellora::Android::AndroidCommandManager;
    InstallPhone();
    AndroidCommandManager::Exit();  // no instance: nothing
    EXPECT_TRUE(Device().processCommands.empty());
    GameObject::Create("AndroidCommandManager")->AddComponent<AndroidCommandManager>();
    AndroidCommandManager::OnPause();
    // The fake phone only notes the command, which keeps the test's own process alive. OnPause is
    // not noted there but goes to the Java class as an ordinary call.
    AndroidCommandManager::KillProcess();
    EXPECT_EQ(Device().processCommands, (std::vector<std::string>{"KillProcess"}));
    EXPECT_EQ(Calls("com.vellora.gameplugin.AndroidCommandManager", "OnPause").size(), 1u);

    Vellora::Android::AppExitDialog* exit =
        GameObject::Create("Exit")->AddComponent<Vellora::Android::AppExitDialog>();
    // No frame has run since the component was added, so the Java side is created as part of
    // adding it.
    EXPECT_EQ(Calls("com.vellora.gameplugin.AppExitDialog", "Create").size(), 1u);
    exit->Open("Yes", "Exit", "Positive", "p", "More", "No", "https://example.invalid/");
    auto open = Calls("com.vellora.gameplugin.AppExitDialog", "Open");
    ASSERT_EQ(open.size(), 1u);
    // Seven values are given to Open(), and eight reach the Java method.
    EXPECT_EQ(open[0].args.size(), 8u);
}

TEST_F(BridgeTest, ThePushServiceStartsOncePerRun) {
    using Vell::Android::PushServiceComponent;
    std::vector<std::string> steps;
    // A reference to hooks shared by all components. They are set before any component is active,
    // because the first one calls them as soon as it wakes.
    auto& s = PushServiceComponent::service();
    s.initialize = [&](int app, const std::string&, int env, bool debug, const std::string&) {
        steps.push_back("init " + std::to_string(app) + " " + std::to_string(env) +
                        (debug ? " debug" : ""));
    };
    s.trackEvent = [&](const std::string& e) { steps.push_back(e); };
    s.clearBadge = [&] { steps.push_back("badge"); };
    GameObject* first = GameObject::Create("Push");
    // Adding the component to an inactive object delays its start, so the fields can be set first;
    // otherwise initialize would run without the application id and debug flag.
    first->SetActive(false);
    auto* push = first->AddComponent<PushServiceComponent>();
    push->applicationId = 12;
    push->debug = true;
    first->SetActive(true);
    // The second component must add no steps: the list below holds one start, in the order
    // initialize, Launch, badge.
    GameObject::Create("Push2")->AddComponent<PushServiceComponent>();
    EXPECT_EQ(steps, (std::vector<std::string>{"init 12 1 debug", "Launch", "badge"}));
    EXPECT_TRUE(PushServiceComponent::Started());
    // The hooks capture the local `steps` by reference and the service outlives this test, so they
    // must be cleared before it returns.
    s = {};
}

}  // namespace
}  // namespace platformtest
