/*
 * Runs one advert slot from choosing a network to the final report. Play sets the events and may
 * start Load, which waits for the advert table if need be, lets AdManager::Judge pick a position,
 * turns it into a Network wrapper and sends that wrapper the values its Java class needs. Java's
 * answers reach the OnLoad, OnShow and OnClose methods through the manager, matched by the
 * wrapper's id, so a slot registers there before it asks for anything. Guards on the events and a
 * play number in each wrapper let the final callback run at most once per play.
 */
#include "ads/AdController.h"

#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/UrlOpener.h>

#include "lib/Debug.h"
#include "lib/Utility.h"
#include "lib/Vell/Guid.h"
#include "platform/android/Dialogs.h"

namespace Vell::Android::Ad {

using Type = AdController::AdType;
using Net = AdController::Company;

// ---- links ----------------------------------------------------------------------------

bool OpenAdvertLink(const std::string& url) {
    // rfind with start 0 can match only at the very front, so this is a prefix test. It is
    // case-sensitive: an upper-case scheme is refused, and so is an empty string.
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0) {
            engine::UrlOpener::Open(url);
            return true;
        }
    Debug::Log("refused to open the link \"" + url + "\"");
    return false;
}

// ---- wrappers -------------------------------------------------------------------------

AdController::AdJavaObject::AdJavaObject(AdType type, Event finally)
    : finally_(std::move(finally)), adType_(type), id_(Guid::NewGuid().ToString()) {}

std::string AdController::AdJavaObject::Join(const Extra& extra) {
    // The list convention of every phone class: the dialogs' one.
    return Vell::Android::AlertDialog::Join(extra);
}

// Makes the Java object on the first call and keeps it. The constructor could not do this, because
// ClassFor is virtual and Network's version is not reachable while the base is being built. After
// a failure ajo_ stays null, so the next call tries again.
JavaObject* AdController::AdJavaObject::AJO() {
    if (ajo_) return ajo_.get();
    const bool known = static_cast<int>(adType_) >= 0 && static_cast<int>(adType_) <= 4;
    const std::string name =
        std::string(PackageName) + "." + (known ? ClassFor(adType_) : std::string());
    ajo_ = JavaBridge::Current().NewObject(name);
    if (!ajo_)
        Debug::Log("Vell.Android.Ad.AdController.AdJavaObject.AJO : \"" + name + "\" not exist.");
    return ajo_.get();
}

// AJO has already logged a missing object, so only a failed method call is logged here. Both cases
// report false to finally_, which for a slot's wrapper ends the play that made it.
bool AdController::AdJavaObject::Call(const std::string& method, const JavaArgs& args) {
    JavaObject* o = AJO();
    if (o && o->Call(method, args)) return true;
    if (o)
        Debug::Log("Vell.Android.Ad.AdController.AdJavaObject.Call : \"" +
                   std::string(PackageName) + "." + method + "\" not exist.");
    if (finally_) finally_(false);
    return false;
}

namespace {
std::string ManagerName(engine::GameObject* m) {
    return m ? m->name() : std::string();
}
}  // namespace

// The "load" calls share one shape: manager name, wrapper id, the values of the type, and the
// joined extras last. The id is what GetAdController later compares to find the slot.
void AdController::AdJavaObject::LoadInterstitial(engine::GameObject* manager, bool show,
                                                  bool progress, float limit, float timeOut,
                                                  const Extra& extra) {
    Call("load", {ManagerName(manager), id_, show, progress, limit, timeOut, Join(extra)});
}

void AdController::AdJavaObject::LoadSquare(engine::GameObject* manager, Square s,
                                            const Extra& extra) {
    Call("load", {ManagerName(manager), id_, s.left, s.top, s.right, s.bottom, Join(extra)});
}

void AdController::AdJavaObject::LoadDialog(engine::GameObject* manager, const Extra& extra) {
    Call("load", {ManagerName(manager), id_, Join(extra)});
}

