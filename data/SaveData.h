#pragma once

#include <engine/Object.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ORMAccess.h"
#include "data/ORMAccessDeviceId.h"
#include "data/ORMAccessMst.h"
#include "data/Records.h"

// The single persistent player record and its holder component. The record lives in memory;
// it reaches the user database only through Save, one transaction for the whole record.
class SaveData : public engine::Component {
public:
    // The integer rows of Tbl_Data_Int, numbered in the order of the record's fields.
    enum class tbl_data_int_index {
        user_id,
        loginTotal,
        chancePoint,
        totalLoginDay,
        continueLoginTotal,
        muteFlag,
        notificationFlag,
        addchance,
        diamondPoint,
        level,
        playLockStage,
        incentiveParam,
        stageClearTotal,
        stageGameOverTotal,
        tapJoyPoints,
        muteSEFlag,
        newUser,
        adUser,
        videoAdsDaily,
        videoAdsHeartNum,
        isPurchase,
        sequence,
        sequenceNum,
        sequenceOverlap,
        revolution,
        sequenceRevolution,
        counterRevolution,
        includeJoker,
        revolutionDeclaration,
        suitLockRule,
        numberLockRule,
        strongLockRule,
        pluralityLockRule,
        suitLockRuleNumberOfTimes,
        eightEnders,
        stopOfFours,
        backOfJacks,
        strengBackOfJacks,
        twoRestriction,
        eightRestriction,
        jokerRestriction,
        threeOfTheSpadeRestriction,
        toExpel,
        reverseTitles,
        jokerNumberOfSheets,
        threeOfTheSpadeRule,
        passOfSevens,
        sevensNumberOfSheets,
        discardForTens,
        tensNumberOfSheets,
        start,
        switchingSeats,
        blindCard,
        finishEnders,
        passRestriction,
        CardExchange,
        playerRank,
        cpu1Rank,
        cpu2Rank,
        cpu3Rank,
        totalpoint,
        cpu1Level,
        cpu2Level,
        cpu3Level,
        cpuAutoLevel,
        dailyGetPoint,
        total
    };
    // The text rows of Tbl_Data_Str.
    enum class tbl_data_str_index {
        deviceId,
        userName,
        playTime,
        addChanceTimer,
        logoutTime,
        resisteredId,
        total
    };
    enum class PlayUnlockType {
        Time = 1,
        Star = 2,
        Ticket = 3,
        Diamond = 4,
        Facebook = 5,
        Stroke = 6
    };

    // The player record. Booleans are plain in memory; storage and the cloud-save item text
    // hold them inverted (0 true).
    struct Data {
        int user_id = 0;
        int loginTotal = 0;
        int chancePoint = 5;
        int totalLoginDay = 0;
        int continueLoginTotal = 0;
        bool muteFlag = false;
        bool notificationFlag = false;
        int addChance = 0;
        int diamondPoint = 0;
        int level = 1;
        int playLockStage = 35;
        int incentiveParam = 0;
        int stageClearTotal = 0;
        int stageGameOverTotal = 0;
        int tapJoyPoints = 0;
        bool muteSEFlag = false;
        int newUser = 1;
        int adUser = 0;
        int videoAdsDaily = 0;
        int videoAdsHeartNum = 0;
        int isPurchase = 0;
        // House rules.
        bool sequence = true;
        int sequenceNum = 3;
        bool sequenceOverlap = true;
        bool revolution = true;
        bool sequenceRevolution = true;
        int counterRevolution = 2;
        bool includeJoker = true;
        bool revolutionDeclaration = false;
        bool suitLockRule = true;
        bool numberLockRule = false;
        bool strongLockRule = false;
        int pluralityLockRule = 1;
        int suitLockRuleNumberOfTimes = 1;
        bool eightEnders = true;
        bool stopOfFours = false;
        bool backOfJacks = true;
        bool strengBackOfJacks = false;
        int twoRestriction = 1;
        bool eightRestriction = true;
        int jokerRestriction = 1;
        int threeOfTheSpadeRestriction = 0;
        bool toExpel = false;
        bool reverseTitles = false;
        int jokerNumberOfSheets = 1;
        bool threeOfTheSpadeRule = false;
        bool passOfSevens = false;
        bool sevensNumberOfSheets = true;
        bool discardForTens = false;
        bool tensNumberOfSheets = true;
        int start = 1;
        int switchingSeats = 0;
        bool blindCard = false;
        bool finishEnders = false;
        bool passRestriction = false;
        int CardExchange = 2;
        // Titles of the last free match (1 to 4, -1 none) and the computer levels.
        int playerRank = -1;
        int cpu1Rank = -1;
        int cpu2Rank = -1;
        int cpu3Rank = -1;
        int totalpoint = 0;
        int cpu1Level = 1;
        int cpu2Level = 1;
        int cpu3Level = 1;
        bool cpuAutoLevel = true;
        int dailyGetPoint = 0;
        // Text rows.
        Text deviceId;
        std::string userName;
        double playTime = 0;
        float addChanceTimer = 0;
        int64_t logoutTime = 0;
        Text resisteredId;
        // Stars of the normal world, entry k for stage k + 1 (kept in Tbl_Stage).
        std::vector<int> stageStars;

