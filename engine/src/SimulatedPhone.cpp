/*
 * Answers, on a desktop, the calls the game makes to Android classes. DesktopProfile gathers the
 * phone's facts from a kept id file, the environment and the locale; InstallSimulatedPhone then
 * passes that profile to functions that register handlers, by class and method name, on the
 * current Device. A handler returns its answer at once, or replies through SendMessage or a dialog
 * whose buttons carry the receiver and method to call. Handlers can outlive the profile, so they
 * hold copies of its values, and methods with common state share it through a shared_ptr.
 */
#include <engine/Device.h>
#include <engine/Log.h>
#include <engine/Notifications.h>
#include <engine/Paths.h>
#include <engine/Runtime.h>
#include <engine/SimulatedPhone.h>
#include <engine/SystemInfo.h>
#include <engine/UrlOpener.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace engine {

namespace {

std::string Text(const DeviceArgs& a, size_t i) {
    return DeviceArg<std::string>(a, i);
}

// Empty pieces are kept, so that parallel lists stay aligned by position: "a__b" cut by "_" gives
// "a", "" and "b". The result holds at least one piece, even for an empty text.
std::vector<std::string> SplitBy(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    // An empty separator is found right where the search starts, so the loop below would never
    // advance.
    if (sep.empty()) return {s};
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + sep.size();
    }
    return out;
}

// A present optional holding monostate says that the call was answered but has no result. That is
// distinct from std::nullopt, which no handler here returns.
const DeviceValue kVoid = std::monostate{};

DeviceMethod Returns(DeviceValue v) {
    return [v](const DeviceArgs&, Device&) -> std::optional<DeviceValue> { return v; };
}

DeviceMethod Void() {
    return Returns(kVoid);
}

void DefineUserData(Device& d, const PhoneProfile& p) {
    DeviceClass& c = d.Define("com.vellora.utility.UserData");
    c.methods["getDeviceId"] = Returns(p.deviceId);
    c.methods["getMacAddress"] = Returns(p.macAddress);
    c.methods["getAdvertisingId"] = Returns(p.advertisingId);
    c.methods["getDeviceModel"] = Returns(p.deviceModel);
    c.methods["getPackageName"] = Returns(p.packageName);
    c.methods["getCountryCode"] = Returns(p.countryCode);
    c.methods["getCountryCodeSim"] = Returns(p.countryCodeSim);
    c.methods["getVersionCode"] = Returns(p.versionCode);
    c.methods["getVersionName"] = Returns(p.versionName);
    c.methods["getSaveStorageDirectory"] = Returns(p.saveStorageDirectory);
    // The handler may run after the profile is gone, so it owns a copy of the collection; the
    // application names below are treated the same way.
    auto packages = p.installedPackages;
    c.methods["isExistApplicationFromPackageName"] =
        [packages](const DeviceArgs& a, Device&) -> std::optional<DeviceValue> {
        return packages.count(Text(a, 0)) != 0;
    };
    auto apps = p.installedApplications;
    c.methods["isExistApplicationFromApplicationName"] =
        [apps](const DeviceArgs& a, Device&) -> std::optional<DeviceValue> {
        return apps.count(Text(a, 0)) != 0;
    };
}

void DefineLinksAndReferrer(Device& d, const PhoneProfile& p) {
    // The other app opens the link; what it answers afterwards is up to that app: the share
    // apps answer as posted when the profile says so, otherwise a test scripts the answer.
    struct ShareApp {
        const char* scheme;
        const char* package;
        const char* answer;
    };
    // Settled once at installation: an app gets in only when the profile lets share apps answer
    // and its package is installed. With an empty list, links are still opened but nothing is
    // answered.
    std::vector<ShareApp> answering;
    if (p.shareAppsAnswer)
        for (const ShareApp& app : {ShareApp{"twitter://", "com.twitter.android", "-1"},
                                    ShareApp{"line://", "jp.naver.line.android", "0"}})
            if (p.installedPackages.count(app.package)) answering.push_back(app);
    d.Define("com.vellora.utility.UrlScheme").methods["open"] =
        [answering](const DeviceArgs& a, Device& dev) -> std::optional<DeviceValue> {
        const std::string link = Text(a, 0);
        UrlOpener::Open(link);
        for (const ShareApp& app : answering)
            if (link.rfind(app.scheme, 0) == 0 && !Text(a, 1).empty())
                dev.SendMessage(Text(a, 1), Text(a, 2), app.answer);
        return kVoid;
    };
    // The receiver keeps the type it stored until the game resets it.
    auto type = std::make_shared<int>(p.referrerType);
    DeviceClass& r = d.Define("com.vellnet.referrer.ReferrerReceiver");
    // Both lambdas hold the same shared int, so after this call loadType gives -1, which is also
    // what ReferrerTypeSetting gives for no usable referrer.
    r.methods["resetType"] = [type](const DeviceArgs&, Device&) -> std::optional<DeviceValue> {
        *type = -1;
        return kVoid;
    };
    r.methods["loadType"] = [type](const DeviceArgs&, Device&) -> std::optional<DeviceValue> {
        return *type;
    };
    r.methods["LoadDeviceId"] = Returns(p.deviceId);
}