// Sends 3 values for the dialog and 4 for each button, so the list has 15 entries whether or not a
// button is set: an absent one is filled with empty strings.
void AdController::AdJavaObject::ShowDialog(const AlertDialog* d) {
    if (!d) return;
    JavaArgs args{d->icon, d->title, d->message};
    for (const auto* b : {&d->positiveButton, &d->neutralButton, &d->negativeButton}) {
        if (*b) {
            engine::GameObject* e = (*b)->entity.get();
            args.insert(args.end(),
                        {(*b)->text, e ? e->name() : std::string(), (*b)->method, (*b)->value});
        } else {
            args.insert(args.end(), {std::string(), std::string(), std::string(), std::string()});
        }
    }
    Call("show", args);
}

namespace {

using Wrapper = AdController::AdJavaObject;
using Extra = Wrapper::Extra;
using Info = AdManager::AdInfomation;

std::optional<std::string> Num(int n) {
    return std::to_string(n);
}
Extra Spot(const Info::Spot& s) {
    return {Num(s.spotID), s.apiKey};
}

// One network's wrapper: the Java classes it names per type and the settings it adds.
class Network : public Wrapper {
public:
    Network(Net company, Type type, AdController::Event finally, std::string url = "")
        : Wrapper(type, std::move(finally)), company_(company), url_(std::move(url)) {}
    Net company() const override { return company_; }

    // The strings are Java class names resolved at run time, so a typing slip shows up only in the
    // log. Empty means no class for that type; PromoWall lands in the default because
    // ShowInterstitial finds its class by another route.
    std::string ClassFor(Type t) const override {
        switch (company_) {
            case Net::Mediation:
                return t == Type::Banner         ? "MediationBunnerManager"
                       : t == Type::Interstitial ? "MediationInterstitialManager"
                                                 : "";
            case Net::AdMob:
                return t == Type::Interstitial ? "AdMobInterstitial"
                       : t == Type::Dialog     ? "AdMobDialog"
                                               : "";
            case Net::Nend:
                return t == Type::Icon           ? "NendIcon"
                       : t == Type::Banner       ? "NendBanner"
                       : t == Type::Interstitial ? "NendInterstitial"
                       : t == Type::Dialog       ? "NendDialog"
                                                 : "";
            case Net::Aster:
                return t == Type::Icon ? "AsterIcon" : "";
            case Net::GameFeat:
                return t == Type::Icon           ? "GameFeatIcon"
                       : t == Type::Interstitial ? "GameFeatInterstitial"
                                                 : "";
            case Net::DirectTap:
                return t == Type::Icon ? "DirectTapIcon" : "";
            case Net::Vellora:
                return t == Type::Interstitial ? "VelloraInterstitial"
                       : t == Type::Dialog     ? "AdDialogNormal"
                                               : "";
            case Net::InMobi:
                return t == Type::Banner ? "InMobiBanner" : "";
            default:
                return "";
        }
    }

