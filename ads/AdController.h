#pragma once
// One advert slot: it asks the advert manager for a network by the table's weights, makes
// that network's wrapper for its advert type, loads, shows and closes the advert through it and
// reports every step through four result events and one final result a play. The wrappers
// call the phone's advert classes (package "com.vellora.ad") through the Java bridge; their
// answers come back through the manager (AdManager.h).
#include <engine/Camera.h>
#include <engine/Math.h>
#include <engine/Object.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/VideoAds.h"
#include "lib/Vell/JavaBridge.h"
#include "platform/android/Keys.h"
#include "shop/DiamondShop.h"

namespace Vell::Android::Ad {

// A slot is a key component (Keys.h): a dialog slot shows its dialog when its key is pressed
// (no key unless the scene sets one).
class AdController : public Vell::Android::AndroidButton {
public:
    enum class AdType { Icon = 0, Banner = 1, Rectangle = 2, Interstitial = 3, Dialog = 4 };
    enum class Company {
        None = 0,
        Mediation = 1,
        AdMob = 2,
        Nend = 3,
        Aster = 4,
        GameFeat = 5,
        DirectTap = 6,
        Vellora = 7,
        PromoWall = 8,
        InMobi = 9
    };
    using Event = std::function<void(bool)>;

    struct Square {
        int left = 0, top = 0, right = 0, bottom = 0;
        Square() = default;
        Square(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    };

    struct AlertDialog {
        struct Button {
            std::string text;
            engine::Ref<engine::GameObject> entity;
            std::string method;
            std::string value;
        };
        int icon = 17301543;  // ic_dialog_alert
        std::string title, message;
        std::optional<Button> positiveButton, neutralButton, negativeButton;
    };

    // The wrapper of one advert of one network.
    class AdJavaObject {
    public:
        static constexpr const char* PackageName = "com.vellora.ad";
        static constexpr const char* Split = "_";
        using Extra = std::vector<std::optional<std::string>>;

        AdJavaObject(AdType type, Event finally);
        virtual ~AdJavaObject() = default;
        AdType adType() const { return adType_; }
        const std::string& Id() const { return id_; }
        virtual Company company() const = 0;

        virtual void LoadInterstitial(engine::GameObject* manager, bool show, bool progress,
                                      float limit, float timeOut) {}
        virtual void LoadBanner(engine::GameObject* manager, Square square) {}
        virtual void LoadIcon(engine::GameObject* manager, Square square) {}
        virtual void LoadRectangle(engine::GameObject* manager, Square square) {}
        virtual void LoadDialog(engine::GameObject* manager) {}
        virtual void ShowInterstitial() { Call("show", {}); }
        void ShowInterstitial(bool progress, float limit, float timeOut) {
            Call("show", {progress, limit, timeOut});
        }
        void ShowBanner() { Call("show", {}); }
        void ShowIcon() { Call("show", {}); }
        void ShowRectangle() { Call("show", {}); }
        void ShowDialog(const AlertDialog* dialog);
        void Close() { Call("close", {}); }

        // The Java class name that serves a type; empty when this network serves none.
        virtual std::string ClassFor(AdType type) const { return ""; }
        // The extra values joined by "_" (an absent entry adds "_").
        static std::string Join(const Extra& extra);

    protected:
        bool Call(const std::string& method, const JavaArgs& args);
        void LoadInterstitial(engine::GameObject* manager, bool show, bool progress, float limit,
                              float timeOut, const Extra& extra);
        void LoadSquare(engine::GameObject* manager, Square square, const Extra& extra);
        void LoadDialog(engine::GameObject* manager, const Extra& extra);

    private:
        JavaObject* AJO();
        std::shared_ptr<JavaObject> ajo_;
        Event finally_;
        AdType adType_;
        std::string id_;
    };

