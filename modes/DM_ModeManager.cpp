/*
 * Plays the closing half of one daily-mission game and decides how its series goes on. Each frame
 * Update polls the match phase; the end of the phase leads through EndClearAnimation to GameClear,
 * which settles the result once, guarded by clearFlag. GameClear raises the game count, tests the
 * goal, stores a clear and opens the result window, while the logo and mission window wait in
 * Update until the title tween has also ended. PlayStage then reloads the game scene or returns to
 * the calendar. The count, the four ranks and the selected day are statics of DM_GameManager and
 * DailyMissionManager, which is how they outlive the scene change.
 */
#include "modes/DM_ModeManager.h"

#include <engine/Input.h>
#include <engine/Time.h>

#include "lib/Global.h"
#include "modes/DailyMissionManager.h"
#include "modes/LivesCounter.h"
#include "modes/MissionTexts.h"
#include "modes/StageModeManager.h"
#include "net/Service.h"
#include "shell/MainManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::URL;

DM_ModeManager::DM_ModeManager() {
    Message("EndClearAnimation", &DM_ModeManager::EndClearAnimation);
    Message("GameClear", &DM_ModeManager::GameClear);
    Message("Play", &DM_ModeManager::Play);
    Message("Gacha", &DM_ModeManager::Gacha);
    Message("GachaSkip", &DM_ModeManager::GachaSkip);
    Message("Title", &DM_ModeManager::Title);
    Message("NewGameButton", &DM_ModeManager::NewGameButton);
    Message("RetryButton", &DM_ModeManager::RetryButton);
    Message("ExitWindowOpen", &DM_ModeManager::ExitWindowOpen);
    Message("OpenLifePointBuyWindow", &DM_ModeManager::OpenLifePointBuyWindow);
    Message("PlaySakura", &DM_ModeManager::PlaySakura);
    Message("UpdateTimer", &DM_ModeManager::UpdateTimer);
    Message("EndGrandMillionTween", &DM_ModeManager::EndGrandMillionTween);
    Message("ParticleStop", &DM_ModeManager::ParticleStop);
    Message("ParticleStart", &DM_ModeManager::ParticleStart);
}

void DM_ModeManager::Start() {
    if (MainManager* m = MainManager::instance()) {
        m->AllSpriteTranslationInit();
        m->SetBGM(MainManager::BgmType::BgmGame);
    }
    // A goal type outside 1 to 13 has no text.
    if (missionLabel)
        missionLabel->text = DailyMissionManager::GoalText(DM_GameManager::mission.mission);
    // The count is 1 when the calendar starts a series and is raised by GameClear, so the second
    // game of three opens with "Game 2/3".
    if (progressLabel)
        progressLabel->text = ProgressText(DM_GameManager::gameCount, DM_GameManager::mission.game,
                                           MainManager::Japanese(false));
    SendReport("1100");
}

// Posts the series' state as key and value pairs, with no callbacks, so the game goes on whatever
// becomes of the request. The count is read at the moment of sending: the first game's "1100"
// carries 1, but its "1101" carries 2, because GameClear has raised it by then.
void DM_ModeManager::SendReport(const char* category) {
    const SaveData::Data* d = PlayerRecord();
    if (auto op = JsonManager::Create(
            URL::insertUserAction2_2,
            {"device_id", Global::deviceId, "action_state01", std::to_string(d ? d->playerRank : 0),
             "action_state02", std::to_string(static_cast<int>(playTime)), "action_state03",
             std::to_string(DailyMissionManager::selectYearNum), "user_state01",
             std::to_string(DailyMissionManager::selectMonthNum), "user_state02",
             std::to_string(DailyMissionManager::selectDateNum), "user_state03",
             std::to_string(DailyMissionManager::selectMissionNum), "user_state04",
             std::to_string(DM_GameManager::gameCount), "action_category", category}))
        op->Start();
}