    void LoadInterstitial(engine::GameObject* m, bool show, bool progress, float limit,
                          float timeOut) override {
        // Handled before the settings are fetched, because Vellora needs only the url from the
        // table. An empty url is sent as an absent entry, not as an empty text.
        if (company_ == Net::Vellora) {
            Wrapper::LoadInterstitial(m, show, progress, limit, timeOut,
                                      {url_.empty() ? std::nullopt : std::optional(url_)});
            return;
        }
        Info* info = AdManager::AdInfomationData();
        if (!info) return;
        Extra extra;
        switch (company_) {
            case Net::Mediation:
                extra = {info->mediation.interstitial.adUnitId};
                break;
            case Net::AdMob:
                extra = {info->adMob.interstitial.adUnitId};
                break;
            case Net::Nend:
                extra = Spot(info->nend.interstitial);
                break;
            case Net::GameFeat:
                break;
            default:
                return;
        }
        Wrapper::LoadInterstitial(m, show, progress, limit, timeOut, extra);
    }
    void LoadBanner(engine::GameObject* m, AdController::Square s) override {
        Info* info = AdManager::AdInfomationData();
        if (!info) return;
        switch (company_) {
            case Net::Mediation:
                LoadSquare(m, s, {info->mediation.banner.adUnitId});
                break;
            case Net::Nend:
                LoadSquare(m, s, Spot(info->nend.banner));
                break;
            case Net::InMobi:
                LoadSquare(m, s, {info->inMobi.banner.appId});
                break;
            default:
                break;
        }
    }
    void LoadIcon(engine::GameObject* m, AdController::Square s) override {
        Info* info = AdManager::AdInfomationData();
        if (!info) return;
        switch (company_) {
            case Net::Nend:
                LoadSquare(m, s, Spot(info->nend.icon));
                break;
            case Net::Aster:
                LoadSquare(m, s, {info->aster.icon.mediaCode});
                break;
            case Net::GameFeat:
                LoadSquare(m, s, {Num(info->gameFeat.icon.span)});
                break;
            case Net::DirectTap:
                LoadSquare(m, s, {info->directTap.icon.appCode});
                break;
            default:
                break;
        }
    }
    void LoadDialog(engine::GameObject* m) override {
        if (company_ != Net::AdMob && company_ != Net::Nend)
            return;  // the house dialog loads nothing
        Info* info = AdManager::AdInfomationData();
        if (!info) return;
        if (company_ == Net::AdMob) {
            const auto& d = info->adMob.dialog;
            Extra extra;
            if (!d.adUnitId.empty()) extra.push_back(d.adUnitId);
            extra.push_back(Num(static_cast<int>(d.size)));
            Wrapper::LoadDialog(m, extra);
        } else {
            Wrapper::LoadDialog(m, Spot(info->nend.dialog));
        }
    }
    // The slot uses this form without arguments for PromoWall alone; other networks are shown with
    // progress, limit and time-out. PromoWall is called as a static Java method, past AJO and
    // Call, and without the wrapper's id.
    void ShowInterstitial() override {
        if (company_ != Net::PromoWall) {
            Wrapper::ShowInterstitial();
            return;
        }
        Info* info = AdManager::AdInfomationData();
        if (!info) return;
        if (auto wall = JavaBridge::Current().FindClass("com.vellora.promowall.PromoWall"))
            wall->CallStatic("show",
                             {true, info->promoWall.interstitial.androidAppKey.value_or("")});
    }

private:
    Net company_;
    std::string url_;
};

const char* TypeName(Type t) {
    static const char* names[] = {"Icon", "Banner", "Rectangle", "Interstitial", "Dialog"};
    const int i = static_cast<int>(t);
    return i >= 0 && i <= 4 ? names[i] : "";
}

// The networks of a type in table order (k - 1).
const std::vector<Net>& Networks(Type t) {
    // The order is a contract with the table: weight k picks entry k - 1, and Log names networks
    // the same way. For an interstitial, k = 4 gives index 3, Vellora. Moving an entry would hand
    // one network's weight to another.
    static const std::vector<Net> icon{Net::Nend, Net::Aster, Net::GameFeat, Net::DirectTap};
    static const std::vector<Net> banner{Net::Mediation, Net::Nend, Net::InMobi};
    static const std::vector<Net> inter{Net::AdMob,   Net::GameFeat,  Net::Nend,
                                        Net::Vellora, Net::PromoWall, Net::Mediation};
    static const std::vector<Net> dialog{Net::AdMob, Net::Nend};
    static const std::vector<Net> none;
    switch (t) {
        case Type::Icon:
            return icon;
        case Type::Banner:
            return banner;
        case Type::Interstitial:
            return inter;
        case Type::Dialog:
            return dialog;
        default:
            return none;
    }
}

const char* CompanyName(Net c) {
    static const char* names[] = {"None",     "Mediation", "AdMob",   "Nend",      "Aster",
                                  "GameFeat", "DirectTap", "Vellora", "PromoWall", "InMobi"};
    const int i = static_cast<int>(c);
    return i >= 0 && i <= 9 ? names[i] : "";
}

// Joins the caller's event, which may be empty, with a guard, which must not be. The caller runs
// first, so the final callback comes after the step that caused it.
AdController::Event Then(AdController::Event first, AdController::Event guard) {
    return [first = std::move(first), guard = std::move(guard)](bool r) {
        if (first) first(r);
        guard(r);
    };
}

void Fire(const AdController::Event& e, bool r) {
    if (e) e(r);
}

}  // namespace

