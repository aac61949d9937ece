#pragma once
// The free-match screen: owns one free match in scene "Stage". The match controller writes the
// phase into the screen and never calls it; the screen polls the phase every frame and drives
// everything around the game: music, adverts and the start report when it starts; the logo
// fall-back, the play-time counter, the in-match menu and the counters while the game runs;
// and once the controller reports the result, the result table, the titles carried into the
// player record for the next match, the rank points, the computer level-up, the reports and
// the result window with its prize draw or replay.
//
// The record changes in memory only; the prize draw alone writes to the database at once.
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "data/SaveData.h"
#include "match/GameManager.h"
#include "match/MatchScreen.h"
#include "modes/MatchScreenParts.h"
#include "ui/CallMethod.h"
#include "ui/MessageWindow.h"

class Heart;
class BuyDiamondButton;
class ResultWindow;

// An easing number label: the shown value closes half the distance to the target every frame.
class Score : public engine::Component {
public:
    engine::Ref<engine::UILabel> numberLabel;
    int currentValue = 0;  // the target
    float workValue = 0;   // the value shown
    void Update() override;
};

// The result pop-up of both match screens: the result logo fades in over a second, then the
// panel unfolds.
class ResultWindow : public engine::Component {
public:
    engine::Ref<Score> score;
    engine::Ref<engine::UILabel> scoreLabel;   // optional
    engine::Ref<engine::UISprite> resultLogo;  // optional
    bool resultLogoFade = false;
    engine::Ref<Window> window;
    engine::Ref<engine::GameObject> Filter;

    ResultWindow();
    void InitOpenAnimation();
    // Ignored while the logo is still fading in.
    void Open();
    void UpdateOpenAnimation();
    void ResultFadeFinish();

    void Awake() override { InitOpenAnimation(); }
    void Update() override { UpdateOpenAnimation(); }
};

// Starts the match music when it starts.
class PlayOldGameBGM : public engine::Component {
public:
    void Start() override;
};

class StageModeManager : public MatchScreen, public MatchScreenParts {
public:
    static constexpr float Span = match_screen::kBackKeySpan;
    static constexpr float kLogoFallback = match_screen::kLogoFallback;
    static constexpr const char* millionerComboKey = "millionerComboKey";
    static constexpr int kCpuLevelMax = 16;
    static constexpr int kCollectionItems = 120;

    // ---- state ----
    float playTime = 0;
    float span = 0;
    bool clearFlag = false;
    bool resultFlag = false;
    bool gameOverFlg = false;
    bool animationFlag = false;
    bool gachaAnimationFlag = false;

    // The rank points of the last free match of this run; 0 before the first.
    static int score;

    // ---- references set with the scene (beside the shared parts) ----
    engine::Ref<GameManager> gameManager;
    engine::Ref<Vell::Android::Ad::AdController> adResultInterstitial, adEndInterstitial;

    StageModeManager();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // ---- the end of the match ----
    void EndClearAnimation();
    // The result of the match (a screen built on this one answers its own result).
    virtual void GameClear();
    // The result window's main button: the prize draw after a first place, else a replay.
    void Gacha();
    void GachaSkip();
    // Replay with one life, or the buy-lives window without lives.
    void Play();
    // Spends the life of the replay and loads the next match.
    virtual void PlayStage();

    // A score report went through: the daily-mission points it carried are no longer pending.
    // Points added while it was on its way stay pending for the next report.
    static void PushPointSuccess(int sentDailyPoints);
    static void PushPointFaile() {}

    // ---- handlers bound in the scene ----
    // Leaves the match screen (the free match for the title).
    virtual void Title();
    void NewGameButton() { Title(); }
    void RetryButton() { Title(); }
    void OpenLifePointBuyWindow();
    void PlaySakura();
    void UpdateTimer();
    void GameOver() { gameOverFlg = true; }
    void GameEnd();
    void UpdateLife();
    void UpdateDiamond();

    // ---- the arithmetic of the result ----
    // Rank points for a title: 5, 3, 1, 0 for titles 1 to 4; any other title keeps `current`.
    static int RankPoints(int rank, int current);
    // A first place with automatic levelling on: the count of counted first places (in the
    // preferences) rises; from the third on each raises the computer level, and passing the
    // cap puts the level back to the cap and the count to 0.
    static void CpuLevelUp(SaveData::Data& record);
    // Play time as "mm:ss" (whole seconds, truncated).
    static std::string PlayTimeText(float seconds);

protected:
    // The result window's place labels: "YOU" at the human's title, the seats' names at theirs.
    void SetPlaceLabels();

private:
    void SendStartReport();
    void SendScoreReport();
    void SendEndReport();
};
