/*
 * Carries a match screen from its first frame to the replay. Update polls the match phase; a true
 * answer leads through EndClearAnimation to GameClear, which copies the titles into the player
 * record, turns the player's title into points, sends the reports and opens the result window.
 * From there Gacha gives a winner the prize draw, and Play hands PlayStage to the heart animation.
 * The flags animationFlag, resultFlag and gachaAnimationFlag guard against repeated steps. The
 * static score outlives the scene, so the next start report can carry it.
 */
#include "modes/StageModeManager.h"

#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/Random.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include <cstdio>

#include "lib/Global.h"
#include "modes/DailyMissionManager.h"
#include "modes/LivesCounter.h"
#include "net/Service.h"
#include "shell/MainManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::URL;

int StageModeManager::score = 0;

namespace {

// The comma expression registers the reset and yields true, so initialising this constant is what
// runs the registration. A scene load does not clear a static, hence the explicit reset.
[[maybe_unused]] const bool kResetRegistered =
    (engine::RunStatics::Register([] { StageModeManager::score = 0; }), true);

// Null counts as inactive, so callers can pass an unset reference without testing it first.
bool ActiveInHierarchy(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

// The fields are one flat list in which a key is followed by its value. The start and end reports
// pass no callbacks, so their answers have no effect here.
void StartReport(const char* url, const std::vector<std::string>& fields,
                 JsonOperation::Callback success = nullptr,
                 JsonOperation::Callback failure = nullptr) {
    // Without a request manager the report is skipped.
    if (auto op = JsonManager::Create(url, std::move(success), std::move(failure), nullptr, fields))
        op->Start();
}

}  // namespace

// ---- Score ------------------------------------------------------------------------------

void Score::Update() {
    // Halving alone would never quite arrive, so the value snaps once it is within 1 of the
    // target. From 0 to 100 the steps are 50, 75, 87.5, 93.75, 96.875, 98.4375, and the seventh,
    // 99.2, becomes 100. A target below the shown value is reached in one frame, since the value
    // is then already above target minus 1.
    workValue += (static_cast<float>(currentValue) - workValue) * 0.5f;
    if (!(workValue < static_cast<float>(currentValue - 1)))
        workValue = static_cast<float>(currentValue);
    // The cast drops the fraction, so 87.5 shows as 87.
    if (numberLabel) numberLabel->text = std::to_string(static_cast<int>(workValue));
}

// ---- ResultWindow -----------------------------------------------------------------------

ResultWindow::ResultWindow() {
    Message("Open", &ResultWindow::Open);
}

// Puts the window into its closed state: object and filter hidden, logo transparent, fade flag
// down. Open relies on that flag being down.
void ResultWindow::InitOpenAnimation() {
    if (gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
        SetActiveIf(Filter.get(), false);
    }
    if (resultLogo) {
        resultLogo->SetAlpha(0);
        resultLogoFade = false;
    }
    if (window) window->Init();
}

// Starts the fade by raising the flag that UpdateOpenAnimation waits for. The logo's alpha is not
// reset, so opening again after a finished fade goes to the panel on the next update.
void ResultWindow::Open() {
    if (resultLogoFade) return;
    resultLogoFade = true;
    SetActiveIf(gameObject(), true);
    SetActiveIf(Filter.get(), true);
    // The fade advances by deltaTime, so the time scale is put back to 1 for it.
    engine::Time::SetTimeScale(1);
}

void ResultWindow::UpdateOpenAnimation() {
    if (!resultLogo) {
        ResultFadeFinish();
        return;
    }
    if (!resultLogoFade) return;
    resultLogo->SetAlpha(resultLogo->alpha() + engine::Time::deltaTime());
    if (resultLogo->alpha() >= 1.0f) {
        // Lowered before the panel opens, so the finish runs once per fade and Open is accepted
        // again.
        resultLogoFade = false;
        ResultFadeFinish();
    }
}

void ResultWindow::ResultFadeFinish() {
    // Takes the target value and not the eased one, so this label shows the final number at once.
    if (scoreLabel && score) scoreLabel->text = std::to_string(score->currentValue);
    if (window) window->Open();
}

// ---- PlayOldGameBGM ---------------------------------------------------------------------

void PlayOldGameBGM::Start() {
    if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmGame);
}

// ---- StageModeManager -------------------------------------------------------------------