// ---- the slot -------------------------------------------------------------------------

AdController::AdController() {
    keyCode = engine::KeyCode::None;
    Message("OnClick", &AdController::OnClick);
    Message("Positive", &AdController::Positive);
    Message("Neutral", &AdController::Neutral);
}

const std::optional<AdController::AlertDialog>& AdController::DialogForLanguage() const {
    return Utility::Japanese() ? alertDialogJapanese : alertDialogEnglish;
}

// Starts a play. On an inactive object nothing happens: no count, no event, and finally is not
// called. Otherwise the finally of an unfinished earlier play is replaced and never runs.
void AdController::Play(bool ld, bool sh, Event judge, Event loadResult, Event showResult,
                        Event closeResult, Event finally) {
    if (!gameObject()->activeInHierarchy()) return;
    ++playCount;
    ++play_;
    AdManager::RegisterAdController(this);
    finally_ = std::move(finally);
    load = ld;
    show = sh;
    IsLoaded = false;
    // Shared by both guards and by their copies inside std::function, so the first to end the play
    // silences the rest. A bool captured by value would give each copy its own flag.
    auto done = std::make_shared<bool>(false);
    engine::Ref<AdController> self(this);
    // For the judge and load steps: after a success the play goes on, so only a failure ends it.
    // With no network chosen, JudgeEvent(false) ends the play and the LoadEvent(false) that
    // follows finds done set.
    Event guardA = [self, done](bool r) {
        AdController* c = self.get();
        if (r || !c || !c->finally_ || *done) return;
        *done = true;
        c->Finally(false);
    };
    // For the show and close steps: either answer ends the play and becomes its result, unless an
    // earlier step has ended it.
    Event guardB = [self, done](bool r) {
        AdController* c = self.get();
        if (!c || !c->finally_ || *done) return;
        *done = true;
        c->Finally(r);
    };
    JudgeEvent = Then(std::move(judge), guardA);
    LoadEvent = Then(std::move(loadResult), guardA);
    ShowEvent = Then(std::move(showResult), guardB);
    CloseEvent = Then(std::move(closeResult), guardB);
    if (ld) Load();
}

// The callback is moved out and the member cleared before the call, since the callback may start a
// new Play. Clearing afterwards would wipe the new play's finally_.
void AdController::Finally(bool result) {
    if (!finally_) return;
    Event f = std::move(finally_);
    finally_ = nullptr;
    f(result);
}

void AdController::Load() {
    if (wrapper_) {
        wrapper_->Close();
        IsLoaded = false;
    } else if (IsLoaded) {
        return;
    }
    if (AdManager::IsLoaded()) {
        // LoadEvent goes in as a copy, so Load puts the same event back and the guard from Play
        // survives.
        Load(LoadEvent);
        return;
    }
    // The load waits for the manager's start event. The owner key keeps repeated calls down to one
    // waiting handler, which reads LoadEvent when it runs, so a Play made meanwhile gets its own
    // events.
    engine::Ref<AdController> self(this);
    AdManager::AddStartExecute(this, [self](const AdTable*) {
        if (AdController* c = self.get()) c->Load(c->LoadEvent);
    });
}