// Null stands for a rank outside 1 to 4, such as the 0 used when there is no human player, so
// callers test the result.
engine::Animation* DM_ModeManager::LogoOf(int rank) const {
    switch (rank) {
        case 1:
            return resultGrandMillionLogoAnimation.get();
        case 2:
            return resultMillionLogoAnimation.get();
        case 3:
            return resultNeedAnimation.get();
        case 4:
            return resultExtremeNeedAnimation.get();
        default:
            return nullptr;
    }
}

void DM_ModeManager::Update() {
    DM_GameManager* gm = gameManager.get();
    SetActiveIf(descriptionLabel.get(),
                gameMode == GameMode::Game && gm && gm->turn == match::Turn::Player);
    // The EndClearAnimation message can reach the same method; clearFlag in GameClear keeps a
    // second arrival from counting the game twice.
    if (match_screen::PollPhase(*this, playTime, span, menuWindow.get())) EndClearAnimation();
    UpdateLife();
    UpdateDiamond();
    // The result and the end of the tween may come in either order; the logo starts on the first
    // frame that has both, and resultAnimationFlag keeps it from starting again.
    if (clearFlag && grandMillionLogoTweenEndFlag && !resultAnimationFlag) {
        resultAnimationFlag = true;
        const int rank = gm && gm->player ? gm->player->rank : 0;
        if (engine::Animation* logo = LogoOf(rank)) logo->SetEnabled(true);
        // A series that goes on shows just the logo; the mission window is for one that has been
        // cleared or failed.
        if (missionClearFlag || missionFailedFlag) {
            if (missionWindow) missionWindow->Open();
            if (missionLogo)
                missionLogo->spriteName = missionClearFlag ? "tx_mission_1" : "tx_mission_2";
            SetActiveIf(missionParticle.get(), missionClearFlag);
        }
    }
}

void DM_ModeManager::EndClearAnimation() {
    SetActiveIf(clearAnimation.get(), false);
    if (MainManager* m = MainManager::instance()) m->SetNormalVolumeBGM();
    gameMode = GameMode::End;
    GameClear();
}

// Gives each place the name of whoever holds that rank, trying the human before the computer
// seats. A place nobody holds keeps the text it had.
void DM_ModeManager::SetPlaceLabels() {
    DM_GameManager* gm = gameManager.get();
    if (!gm) return;
    engine::UILabel* labels[] = {result1th.get(), result2nd.get(), result3rd.get(),
                                 result4th.get()};
    for (int p = 1; p <= 4; ++p) {
        engine::UILabel* label = labels[p - 1];
        if (!label) continue;
        if (gm->player && gm->player->rank == p) {
            label->text = "YOU";
            label->color = resultYouLabelColor;
            continue;
        }
        for (GamePlayer* cpu : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()}) {
            if (cpu && cpu->rank == p) {
                label->text = cpu->gameObject()->name();
                break;
            }
        }
    }
}

std::string DM_ModeManager::ChangeCharAt(const std::string& text, int index, char c) {
    return mission_texts::ChangeCharAt(text, index, c);
}

std::string DM_ModeManager::MarkClear(std::string clear, int missionNum, bool* changed) {
    return mission_texts::MarkClear(std::move(clear), missionNum, changed);
}

// A false result means "not yet" for every goal but 2; whether the series has run out of games is
// decided afterwards by GameClear. Goal 2 raises missionFailedFlag here, so this must run before
// that flag is read.
bool DM_ModeManager::CheckMission(int rank) {
    const bool top2 = rank == 1 || rank == 2;
    switch (DM_GameManager::mission.mission) {
        case 1:
        case 3:
            return rank == 1;
        case 2:
            // First place in every game so far; the count, already raised, is one past the
            // games played, so the third first place in a row clears.
            if (rank != 1) {
                missionFailedFlag = true;
                return false;
            }
            // After two wins the count stands at 3, and 3 - 1 = 2 leaves the series open; after
            // the third it is 4, and 3 meets the goal.
            return DM_GameManager::gameCount - 1 >= kGamesInARow;
        case 4:
        case 8:
            return top2;
        case 5:
            return mission_revolution_condition && top2;
        case 6:
            return mission_revolution_condition && rank == 1;
        case 7:
            // The lower bound matters: rank 0, used when the human player is missing, would
            // otherwise pass as third or better.
            return rank >= 1 && rank <= 3;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
            // The five card goals are alike here, because the card part has already been reduced
            // to one flag.
            return mission_card_condition && top2;
        default:
            return false;
    }
}