        bool operator==(const Data&) const = default;
    };

    // Star lists of the other stage worlds, one entry per stage in stage order.
    struct StageStarsData {
        std::vector<int> difficult, eventStage1, eventStage2, eventStage3, eventStage4, eventStage5,
            saturday_sunday, monday, tuesday, wednesday, thursday, friday;
    };

    struct CatGetData {
        int action_state01 = 0, action_state02 = 0, action_state03 = 0;
        int user_state01 = 0, user_state02 = 0, user_state03 = 0, user_state04 = 0,
            user_state05 = 0;
    };
    struct CouplingCat {
        CouplingCat(int catNo, int identityNo, float restTime)
            : catNo(catNo), identityNo(identityNo), restTime(restTime) {}
        int catNo;
        int identityNo;
        float restTime;
    };
    using SkillCoolTimeCat = CouplingCat;

    // What the record needs of subsystems built above it; they fill these in. The defaults
    // keep the record usable on its own.
    struct Hooks {
        // The device id stored by the install-referrer receiver (empty when unavailable).
        std::function<std::string()> installReferrerUserId;
        // The device's country code (empty when unavailable).
        std::function<std::string()> countryCode;
        // Fills the empty star lists from the stage table; default: LoadStageStars.
        std::function<void()> loadStageData;
        // Compares the global device id with the developer devices; default: nothing.
        std::function<void()> initDebugDevice;
        // The star total of the normal world; default: the sum of data.stageStars.
        std::function<int()> stageStarsNumAll;
        // Starts a main-server request to an endpoint ("history/insertUserAction") with
        // key/value form fields, ignoring its outcome; default: nothing is sent.
        std::function<void(const std::string&,
                           const std::vector<std::pair<std::string, std::string>>&)>
            sendMainServerReport;
        // Starts the main-server request of an item report ("history/insertUserAction2") with
        // key/value form fields; `answered` gets the answer read as a CatGetData (none when
        // it cannot be read), `failed` runs when no answer came. Answers whether the request
        // was sent (when not, neither runs). Default: nothing is sent.
        std::function<bool(const std::string&,
                           const std::vector<std::pair<std::string, std::string>>&,
                           std::function<void(const std::optional<CatGetData>&)> answered,
                           std::function<void()> failed)>
            sendCatDataReport;
        // Stops the music / every sound effect of the application shell, when it exists.
        std::function<void()> stopMusic;
        std::function<void()> stopAllSounds;
        // Flushes the file-backed preferences store of the utility library.
        std::function<void()> commitPreferences;
    };
    // Every new runtime restores the defaults (as ResetHooks does), so whoever fills them does
    // so after the runtime is made.
    static Hooks& hooks;
    static void ResetHooks();

    // Constants.
    static constexpr int chanceMax = 5;
    static constexpr float addChanceTime = 600.0f;
    static constexpr int playLockStageStart = 35;
    static constexpr int playLockStageSecond = 60;
    static constexpr int playLockStageSpan = 15;
    static constexpr int playLockStageSevere = 75;
    static constexpr float playLockStageUnlockStar = 1.5f;
    static constexpr float playLockStageUnlockStarSevere = 1.5f;
    static constexpr float playLockTime = 86400.0f;
    static constexpr float playLockTimeSevere = 86400.0f;
    static constexpr int PlayLockDiamondNum = 10;
    static constexpr int FriendStrokeGetNumMax = 3;
    static constexpr int FacebookInviteNumMax = 3;
    static constexpr float InitLockTime = -1.0f;
    static constexpr int NoSumMax = 5;
    static constexpr const char* plesentIconActive_key = "plesentIconActive";
    static constexpr const char* dialogOkIdListKey = "dialog_ok_id_list_Key";
    static constexpr const char* dialogNoIdListKey = "dialog_no_id_list_Key";
    // Preferences of the sync with the server's copy of the record: 0 while a download of
    // that copy is owed (nothing is uploaded until it is applied), and 1 while a record that
    // was set aside as damaged waits to be restored from it (the player is told then).
    static constexpr const char* loadUserStatusJewel12Key = "LoadUserStatusJewel12Key";
    static constexpr const char* restoreAfterDamageKey = "RestoreAfterDamageKey";
    // Called before a damaged user database is set aside: the server's copy is owed before
    // anything is uploaded, and both keys reach the preferences file at once, so that a
    // start after a kill still restores first.
    static void OweServerCopy();

    // The registered single instance; empty until the first component wakes.
    static engine::Ref<SaveData>& instance;
    // The wake steps still have to run (once per run).
    static bool& initFlag;

    // Set in the scene.
    engine::Ref<ORMAccess> oRMAccess;
    engine::Ref<ORMAccessMst> oRMAccessMst;
    engine::Ref<ORMAccessDeviceId> oRMAccessDeviceId;
    engine::Ref<engine::Component> mainManager;