std::unique_ptr<AdController::AdJavaObject> AdController::MakeWrapper(int k) {
    // A failure of a wrapper belongs to the play that made it; a later play ignores it.
    engine::Ref<AdController> self(this);
    Event failure = [self, play = play_](bool r) {
        AdController* c = self.get();
        if (c && c->play_ == play) c->Finally(r);
    };
    // A dialog slot always gets a wrapper: when not connected, or when k is neither 1 nor 2, it is
    // Vellora's. Connected, k = 2 gives index 1, Nend.
    if (adType == AdType::Dialog) {
        const Net n =
            AdManager::IsConnect() && (k == 1 || k == 2) ? Networks(adType)[k - 1] : Net::Vellora;
        return std::make_unique<Network>(n, adType, failure);
    }
    const auto& nets = Networks(adType);
    // Judge gives 0 for no choice and can go up to 10, more than these lists hold. A banner with k
    // = 5 gets null, and Load reports the failure.
    if (k < 1 || static_cast<size_t>(k) > nets.size()) return nullptr;
    const Net n = nets[static_cast<size_t>(k - 1)];
    std::string url;
    if (n == Net::Vellora)
        if (const AdTable::Status* row = Status()) url = row->string01.value_or("");
    return std::make_unique<Network>(n, adType, failure, url);
}

void AdController::HandToWrapper() {
    AdJavaObject* w = wrapper_.get();
    if (!w) return;
    engine::GameObject* m = AdManager::Entity();
    switch (adType) {
        case AdType::Icon:
            w->LoadIcon(m, AdSquare());
            break;
        case AdType::Banner:
            w->LoadBanner(m, AdSquare());
            break;
        case AdType::Rectangle:
            w->LoadRectangle(m, AdSquare());
            break;
        case AdType::Interstitial:
            // The wish to show travels with the load, true only if both show and showProgress are
            // set. OnLoadSuccess therefore leaves interstitials out when it calls Show.
            w->LoadInterstitial(m, show && showProgress, loadProgress, loadLimit, loadTimeOut);
            break;
        case AdType::Dialog:
            w->LoadDialog(m);
            break;
    }
}

// Judges and loads at once, without waiting for the table. dialog may be the very member it is
// copied to, since Load(Event) passes DialogForLanguage(); that assignment then changes nothing.
void AdController::Load(Event result, bool progress, float timeOut,
                        const std::optional<AlertDialog>& dialog) {
    LoadEvent = std::move(result);
    loadTimeOut = timeOut;
    loadProgress = progress;
    (Utility::Japanese() ? alertDialogJapanese : alertDialogEnglish) = dialog;
    AdManager::RegisterAdController(this);
    IsLoaded = false;
    // Judge calls back before it returns, so the lambda can write to this local; k stays 0 when no
    // network wins.
    int k = 0;
    AdManager::Judge(adSetting, [&](int company, const AdTable::Status*) { k = company; });
    adCompany = k - 1;
    Fire(JudgeEvent, k >= 1);
    if (k < 1) Fire(LoadEvent, false);
    if (adType != AdType::Rectangle) {
        std::unique_ptr<AdJavaObject> w = MakeWrapper(k);
        if (!w) {
            OnLoadFailure();
            return;
        }
        // The new wrapper has a new id, so an answer still on its way for the old one no longer
        // finds this slot.
        wrapper_ = std::move(w);
        // PromoWall has no load step in Java, so its load answers are given here. OnLoadSuccess
        // skips Show for interstitials, hence the direct call.
        if (adType == AdType::Interstitial && wrapper_->company() == Net::PromoWall) {
            OnLoadStart();
            OnLoadSuccess();
            Show();
            return;
        }
    }
    HandToWrapper();
}

