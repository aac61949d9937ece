/*
 * Runs the stage select screen up to the change into a stage. Start takes up a pending star award,
 * picks the world page and loads the map scene on top of this one; the map then reports back by
 * message. A chosen stage goes to OpenReadyWindow, then Play and, by way of the heart animation,
 * PlayStage. The play lock runs on playLockFlag and playUnlockFlag in SaveData, followed up by
 * Update each frame. animeFilter is raised while an animation or a switch runs, and the step that
 * ends an animation has to lower it.
 */
#include "stagemap/StageSelectManager.h"

#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <engine/Tween.h>

#include <charconv>
#include <string>

#include "ads/BannerAds.h"
#include "data/SaveData.h"
#include "lib/Debug.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/DiamondShop.h"
#include "shop/Heart.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StarAward.h"
#include "stagemap/TalkEvent.h"
#include "stagemap/UnlockManager.h"
#include "stageworld/StageData.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using Mode = WorldManager::Mode;

namespace {

// Null is allowed, and the state is set only when it differs, so the per-frame calls from Update
// do not switch objects over and over.
void Show(GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}

void Enable(engine::BoxCollider* c, bool on) {
    if (c) c->SetEnabled(on);
}

bool Japanese() {
    MainManager* m = MainManager::instance();
    return m ? m->GetLanguageIsJapanese(false) : Language::IsJapanese(false);
}

// Null while there is no save, so callers test it first.
SaveData::Data* Record() {
    SaveData* s = SaveData::instance.get();
    return s ? &s->data : nullptr;
}

}  // namespace

// Tweens and other objects reach these methods by the text given here. PlayStage, FinishStarAward,
// SetNextStageReadyWindow and PlayLockTweenEnd are also written out as strings where they are
// handed over, so a renamed message must be changed in both places.
StageSelectManager::StageSelectManager() {
    Message("Play", &StageSelectManager::Play);
    Message("PlayWithStory", &StageSelectManager::PlayWithStory);
    Message("FinishStarAward", &StageSelectManager::FinishStarAward);
    Message("PlayStage", &StageSelectManager::PlayStage);
    Message("PlayEndlessEvent", &StageSelectManager::PlayEndlessEvent);
    Message("SetNextStageReadyWindow", &StageSelectManager::SetNextStageReadyWindow);
    Message("SetCameraTargetIcon", &StageSelectManager::SetCameraTargetIcon);
    Message("OpenLifePointBuyWindow", &StageSelectManager::OpenLifePointBuyWindow);
    Message("SetScoreSuccess", &StageSelectManager::SetScoreSuccess);
    Message("InitLife", &StageSelectManager::InitLife);
    Message("PlayLockTweenEnd", &StageSelectManager::PlayLockTweenEnd);
    Message("StageUnlockStarButton", &StageSelectManager::StageUnlockStarButton);
    Message("StageUnlockDiamondButton", &StageSelectManager::StageUnlockDiamondButton);
    Message("StageUnlockTimeButton", &StageSelectManager::StageUnlockTimeButton);
    Message("StageUnlockKlondikeButton", &StageSelectManager::StageUnlockKlondikeButton);
    Message("StageUnlockFacebookButton", &StageSelectManager::StageUnlockFacebookButton);
    Message("SetNextWorld", &StageSelectManager::SetNextWorld);
    Message("SetPrevWorld", &StageSelectManager::SetPrevWorld);
    Message("SetDifficultWorld", &StageSelectManager::SetDifficultWorld);
    Message("SetSundayWorld", &StageSelectManager::SetSundayWorld);
    Message("SetMondayWorld", &StageSelectManager::SetMondayWorld);
    Message("SetTuesdayWorld", &StageSelectManager::SetTuesdayWorld);
    Message("SetWednesdayWorld", &StageSelectManager::SetWednesdayWorld);
    Message("SetThursdayWorld", &StageSelectManager::SetThursdayWorld);
    Message("SetFridayWorld", &StageSelectManager::SetFridayWorld);
    Message("SetEvent1World", &StageSelectManager::SetEvent1World);
    Message("SetEventMap", &StageSelectManager::SetEventMap);
    Message("SetNormalMap", &StageSelectManager::SetNormalMap);
}