// Settles the game in a fixed order: ranks, count, goal, stored mark, then the labels that report
// them. clearFlag is set near the end and lets Update start the logo.
void DM_ModeManager::GameClear() {
    if (clearFlag) return;
    // The list is copied, so a called method that changes clearCallMethodList does not disturb
    // this pass.
    CallMethod::SendAll(std::vector<CallMethod>(clearCallMethodList));
    if (resultWindow) SetActiveIf(resultWindow->gameObject(), true);
    SetPlaceLabels();
    DM_GameManager* gm = gameManager.get();
    // A missing seat keeps the rank it carried from the game before instead of falling to 0.
    auto rankOf = [](const engine::Ref<GamePlayer>& s, int fallback) {
        return s ? s->rank : fallback;
    };
    if (gm) {
        DM_GameManager::playerRank = rankOf(gm->player, DM_GameManager::playerRank);
        DM_GameManager::cpu_1Rank = rankOf(gm->cpu1, DM_GameManager::cpu_1Rank);
        DM_GameManager::cpu_2Rank = rankOf(gm->cpu2, DM_GameManager::cpu_2Rank);
        DM_GameManager::cpu_3Rank = rankOf(gm->cpu3, DM_GameManager::cpu_3Rank);
    }
    // Raised before the goal check and the labels, which all reckon with the number of the next
    // game.
    DM_GameManager::gameCount += 1;
    const int rank = gm && gm->player ? gm->player->rank : 0;
    missionClearFlag = CheckMission(rank);
    // Without a clear, a goal other than 2 fails once the raised count passes the record's number:
    // with three games, 3 > 3 is false after the second, and 4 > 3 is true after the third.
    if (missionClearFlag) {
        SaveData* save = SaveData::instance.get();
        if (save && save->oRMAccess) {
            const int y = DailyMissionManager::selectYearNum,
                      m = DailyMissionManager::selectMonthNum,
                      d = DailyMissionManager::selectDateNum;
            const std::string marks =
                MarkClear(save->oRMAccess->GetDailyMissionClear(y, m, d),
                          DailyMissionManager::selectMissionNum, &newClearFlag);
            // A mission already marked from an earlier play still counts as cleared, but it writes
            // nothing and earns no medal.
            if (newClearFlag) save->oRMAccess->UpdateDailyMissionClear(y, m, d, marks);
        }
    } else if (!missionFailedFlag && DM_GameManager::mission.mission != 2 &&
               DM_GameManager::gameCount > DM_GameManager::mission.game) {
        // First places in a row end their series themselves (cleared by the last one needed,
        // failed by the first game without one), however many games the record gives it.
        missionFailedFlag = true;
    }
    // A series that has ended goes back to the calendar; one that goes on deals the next game.
    const bool ended = missionClearFlag || missionFailedFlag;
    if (resultbuttonLabel)
        resultbuttonLabel->text = MainManager::Japanese(true) ? (ended ? "カレンダーへ" : "次へ")
                                                              : (ended ? "Calendar" : "Next");
    // The added 1 undoes the early raise: after the first of three games the count is 2, and 3 - 2
    // + 1 leaves 2 games.
    if (resultProgressLabel)
        resultProgressLabel->text =
            OutcomeText(missionClearFlag, missionFailedFlag,
                        DM_GameManager::mission.game - DM_GameManager::gameCount + 1,
                        MainManager::Japanese(false));
    SetActiveIf(resultBackButton.get(), false);
    SetActiveIf(newRecoredLogo.get(), false);
    if (timeLabel) timeLabel->text = StageModeManager::PlayTimeText(playTime);
    if (resultWindow) resultWindow->Open();
    clearFlag = true;
    // The logo's object appears now, but its animation is enabled later by Update, once the tween
    // has ended.
    if (engine::Animation* logo = LogoOf(rank)) SetActiveIf(logo->gameObject(), true);
    if (rank == 1) SetActiveIf(grandMillionParticle.get(), true);
    if (rank == 2) SetActiveIf(millionParticle.get(), true);
    SendReport("1101");
}