StageModeManager::StageModeManager() {
    // These strings are what buttons and the heart animation send, for example "PlayStage" from
    // Play. A string changed here must change at the sender too; the compiler does not compare
    // them.
    Message("EndClearAnimation", &StageModeManager::EndClearAnimation);
    Message("GameClear", &StageModeManager::GameClear);
    Message("Gacha", &StageModeManager::Gacha);
    Message("GachaSkip", &StageModeManager::GachaSkip);
    Message("Play", &StageModeManager::Play);
    Message("PlayStage", &StageModeManager::PlayStage);
    Message("Title", &StageModeManager::Title);
    Message("NewGameButton", &StageModeManager::NewGameButton);
    Message("RetryButton", &StageModeManager::RetryButton);
    Message("OpenLifePointBuyWindow", &StageModeManager::OpenLifePointBuyWindow);
    Message("PlaySakura", &StageModeManager::PlaySakura);
    Message("UpdateTimer", &StageModeManager::UpdateTimer);
    Message("GameOver", &StageModeManager::GameOver);
    Message("GameEnd", &StageModeManager::GameEnd);
}

void StageModeManager::Start() {
    if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmGame);
    // Both interstitials load now and show when the stage is cleared or left.
    if (adResultInterstitial) adResultInterstitial->Load();
    if (adEndInterstitial) adEndInterstitial->Load();
    SendStartReport();
}

void StageModeManager::SendStartReport() {
    // GameClear has not run yet, so score still holds the points of the previous match, or 0 for
    // the first.
    StartReport(URL::insertUserAction2_2,
                {"device_id", Global::deviceId, "action_state01", std::to_string(score),
                 "action_category", "1000", "app_ver", "2"});
}

void StageModeManager::Update() {
    if (match_screen::PollPhase(*this, playTime, span, menuWindow.get())) EndClearAnimation();
    UpdateLife();
    UpdateDiamond();
    // A normalized time of 1 means the draw animation has played through once. It then takes the
    // same path as the skip button, and GachaSkip lowers the flag, so this does not fire again.
    if (gachaAnimationFlag && gachaAnimation && gachaAnimation->normalizedTime() >= 1.0f)
        GachaSkip();
}

void StageModeManager::OnDisable() {
    // Shows the leaving advert if the screen goes away before GameClear finished. After a result,
    // clearFlag is set and GameClear has already asked for the result advert.
    if (!clearFlag && adEndInterstitial) adEndInterstitial->Show();
}

void StageModeManager::UpdateTimer() {
    playTime += engine::Time::deltaTime();
}

void StageModeManager::EndClearAnimation() {
    SetActiveIf(clearAnimation.get(), false);
    if (MainManager* m = MainManager::instance()) m->SetNormalVolumeBGM();
    // Set before GameClear, which is virtual, so an override also finds the match marked as ended.
    gameMode = GameMode::End;
    GameClear();
}

int StageModeManager::RankPoints(int rank, int current) {
    switch (rank) {
        case 1:
            return 5;
        case 2:
            return 3;
        case 3:
            return 1;
        case 4:
            return 0;
        default:
            // GameClear passes the present score, so an unknown title such as 0 leaves the points
            // as they were.
            return current;
    }
}

// With the count at 0, two first places store 1 and 2 and the third raises the level. The count
// then stays at 3 or more, so the next win raises it again. Other places do not call this and
// leave the count alone.
void StageModeManager::CpuLevelUp(SaveData::Data& record) {
    if (!record.cpuAutoLevel) return;
    int n = engine::Prefs::GetInt(millionerComboKey, 0) + 1;
    if (n >= 3) {
        record.cpu1Level += 1;
        // At level 15 a raise gives 16 and keeps the count. At 16 it gives 17, which is put back
        // to 16, and the count restarts at 0.
        if (record.cpu1Level >= kCpuLevelMax + 1) {
            record.cpu1Level = kCpuLevelMax;
            n = 0;
        }
    }
    engine::Prefs::SetInt(millionerComboKey, n);
}

std::string StageModeManager::PlayTimeText(float seconds) {
    // 125.9 seconds becomes 125 and prints as 02:05. Minutes do not roll over into hours: 3661
    // seconds prints as 61:01.
    int t = static_cast<int>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t / 60, t % 60);
    return buf;
}

