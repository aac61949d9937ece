#include "ads/VideoAds.h"

#include <engine/Random.h>
#include <engine/Time.h>

#include <cmath>

#include "ads/OfferVideo.h"
#include "data/SaveData.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "lib/Vell/JavaBridge.h"
#include "net/JsonManager.h"
#include "net/Service.h"
#include "shop/DiamondShop.h"
#include "ui/ShellLink.h"

namespace {

std::optional<Vell::JavaValue> Sdk(const char* method, const Vell::JavaArgs& args = {}) {
    auto cls = Vell::JavaBridge::Current().FindClass(VideoAdsManager::SdkClass);
    return cls ? cls->CallStatic(method, args) : std::nullopt;
}

// False also when the phone class is missing or its answer is not a bool; Show then waits out a
// positive time limit and reports Failed.
bool SdkFlag(const char* method) {
    auto r = Sdk(method);
    return r && Vell::JavaResultAs<bool>(*r).value_or(false);
}

const char* ResultName(VideoShowResult r) {
    switch (r) {
        case VideoShowResult::Finished:
            return "Finished";
        case VideoShowResult::Skipped:
            return "Skipped";
        default:
            return "Failed";
    }
}

SaveData::Data* Record() {
    SaveData* s = SaveData::instance.get();
    return s ? &s->data : nullptr;
}

}  // namespace

// ---- the player -----------------------------------------------------------------------

VideoAdsManager::VideoAdsManager() {
    Message("ResultCallback", &VideoAdsManager::OnVideoResult);
}

void VideoAdsManager::Awake() {
    // A second player switches itself off before touching the shared state. It also gives up its
    // name, because Show tells the phone by name which object to answer.
    if (Instance() && Instance() != this) {
        gameObject()->SetActive(false);
        gameObject()->SetName("___DestroyEntity");
        return;
    }
    *instance = this;
    engine::DontDestroyOnLoad(gameObject());
    *onShow = nullptr;
    Initialize();
}

void VideoAdsManager::Initialize() {
    Sdk("initialize", {appId, testMode});
}

bool VideoAdsManager::IsReady() {
    return SdkFlag("isReady");
}

void VideoAdsManager::Show(Result result) {
    VideoAdsManager* m = Instance();
    // A request made while another is pending or a video is showing is dropped, and its handler is
    // not called.
    if (!m || *onShow || SdkFlag("isShowing")) return;
    if (!SdkFlag("isInitialized")) m->Initialize();
    *time = 0;
    *showResult = std::move(result);
    engine::Ref<VideoAdsManager> self(m);
    *onShow = [self] {
        if (VideoAdsManager* v = self.get())
            Sdk("show", {v->gameObject()->name(), std::string("ResultCallback")});
    };
    if (IsReady()) {
        // The pending start is taken out and cleared before it runs, so that code reached from it
        // finds no request pending.
        auto run = std::move(*onShow);
        *onShow = nullptr;
        run();
    }
}

void VideoAdsManager::ShowCancel() {
    if (Instance()) *onShow = nullptr;
}

void VideoAdsManager::ResultCallback(VideoShowResult result) {
    Debug::Log(std::string("ResultCallback : ") + ResultName(result));
    if (!*showResult) return;
    // Moved out before the call: a repeated answer finds no handler, and a handler that asks for
    // another video can store a new one without it being wiped here.
    Result cb = std::move(*showResult);
    *showResult = nullptr;
    cb(result);
}

void VideoAdsManager::OnVideoResult(const std::string& text) {
    const VideoShowResult r = text == "Finished"  ? VideoShowResult::Finished
                              : text == "Skipped" ? VideoShowResult::Skipped
                                                  : VideoShowResult::Failed;
    engine::GameObject* pic = standIn.get();
    if (!pic || r == VideoShowResult::Failed) {
        ResultCallback(r);
        return;
    }
    // The window's stand-in for the video the phone plays: a countdown, then the result.
    if (engine::UILabel* l = standInCaption.get()) l->text = Language::Pick("動画", "VIDEO");
    pic->SetActive(true);
    standInLeft_ = standInSeconds;
    standInResult_ = r;
}

