#pragma once
// The title (home) screen: music, language sprites, the lives, timer and jewel counters, the
// play button that spends a life, the server's date for the daily missions, the exit and
// advert hooks, and the developer shortcuts of development builds.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>
#include <string>
#include <vector>

#include "net/AnswerRecords.h"

namespace Vellora::Components::Web::Json {
class JsonOperation;
}

class TitleManager : public engine::Component {
public:
    // Answer of user/GetSaverDate.
    using SaverDate = answers::SaverDate;

    // What the title needs of screens and subsystems built beside the shell (the lives
    // widget, the shop's buy window, the stage worlds and the daily-mission calendar). They
    // fill these in; the defaults are what the title does without them.
    struct Links {
        // Plays the spend-a-life animation and then delivers `method` to `target`; by
        // default the message is delivered at once.
        std::function<void(engine::GameObject* target, const std::string& method)> playParticle;
        // Bought hearts still flying in (shown lives are the lives less these); default 0.
        std::function<int()> heartsInFlight;
        // Opens the buy window of the lives item; default nothing.
        std::function<void()> openBuyWindow;
        // The current stage world is the difficult one; default false (the normal world).
        std::function<bool()> worldIsDifficult;
        // Sets the current stage of the current world; default nothing.
        std::function<void(int)> setStageNumber;
        // Hands the server's date to the daily-mission calendar; default nothing.
        std::function<void(const SaverDate&)> saverDate;
    };
    static Links& links();

    // Sets today's date and, when any part of the selected date is still 0, the whole
    // selected date to today.
    static void ApplySaverDate(const SaverDate& d, int& todayYear, int& todayMonth, int& todayDate,
                               int& selectYear, int& selectMonth, int& selectDate);

    // ---- scene values ----
    engine::Ref<engine::GameObject> oldGameButton;
    engine::Ref<engine::GameObject> adExitDialog;
    engine::Ref<engine::GameObject> adExitDialogReferrer;
    bool exitInterstitialStartFlag = false;
    bool exitInterstitialEndFlag = false;
    engine::Ref<engine::UIInput> stageInput;
    engine::Ref<engine::UIInput> inputNumber;
    // The objects of the developer shortcuts; shown only in development builds.
    std::vector<engine::Ref<engine::GameObject>> developerObjects;
    engine::Ref<engine::GameObject> androidMoreButton;
    engine::Ref<engine::GameObject> iOSMoreButton;
    engine::Ref<engine::UILabel> timerLabel1, timerLabel2, timerLabel3;
    engine::Ref<engine::UILabel> heartLabel1, heartLabel2, heartLabel3;
    engine::Ref<engine::UILabel> diamondLabel1, diamondLabel2, diamondLabel3;
    engine::Ref<engine::GameObject> lifePointBuyButton;  // the lives item's buy button
    engine::Ref<engine::GameObject> heartSale;           // sale badge
    bool animationFlag = false;

    static constexpr engine::Color kSaleColor{1, 1, 0, 1};

    TitleManager();

    // ---- handlers bound by the scene ----
    void Play();
    void PlayStage();
    void OpenLifePointBuyWindow();
    void Positive();
    void MoveRanking();
    void MoveRecord();
    void PlayStageNumber();
    void GoNewStageNumber();
    void TouchToStart() {}
    void InitAdExitDialog() {}

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadSaverDateSuccess(Vellora::Components::Web::Json::JsonOperation& answer);

private:
    void UpdateExitDialog();
    void UpdateLives();
    void UpdateJewels();
    void JumpToStage(engine::UIInput* input, const std::string& scene);
};