// ---- wake and start ----

void StageSelectManager::Awake() {
    // The banner starts with the first screen that shows one.
    if (BannerObject::bannerviewCount() <= 0) {
        BannerObject::bannerviewCount() += 1;
        if (auto* c = BannerObject::controller().get()) c->Play();
    }
    if (KlondikeWindowOpen) {
        // Good for one wake: the request is spent even if the window has no text.
        KlondikeWindowOpen = false;
        // A notice opens only with something to say: this one is built without a text.
        if (klondikeWindow && !klondikeWindow->text().empty()) klondikeWindow->Open();
    }
    if (MainManager* m = MainManager::instance()) {
        m->AllSpriteTranslationInit();
        m->SetBGM(MainManager::BgmType::BgmMap);
    }
    ReadyActive = false;
    SaveData::Data* d = Record();
    // The lock is up until the save lists its first stage; no save counts as none.
    Show(klondileLock.get(), !d || d->stageStars.empty());
}

void StageSelectManager::Start() {
    // The award of a stage just cleared plays first; the next-stage motion waits for it.
    InitStarAward();
    // Must follow InitStarAward, which takes back the next-stage request; otherwise the map loaded
    // here would play the unlock motion under the award.
    InitStageIcon();
    StartDragCamera();
    // Still set only when no award holds it back; the filter then stays up until
    // SetNextStageReadyWindow.
    if (StageMapManager::autoNextStageOpen() && animeFilter && !animeFilter->activeSelf())
        animeFilter->SetActive(true);
    if (stageStarNum) stageStarNum->text = std::to_string(WorldManager::getStageStarsNum());
    if (!StageData::oldMapEventFlag) StageData::EndlessEventFlag(false);
    Show(offerWallButton.get(), DiamondShop::OfferWallShown(DiamondShop::TapjoyPlace::StageSelect));
    if (rankingStarSprite) {
        if (WorldManager::worldMode == Mode::Event1)
            rankingStarSprite->color = engine::Color{0, 1, 0, 1};
        else if (WorldManager::worldMode == Mode::Difficult)
            rankingStarSprite->color = engine::Color{1, 0, 1, 1};
    }
    InitPlayLock();
}

void StageSelectManager::InitStageIcon() {
    if (WorldManager::worldMode == Mode::Normal)
        StageMapManager::CurrentMode() = StageMapManager::Mode::Normal;
    else if (WorldManager::worldMode == Mode::Difficult)
        StageMapManager::CurrentMode() = StageMapManager::Mode::Difficult;
    const auto map = StageMapManager::CurrentStageMap();
    // The 1 keeps the divisions below valid when the mode has no map entry.
    const int stageMaxPage = map ? map->stageMax : 1;
    const int reached = WorldManager::GetStageStarsCount();
    const int total = WorldManager::GetStageTotal();
    // A negative world number means that the page is worked out from progress. With 100 stages a
    // page, 130 reached gives page 1; 200 reached of 200 gives 2, where no stage lies, and is
    // stepped back to 1.
    if (WorldManager::GetWorldNumber() < 0) {
        int page = reached / stageMaxPage;
        if (reached >= total && reached % stageMaxPage == 0) page -= 1;
        WorldManager::SetWorldNumber(page);
    }
    int page = WorldManager::GetWorldNumber();
    if (page <= 0) {
        page = 0;
        Show(prevWorldButton.get(), false);
    }
    // The next page opens when this one is finished and further stages exist: page 0 of 100 stages
    // needs 100 reached and a total of at least 101.
    if (reached < stageMaxPage * (page + 1) || (total - 1) / stageMaxPage < page + 1)
        Show(nextWorldButton.get(), false);
    Debug::Log("ステージトータル" + std::to_string(total));
    Debug::Log("ワールドトータル" + std::to_string(total / stageMaxPage));
    Debug::Log("ワールドナンバー" + std::to_string(page));
    Debug::Log("スタートータル" + std::to_string(reached));
    Debug::Log("ワールドステージトータル" + std::to_string(total < stageMaxPage * (page + 1)
                                                               ? total % stageMaxPage
                                                               : stageMaxPage));
    InitStageMap();
}