void VideoAdsManager::Update() {
    if (engine::GameObject* pic = standIn.get(); pic && pic->activeSelf()) {
        standInLeft_ -= engine::Time::unscaledDeltaTime();
        // Rounded up and held at zero: 2.1 s left reads "3", and an overshoot below zero reads
        // "0".
        if (engine::UILabel* l = standInLabel.get())
            l->text = std::to_string(static_cast<int>(std::ceil(std::max(standInLeft_, 0.0f))));
        if (standInLeft_ <= 0) {
            pic->SetActive(false);
            ResultCallback(standInResult_);
        }
    }
    if (Instance() != this || !*onShow) return;
    if (IsReady()) {
        auto run = std::move(*onShow);
        *onShow = nullptr;
        run();
        return;
    }
    // With a limit of zero or less the request waits until a video is ready or ShowCancel drops
    // it.
    if (timeLimit <= 0) return;
    *time += engine::Time::deltaTime();
    Debug::Log("time : " + std::to_string(*time));
    if (*time >= timeLimit) {
        *time = 0;
        // The pending start goes first: the handler may call Show again, which refuses while one
        // is set.
        ShowCancel();
        ResultCallback(VideoShowResult::Failed);
    }
}

// ---- the button -----------------------------------------------------------------------

int VideoAdsButton::HeartMax() {
    return DiamondShop::VideoAdsHeartMaxNum < 1 ? 5 : DiamondShop::VideoAdsHeartMaxNum;
}

VideoAdsButton::VideoAdsButton() {
    Message("OnClick", &VideoAdsButton::OnClick);
}

void VideoAdsButton::Start() {
    *instance = this;
    *animationFlag = false;
    // Needs a known user id, since the network is started with it; repeated calls from later
    // buttons are stopped by Initialise's own count.
    if (SaveData::Data* d = Record(); d && d->user_id != 0) OfferVideoManager::Initialise();
}

void VideoAdsButton::Show() {
    const int r = engine::Random::Range(0, 100);
    const int c = DiamondShop::AdColonyParcent, l = DiamondShop::AdLovinParcent,
              v = DiamondShop::VideoAdsParcent;
    // The three shares are laid end to end and r is tested against them; each leads to the same
    // call, so with non-negative shares a tap plays when r is below their sum. With 10, 10 and 30,
    // r = 45 plays (45 - 10 - 10 = 25 < 30) and r = 60 does nothing.
    if (r < c || r - c < l || r - c - l < v) VideoAdsPlay();
}

void VideoAdsButton::VideoAdsPlay() {
    engine::Ref<VideoAdsButton> self(this);
    VideoAdsManager::Show([self](VideoShowResult r) { HandleResult(self.get(), r); });
    if (MessageWindow* w = loadWindow.get()) {
        w->gameObject()->SetActive(true);
        // Half a second beyond the player's own wait, so a timeout result normally closes the
        // window first: 3 s gives 3.5 s.
        loadWindowTime = VideoAdsManager::TimeLimit() + 0.5f;
    }
}

void VideoAdsButton::CloseLoadWindow() {
    if (MessageWindow* w = loadWindow.get()) w->gameObject()->SetActive(false);
}

int VideoAdsButton::AddVideoPoint() {
    SaveData::Data* d = Record();
    if (!d) return 0;
    ++d->videoAdsHeartNum;
    // The usage report; its answer is not read.
    if (auto op = Vellora::Components::Web::Json::JsonManager::Create(
            Vellora::Components::Web::Json::URL::insertUserAction,
            {"device_id", Global::deviceId, "action_state01", std::to_string(HeartMax()),
             "action_state02", std::to_string(d->videoAdsHeartNum), "action_state03",
             std::to_string(d->chancePoint), "user_state01",
             std::to_string(DiamondShop::VideoAdsDailyDispNum), "user_state02",
             std::to_string(d->videoAdsDaily + 1), "user_state03", std::to_string(d->diamondPoint),
             "action_category", "106", "app_ver", "2"}))
        op->Start();
    return d->videoAdsHeartNum;
}

void VideoAdsButton::HandleResult(VideoAdsButton* button, VideoShowResult result) {
    Debug::Log(std::string("Show : ") + ResultName(result));
    // The button may have gone with its screen: the point still counts and is reported, and
    // the registered button (if any) pays a full gauge.
    if (button) button->CloseLoadWindow();
    // A skipped video earns its point as well. If no button is registered, a full count stays in
    // the save until a visible gauge fills up to it.
    if (result == VideoShowResult::Failed) return;
    if (AddVideoPoint() >= HeartMax())
        if (VideoAdsButton* b = Instance()) b->GetItem();
}

void VideoAdsButton::OnOfferVideoResponseReceived(bool offersAvailable) {
    if (VideoAdsButton* b = Instance()) b->CloseLoadWindow();
    if (offersAvailable) OfferVideoManager::StartOfferVideo();
}

void VideoAdsButton::OnOfferVideoErrorReceived(const std::string&) {
    if (VideoAdsButton* b = Instance()) b->CloseLoadWindow();
}