    Data data;
    StageStarsData stageStarsData;
    std::optional<Mst_Level> currentLevel;
    std::optional<Mst_Level> nextLevel;
    bool levelMax = false;
    std::vector<Mst_Skill> skillList;
    std::vector<Mst_Stage_Coin> stageCoinList;
    bool playUnlockFlag = false;
    bool playLockFlag = false;
    int loginStrokeNum = 0;
    int loginEatNum = 0;
    std::vector<Mst_Cat> mst_catList;
    std::vector<Tbl_User_Item> tbl_user_catList;
    std::vector<CouplingCat> couplingCatList;
    std::vector<SkillCoolTimeCat> skillCoolTimeCatList;
    bool couplingFinish = false;
    std::function<void(int)> successAction;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Writes the record with every changed stage row in one transaction when the lives, the
    // jewels or a star count differ from what was stored last; runs at the end of every frame,
    // before it is drawn, so that what the player sees is on disk. Answers whether it wrote.
    bool SaveChangedProgress();
    // Save with every stage row whose stars differ from what was stored last, in the same
    // transaction (a grant of stars and of what came with them lands whole or not at all).
    bool SaveWithChangedStars();

    // Writes the whole record in one transaction. The flag is ignored. On any database error
    // the transaction is rolled back, the stored record stays as it was and the answer is
    // false; also false without a user database.
    bool Save(bool commitFlag = false);
    // Save with further statements run first in the same transaction (a server merge writes
    // its stage rows this way): all of it lands, or none of it.
    bool SaveWith(const std::function<void(orm::Connection&)>& before);
    // Stores one stage's stars (stage counted from 1).
    void StageSave(int gameMode, int stage, int data);
    std::vector<Tbl_Score> GetScore();

    // Information dialogs offered once.
    void SaveDialogOkIdList(int index, bool flag);
    bool GetDialogOkIdList(int index);
    void SaveDialogNoIdList(int index);
    int GetDialogNo(int index);
    bool GetDialogNoIdList(int index);

    // Stage play lock of the normal world.
    int CheckPlayLockStageMinNum() const;
    int CheckPlayLockStageMaxNum() const;
    int CalcPlayLockStageStarNum() const;
    int CalcNeedPlayLockStageStarNum() const;
    float GetPlayLockStageUnlockStar() const { return playLockStageUnlockStar; }
    float GetPlayLockTime() const { return playLockTime; }
    void AddPlayLockStage(PlayUnlockType playUnlockType);

    // Player level from the star total.
    void SetLevelFromStar(bool save);
    void LoadLevel();

    // Cloud-save texts.
    std::string JoinNormalStageStars() const;
    std::string JoinEventStageStars() const;
    std::string JoinDifficultStageStars() const;
    std::string JoinUserItems() const;
    void SetUserItems(int index, int itemNum);
    // The number of items of the cloud-save item text, and whether item `index` may hold
    // `value`: the counters and amounts are not negative, a switch is 0 or 1, a title is -1
    // to 4, a computer level 1 to 16 (what loading holds the stored numbers to).
    static int UserItemCount();
    static bool UserItemInRange(int index, int value);

    // The star list of a stage world (WorldManager.Mode 0 to 8); none for other numbers.
    std::vector<int>* StarList(int gameMode);
    // Fills each empty star list of worlds 0 to 8 from the stage table, every row at the
    // index of its stage (a missing stage reads 0).
    void LoadStageStars();

    // Operations that nothing in the game calls.
    void InitData();
    static void AddChancePoint(int add);
    void ScoreSave(int score);
    void Commit();
    void UpdateItemUseFlag(ORMAccess::CategoryType category, int itemNo, int identityNo,
                           ORMAccess::UseFlagType useFlag,
                           ORMAccess::State05Type state05 = ORMAccess::State05Type::NotUse);

    // Item reports: an owned item that came into the player's hands waits (use flag Waiting)
    // until the server has taken its report, and is then marked as got (Get, state05 NotUse).
    // The form with a callback answers false while a report with a callback is pending (the
    // callback is kept, and runs with the item number once that report is answered while the
    // room "Cage" is shown, or with -1 when it failed); otherwise it sends and answers true.
    bool SendGetCatData(int catNo, int identityNo, int scale, ORMAccess::CategoryType category,
                        std::function<void(int)> successAction);
    void SendGetCatData(int catNo, int identityNo, int scale, ORMAccess::CategoryType category);
    // The report's outcomes: an answer (none when it could not be read, taken as a failure)
    // and a failure.
    void SendGetCatDataSuccess(const std::optional<CatGetData>& answer);
    void SendGetCatDataFairule();
    void FinallyCat(int catNo);
    // Reports every owned item still waiting, of categories 1 to 10 / of one category.
    void CheckSendGetCatData();
    void CheckSendGetItemData(ORMAccess::CategoryType category);

private:
    // What was stored last of the numbers SaveChangedProgress watches.
    struct StoredProgress {
        int lives = 0, jewels = 0;
        std::vector<std::vector<int>> stars;  // worlds 0 to 8
    };
    void NoteStored(bool withStars);
    StoredProgress stored_;
    int commitStep_ = 0;

    void AwakeInstance();
    void InitDailyTable();
    void InitGlobal();
    void Load();
    bool HasUserDatabase() const;
};