DeviceDialog::Button B(std::string label, std::string object, std::string method,
                       std::string value = "") {
    return {std::move(label), std::move(object), std::move(method), std::move(value)};
}

// An empty label means the button is not wanted, so a dialog may end up with fewer buttons than
// the call has places for.
void AddIfLabelled(DeviceDialog& dialog, DeviceDialog::Button b) {
    if (!b.label.empty()) dialog.buttons.push_back(std::move(b));
}

// A method that shows a dialog: title and message from `titleAt` on, then three buttons from
// `buttonsAt` on, each `stride` values (label, object, method and, for stride 4, value).
DeviceMethod ShowsDialog(std::string kind, size_t titleAt, size_t buttonsAt, size_t stride) {
    return [=](const DeviceArgs& a, Device& dev) -> std::optional<DeviceValue> {
        DeviceDialog dialog;
        dialog.kind = kind;
        dialog.title = Text(a, titleAt);
        dialog.message = Text(a, titleAt + 1);
        for (size_t b = 0; b < 3; ++b) {
            // With buttonsAt 3 and stride 4 the buttons start at arguments 3, 7 and 11; with 2 and
            // 3 they start at 2, 5 and 8.
            const size_t at = buttonsAt + b * stride;
            AddIfLabelled(dialog, B(Text(a, at), Text(a, at + 1), Text(a, at + 2),
                                    stride > 3 ? Text(a, at + 3) : ""));
        }
        dev.ShowDialog(dialog);
        return kVoid;
    };
}

void DefineDialogs(Device& d) {
    const std::string alert = "com.vellora.utility.Dialog";
    d.Define(alert).methods["show"] = ShowsDialog(alert, 1, 3, 4);
    DeviceClass& progress = d.Define("com.vellora.utility.ProgressDialog");
    progress.methods["show"] = Void();
    progress.methods["close"] = Void();

    const std::string manager = "com.vellora.gameplugin.DialogManager";
    DeviceClass& m = d.Define(manager);
    m.methods["openDialog"] = ShowsDialog(manager, 0, 2, 3);
    m.methods["closeDialog"] = [manager](const DeviceArgs&,
                                         Device& dev) -> std::optional<DeviceValue> {
        dev.CloseDialogs(manager);
        return kVoid;
    };
    // This copies the handler, so closeDialog has to be defined before this line.
    m.methods["closeAllDialog"] = m.methods["closeDialog"];

    const std::string exit = "com.vellora.gameplugin.AppExitDialog";
    DeviceClass& e = d.Define(exit);
    e.methods["Create"] = Void();
    // The first button reports back with the object, method and value in arguments 2 to 4. The
    // labels in 5 and 6 make buttons with an empty object and method. Argument 0 is not read.
    e.methods["Open"] = [exit](const DeviceArgs& a, Device& dev) -> std::optional<DeviceValue> {
        DeviceDialog dialog;
        dialog.kind = exit;
        AddIfLabelled(dialog, B(Text(a, 1), Text(a, 2), Text(a, 3), Text(a, 4)));
        AddIfLabelled(dialog, B(Text(a, 5), "", ""));
        AddIfLabelled(dialog, B(Text(a, 6), "", ""));
        dev.ShowDialog(dialog);
        return kVoid;
    };

    // The menu: one button per entry, each answering its target and method.
    const std::string menu = "com.vellora.utility.MenuActivity";
    d.Define(menu).methods["Show"] = [menu](const DeviceArgs& a,
                                            Device& dev) -> std::optional<DeviceValue> {
        const std::string sep = Text(a, 4).empty() ? "_" : Text(a, 4);
        auto labels = SplitBy(Text(a, 0), sep);
        auto targets = SplitBy(Text(a, 2), sep);
        auto methods = SplitBy(Text(a, 3), sep);
        DeviceDialog dialog;
        dialog.kind = menu;
        // The labels decide how many buttons there are, and the other lists are matched by
        // position. Labels "Help_Rules" with target "Menu" and methods "OnHelp_OnRules" give a
        // second button with method "OnRules" and an empty target; surplus targets or methods are
        // dropped.
        for (size_t i = 0; i < labels.size(); ++i)
            dialog.buttons.push_back(B(labels[i], i < targets.size() ? targets[i] : "",
                                       i < methods.size() ? methods[i] : ""));
        dev.ShowDialog(dialog);
        return kVoid;
    };
}

