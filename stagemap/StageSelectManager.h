#pragma once
// The world map screen "StageSelect000": prepares the map for the current world (music, map
// page, world buttons, the page scene with the scrolling map, the star total, the time-attack
// switch), owns the ready window that shows one stage before it is played, starts a stage
// when the player has a life (through the lives widget's flying heart), switches worlds, and
// carries the play lock of the normal world with its unlock window and the item slots.
//
// The screen never writes stage progress: it changes the current stage and map page, the
// world, the time-attack flag, the play-lock stage and the jewels spent on an unlock, but no
// star list and no lives count.
#include <engine/Animation.h>
#include <engine/Object.h>
#include <engine/RunStatic.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "platform/android/Analytics.h"
#include "stagemap/MapParts.h"
#include "stagemap/StageIcon.h"
#include "ui/MessageWindow.h"

class Heart;
class Header;
class StarManager;
class TalkEvent;
class BuyDiamondButton;
class BuyDiamondWindow;

class StageSelectManager : public StageMapScreen {
public:
    // The page scene of the current world ("StageMap1", "StageMapDifficult1", ...), or empty
    // when the world has none.
    static std::string PageSceneName();

    // ---- scene values ----
    engine::Ref<MessageWindow> readyWindow;
    engine::Ref<engine::UILabel> stageNumLabel;
    std::vector<engine::Ref<engine::UISprite>> readyStars;
    engine::Ref<engine::UILabel> itemHelpLabel;
    engine::Ref<engine::GameObject> treasureWindow;
    engine::Ref<engine::UISprite> treasureItem;
    engine::Ref<engine::UILabel> treasureNum;
    engine::Ref<engine::UISprite> treasureCheck;
    engine::Ref<StageItem> windSkill, nextSkill;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<Heart> heart;
    engine::Ref<BuyDiamondButton> lifePointBuyButton;
    engine::Ref<Header> header;  // the top bar, optional
    engine::Ref<engine::GameObject> animeFilter;
    std::vector<engine::Ref<engine::GameObject>> readyWindowList;
    engine::Ref<MessageWindow> klondikeWindow;
    engine::Ref<engine::GameObject> klondileLock;
    engine::Ref<engine::GameObject> offerWallButton;  // the map's entry to the offer wall
    engine::Ref<engine::UISprite> rankingStarSprite;
    engine::Ref<engine::UILabel> stageStarNum;
    engine::Ref<engine::GameObject> nextWorldButton, prevWorldButton;
    engine::Ref<engine::GameObject> unlockManager;  // the unlock announcements, optional
    // The star award shown when the map comes back from a cleared stage, optional.
    engine::Ref<engine::GameObject> starAward;
    engine::Ref<StarManager> starManager;
    engine::Ref<engine::UILabel> starAwardLabel;
    // The story dialogue told before a stage is played, optional.
    engine::Ref<TalkEvent> talkEvent;

    // Play lock.
    engine::Ref<engine::GameObject> playLock;
    engine::Ref<engine::GameObject> playLockSprite;
    engine::Ref<engine::BoxCollider> playLockCollider;
    engine::Ref<engine::GameObject> playLockAnimeFilter;
    engine::Ref<engine::ParticleSystem> playLockParticle;
    engine::Ref<engine::BoxCollider> buyLockStageButton;
    engine::Ref<engine::BoxCollider> playButtonCollider;
    engine::Ref<MessageWindow> playLockWindow;
    engine::Ref<MessageWindow> playLockTextWindow;
    engine::Ref<MessageWindow> playLockKlondikeWindow;
    engine::Ref<BuyDiamondWindow> diamondItemInfoWindow;
    engine::Ref<engine::GameObject> unlockDiamondObject, unlockStarObject, unlockStrokeObject,
        unlockFacebookObject;
    engine::Ref<engine::UILabel> unlockTitleLabel, unlockTimeTitleLabel, unlockTimeLabel,
        unlockDiamondTitleLabel, unlockDiamondLabel, unlockStarTitleLabel, unlockStarLabel;
    engine::Ref<engine::GameObject> unlockDiamondSaleAnime;  // optional

    // The scene in which a stage is played.
    std::string stageSceneName = "PyramidStage";

    int stageMin = 0;
    int stageMax = 0;
    int totalStarNum = 0;
    int needStarNum = 0;
    bool playLockAnimeFlag = false;

    StageSelectManager();

    void Awake() override;
    void Start() override;
    void Update() override;

    void OpenReadyWindow(StageIcon* icon) override;
    void OpenLifePointBuyWindow();

    // Lock display of one item slot of the ready window.
    void checkItemLock(StageItem* stageItem, int unlockStageNum, int itemNum);
    static bool MovePlusCheck(StageItem* stageItem);
    void UseItem(const std::string& itemName);

private:
    void InitStageIcon();
    void InitStageMap();
    void StartDragCamera();
    void SetUpPlayLock(int n);
    void InitPlayLock();
    void UpdatePlayLock();

    void Play();
    // The play button: the stage's story first (when it has one), then the play.
    void PlayWithStory();
    void PlayStage();
    void PlayEndlessEvent();
    void SetNextStageReadyWindow();
    void SetCameraTargetIcon(const std::string& index);
    void SetScoreSuccess(const std::string& result);
    void InitLife() {}
    void PlayLockTweenEnd();
    void StageUnlockStarButton();
    void StageUnlockDiamondButton();
    void StageUnlockTimeButton();
    void StageUnlockKlondikeButton();
    void StageUnlockFacebookButton() {}
    // The award of a stage just cleared; its end hands over to the next-stage motion.
    void InitStarAward();
    void FinishStarAward();
    // The bonus item of a stage cleared for the first time, paid and announced.
    void PayTreasure(int stage);
    bool holdNextStageMotion_ = false;
    int awardStage_ = 0;  // the first clear whose award is shown, 0 none

    void LockSwitch(bool lockButtons);
    void SetNextWorld();
    void SetPrevWorld();
    void SetDifficultWorld();
    void SetSundayWorld();
    void SetMondayWorld();
    void SetTuesdayWorld();
    void SetWednesdayWorld();
    void SetThursdayWorld();
    void SetFridayWorld();
    void SetEvent1World();
    void SetEventMap();
    void SetNormalMap();

    // A star or jewel lift is taken only while the lock is shown and no lift runs.
    bool LiftAllowed() const;
    void ShowNotice(MessageWindow* w, const char* jp, const char* en);
};

// The ground of the map screen in the worlds that have no page scene of their own: shown with
// the world's background only there, so that a page scene's map is never covered.
class WorldGround : public engine::Component {
public:
    engine::Ref<engine::UISprite> sprite;
    void Start() override;
};