void WorldGround::Start() {
    // The ground is shown only when the world has no map scene, because the map lays out its own
    // backgrounds.
    const bool own = StageSelectManager::PageSceneName().empty();
    if (own && sprite) sprite->spriteName = WorldManager::GetBackgroundSpriteName();
    gameObject()->SetActive(own);
}

std::string StageSelectManager::PageSceneName() {
    MainManager* m = MainManager::instance();
    // Without a MainManager the cat flag counts as set, so OldMapFlag has no say.
    const bool cat = m ? m->catFlag : true;
    if (!cat && StageData::OldMapFlag) return "StageMap1";
    if (WorldManager::worldMode == Mode::Normal) return "StageMap1";
    if (WorldManager::worldMode == Mode::Difficult) {
        const auto map = StageMapManager::CurrentStageMap();
        const int maps = map && map->mapMax > 0 ? map->mapMax : 1;
        const int page = std::max(WorldManager::GetWorldNumber(), 0);
        // The Difficult scenes take turns: with a mapMax of 2, pages 0, 1 and 2 give scenes 1, 2
        // and 1.
        return "StageMapDifficult" + std::to_string(page % maps + 1);
    }
    // The event and weekday worlds lay their stages out on the normal world's map pages; a
    // world without a stage table has none.
    return WorldManager::GetStageTotal() > 0 ? "StageMap1" : "";
}

void StageSelectManager::InitStageMap() {
    // Set before the load, since the map's start looks this object up to give it the target icon.
    StageMapManager::stageSelectManager() = this;
    const std::string scene = PageSceneName();
    if (scene.empty()) return;
    if (!engine::SceneManager::IsRegistered(scene)) {
        Debug::LogWarning("no map scene " + scene);
        return;
    }
    engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
}

void StageSelectManager::StartDragCamera() {
    bool* flag = nullptr;
    if (WorldManager::worldMode == Mode::Normal) flag = &firstFlag;
    if (WorldManager::worldMode == Mode::Event1) flag = &eventFirstFlag;
    if (WorldManager::worldMode == Mode::Difficult) flag = &difficultFirstFlag;
    if (!flag || !*flag) return;
    // On the first visit to a mode the map opens at the next stage to play: 30 reached gives stage
    // 31. With everything cleared the number lies one past the last, which the map's
    // InitTouchMovePos allows for. Modes without a flag keep their stage number.
    WorldManager::SetStageNumber(WorldManager::GetStageStarsCount() + 1);
    *flag = false;
}

// ---- frame ----

void StageSelectManager::Update() {
    UpdatePlayLock();
    bool any = false;
    for (const auto& w : readyWindowList)
        if (w && w->activeSelf()) any = true;
    ReadyActive = any;
}

// ---- ready window ----

void StageSelectManager::OpenReadyWindow(StageIcon* icon) {
    // A null icon comes from the time attack: no stars, stage number or treasure are shown for it.
    if (icon) {
        // A stage chosen on the map is played as itself: a time attack whose window was
        // closed does not carry over to it.
        if (StageData::endlessEventFlag && !StageData::oldMapEventFlag)
            StageData::EndlessEventFlag(false);
        icon->SetStageData();
    }
    if (readyWindow) readyWindow->SetOpenFlag(true);
    const int n = WorldManager::GetStageNumber();
    int stars = 0;
    if (icon) {
        const std::vector<int>* list = WorldManager::GetStageStars();
        // A stage beyond the end of the star list has no result yet and shows 0 stars.
        if (list && n - 1 >= 0 && static_cast<int>(list->size()) > n - 1) stars = (*list)[n - 1];
        if (stageNumLabel) stageNumLabel->text = "STAGE:" + std::to_string(n);
    } else if (stageNumLabel) {
        stageNumLabel->text = "STAGE";
    }
    for (size_t k = 0; k < readyStars.size(); ++k) {
        engine::UISprite* s = readyStars[k].get();
        if (!s) continue;
        s->spriteName = static_cast<int>(k) < stars ? "result_star_1" : "result_star_2";
        s->width = 110;
        s->height = 110;
    }
    if (itemHelpLabel)
        itemHelpLabel->text = Japanese() ? "アイテムを選択してください" : "Choose items";
    SetUpPlayLock(n);
    if (icon && icon->treasureFlag) {
        // catFlag hides the treasure here and stops its payment in PayTreasure, so the two tests
        // must agree.
        if (icon->catFlag) {
            Show(treasureWindow.get(), false);
        } else {
            Show(treasureWindow.get(), true);
            BuyDiamondWindow::SetSpriteName(treasureItem.get(), icon->treasureCategory, 0);
            if (treasureNum) treasureNum->text = "x" + std::to_string(icon->treasureNum);
        }
        if (treasureCheck) Show(treasureCheck->gameObject(), stars >= 1);
    } else {
        Show(treasureWindow.get(), false);
    }
}