void DefineCommands(Device& d) {
    DeviceClass& c = d.Define("com.vellora.gameplugin.AndroidCommandManager");
    for (const char* name : {"OnDestroy", "OnPause"}) c.methods[name] = Void();
    // Each handler captures its own name and records it before quitting, so processCommands tells
    // which of the two commands ended the game.
    for (std::string name : {"Exit", "KillProcess"}) {
        c.methods[name] = [name](const DeviceArgs&, Device& dev) -> std::optional<DeviceValue> {
            dev.processCommands.push_back(name);
            Application::Quit();
            return kVoid;
        };
    }
}

// Argument 0 says whether to explain first, 1 is the receiver, 2 to 4 are the dialog's title,
// message and button label, and 5 is the list of permission names. The outcome is worked out
// before anything is shown, and then goes out directly or as the value of the dialog's single
// button.
void DefinePermissions(Device& d, const PhoneProfile& p) {
    const std::string cls = "com.vellora.runtimepermissions.RuntimePermissions";
    auto refused = p.refusedPermissions;
    const bool refuseAll = p.refuseAllPermissions;
    d.Define(cls).methods["requestPermissions"] =
        [cls, refused, refuseAll](const DeviceArgs& a, Device& dev) -> std::optional<DeviceValue> {
        const std::string receiver = Text(a, 1);
        // The size is checked before element 5 is touched, and get_if gives null when it holds
        // another type. Both cases are then handled like an empty list: nothing is left to ask
        // for.
        const auto* names = a.size() > 5 ? std::get_if<std::vector<std::string>>(&a[5]) : nullptr;
        if (!names || names->empty()) {
            dev.SendMessage(receiver, "OnAlreadyPermissionsRoot", "");
            return kVoid;
        }
        std::string result;
        // Entries have the form name,code with ";" between them. For names A and B with only B
        // refused the result is "A,0;B,-1"; with refuseAll both codes are -1.
        for (const auto& n : *names) {
            if (!result.empty()) result += ";";
            result += n + "," + (refuseAll || refused.count(n) ? "-1" : "0");
        }
        if (!DeviceArg<bool>(a, 0)) {
            dev.SendMessage(receiver, "OnRequestPermissionsResultRoot", result);
            return kVoid;
        }
        // The explanation first: the system request follows its button.
        DeviceDialog dialog;
        dialog.kind = cls;
        dialog.title = Text(a, 2);
        dialog.message = Text(a, 3);
        const std::string button = Text(a, 4).empty() ? "OK" : Text(a, 4);
        dialog.buttons.push_back(B(button, receiver, "OnRequestPermissionsResultRoot", result));
        // The game waits on its answer: the back key does not close it unanswered.
        dialog.cancelable = false;
        dev.ShowDialog(dialog);
        return kVoid;
    };
}