void StageModeManager::SetPlaceLabels() {
    GameManager* gm = gameManager.get();
    if (!gm) return;
    // The order matters: title p writes to entry p - 1.
    engine::UILabel* labels[] = {result1th.get(), result2nd.get(), result3rd.get(),
                                 result4th.get()};
    for (int p = 1; p <= 4; ++p) {
        engine::UILabel* label = labels[p - 1];
        if (gm->player && gm->player->rank == p) {
            if (label) label->text = "YOU";
            continue;
        }
        // The first seat holding the title wins. If no seat holds it, the label keeps its earlier
        // text.
        for (GamePlayer* cpu : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()}) {
            if (cpu && cpu->rank == p) {
                if (label) label->text = cpu->gameObject()->name();
                break;
            }
        }
    }
}

// The order counts: titles go into the record first, the points come from them, and the reports
// read both. Once GameEnd has set resultFlag, the call does nothing.
void StageModeManager::GameClear() {
    if (resultFlag) return;
    CallMethod::SendAll(std::vector<CallMethod>(clearCallMethodList));
    if (resultWindow) SetActiveIf(resultWindow->gameObject(), true);
    SetPlaceLabels();

    SaveData::Data* d = PlayerRecord();
    GameManager* gm = gameManager.get();
    // Judged by the title in the match itself, because the record still holds the titles of the
    // previous match at this point.
    if (d && gm && gm->player && gm->player->rank == 1) CpuLevelUp(*d);
    if (d && gm) {
        auto rankOf = [](const engine::Ref<GamePlayer>& s, int fallback) {
            // A missing seat keeps the title already in the record.
            return s ? s->rank : fallback;
        };
        d->playerRank = rankOf(gm->player, d->playerRank);
        d->cpu1Rank = rankOf(gm->cpu1, d->cpu1Rank);
        d->cpu2Rank = rankOf(gm->cpu2, d->cpu2Rank);
        d->cpu3Rank = rankOf(gm->cpu3, d->cpu3Rank);
    }
    bool first = d && d->playerRank == 1;
    bool japanese = MainManager::Japanese(true);
    // Gacha tests the same record field, so the caption agrees with what the button does. The
    // winner's back button is hidden, which leaves the way through the prize draw.
    if (first) {
        if (resultbuttonLabel) resultbuttonLabel->text = japanese ? "次へ" : "Next";
        SetActiveIf(resultBackButton.get(), false);
    } else if (resultbuttonLabel) {
        resultbuttonLabel->text = japanese ? "続ける" : "Retry";
    }
    if (d) score = RankPoints(d->playerRank, score);

    SendScoreReport();
    SendEndReport();
    SetActiveIf(newRecoredLogo.get(), false);
    if (MainManager* m = MainManager::instance())
        m->OpenInformationDialog(
            static_cast<int>(MainManager::IncentiveParamsType::StageResultRate));
    if (timeLabel) timeLabel->text = PlayTimeText(playTime);
    if (resultWindow) resultWindow->Open();
    if (adResultInterstitial) adResultInterstitial->Show();
    clearFlag = true;
}

void StageModeManager::SendScoreReport() {
    SaveData* save = SaveData::instance.get();
    // Read once, so the number added to the sent points is the same one the success callback later
    // subtracts.
    int daily = save ? save->data.dailyGetPoint : 0;
    std::string cleared = "0";
    // Until the server has told today's date there is no day to count the clears of.
    const bool dateKnown = DailyMissionManager::todayYearNum != 0 &&
                           DailyMissionManager::todayMonthNum != 0 &&
                           DailyMissionManager::todayDateNum != 0;
    if (save && save->oRMAccess && dateKnown)
        cleared = save->oRMAccess->GetDailyMissionClearNum(DailyMissionManager::todayYearNum,
                                                           DailyMissionManager::todayMonthNum,
                                                           DailyMissionManager::todayDateNum);
    // The answer may come after a replay has replaced this screen: it touches the record only.
    StartReport(
        URL::insertUserScore,
        {"device_id", Global::deviceId, "battle_category", "1", "user_value01",
         std::to_string(score + daily), "user_value03", cleared},
        [daily](JsonOperation&) { PushPointSuccess(daily); },
        [](JsonOperation&) { PushPointFaile(); });
}

void StageModeManager::PushPointSuccess(int sentDailyPoints) {
    // Suppose 4 points were sent and 2 more were earned meanwhile: 6 - 4 leaves 2 pending. The
    // floor of 0 covers a record that was lowered in between.
    if (SaveData::Data* d = PlayerRecord())
        d->dailyGetPoint = std::max(d->dailyGetPoint - sentDailyPoints, 0);
}