void StageSelectManager::Play() {
    SaveData::Data* d = Record();
    // A chance point is only asked for here, not taken. The heart animation is handed PlayStage as
    // its message, and the filters stay up until the scene changes or PlayStage lowers them.
    if (d && d->chancePoint > 0) {
        if (Heart* h = heart.get())
            h->PlayAnimation(gameObject(), "PlayStage", playButton.get(), false);
        if (readyWindow) Show(readyWindow->endMyFillter.get(), true);
        Show(animeFilter.get(), true);
        if (Header* bar = header.get()) bar->diamondDummy = 0;
        if (windSkill) windSkill->update = false;
        if (nextSkill) nextSkill->update = false;
        return;
    }
    if (lifePointBuyButton && lifePointBuyButton->gameObject()->activeInHierarchy())
        lifePointBuyButton->OpenBuyWindow();
}

void StageSelectManager::PlayWithStory() {
    TalkEvent* talk = talkEvent.get();
    SaveData::Data* d = Record();
    if (talk && talk->gameObject()->activeSelf()) return;  // the story is being told
    // Where no story is to be told Play takes over at once; it also offers the purchase when
    // points are missing.
    if (!talk || !d || d->chancePoint <= 0 || StageData::endlessEventFlag) {
        Play();
        return;
    }
    // The callback keeps a Ref, not a bare pointer, so it does nothing if this screen has gone
    // before the story ends. The test for an open story above keeps a second press from adding a
    // second callback.
    talk->finishCallMethods.push_back([ref = engine::Ref<StageSelectManager>(this)] {
        if (StageSelectManager* self = ref.get()) self->Play();
    });
    talk->Open(false);
}

void StageSelectManager::InitStarAward() {
    std::optional<PyramidStage::Award> award = PyramidStage::pendingAward();
    // Taken out at once, so an award is used up even when it is dropped below for belonging to
    // another world.
    PyramidStage::pendingAward().reset();
    if (!award || award->world != WorldManager::worldMode || !starManager) {
        Show(starAward.get(), false);
        return;
    }
    // The map would play this request at its start, so it is moved into holdNextStageMotion_ and
    // given back by FinishStarAward.
    if (StageMapManager::autoNextStageOpen()) {
        StageMapManager::autoNextStageOpen() = false;
        holdNextStageMotion_ = true;
    }
    // 0 means that no treasure is due; only a first clear pays one.
    awardStage_ = award->firstClear ? award->stage : 0;
    Show(animeFilter.get(), true);
    Show(starAward.get(), true);
    if (starAwardLabel) {
        const std::string n = std::to_string(award->stage);
        starAwardLabel->text = Japanese() ? "ステージ" + n + " クリア！" : "STAGE " + n + " CLEAR!";
    }
    StarManager* stars = starManager.get();
    // The last star's pop-in sends the new stars off, or ends the award when none is new;
    // the last new star's turn ends it.
    const bool anyNew = award->stars > award->prevStars;
    // With 3 stars against 1 before, starBase leads to StartNewStarTween and newStarBase to
    // FinishStarAward; with 3 against 3, starBase leads to FinishStarAward directly.
    if (StarBase* b = stars->starBase.get()) {
        b->onCompleteTarget = anyNew ? stars->gameObject() : gameObject();
        b->onComplete = anyNew ? "StartNewStarTween" : "FinishStarAward";
    }
    if (StarBase* b = stars->newStarBase.get()) {
        b->onCompleteTarget = gameObject();
        b->onComplete = "FinishStarAward";
    }
    stars->InitStar(award->stars, award->prevStars);
}