void AdController::Show(Event result, bool progress, float limit, float timeOut,
                        const std::optional<AlertDialog>& dialog) {
    ++showCount;
    ShowEvent = std::move(result);
    if (!wrapper_) {
        Fire(ShowEvent, false);
        return;
    }
    // Kept as the slot's settings, so the next Show() without arguments uses the same values.
    showLimit = limit;
    showTimeOut = timeOut;
    showProgress = progress;
    AdManager::RegisterAdController(this);
    AdJavaObject* w = wrapper_.get();
    switch (adType) {
        case AdType::Icon:
            w->ShowIcon();
            break;
        case AdType::Banner:
            w->ShowBanner();
            break;
        case AdType::Rectangle:
            w->ShowRectangle();
            break;
        case AdType::Interstitial:
            // The wall's Java call carries no wrapper id, so no answer could be routed back to
            // this slot. The show and close answers are raised here instead.
            if (w->company() == Net::PromoWall) {
                w->ShowInterstitial();
                OnShowSuccess();
                OnCloseStart();
                // Has to come last: with showLaterLoad set it starts a Load, which may replace
                // wrapper_ and leave w dangling.
                OnCloseSuccess();
            } else {
                w->ShowInterstitial(progress, limit, timeOut);
            }
            break;
        case AdType::Dialog: {
            // Works on a copy, so that texts from the table do not stick to the slot's own dialog.
            std::optional<AlertDialog> d = dialog;
            const AdTable::Status* row = Status();
            if (d && d->neutralButton && row) {
                // An absent string02 blanks the neutral text, while the other two buttons keep
                // their own text unless the row has a non-empty one. A dialog without a neutral
                // button is shown unchanged.
                d->neutralButton->text = row->string02.value_or("");
                if (d->positiveButton && row->string03 && !row->string03->empty())
                    d->positiveButton->text = *row->string03;
                if (d->negativeButton && row->string04 && !row->string04->empty())
                    d->negativeButton->text = *row->string04;
            }
            w->ShowDialog(d ? &*d : nullptr);
            break;
        }
    }
}

// wrapper_ is kept, so its id still matches when Java answers the close. CloseEvent is fired by
// that answer, not here.
void AdController::Close() {
    if (!wrapper_) return;
    wrapper_->Close();
    IsLoaded = false;
}

// Builds lines such as "Interstitial : AdMob : OnLoadStart", here from adCompany 0. An unconnected
// dialog is named Vellora because MakeWrapper then makes that one whatever was judged.
void AdController::Log(const std::string& add) const {
    std::string line = TypeName(adType);
    const int c = adCompany;
    if (adType == AdType::Dialog && !AdManager::IsConnect()) {
        line += " : Vellora";
    } else {
        const auto& nets = Networks(adType);
        if (c >= 0 && static_cast<size_t>(c) < nets.size() && (adType != AdType::Dialog || c <= 1))
            line += std::string(" : ") + CompanyName(nets[static_cast<size_t>(c)]);
    }
    Debug::Log(line + " : " + add);
}

void AdController::OnLoadStart() {
    Log("OnLoadStart");
}
void AdController::OnLoadSuccess() {
    IsLoaded = true;
    Log("OnLoadSuccess");
    Fire(LoadEvent, true);
    if (show && adType != AdType::Interstitial) Show();
}
void AdController::OnLoadFailure() {
    Log("OnLoadFailure");
    Fire(LoadEvent, false);
}
void AdController::OnShowStart() {
    Log("OnShowStart");
}
void AdController::OnShowSuccess() {
    Log("OnShowSuccess");
    Fire(ShowEvent, true);
}
void AdController::OnShowFailure() {
    Log("OnShowFailure");
    Fire(ShowEvent, false);
}
void AdController::OnCloseStart() {
    Log("OnCloseStart");
}
void AdController::OnCloseSuccess() {
    Log("OnCloseSuccess");
    Fire(CloseEvent, true);
    // Comes after the event, so the listener hears of the close before the next load begins.
    if (showLaterLoad) Load();
}
void AdController::OnCloseFailure() {
    Log("OnCloseFailure");
    Fire(CloseEvent, false);
    if (showLaterLoad) Load();
}
void AdController::OnClickAd() {
    Log("OnClickAd");
}
void AdController::OnLeaveApplication() {
    Log("OnLeaveApplication");
}
void AdController::OnReturnFromAd() {
    Log("OnReturnFromAd");
}

// Finds the row as Judge does: when Utility::Japanese() is false, row id + 1000 wins if it exists,
// so setting 5 reads row 1005, or else row 5. Texts and link thus come from the row whose weights
// were used.
const AdTable::Status* AdController::Status() const {
    const AdTable* t = AdManager::Table();
    if (!t) return nullptr;
    const int id = static_cast<int>(adSetting);
    const AdTable::Status* row = t->Find(id);
    if (!Utility::Japanese())
        if (const AdTable::Status* abroad = t->Find(id + 1000)) row = abroad;
    return row;
}