void VideoAdsButton::OnOfferVideoResultReceived(const std::string& message) {
    // The gauge pays once its shown fill reaches full.
    if (message == "CLOSE_FINISHED") AddVideoPoint();
}

void VideoAdsButton::GetItem() {
    // Emptied before paying, so that Update's fill glides back to zero and does not pay for the
    // same points again.
    if (SaveData::Data* d = Record()) d->videoAdsHeartNum = 0;
    DiamondShop::SetVideoAdsActive(false);
    BuyDiamondWindow::GetItem(category, 0, itemNum, 0, true);
    if (getItemWindow && getItemSprite) {
        BuyDiamondWindow::SetSpriteName(getItemSprite.get(), category, 0);
        getItemWindow->Open();
    }
    *animationFlag = false;
    // The explanation window may have gone with its screen.
    if (MessageWindow* w = infoWindow.get()) w->Close();
}

void VideoAdsButton::Update() {
    if (engine::GameObject* b = buttonObject.get()) {
        const bool active = DiamondShop::VideoAdsActive();
        if (b->activeSelf() != active) b->SetActive(active);
        if (!active)
            if (engine::GameObject* c = buttonObjectCenter.get()) {
                engine::Vector3 p = c->transform()->localPosition();
                p.x = 0;
                c->transform()->SetLocalPosition(p);
            }
    }
    if (MessageWindow* w = loadWindow.get(); w && w->gameObject()->activeSelf()) {
        // One to three dots, one more every 20 frames: count 45 gives 45 / 20 + 1 = 3, and after
        // 59 the count starts over.
        w->SetText("Loading" +
                   std::string(static_cast<size_t>(loadCount / LoadPointFrame + 1), '.'));
        loadCount = (loadCount + 1) % (LoadPointMax * LoadPointFrame);
        loadWindowTime -= engine::Time::deltaTime();
        if (loadWindowTime <= 0) {
            loadWindowTime = 0;
            w->gameObject()->SetActive(false);
        }
    }
    engine::UISprite* heart = heartSprite.get();
    // A hidden gauge stands still: its fill, labels and payment wait until it is shown again.
    if (!heart || !heart->gameObject()->activeInHierarchy()) return;
    SaveData::Data* d = Record();
    const int num = d ? d->videoAdsHeartNum : 0;
    heartPercent = static_cast<float>(num) / static_cast<float>(HeartMax());
    bool moving = false;
    if (heartDispPercent < heartPercent) {
        // A fixed step per frame, held at the target: with a gauge of 5, one point is 0.2 and
        // takes about 24 frames.
        heartDispPercent = std::min(heartDispPercent + HeartSpeed, heartPercent);
        moving = true;
    } else if (heartDispPercent > heartPercent) {
        heartDispPercent = std::max(heartDispPercent - HeartSpeed, heartPercent);
        moving = true;
    }
    if (heartDispPercent >= 1) {
        heartPercent = heartDispPercent = 0;
        GetItem();
        // `num` still holds the full count here, so this keeps the animation flag, which GetItem
        // has just cleared, from being set again below.
        moving = false;
    }
    heart->fillAmount = heartDispPercent;
    const bool jp = Language::IsJapanese(false);
    // Without the server's settings no video is offered: the words say why the button is not
    // there in place of an invitation no tap can follow.
    const bool unreached = DiamondShop::SettingsUnreached() && !DiamondShop::VideoAdsActive();
    if (engine::UILabel* l = infoLabel.get())
        l->text = unreached ? (jp ? "通信に失敗しました。" : "Could not reach the server.")
                  : jp      ? "動画を見てライフをゲットしちゃおう！"
                            : "Watch videos to recover hearts!";
    if (engine::UILabel* l = restNumLabel.get()) {
        const int n = HeartMax() - num;
        // Once the offer is used up the button has gone: the count would promise a life that
        // no video can bring today.
        if (unreached)
            l->text = jp ? "動画を見るには通信が必要です。" : "Videos need a network connection.";
        else if (DiamondShop::VideoAdsUsedUp())
            l->text = jp ? "今日の動画はおしまい！また明日ね。" : "No more videos today.";
        else
            l->text = n <= 0 ? (jp ? "満タン！" : "Complete!")
                             : (jp ? "あと" + std::to_string(n) + "回でライフ1つゲット！"
                                   : std::to_string(n) + "more videos.");
    }
    *animationFlag = moving && num >= HeartMax();
    if (engine::GameObject* f = animationFilter.get())
        if (f->activeSelf() != *animationFlag) f->SetActive(*animationFlag);
}