    // The slot's settings (the screen sets them).
    AdSetting adSetting = AdSetting::None;
    AdType adType = AdType::Icon;
    int adCompany = 0;
    engine::Ref<engine::GameObject> target;
    // The camera that draws `target`; without one the main camera measures it.
    engine::Ref<engine::Camera> camera;
    bool onEnable = true, onDisable = true, onClick = true;
    bool loadProgress = true;
    float loadLimit = 0.5f, loadTimeOut = 5.0f;
    bool showProgress = true;
    float showLimit = 0.5f, showTimeOut = 5.0f;
    bool load = true, show = true, showLaterLoad = false;
    bool applicationQuit = false, openUrl = false;
    std::optional<AlertDialog> alertDialogJapanese, alertDialogEnglish;
    int playCount = 0;  // plays accepted (the object was active)
    int showCount = 0;  // shows asked for

    Event JudgeEvent, LoadEvent, ShowEvent, CloseEvent;
    bool IsLoaded = false;

    AdController();

    void Play() { Play(Event()); }
    void Play(Event finally) { Play(load, show, {}, {}, {}, {}, std::move(finally)); }
    void Play(Event judge, Event loadResult, Event showResult, Event closeResult) {
        Play(load, show, std::move(judge), std::move(loadResult), std::move(showResult),
             std::move(closeResult), {});
    }
    virtual void Play(bool load, bool show, Event judge, Event loadResult, Event showResult,
                      Event closeResult, Event finally);

    // The waiting load: closes the current advert and judges once the table is there.
    virtual void Load();
    void Load(Event result) {
        Load(std::move(result), loadProgress, loadTimeOut, DialogForLanguage());
    }
    void Load(Event result, bool progress, float timeOut, const std::optional<AlertDialog>& dialog);

    void Show() { Show({}, showProgress, showLimit, showTimeOut, DialogForLanguage()); }
    void Show(Event result) {
        Show(std::move(result), showProgress, showLimit, showTimeOut, DialogForLanguage());
    }
    void Show(Event result, bool progress, float limit, float timeOut,
              const std::optional<AlertDialog>& dialog);
    void Close();
    void Close(Event result) {
        CloseEvent = std::move(result);
        Close();
    }

    // The answers, routed by the manager.
    void OnLoadStart();
    void OnLoadSuccess();
    void OnLoadFailure();
    void OnShowStart();
    void OnShowSuccess();
    void OnShowFailure();
    void OnCloseStart();
    void OnCloseSuccess();
    void OnCloseFailure();
    void OnClickAd();
    void OnLeaveApplication();
    void OnReturnFromAd();

    std::string Id() const { return wrapper_ ? wrapper_->Id() : std::string(); }
    const AdTable::Status* Status() const;
    Company SelectedCompany() const { return wrapper_ ? wrapper_->company() : Company::None; }
    AdJavaObject* wrapper() const { return wrapper_.get(); }
    Square AdSquare() const;

    static std::vector<engine::Ref<AdController>>& AdControllerList();
    static void CloseAd(AdSetting setting);
    static void RemoveAd(AdSetting setting);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // The slot's object was clicked; the dialog buttons.
    virtual void OnClick();
    virtual void Positive();
    virtual void Neutral();
    // The key action: a dialog slot shows its dialog.
    void Execute() override;

private:
    const std::optional<AlertDialog>& DialogForLanguage() const;
    void Finally(bool result);
    void Log(const std::string& add) const;
    static void AddAdControllerList(AdController* slot);
    std::unique_ptr<AdJavaObject> MakeWrapper(int k);
    void HandToWrapper();

    std::unique_ptr<AdJavaObject> wrapper_;
    Event finally_;
    std::function<void()> lateUpdate_;
    int play_ = 0;  // the play that wrappers made now belong to
};

// Opens a link from the server or a download: only http, https and the store scheme; any other
// is refused with a debug line. True when it was opened.
bool OpenAdvertLink(const std::string& url);

}  // namespace Vell::Android::Ad

// Keeps the banner object's visibility equal to the shop's banner setting.
class BannerAdCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> banner;
    void Set() {
        engine::GameObject* b = banner.get();
        if (!b) return;
        bool show = DiamondShop::BannerDisp();
        if (b->activeSelf() != show) b->SetActive(show);
    }
};
