#pragma once

#include <engine/Math.h>
#include <engine/RunStatic.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Records.h"
#include "data/UserTablesAccess.h"

// Data access of the user database: the player record rows, stage stars, the score list,
// owned items and the prize collection, the daily-mission months and definitions.
class ORMAccess : public UserTablesAccess {
public:
    enum class CategoryType {
        Cat = 1,
        Bed = 2,
        Bowl = 3,
        Pool = 4,
        Ground = 5,
        Toy = 6,
        Food = 7,
        BackGround = 8,
        Fence = 9,
        Hurdle = 10,
        Max = 11
    };
    enum class UseFlagType {
        Sell = -5,
        CouplingEnd = -4,
        Coupling = -3,
        Waiting = -2,
        Get = -1,
        Cage1 = 0
    };
    enum class StateType {
        Stroke = 1,
        Eat = 2,
        IdentityNo = 3,
        Scale = 4,
        CoupleTime = 5,
        SkillTime = 6
    };
    enum class State05Type { NotUse = 0, Use = 1, LastUse = 2 };

    // The clear marks of one day.
    struct Tbl_Daily_Mission_Clear {
        Text num;
        static const std::vector<orm::Field<Tbl_Daily_Mission_Clear>>& Fields();
    };

    static inline engine::RunStatic<bool> objCreated;

    void Awake() override;

    // Runs `body` in one transaction: committed when it completes, rolled back (and logged)
    // when any of its statements fails. False without a database or after a rollback.
    bool RunTransaction(std::string_view operation,
                        const std::function<void(orm::Connection&)>& body);

    // The statements of the player record rows, for use inside RunTransaction: they throw
    // orm::Error where the public operations log and answer their no-row result.
    struct RecordRows {
        static std::vector<Tbl_Data_Int> SelectInt(orm::Connection& c);
        static std::vector<Tbl_Data_Str> SelectStr(orm::Connection& c);
        static void UpdateInt(orm::Connection& c, int id, int data);
        static void InsertInt(orm::Connection& c, int id, int data);
        // Updates integer row `id`, or inserts it when it is missing.
        static void UpsertInt(orm::Connection& c, int id, int data);
        static void UpdateStr(orm::Connection& c, int id, const Text& data);
        static void InsertStr(orm::Connection& c, int id, const Text& data);
        // Stage rows and owned items, for a merge that saves them with the record.
        static void UpsertStage(orm::Connection& c, int gamemode, int stage, int stars);
        static void DeleteStages(orm::Connection& c);
        static void DeleteUserItems(orm::Connection& c);
    };

    // --- player record rows ---
    std::vector<Tbl_Data_Int> GetDataInt();
    std::vector<Tbl_Data_Str> GetDataStr();
    using UserTablesAccess::GetDataInt;
    using UserTablesAccess::GetDataStr;
    void UpdateDataInt2(int id, int data);
    void InsertDataInt2(int id, int data);
    void UpdateDataStr2(int id, const Text& data);
    void InsertDataStr2(int id, const Text& data);

    // --- stage stars ---
    // GetStageList, GetStage and UpdateStage: see UserTablesAccess.
    void DeleteStage();
    void DeleteStageType(int gamemode);

    // The score list: GetDataScore and UpdateDataScore, see UserTablesAccess.