// Finds the icon by its place in the map's list, so stage 30 is entry 29. It needs the map scene
// to be there, and pays nothing for a stage outside the list or an icon with no treasure to give.
void StageSelectManager::PayTreasure(int stage) {
    StageMapManager* map = engine::FindObjectOfType<StageMapManager>();
    StageIconManager* icons = map ? map->stageIconManager.get() : nullptr;
    if (!icons || stage < 1 || static_cast<size_t>(stage) > icons->stageIconList.size()) return;
    StageIcon* icon = icons->stageIconList[static_cast<size_t>(stage - 1)].get();
    if (!icon || !icon->treasureFlag || icon->catFlag || icon->treasureNum <= 0) return;
    BuyDiamondWindow::GetItem(icon->treasureCategory, 0, icon->treasureNum, 1, false);
    if (GameObject* u = unlockManager.get())
        if (auto* announce = u->GetComponent<UnlockManager>())
            announce->UnlockAchieve(icon->treasureCategory, 0, icon->treasureNum);
}

void StageSelectManager::FinishStarAward() {
    Show(starAward.get(), false);
    if (awardStage_ > 0) PayTreasure(awardStage_);
    // Cleared after the payment, so a second FinishStarAward does not pay again.
    awardStage_ = 0;
    if (!holdNextStageMotion_) {
        Show(animeFilter.get(), false);
        return;
    }
    holdNextStageMotion_ = false;
    // Put back just before the call, because PlayNextStageMotion does nothing without the request.
    // The filter is left up for SetNextStageReadyWindow to lower at the motion's end; without a
    // map that message would not come, so the other branch lowers it.
    StageMapManager::autoNextStageOpen() = true;
    if (auto* map = engine::FindObjectOfType<StageMapManager>()) {
        map->PlayNextStageMotion();
    } else {
        StageMapManager::autoNextStageOpen() = false;
        Show(animeFilter.get(), false);
    }
}

void StageSelectManager::PlayStage() {
    const std::string& scene = stageSceneName;
    if (!engine::SceneManager::IsRegistered(scene)) {
        // Nothing to change to: take the blockers down again so that the map stays usable.
        Debug::LogWarning("no scene " + scene);
        if (readyWindow) Show(readyWindow->endMyFillter.get(), false);
        Show(animeFilter.get(), false);
        return;
    }
    ShellLink::LoadScene(scene);
}

void StageSelectManager::PlayEndlessEvent() {
    if (playAnalyticsButton) playAnalyticsButton->label = "StageSelect_TimeAttackEvent";
    // Raised before the window opens, which is also why the icon is null: given an icon,
    // OpenReadyWindow could take the flag down again.
    StageData::EndlessEventFlag(true);
    OpenReadyWindow(nullptr);
}

// Ends the unlock motion. stageIcon was set by the map's PlayStageParticle, whose tween sends this
// message.
void StageSelectManager::SetNextStageReadyWindow() {
    if (animeFilter && animeFilter->activeSelf()) animeFilter->SetActive(false);
    if (GameObject* u = unlockManager.get()) u->SendMessage("CheckUnlockItem");
    OpenReadyWindow(stageIcon.get());
}

void StageSelectManager::SetCameraTargetIcon(const std::string& index) {
    int n = 0;
    const char* end = index.data() + index.size();
    auto [p, ec] = std::from_chars(index.data(), end, n);
    // The whole text must be a number: 12 is taken, while an empty text, 12a or a value too large
    // for int changes nothing.
    if (ec != std::errc() || p != end) return;
    WorldManager::SetStageNumber(n);
}

void StageSelectManager::OpenLifePointBuyWindow() {
    if (lifePointBuyButton) lifePointBuyButton->OpenBuyWindow();
}

void StageSelectManager::SetScoreSuccess(const std::string& result) {
    const bool ok = result == "true" || result == "True";
    Debug::Log(std::string("AAAAAAA5_") + (ok ? "True" : "False"));
}

