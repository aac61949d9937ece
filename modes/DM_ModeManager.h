#pragma once
// The daily-mission match screen: owns one game of a mission's series in scene
// "DailyMissionGame", beside the daily-mission controller. It polls the phase like the
// free-match screen and shares its parts (result window, counters, menu, prize panel); at the
// end of each game it carries the titles and the game number to the next game, checks the
// mission goal, writes a clear into the day's clear marks at once and reports the game. It
// awards no rank points, raises no computer level, sends no score report and draws no prize.
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>

#include "match/DM_GameManager.h"
#include "match/MatchScreen.h"
#include "modes/MatchScreenParts.h"
#include "ui/MessageWindow.h"

class DM_ModeManager : public MissionMatchScreen, public MatchScreenParts {
public:
    engine::Ref<DM_GameManager> gameManager;
    // Goal 2, "3 consecutive games": first place in this many games in a row.
    static constexpr int kGamesInARow = 3;

    // ---- state ----
    float playTime = 0;
    float span = 0;
    bool clearFlag = false;
    bool missionClearFlag = false;
    bool missionFailedFlag = false;
    // This game's clear changed the day's mark from '0' to '1' (a first clear: a medal is due).
    bool newClearFlag = false;
    bool grandMillionLogoTweenEndFlag = false;
    bool resultAnimationFlag = false;
    bool animationFlag = false;
    int windowcount = 0;
    bool millionParticleActiveSelf = false, grandMillionParticleActiveSelf = false;

    // ---- references set with the scene (beside the shared parts) ----
    engine::Ref<engine::UILabel> missionLabel;
    engine::Ref<engine::GameObject> descriptionLabel;
    engine::Color resultYouLabelColor{1, 0.85f, 0.2f, 1};
    engine::Ref<engine::Animation> resultGrandMillionLogoAnimation, resultMillionLogoAnimation,
        resultNeedAnimation, resultExtremeNeedAnimation;
    engine::Ref<engine::GameObject> grandMillionParticle, millionParticle;
    engine::Ref<MessageWindow> missionWindow;
    engine::Ref<engine::UISprite> missionLogo;
    engine::Ref<engine::GameObject> missionParticle;
    engine::Ref<MessageWindow> exitWindow;
    // The series' progress, optional: the game being played of the mission's games, and on
    // the result what follows the game (the games left, the clear or the failure).
    engine::Ref<engine::UILabel> progressLabel, resultProgressLabel;

    // "ゲーム 2/3" / "Game 2/3".
    static std::string ProgressText(int game, int games, bool japanese);
    // What follows a game: the clear, the failure, or the games still left.
    static std::string OutcomeText(bool cleared, bool failed, int gamesLeft, bool japanese);

    DM_ModeManager();
    void Start() override;
    void Update() override;

    void EndClearAnimation();
    void GameClear();
    // The goal check of goal type `mission` for the human's rank (gameCount already raised).
    // Goal 2 fails the series at once with a rank other than 1.
    bool CheckMission(int rank);
    // `text` with the character at `index` replaced by `c`.
    static std::string ChangeCharAt(const std::string& text, int index, char c);
    // The day's clear text with mission `missionNum` (1 to 3) marked; a text shorter than three
    // is padded with '0'. `changed` tells whether the mark went from '0' to '1'.
    static std::string MarkClear(std::string clear, int missionNum, bool* changed);

    void Play();
    void Gacha() { Play(); }
    void PlayStage();
    void EndGrandMillionTween() { grandMillionLogoTweenEndFlag = true; }
    void ParticleStop();
    void ParticleStart();
    void Title();
    void NewGameButton() { Title(); }
    void RetryButton() { Title(); }
    void ExitWindowOpen();
    void OpenLifePointBuyWindow();
    void GachaSkip();
    void PlaySakura();
    void UpdateTimer();
    void UpdateLife();
    void UpdateDiamond();

private:
    void SendReport(const char* category);
    void SetPlaceLabels();
    engine::Animation* LogoOf(int rank) const;
};