    // --- items and the prize collection ---
    bool UpdateCollection(int itemId);
    bool UpdateNewCollection(int itemId);
    std::vector<Tbl_User_Item> GetCollection();
    int GetCollectionNum();
    std::vector<Tbl_User_Item> GetDataItemList(CategoryType categoryID);
    std::vector<Tbl_User_Item> GetDataItemList(CategoryType categoryID, UseFlagType useFlagType);
    std::optional<std::vector<Tbl_User_Item>> GetDataItemList(CategoryType categoryType, int catNo);
    int GetDataItemOneId(CategoryType categoryID, UseFlagType useFlagType);
    int GetDataItemRandomOneId(CategoryType categoryID, UseFlagType useFlagType);
    std::optional<Tbl_User_Item> GetDataItemOne(CategoryType categoryID, UseFlagType useFlagType);
    std::optional<Tbl_User_Item> GetDataItemOne(CategoryType categoryType, int catNo,
                                                int identityNo);
    int InsertDataItem(CategoryType categoryType, int itemNo, int state01, int state02,
                       int identityNo, int state04, int state05, int state06, int state07,
                       int state08, int state09, int state10, UseFlagType useFlagType);
    void UpdateName(CategoryType categoryType, int itemNo, int identityNo, const std::string& name);
    void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo,
                        UseFlagType useFlagType);
    void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo,
                        UseFlagType useFlagType, State05Type state05Type);
    void UpdateDataItem(CategoryType categoryType, int catNo, int identityNo,
                        UseFlagType useFlagType, int x, int y, int f);
    // Adds `value` to state column `stateNo` (1 to 10) and answers the new value; -1 when
    // there is no such row, no database or the state number is out of range.
    int AddDataState(CategoryType categoryType, int itemNo, int identityNo, int stateNo, int value);
    void UpdateDataState(CategoryType categoryType, int itemNo, int identityNo, int stateNo,
                         int value);
    void UpdatePosition(CategoryType categoryType, int itemNo, int identityNo, engine::Vector2 pos,
                        State05Type state05Type);
    void UpdateRestTime(CategoryType categoryType, int itemNo, int identityNo, int restTime,
                        UseFlagType useFlagType);
    void UpdateSkillRestTime(CategoryType categoryType, int itemNo, int identityNo, int restTime);
    void UnlockSkill(CategoryType categoryType, int itemNo, int identityNo);
    void DeleteUserItem();

    // --- daily missions ---
    bool CheckMstMissionTable();
    void InsertMstMissionTable();
    bool CheckDailyMissionTable();
    void InsertDailyMissionTable();
    // Replaces every mission definition in one transaction; on any error the old definitions
    // stay and the answer is false.
    bool UpdateMst_Mission(const MstMissionJson& jsonMstMission);
    std::optional<Mst_Mission> GetMstMission(int id);
    // Stores a month of missions unless the month has a row already; true when a row was
    // inserted.
    bool UpdateDailyMissionLast(const DailyMissionJson& jsonMission);
    std::optional<Tbl_Daily_Mission> GetDailyMission(int year, int month);
    std::optional<Tbl_Daily_Mission> GetDailyMissionLast();
    // Day 1 to 31; "000" / "0" for other days and when nothing is stored.
    std::string GetDailyMissionClear(int year, int month, int date);
    std::string GetDailyMissionClearNum(int year, int month, int date);
    void UpdateDailyMissionClear(int year, int month, int date, const std::string& clearNum);

    static constexpr const char* kCreateMstMission =
        "CREATE TABLE [Mst_Mission] ([id] INTEGER NOT NULL UNIQUE,[rank] INTEGER DEFAULT "
        "'NULL',[cpu_1_rank] INTEGER DEFAULT 'NULL',[cpu_2_rank] INTEGER DEFAULT "
        "'NULL',[cpu_3_rank] INTEGER DEFAULT 'NULL',[game] INTEGER DEFAULT 'NULL',[mission] "
        "INTEGER DEFAULT 'NULL',[r_number_lock] INTEGER DEFAULT 'NULL',[r_strong_lock] INTEGER "
        "DEFAULT 'NULL',[r_joker] INTEGER DEFAULT 'NULL',[r_three_of_the_spade] INTEGER DEFAULT "
        "'NULL',[r_back_of_jacks] INTEGER DEFAULT 'NULL',[r_discard_for_tens] INTEGER DEFAULT "
        "'NULL',[r_to_expel] INTEGER DEFAULT 'NULL',[r_eight_enders] INTEGER DEFAULT "
        "'NULL',[r_pass_of_sevens] INTEGER DEFAULT 'NULL',[r_sequence] INTEGER DEFAULT 'NULL');";

private:
    // A prize drawn or seen: inserts its first-draw row when missing (true), else runs
    // `updateSql` on its row (false).
    bool CollectionUpsert(std::string_view operation, int itemId, const char* updateSql);
    // Whether the database has a table of that (built-in) name.
    bool HasTable(const char* table);
    std::optional<std::string> ReadDayClear(int year, int month, int date);
};