// ---- play lock ----

void StageSelectManager::SetUpPlayLock(int n) {
    SaveData* save = SaveData::instance.get();
    // Only the Normal world has locks. With the lock at stage 26, stage 25 is open and 26 and
    // above are locked; without a save nothing is.
    const bool locked =
        save && n >= save->data.playLockStage && WorldManager::worldMode == Mode::Normal;
    if (locked) {
        stageMin = save->CheckPlayLockStageMinNum();
        // Both ends count: a start of 26 and 25 stages give 26 to 50.
        stageMax = stageMin + save->CheckPlayLockStageMaxNum() - 1;
        totalStarNum = save->CalcPlayLockStageStarNum();
        needStarNum = save->CalcNeedPlayLockStageStarNum();
    }
    Show(playLock.get(), locked);
    if (save) save->playLockFlag = locked;
    if (locked) {
        if (GameObject* s = playLockSprite.get()) {
            // An unlock leaves the sprite turned and shrunk to nothing, so it is reset before the
            // lock shows again, and the flag below is lowered to let the next unlock animate.
            engine::Tween::Stop(s);
            s->transform()->SetLocalScale({1, 1, 1});
            s->transform()->SetLocalEulerAngles({0, 0, 0});
        }
        playLockAnimeFlag = false;
    }
}

void StageSelectManager::InitPlayLock() {
    auto place = [](GameObject* go, float y) {
        if (go) go->transform()->SetLocalPosition({0, y, 0});
    };
    // With the diamond offer three rows stand 140 apart; without it the two that remain stand 180
    // apart.
    if (DiamondShop::StageUnlockDiamond()) {
        place(unlockDiamondObject.get(), 125);
        Show(unlockDiamondObject.get(), true);
        place(unlockStarObject.get(), -15);
        place(unlockStrokeObject.get(), -155);
    } else {
        Show(unlockDiamondObject.get(), false);
        place(unlockStarObject.get(), 65);
        place(unlockStrokeObject.get(), -115);
    }
    Show(unlockFacebookObject.get(), false);
}

void StageSelectManager::UpdatePlayLock() {
    SaveData* save = SaveData::instance.get();
    if (playLockWindow && playLockWindow->openFlag()) {
        // Written each frame while the window is open, so the counts renewed by
        // StageUnlockStarButton show at once.
        const bool jp = Japanese();
        auto set = [](engine::UILabel* l, const std::string& t) {
            if (l) l->text = t;
        };
        set(unlockTitleLabel.get(), jp ? "ステージをアンロック！" : "Stage unlock！");
        set(unlockTimeTitleLabel.get(), jp ? "時間でアンロック" : "Unlock time");
        set(unlockTimeLabel.get(), "");
        set(unlockDiamondTitleLabel.get(), jp ? "ジュエルでアンロック" : "Unlock Jewel");
        set(unlockDiamondLabel.get(), "x" + std::to_string(DiamondShop::StageUnlockDiamondNum()));
        set(unlockStarTitleLabel.get(), (jp ? "ステージ" : "Stage") + std::to_string(stageMin) +
                                            "～" + std::to_string(stageMax) +
                                            (jp ? "の★の数" : " total star"));
        set(unlockStarLabel.get(),
            std::to_string(totalStarNum) + "/" + std::to_string(needStarNum));
    }
    // The unlock is spread over several frames: the window is closed first, the lock shrinks once
    // the panel is inactive, and PlayLockTweenEnd clears playUnlockFlag. Until then the collider
    // is off and the filter is up.
    if (save && save->playUnlockFlag) {
        Enable(playLockCollider.get(), false);
        Show(playLockAnimeFilter.get(), true);
        GameObject* panel = playLockWindow ? playLockWindow->window.get() : nullptr;
        if (panel && panel->activeSelf()) {
            if (playLockWindow->openFlag()) playLockWindow->SetOpenFlag(false);
            if (diamondItemInfoWindow) diamondItemInfoWindow->Close();
        } else if (!playLockAnimeFlag) {
            // Keeps the following frames from starting the tweens again.
            playLockAnimeFlag = true;
            if (GameObject* s = playLockSprite.get()) {
                // The shrinking outlasts the turn, 1.0 s against 0.9 s, so it carries the end
                // message.
                engine::Tween::ScaleTo(s, {{"x", 0},
                                           {"y", 0},
                                           {"z", 0},
                                           {"islocal", true},
                                           {"time", 1.0f},
                                           {"easetype", "easeInBounce"},
                                           {"oncompletetarget", gameObject()},
                                           {"oncomplete", "PlayLockTweenEnd"}});
                engine::Tween::RotateTo(s, {{"z", 720}, {"time", 0.9f}});
            } else {
                // Without a sprite no tween would report the end and playUnlockFlag would stay up,
                // so the unlock is finished directly.
                PlayLockTweenEnd();
            }
        }
    } else {
        Enable(playLockCollider.get(), true);
        Show(playLockAnimeFilter.get(), false);
    }
    const bool lockShown = save && save->playLockFlag;
    // Just one of the two colliders is on: buying under a lock, playing without one.
    Enable(buyLockStageButton.get(), lockShown);
    Enable(playButtonCollider.get(), !lockShown);
    if (unlockDiamondSaleAnime) Show(unlockDiamondSaleAnime.get(), DiamondShop::StageUnlockSale());
}

