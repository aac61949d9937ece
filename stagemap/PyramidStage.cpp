/*
 * Runs one stage from its start to its stored result. Start copies the stage and world and takes
 * the life, Update watches the clock, and GameClear turns the human's rank into stars, stores them
 * and fills the result window before opening it. In the time attack, Update does nothing until
 * StartClock releases the gauge. What the map needs afterwards is left in static state: the
 * pending award, the stage number and the unlock request.
 */
#include "stagemap/PyramidStage.h"

#include <algorithm>

#include "lib/Debug.h"
#include "lib/Vell/RunStatic.h"
#include "modes/ScreenWidgets.h"
#include "shell/MainManager.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/TalkEvent.h"
#include "stageworld/StageData.h"
#include "stageworld/StageLevels.h"
#include "ui/ShellLink.h"

namespace {
// Held outside the component because the stage's own object is gone when the map reads the award.
Vell::RunStatic<std::optional<PyramidStage::Award>> theAward;

bool TimeAttackRuns() {
    // The old-map flag wins: with both flags set there is no time attack.
    return StageData::endlessEventFlag && !StageData::oldMapEventFlag;
}
}  // namespace

// ---- PyramidGameManager ------------------------------------------------------------------

int PyramidGameManager::CpuLevelFor(WorldManager::Mode world, int stage) {
    // The clamp keeps the level between 1 and kCpuLevelMax whatever LevelFor answers.
    return std::clamp(stage_levels::LevelFor(world == WorldManager::Mode::Difficult, stage), 1,
                      StageModeManager::kCpuLevelMax);
}

MatchRules PyramidGameManager::LoadRules() {
    // The base rules come first, since the stage's own values overwrite two of their fields.
    MatchRules r = GameManager::LoadRules();
    r.cpuLevel = CpuLevelFor(WorldManager::worldMode, WorldManager::GetStageNumber());
    // A stage is one match of its own: nobody brings a title from an earlier game.
    r.previousTitles = {0, 0, 0, 0};
    return r;
}

// ---- PyramidStage ------------------------------------------------------------------------

std::optional<PyramidStage::Award>& PyramidStage::pendingAward() {
    return *theAward;
}

int PyramidStage::StarsForTitle(int title) {
    // Title 1 gives 4 - 1 = 3 stars and title 3 gives 1; a rank of 0 or -1, with no title known,
    // gives 0.
    return title >= 1 && title <= 3 ? 4 - title : 0;
}

PyramidStage::Award PyramidStage::RecordResult(int stage, int stars) {
    Award a{WorldManager::worldMode, stage, stars, 0, false};
    const std::vector<int>* held = WorldManager::GetStageStars();
    std::vector<int> list = held ? *held : std::vector<int>{};
    const size_t slot = static_cast<size_t>(std::max(stage, 1) - 1);
    a.prevStars = slot < list.size() ? list[slot] : 0;
    // This looks only at the stars held, so it can be true for a result that is not stored;
    // GameClear therefore tests the time attack itself.
    a.firstClear = stars > 0 && a.prevStars == 0;
    // Leaving here keeps stars from ever falling: 2 stars after a held 3 return with prevStars 3
    // and save nothing.
    if (stars <= a.prevStars || WorldManager::TimeAttack()) return a;
    // Skipped stages are filled with 0: storing stage 5 in a list of two grows it to five, with
    // slots 2 and 3 at 0.
    if (list.size() <= slot) list.resize(slot + 1, 0);
    list[slot] = stars;
    if (!WorldManager::SaveStarData(list, stage, stars))
        Debug::LogWarning("stage result not kept: stage " + std::to_string(stage));
    return a;
}

PyramidStage::PyramidStage() {
    Message("StageResultButton", &PyramidStage::StageResultButton);
    Message("Map", &PyramidStage::Map);
    Message("StartClock", &PyramidStage::StartClock);
}

void PyramidStage::Start() {
    if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmGame);
    world = WorldManager::worldMode;
    stage = WorldManager::GetStageNumber();
    timeAttack = TimeAttackRuns();
    // The stage's life; the map let the player in with at least one.
    if (SaveData::Data* d = PlayerRecord())
        if (d->chancePoint > 0) d->chancePoint -= 1;
    if (stageLabel) {
        const bool jp = MainManager::Japanese(false);
        stageLabel->text = timeAttack ? (jp ? "タイムアタック" : "TIME ATTACK")
                                      : (jp ? "ステージ" : "STAGE ") + std::to_string(stage);
    }
    SetActiveIf(timeAttackObjects.get(), timeAttack);
    // Held until StartClock, so no time runs during the countdown.
    if (timeGauge) timeGauge->stop = true;
    if (timeAttack && countDown) countDown->Init();
}

