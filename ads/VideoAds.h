#pragma once
// Rewarded videos: the process-wide player of the rewarded-video network (a phone class,
// "com.vellora.video.RewardedVideo") and the button that asks for a video, fills the gauge
// by one point a video and pays its item (a life by default) once the gauge is full.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>
#include <string>

#include "lib/Vell/RunStatic.h"
#include "shop/BuyDiamondWindow.h"

enum class VideoShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class VideoAdsManager : public engine::Component {
public:
    using Result = std::function<void(VideoShowResult)>;
    static constexpr const char* SdkClass = "com.vellora.video.RewardedVideo";

    std::string appId;
    float timeLimit = 3.0f;
    bool testMode = false;
    // What the window shows while the phone plays a video (none headless): a picture and a
    // label counting down `standInSeconds`; the result is handed on at the end.
    engine::Ref<engine::GameObject> standIn;
    engine::Ref<engine::UILabel> standInCaption, standInLabel;
    float standInSeconds = 3.0f;

    VideoAdsManager();
    void Awake() override;
    void Update() override;

    static VideoAdsManager* Instance() { return instance->get(); }
    static bool IsExist() { return Instance() != nullptr; }
    static bool IsReady();
    static float TimeLimit() { return Instance() ? Instance()->timeLimit : 0.0f; }
    void Initialize();
    static void Show(Result result);
    static void ShowCancel();
    static void ResultCallback(VideoShowResult result);

private:
    void OnVideoResult(const std::string& text);
    static inline Vell::RunStatic<engine::Ref<VideoAdsManager>> instance;
    static inline Vell::RunStatic<Result> showResult;
    static inline Vell::RunStatic<std::function<void()>> onShow;
    static inline Vell::RunStatic<float> time;
    float standInLeft_ = 0;
    VideoShowResult standInResult_ = VideoShowResult::Failed;
};

class VideoAdsButton : public engine::Component {
public:
    static constexpr float HeartSpeed = 1.0f / 120.0f;
    static constexpr int LoadPointMax = 3, LoadPointFrame = 20;

    engine::Ref<engine::GameObject> buttonObject, buttonObjectCenter;
    engine::Ref<MessageWindow> loadWindow, getItemWindow, infoWindow;
    engine::Ref<engine::UISprite> getItemSprite, heartSprite;
    engine::Ref<engine::UILabel> infoLabel, restNumLabel;
    engine::Ref<engine::GameObject> animationFilter;
    BuyDiamondWindow::Category category = BuyDiamondWindow::Category::LifeUp;
    int itemNum = 1;
    float heartPercent = 0, heartDispPercent = 0;
    int loadCount = 0;
    float loadWindowTime = 0;

    static VideoAdsButton* Instance() { return instance->get(); }
    static bool& AnimationFlag() { return *animationFlag; }
    // The gauge's size; a server value below 1 counts as the default 5.
    static int HeartMax();

    VideoAdsButton();
    void Start() override;
    void Update() override;
    void OnClick() { Show(); }
    void Show();
    void VideoAdsPlay();
    void GetItem();
    void OnResult(VideoShowResult result) { HandleResult(this, result); }
    // The answer to a video the button asked for (the button none when it has gone).
    static void HandleResult(VideoAdsButton* button, VideoShowResult result);

    // The offer-video network's events, handled on the registered button.
    static void OnOfferVideoResponseReceived(bool offersAvailable);
    static void OnOfferVideoErrorReceived(const std::string& error);
    static void OnOfferVideoResultReceived(const std::string& message);

private:
    // One video point more and its usage report; the button pays when the gauge is full.
    static int AddVideoPoint();
    void CloseLoadWindow();
    static inline Vell::RunStatic<engine::Ref<VideoAdsButton>> instance;
    static inline Vell::RunStatic<bool> animationFlag;
};