std::string DM_ModeManager::ProgressText(int game, int games, bool japanese) {
    const std::string count = std::to_string(game) + "/" + std::to_string(games);
    return (japanese ? "ゲーム " : "Game ") + count;
}

// A clear is tested first, so one won in the last game reads as cleared although no games are
// left.
std::string DM_ModeManager::OutcomeText(bool cleared, bool failed, int gamesLeft, bool japanese) {
    if (cleared) return japanese ? "ミッションクリア！" : "Mission cleared!";
    if (failed || gamesLeft <= 0) return japanese ? "ミッション失敗" : "Mission failed";
    const std::string n = std::to_string(gamesLeft);
    if (japanese) return "ミッション続行：あと" + n + "ゲーム";
    return "The mission goes on: " + n + (gamesLeft == 1 ? " game left" : " games left");
}

void DM_ModeManager::Play() {
    if (animationFlag) return;
    PlayStage();
}

// Leaves the result by one of three ways. Reloading the game scene takes no life, as the calendar
// took one for the whole series.
void DM_ModeManager::PlayStage() {
    if (missionClearFlag) {
        // The medal is due only for a mark that this game changed.
        if (newClearFlag) DailyMissionManager::dailyClearFlag = true;
        ShellLink::LoadScene("DailyMission");
    } else if (missionFailedFlag) {
        ShellLink::LoadScene("DailyMission");
    } else {
        ShellLink::LoadScene("DailyMissionGame");
    }
}

// Remembers which particles were showing before hiding them. Further calls return at once;
// otherwise they would save the hidden state and lose what has to be restored.
void DM_ModeManager::ParticleStop() {
    if (windowcount != 0) return;
    windowcount = 1;
    millionParticleActiveSelf = millionParticle && millionParticle->activeSelf();
    grandMillionParticleActiveSelf = grandMillionParticle && grandMillionParticle->activeSelf();
    SetActiveIf(millionParticle.get(), false);
    SetActiveIf(grandMillionParticle.get(), false);
}

// The count is held at 0 or above, because ParticleStop acts only when it finds exactly 0.
void DM_ModeManager::ParticleStart() {
    windowcount -= 1;
    if (windowcount <= 0) {
        windowcount = 0;
        SetActiveIf(millionParticle.get(), millionParticleActiveSelf);
        SetActiveIf(grandMillionParticle.get(), grandMillionParticleActiveSelf);
    }
}

void DM_ModeManager::Title() {
    ShellLink::LoadScene("Title");
}

void DM_ModeManager::ExitWindowOpen() {
    if (exitWindow) exitWindow->Open();
}

void DM_ModeManager::OpenLifePointBuyWindow() {
    if (lifePointBuyButton) lifePointBuyButton->OpenBuyWindow();
}

void DM_ModeManager::GachaSkip() {
    SetActiveIf(gachaPanel.get(), false);
    if (getWindow) getWindow->Open();
}

void DM_ModeManager::PlaySakura() {
    SetActiveIf(sakura.get(), true);
}

// Adds one frame's time, so a second call within the same frame would count that frame twice.
void DM_ModeManager::UpdateTimer() {
    playTime += engine::Time::deltaTime();
}

void DM_ModeManager::UpdateLife() {
    lives_counter::UpdateLife({heartLabel1.get(), heartLabel2.get(), heartLabel3.get()},
                              {timerLabel1.get(), timerLabel2.get(), timerLabel3.get()}, false);
}

void DM_ModeManager::UpdateDiamond() {
    lives_counter::UpdateDiamond({diamondLabel1.get(), diamondLabel2.get(), diamondLabel3.get()});
}