// The advert networks' classes: each load answers by message to the manager named in the
// call with the wrapper's id; without stand-ins there is nothing to show.
void DefineAdverts(Device& d, const PhoneProfile& profile) {
    struct Loaded {
        std::string manager, id;
        bool ready = false;
    };
    // One map serves all the classes listed below, keyed by the wrapper's object number, so two
    // wrappers must not share a number even if their classes differ.
    auto state = std::make_shared<std::map<int, Loaded>>();
    const bool standIn = profile.standInAdverts;
    for (const char* name :
         {"MediationBunnerManager", "MediationInterstitialManager", "AdMobInterstitial",
          "AdMobDialog", "NendIcon", "NendBanner", "NendInterstitial", "NendDialog", "AsterIcon",
          "GameFeatIcon", "GameFeatInterstitial", "DirectTapIcon", "VelloraInterstitial",
          "AdDialogNormal", "InMobiBanner"}) {
        const bool interstitial = std::string(name).find("Interstitial") != std::string::npos;
        DeviceClass& c = d.Define(std::string("com.vellora.ad.") + name);
        c.methods["load"] = [state, standIn, interstitial](
                                const DeviceArgs& a, Device& dev) -> std::optional<DeviceValue> {
            // The newest recorded call supplies the object number, so it is read before any
            // message goes out. A std::map reference stays valid while other entries are added, so
            // l can still be used afterwards.
            Loaded& l = (*state)[dev.calls().back().object];
            l = {Text(a, 0), Text(a, 1), standIn};
            dev.SendMessage(l.manager, "OnLoadStart", l.id);
            dev.SendMessage(l.manager, standIn ? "OnLoadSuccess" : "OnLoadFailure", l.id);
            // An interstitial loaded with its show flag shows itself.
            if (standIn && interstitial && DeviceArg<bool>(a, 2)) {
                dev.SendMessage(l.manager, "OnShowStart", l.id);
                dev.SendMessage(l.manager, "OnShowSuccess", l.id);
            }
            return kVoid;
        };
        c.methods["show"] = [state](const DeviceArgs&, Device& dev) -> std::optional<DeviceValue> {
            auto it = state->find(dev.calls().back().object);
            // A wrapper that was never loaded has no manager to write to. One loaded with adverts
            // off does, and gets OnShowStart and then OnShowFailure.
            if (it == state->end()) return kVoid;
            const Loaded& l = it->second;
            dev.SendMessage(l.manager, "OnShowStart", l.id);
            dev.SendMessage(l.manager, l.ready ? "OnShowSuccess" : "OnShowFailure", l.id);
            return kVoid;
        };
        c.methods["close"] = [state](const DeviceArgs&, Device& dev) -> std::optional<DeviceValue> {
            auto it = state->find(dev.calls().back().object);
            if (it == state->end() || !it->second.ready) return kVoid;
            // Cleared before the messages go out, so a repeated close sends nothing, even from one
            // of their handlers. Until the next load, show answers OnShowFailure.
            it->second.ready = false;
            dev.SendMessage(it->second.manager, "OnCloseStart", it->second.id);
            dev.SendMessage(it->second.manager, "OnCloseSuccess", it->second.id);
            return kVoid;
        };
    }
}

// The rewarded-video network: always ready; a video the player asks for plays to its end
// (the window shows its stand-in) and answers "Finished" to the receiver named in the call.
void DefineRewardedVideo(Device& d) {
    auto initialised = std::make_shared<bool>(false);
    DeviceClass& c = d.Define("com.vellora.video.RewardedVideo");
    c.methods["initialize"] = [initialised](const DeviceArgs&,
                                            Device&) -> std::optional<DeviceValue> {
        *initialised = true;
        return kVoid;
    };
    c.methods["isInitialized"] = [initialised](const DeviceArgs&,
                                               Device&) -> std::optional<DeviceValue> {
        return *initialised;
    };
    // This does not depend on the initialised flag, which only isInitialized reads.
    c.methods["isReady"] = Returns(true);
    c.methods["isShowing"] = Returns(false);
    c.methods["show"] = [](const DeviceArgs& a, Device& dev) -> std::optional<DeviceValue> {
        dev.SendMessage(Text(a, 0), Text(a, 1), "Finished");
        return kVoid;
    };
}

// The offer-video network: started with the game's ids; nobody asks it for offers, so it
// sends no events by itself (a test sends them to the receiver named at the start).
void DefineOfferVideo(Device& d) {
    DeviceClass& c = d.Define("com.vellora.video.OfferVideo");
    c.methods["start"] = Void();
    c.methods["startOfferVideo"] = Void();
}

std::string NewDeviceId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    return id;
}

}  // namespace

// An empty result means there is no usable id, and DesktopProfile then makes one. Trailing white
// space is cut: "ab12" and a newline give "ab12", and a file of white space alone gives an empty
// id.
std::string ReadDeviceIdFile(const std::filesystem::path& file) {
    std::string id;
    const SmallRead r = ReadSmallFile(file, kDeviceIdFileMax, id);
    switch (r) {
        case SmallRead::Ok:
            break;
        case SmallRead::Unreadable:
            return {};
        case SmallRead::TooLarge:
        case SmallRead::NotAFile:
            // Far longer than any id, or no file at all: not one the game wrote. It is kept
            // aside, never read.
            SetAsideDamaged(file, "device id file",
                            "is damaged (" +
                                std::string(r == SmallRead::TooLarge ? "larger than an id"
                                                                     : "not a regular file") +
                                ")",
                            "a new id is made");
            return {};
    }
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    return id;
}