void StageModeManager::SendEndReport() {
    const SaveData::Data* d = PlayerRecord();
    StartReport(URL::insertUserAction2_2, {"device_id", Global::deviceId, "action_state01",
                                           std::to_string(d ? d->playerRank : -1), "action_state03",
                                           std::to_string(static_cast<int>(playTime)),
                                           "action_category", "1001", "app_ver", "2"});
}

void StageModeManager::Gacha() {
    SaveData* save = SaveData::instance.get();
    if (!save || save->data.playerRank != 1) {
        Play();
        return;
    }
    if (resultWindow) SetActiveIf(resultWindow->gameObject(), false);
    SetActiveIf(gachaPanel.get(), true);
    gachaAnimationFlag = true;
    // With an exclusive upper bound, the range 1 to 121 gives items 1 to 120.
    int itemId = engine::Random::Range(1, kCollectionItems + 1);
    // The prize is recorded before the animation plays, so skipping it loses nothing. Without a
    // database the item counts as not new.
    bool isNew = save->oRMAccess && save->oRMAccess->UpdateCollection(itemId);
    SetActiveIf(newLabel.get(), isNew);
    if (newLabel) SetActiveIf(newLabel2.get(), newLabel->activeSelf());
    if (MainManager* m = MainManager::instance()) m->PlaySound(MainManager::SoundType::Gacha);
    // Item 7 gives "c_7", used for both the animation and the prize window so that they show the
    // same item.
    std::string sprite = "c_" + std::to_string(itemId);
    if (animationItemSprite) animationItemSprite->spriteName = sprite;
    if (ItemSprite) ItemSprite->spriteName = sprite;
}

void StageModeManager::GachaSkip() {
    gachaAnimationFlag = false;
    SetActiveIf(gachaPanel.get(), false);
    if (getWindow) getWindow->Open();
}

void StageModeManager::Play() {
    // A second tap while the heart is flying would otherwise start another replay and cost another
    // life.
    if (animationFlag) return;
    SaveData::Data* d = PlayerRecord();
    if (d && d->chancePoint >= 1) {
        animationFlag = true;
        // The first heart may be hidden, in which case the second one plays. With neither, the
        // replay starts directly.
        Heart* h = ActiveInHierarchy(heart.get()) ? heart.get() : heart2.get();
        if (h) {
            h->PlayParticle(gameObject(), "PlayStage");
        } else {
            PlayStage();
        }
        return;
    }
    if (ActiveInHierarchy(lifePointBuyButton.get())) lifePointBuyButton->OpenBuyWindow();
    if (ActiveInHierarchy(lifePointBuyButton2.get())) lifePointBuyButton2->OpenBuyWindow();
}

void StageModeManager::PlayStage() {
    // Does not check the count itself: Play has already seen at least one life.
    if (SaveData::Data* d = PlayerRecord()) d->chancePoint -= 1;
    ShellLink::LoadScene("Stage");
}

void StageModeManager::Title() {
    ShellLink::LoadScene("Title");
}

void StageModeManager::OpenLifePointBuyWindow() {
    if (lifePointBuyButton) lifePointBuyButton->OpenBuyWindow();
}

void StageModeManager::PlaySakura() {
    SetActiveIf(sakura.get(), true);
}

void StageModeManager::GameEnd() {
    if (resultFlag || !resultWindow) return;
    // GameOver must have run before this for its logo to be chosen. The logo is set before Open
    // because the fade works on it.
    resultWindow->resultLogo = gameOverFlg ? gameOverLogo : resultLogo;
    SetActiveIf(resultWindow->gameObject(), true);
    resultWindow->Open();
    resultFlag = true;
}

void StageModeManager::UpdateLife() {
    // A layout with fewer counter layers leaves the later references empty, so these lists can
    // hold null.
    lives_counter::UpdateLife(
        {heartLabel1.get(), heartLabel2.get(), heartLabel3.get(), heartLabel4.get()},
        {timerLabel1.get(), timerLabel2.get(), timerLabel3.get(), timerLabel4.get()});
}

void StageModeManager::UpdateDiamond() {
    lives_counter::UpdateDiamond(
        {diamondLabel1.get(), diamondLabel2.get(), diamondLabel3.get(), diamondLabel4.get()});
}