void StageSelectManager::PlayLockTweenEnd() {
    Show(playLock.get(), false);
    if (SaveData* save = SaveData::instance.get()) {
        // Both flags go down before SetUpPlayLock, which may raise playLockFlag again: if stage 60
        // is shown and the lock now stands at 51, the lock returns.
        save->playLockFlag = false;
        save->playUnlockFlag = false;
    }
    if (playLockParticle) playLockParticle->Play();
    // The lock moved on by one step; the stage shown may lie at or past the next lock.
    if (readyWindow && readyWindow->openFlag()) SetUpPlayLock(WorldManager::GetStageNumber());
}

// A press counts only while the lock is shown and no unlock is being played out, so a press during
// the animation costs nothing. A true result also means that SaveData exists, which is why the
// callers use it without a test.
bool StageSelectManager::LiftAllowed() const {
    SaveData* save = SaveData::instance.get();
    return save && save->playLockFlag && !save->playUnlockFlag && playLock &&
           playLock->activeSelf();
}

void StageSelectManager::ShowNotice(MessageWindow* w, const char* jp, const char* en) {
    if (!w) return;
    w->SetText(Japanese() ? jp : en);
    w->Open();
}

void StageSelectManager::StageUnlockStarButton() {
    if (!LiftAllowed()) return;
    SaveData* save = SaveData::instance.get();
    // Counted afresh rather than taken from the opened window; an equal count is enough.
    totalStarNum = save->CalcPlayLockStageStarNum();
    needStarNum = save->CalcNeedPlayLockStageStarNum();
    if (totalStarNum >= needStarNum)
        save->AddPlayLockStage(SaveData::PlayUnlockType::Star);
    else
        ShowNotice(playLockTextWindow.get(), "★が足りないよ！", "Short of star");
}

void StageSelectManager::StageUnlockDiamondButton() {
    if (!LiftAllowed()) return;
    SaveData* save = SaveData::instance.get();
    const int price = DiamondShop::StageUnlockDiamondNum();
    // Subtracting a price below zero would add diamonds: 100 less -5 makes 105. A price equal to
    // the stock is allowed and leaves 0; too few diamonds end the press without a notice.
    if (price < 0) {
        Debug::LogWarning("stage unlock price below zero: " + std::to_string(price));
        return;
    }
    if (save->data.diamondPoint < price) return;
    save->data.diamondPoint -= price;
    save->AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
}

void StageSelectManager::StageUnlockTimeButton() {
    ShowNotice(playLockTextWindow.get(), "もう少し待ってね！", "Please wait");
}

void StageSelectManager::StageUnlockKlondikeButton() {
    ShowNotice(playLockKlondikeWindow.get(), "クロンダイクをクリアしてね！",
               "Please clear the Klondike");
}

// ---- item slots ----

bool StageSelectManager::MovePlusCheck(StageItem* stageItem) {
    return stageItem && !StageData::endlessEventFlag;
}