// Gives the two letters after the first underscore in capitals: "ja_JP.UTF-8" and "ja_jp" both
// give "JP". A locale without a territory, such as "C", or with digits there, such as "es_419",
// gives an empty string.
std::string LocaleTerritory(const std::string& locale) {
    const size_t us = locale.find('_');
    if (us == std::string::npos || us + 3 > locale.size()) return "";
    std::string t = locale.substr(us + 1, 2);
    for (char& ch : t) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) return "";
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return t;
}

int ReferrerTypeSetting(const char* text) {
    if (!text || !*text) return -1;
    int v = 0;
    const char* end = text + std::strlen(text);
    auto [at, ec] = std::from_chars(text, end, v);
    // The number has to use up the whole text: "3" gives 3, while "3a", "+3", "-2" and a number
    // too large for int all give -1.
    return ec == std::errc() && at == end && v >= 0 ? v : -1;
}

PhoneProfile DesktopProfile() {
    PhoneProfile p;
    const auto file = DataDirectory() / "device_id.txt";
    std::string id = ReadDeviceIdFile(file);
    if (id.empty()) {
        // The new id serves this run even if it cannot be written; a failed write only costs a
        // warning.
        id = NewDeviceId();
        std::string err;
        if (!WriteFileAtomically(file, id, &err))
            Runtime::Current().log().Write(LogLevel::Warning, "device id not kept: " + err);
    }
    p.deviceId = id;
    if (const char* c = std::getenv("DAIFUGO_COUNTRY"); c && *c) {
        p.countryCode = c;
    } else {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (!v || !*v) continue;
            // The first variable that is set decides, even if it names no territory: LC_ALL=C with
            // LANG=ja_JP.UTF-8 gives an empty country code and LANG is not looked at.
            p.countryCode = LocaleTerritory(v);
            break;
        }
    }
    if (const char* a = std::getenv("DAIFUGO_ADVERTS"))
        p.standInAdverts = std::string(a) == "standin";
    if (const char* perm = std::getenv("DAIFUGO_PERMISSIONS"); perm && *perm) {
        const std::string v = perm;
        p.refuseAllPermissions = v == "refuse";
        if (v != "refuse" && v != "grant")
            std::fprintf(stderr,
                         "daifugo: DAIFUGO_PERMISSIONS is \"%s\", not \"refuse\" or \"grant\"; "
                         "permissions are granted\n",
                         perm);
    }
    if (const char* ref = std::getenv("DAIFUGO_INSTALL_REFERRER"); ref && *ref) {
        p.referrerType = ReferrerTypeSetting(ref);
        if (p.referrerType < 0)
            std::fprintf(stderr,
                         "daifugo: DAIFUGO_INSTALL_REFERRER is \"%s\", not a whole number from 0; "
                         "no install referrer\n",
                         ref);
    }
    // The share apps are present unless the value is exactly "0". Both the packages and the flag
    // are needed, because DefineLinksAndReferrer checks each of them before an app may answer.
    const char* share = std::getenv("DAIFUGO_SHARE_APPS");
    if (!share || std::string(share) != "0") {
        p.installedPackages.insert({"com.twitter.android", "jp.naver.line.android"});
        p.shareAppsAnswer = true;
    }
    p.saveStorageDirectory = DataDirectory().string();
    p.packageName = SystemInfo::identifier();
    p.versionName = SystemInfo::version();
    return p;
}

// The handlers keep copies of what they need, so the profile may be discarded once this returns.
// The definitions go to the Device that is current now, which therefore has to be in place first.
void InstallSimulatedPhone(const PhoneProfile& profile) {
    Device& d = Device::Current();
    d.isAndroid = true;
    DefineUserData(d, profile);
    DefineLinksAndReferrer(d, profile);
    DefineDialogs(d);
    DefineCommands(d);
    DefinePermissions(d, profile);
    DefineAdverts(d, profile);
    DefineRewardedVideo(d);
    DefineOfferVideo(d);
}

}  // namespace engine