// Treats the target as an upright box centred on its position, with its scale as width and height.
// Without a target or a camera the square is all zeros.
AdController::Square AdController::AdSquare() const {
    engine::GameObject* t = target.get();
    engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    if (!t || !cam) return {};
    const engine::Vector3 p = t->transform()->position();
    const engine::Vector3 s = t->transform()->lossyScale();
    const engine::Vector3 tl = cam->WorldToScreenPoint({p.x - s.x / 2, p.y + s.y / 2, p.z});
    const engine::Vector3 br = cam->WorldToScreenPoint({p.x + s.x / 2, p.y - s.y / 2, p.z});
    // Turns a y counted from the bottom of the screen into one counted from the top: with a height
    // of 1920, y = 1800 becomes 120.
    const float h = static_cast<float>(engine::Screen::height());
    return {static_cast<int>(tl.x), static_cast<int>(h - tl.y), static_cast<int>(br.x),
            static_cast<int>(h - br.y)};
}

// Slots join this list when they wake, so CloseAd and RemoveAd also reach ones that never played;
// the manager's registry gets a slot only on Play, Load or Show.
void AdController::Awake() {
    AddAdControllerList(this);
}

// Chooses between showing and loading now but runs the choice in LateUpdate, so the limits,
// dialogs and other settings changed in between still count.
void AdController::OnEnable() {
    if (!onEnable) return;
    if (IsLoaded && show)
        lateUpdate_ = [this] { Show(); };
    else if (!IsLoaded && load)
        lateUpdate_ = [this] { Load(); };
}

void AdController::OnDisable() {
    if (onDisable) Close();
}

void AdController::OnDestroy() {
    // The waiting load is stored under this pointer and would otherwise stay in the manager's
    // list. The slot lists hold Refs, which are checked before use.
    AdManager::RemoveStartExecute(this);
}

void AdController::LateUpdate() {
    AndroidButton::LateUpdate();  // the slot's key first
    if (!lateUpdate_) return;
    // Emptied before the call: the action may lead to a new OnEnable, and clearing afterwards
    // would lose the action set there.
    auto action = std::move(lateUpdate_);
    lateUpdate_ = nullptr;
    action();
}

void AdController::OnClick() {
    if (onClick) Play();
}

void AdController::Positive() {
    if (!applicationQuit) return;
    // The application's own quit, which saves and reports first.
    if (AdLink::Get().applicationQuit) AdLink::Get().applicationQuit();
}

void AdController::Neutral() {
    if (!openUrl) return;
    const AdTable::Status* row = Status();
    if (row && row->string01 && !row->string01->empty()) OpenAdvertLink(*row->string01);
}

void AdController::Execute() {
    if (adType == AdType::Dialog) Show();
}

// ---- the second slot list -------------------------------------------------------------

std::vector<engine::Ref<AdController>>& AdController::AdControllerList() {
    static RunStatic<std::vector<engine::Ref<AdController>>> list;
    return *list;
}

void AdController::AddAdControllerList(AdController* slot) {
    AddLiveOnce(AdControllerList(), slot);
}

void AdController::CloseAd(AdSetting setting) {
    auto& list = AdControllerList();
    // Runs from the end, so erasing entry i does not shift the ones still to visit. Slots that no
    // longer exist are dropped on the way.
    for (size_t i = list.size(); i-- > 0;) {
        AdController* c = list[i].get();
        if (!c) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (c->adSetting == setting) c->Close();
    }
}

void AdController::RemoveAd(AdSetting setting) {
    // Closing comes first, while the slots and their wrappers still exist.
    CloseAd(setting);
    auto& list = AdControllerList();
    for (size_t i = list.size(); i-- > 0;) {
        AdController* c = list[i].get();
        if (!c || c->adSetting == setting) {
            if (c) engine::Object::Destroy(c);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace Vell::Android::Ad