void StageSelectManager::UseItem(const std::string&) {}

void StageSelectManager::checkItemLock(StageItem* stageItem, int unlockStageNum, int itemNum) {
    SaveData::Data* d = Record();
    const int reached = d ? static_cast<int>(d->stageStars.size()) : 0;
    // Enough progress means that the given stage is next to play: for stage 10, 9 reached opens
    // the slot and 8 does not. Other worlds ask for no progress, but a time attack locks the slot
    // in any world.
    const bool locked = (reached < unlockStageNum - 1 && WorldManager::worldMode == Mode::Normal) ||
                        !MovePlusCheck(stageItem);
    if (stageItem) {
        if (stageItem->numLabel)
            stageItem->numLabel->text = locked ? " " : "x" + std::to_string(itemNum);
        if (stageItem->itemSprite) stageItem->itemSprite->SetAlpha(locked ? 0.3f : 1.0f);
        if (stageItem->lockSprite) Show(stageItem->lockSprite->gameObject(), locked);
        if (locked && stageItem->checkSprite) Show(stageItem->checkSprite->gameObject(), false);
    }
    if (ItemDefaultUseNo == 0 || ItemDefaultUseNo == 1) {
        const int use = ItemDefaultUseNo;
        // Reset before use, so only the first slot checked applies the default item.
        ItemDefaultUseNo = -1;
        UseItem(use == 0 ? "Wind" : "Next");
    }
}

// ---- world switches ----

void StageSelectManager::LockSwitch(bool lockButtons) {
    if (animeFilter && !animeFilter->activeSelf()) animeFilter->SetActive(true);
    // These switches depend on the current state, so a second press would go one world too far or
    // turn Difficult back. Removing the colliders rules that out.
    if (!lockButtons) return;
    for (GameObject* b : {nextWorldButton.get(), prevWorldButton.get()})
        if (b)
            if (auto* c = b->GetComponent<engine::BoxCollider>())
                engine::Object::DestroyImmediate(c);
}

void StageSelectManager::SetNextWorld() {
    LockSwitch(true);
    // No upper bound is tested here; InitStageIcon hides the button where no next page is open.
    WorldManager::SetWorldNumber(WorldManager::GetWorldNumber() + 1);
}

void StageSelectManager::SetPrevWorld() {
    LockSwitch(true);
    WorldManager::SetWorldNumber(WorldManager::GetWorldNumber() - 1);
}

void StageSelectManager::SetDifficultWorld() {
    LockSwitch(true);
    // From any world but Normal this leads back to Normal. firstFlag makes the next Normal map
    // open at the next stage to play.
    WorldManager::worldMode =
        WorldManager::worldMode == Mode::Normal ? Mode::Difficult : Mode::Normal;
    firstFlag = true;
}

// Each of these sets a fixed mode, so a repeated press changes nothing more and the buttons keep
// their colliders.
#define DAIFUGO_WORLD_SWITCH(fn, mode)  \
    void StageSelectManager::fn() {     \
        LockSwitch(false);              \
        WorldManager::worldMode = mode; \
        firstFlag = true;               \
    }
DAIFUGO_WORLD_SWITCH(SetSundayWorld, Mode::Saturday_Sunday)
DAIFUGO_WORLD_SWITCH(SetMondayWorld, Mode::Monday)
DAIFUGO_WORLD_SWITCH(SetTuesdayWorld, Mode::Tuesday)
DAIFUGO_WORLD_SWITCH(SetWednesdayWorld, Mode::Wednesday)
DAIFUGO_WORLD_SWITCH(SetThursdayWorld, Mode::Thursday)
DAIFUGO_WORLD_SWITCH(SetFridayWorld, Mode::Friday)
DAIFUGO_WORLD_SWITCH(SetEvent1World, Mode::Event1)
#undef DAIFUGO_WORLD_SWITCH

void StageSelectManager::SetEventMap() {
    WorldManager::SetWorld(Mode::Event1);
}

void StageSelectManager::SetNormalMap() {
    // This is WorldManager's own SetPrevWorld, not the page step of the same name in this class.
    WorldManager::SetPrevWorld();
}