void PyramidStage::Update() {
    StageModeManager::Update();
    if (!timeAttack || clearFlag || !timeGauge || timeGauge->stop) return;
    // The clock stops once the human's title is known.
    GameManager* gm = gameManager.get();
    // Tested before the remaining time, so a title won in the frame in which the clock reaches
    // zero still counts.
    if (gm && gm->player && gm->player->rank > 0) {
        timeGauge->stop = true;
        return;
    }
    if (timeGauge->restTime <= 0) TimeOver();
}

void PyramidStage::StartClock() {
    if (countDown) countDown->End();
    if (timeGauge) {
        timeGauge->Init();
        timeGauge->stop = false;
    }
}

void PyramidStage::TimeOver() {
    // Set before the ending starts, because GameClear reads it to give 0 stars whatever the rank.
    // The stopped gauge keeps Update from coming here again.
    timeUp = true;
    timeGauge->stop = true;
    // The match stops where it stands.
    gameMode = GameMode::End;
    EndClearAnimation();
}

void PyramidStage::GameClear() {
    // A second pass would find the new stars already held and replace the award with one that
    // shows no gain.
    if (clearFlag) return;
    clearFlag = true;
    // Sends from a copy, so a receiver may change the list during the calls.
    CallMethod::SendAll(std::vector<CallMethod>(clearCallMethodList));
    if (resultWindow) SetActiveIf(resultWindow->gameObject(), true);
    SetPlaceLabels();
    GameManager* gm = gameManager.get();
    const int title = gm && gm->player ? gm->player->rank : -1;
    stars = timeUp ? 0 : StarsForTitle(title);
    const Award a = RecordResult(stage, stars);
    // A failed stage leaves an award that is already waiting untouched.
    if (stars > 0 && !timeAttack) pendingAward() = a;

    const bool jp = MainManager::Japanese(false);
    for (size_t k = 0; k < resultStars.size(); ++k)
        if (engine::UISprite* s = resultStars[k].get())
            s->spriteName = static_cast<int>(k) < stars ? "result_star_1" : "result_star_2";
    if (starLabel) {
        if (timeUp)
            starLabel->text = jp ? "時間切れ！ステージ失敗" : "Time up! Stage failed";
        else if (stars == 0)
            starLabel->text = jp ? "ステージ失敗…" : "Stage failed...";
        else
            starLabel->text =
                jp ? "★を" + std::to_string(stars) + "つゲット！"
                   : "You won " + std::to_string(stars) + (stars == 1 ? " star!" : " stars!");
    }
    const bool buttonsJp = MainManager::Japanese(true);
    if (resultbuttonLabel)
        resultbuttonLabel->text =
            stars > 0 ? (buttonsJp ? "マップへ" : "Map") : (buttonsJp ? "リトライ" : "Retry");
    // A failed stage offers the map beside the retry; a cleared one goes on by its button.
    SetActiveIf(resultBackButton.get(), stars == 0);
    SetActiveIf(newRecoredLogo.get(), false);
    if (timeLabel) timeLabel->text = PlayTimeText(playTime);

    TalkEvent* talk = talkEvent.get();
    const bool story = talk && stars > 0 && !timeAttack;
    // The callback must be in the list before Open. It holds a Ref and checks it, as the story may
    // end after this component is gone. The stage number is advanced only further down, so the
    // story opens while this stage is still the current one.
    if (story) {
        // The story after the clear (of this stage) is told before the result.
        talk->finishCallMethods.push_back([ref = engine::Ref<PyramidStage>(this)] {
            if (PyramidStage* self = ref.get()) self->ShowResult();
        });
        talk->Open(true);
    }
    // A first clear makes the next stage current and asks the map for its unlock.
    if (a.firstClear && !timeAttack && stage < WorldManager::GetStageTotal()) {
        WorldManager::SetStageNumber(stage + 1);
        StageMapManager::SetNextStageMotion();
    }
    if (!story) ShowResult();
}

void PyramidStage::ShowResult() {
    if (resultWindow) resultWindow->Open();
}

void PyramidStage::StageResultButton() {
    if (stars > 0)
        Map();
    else
        Play();
}

void PyramidStage::PlayStage() {
    ShellLink::LoadScene("PyramidStage");
}

void PyramidStage::Map() {
    ShellLink::LoadScene("StageSelect000");
}
