/*
 * Turns calls about the player's record, stage stars, items and daily missions into SQL, mostly
 * through Access or Write, which end an error as a logged no-row answer. The RecordRows functions
 * take a connection and let errors through, so several of them can share one RunTransaction body.
 * Placeholders carry most values, while column names and some numbers are built into the text, the
 * column names after a range check. Most item updates find their row by item_id, category_id and
 * state03, which holds identityNo; an update that matches no row changes nothing and reports
 * nothing.
 */
#include "data/ORMAccess.h"

#include <engine/Random.h>
#include <engine/Runtime.h>

#include "data/TextFormat.h"

namespace {

using orm::Args;
using orm::Connection;

std::string Num(int n) {
    return std::to_string(n);
}
// Enumerators enter the SQL text as their numeric values; a plain int takes the overload above.
template <class E>
std::string Num(E e) {
    return std::to_string(static_cast<int>(e));
}

// Built once, on first use. The outer loop is over the kind, so the columns run day1Data to
// day31Data and then day1Clear to day31Clear: 65 columns with id, year and month.
const std::string& CreateDailyMissionStatement() {
    static const std::string sql = [] {
        std::string s =
            "CREATE TABLE [Tbl_Daily_Mission] ([id] INTEGER NOT NULL UNIQUE,[year] "
            "INTEGER,[month] INTEGER,";
        for (const char* kind : {"Data", "Clear"}) {
            for (int day = 1; day <= 31; ++day) s += "[day" + Num(day) + kind + "] TEXT,";
        }
        return s + "PRIMARY KEY(id));";
    }();
    return sql;
}

// Has 33 placeholders, year and month and then the 31 days, and the arguments must come in that
// order. It leaves out id, which SQLite assigns because the column is an INTEGER primary key, and
// the Clear columns, which start as NULL.
const std::string& InsertDailyMissionStatement() {
    static const std::string sql = [] {
        std::string s = " INSERT INTO Tbl_Daily_Mission (year,month";
        for (int day = 1; day <= 31; ++day) s += ",day" + Num(day) + "Data";
        s += ")VALUES(?, ?";
        for (int day = 1; day <= 31; ++day) s += ", ?";
        return s + " )";
    }();
    return sql;
}

// The column of state number 1 to 10 ("state01" .. "state10"); none outside that range.
std::optional<std::string> StateColumn(int stateNo) {
    // The result is joined into SQL text, where a placeholder cannot stand for a column name, so a
    // number outside the range must stop here.
    if (stateNo < 1 || stateNo > 10) return std::nullopt;
    // Ten is a case of its own because the prefix already carries a zero: 3 gives "state03", but
    // 10 would give "state010".
    return stateNo < 10 ? "state0" + Num(stateNo) : std::string("state10");
}

// The category is fixed by the condition, so item_id decides the order and the first row has the
// lowest one. GetDataItemOneId and the first GetDataItemOne rely on this.
std::string ItemListStatement(ORMAccess::CategoryType category, ORMAccess::UseFlagType useFlag) {
    return " SELECT * FROM Tbl_User_Item WHERE use_flag = " + Num(useFlag) +
           " and category_id = " + Num(category) + " order by category_id asc, item_id asc ";
}

void LogRejected(const std::string& what) {
    orm::Log(what);
}

}  // namespace

const std::vector<orm::Field<ORMAccess::Tbl_Daily_Mission_Clear>>&
ORMAccess::Tbl_Daily_Mission_Clear::Fields() {
    // ReadDayClear selects its day's column under the name "num", so this one mapping serves all
    // 31 days.
    static const std::vector<orm::Field<Tbl_Daily_Mission_Clear>> fields{
        orm::Column<&Tbl_Daily_Mission_Clear::num>("num")};
    return fields;
}

void ORMAccess::Awake() {
    KeepFirstCopy(*this, *objCreated);
}

// --- player record rows ---

std::vector<Tbl_Data_Int> ORMAccess::RecordRows::SelectInt(Connection& c) {
    return c.Query<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int order by Id asc");
}
std::vector<Tbl_Data_Str> ORMAccess::RecordRows::SelectStr(Connection& c) {
    return c.Query<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str order by Id asc");
}
// The data is bound before the id, following the placeholders; the insert below binds them the
// other way round. An id that is not stored is left unstored, and UpsertInt is the one to use when
// the row may be missing.
void ORMAccess::RecordRows::UpdateInt(Connection& c, int id, int data) {
    c.Execute(" Update Tbl_Data_Int set Data = ?  Where Id = ?;", {data, id});
}
void ORMAccess::RecordRows::InsertInt(Connection& c, int id, int data) {
    c.Execute(" INSERT INTO Tbl_Data_Int VALUES(?, ?);", {id, data});
}
// The look-up and the write are two statements, so they are one unit only when the caller has a
// transaction open, as inside a RunTransaction body.
void ORMAccess::RecordRows::UpsertInt(Connection& c, int id, int data) {
    if (c.Query<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int where Id = ?", {id}).empty()) {
        InsertInt(c, id, data);
    } else {
        UpdateInt(c, id, data);
    }
}
void ORMAccess::RecordRows::UpdateStr(Connection& c, int id, const Text& data) {
    c.Execute(" Update Tbl_Data_Str set Data = ?  Where Id = ?", {data, id});
}
void ORMAccess::RecordRows::InsertStr(Connection& c, int id, const Text& data) {
    c.Execute(" INSERT INTO Tbl_Data_Str VALUES(?, ?);", {id, data});
}

// The body must use the connection it is given and let its errors out. A member such as
// UpdateDataInt2 catches its own errors, so calling that inside the body would hide a failure and
// the rest would still be committed.
bool ORMAccess::RunTransaction(std::string_view operation,
                               const std::function<void(Connection&)>& body) {
    return Write(operation, [&](Connection& c) {
        // Begun outside the try, so that a transaction that failed to start is not rolled back.
        c.BeginTransaction();
        try {
            body(c);
            // Inside the try, so that a commit that throws is rolled back as well.
            c.Commit();
        } catch (...) {
            c.Rollback();
            // Passed on after the rollback so that Write logs the error and answers false;
            // otherwise the caller would be told the changes were stored.
            throw;
        }
    });
}

// The game mode and the stage number together identify a row. The stars given replace the stored
// ones even when they are fewer, so a caller that wants to keep the best result must compare
// first.
void ORMAccess::RecordRows::UpsertStage(Connection& c, int gamemode, int stage, int stars) {
    auto rows = c.Query<Tbl_Stage>(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_Id = ? ",
                                   {gamemode, stage});
    if (rows.empty()) {
        c.Execute(" INSERT INTO Tbl_Stage VALUES(?, ?, ?);", {gamemode, stage, stars});
    } else {
        c.Execute(" Update Tbl_Stage set Stage_Data = ?  Where   Game_Mode = ? and Stage_Id = ?",
                  {stars, gamemode, stage});
    }
}

void ORMAccess::RecordRows::DeleteStages(Connection& c) {
    c.Execute("DELETE FROM Tbl_Stage");
}

void ORMAccess::RecordRows::DeleteUserItems(Connection& c) {
    c.Execute("DELETE FROM Tbl_User_Item");
}

// An empty list can mean an empty table, no database or a failed query; the caller cannot tell
// these apart from the result.
std::vector<Tbl_Data_Int> ORMAccess::GetDataInt() {
    return Access("GetDataInt", RecordRows::SelectInt);
}

std::vector<Tbl_Data_Str> ORMAccess::GetDataStr() {
    return Access("GetDataStr", RecordRows::SelectStr);
}

// The answer of Write is dropped here and in the three functions below, so the caller does not
// learn of a failure; it shows in the log alone.
void ORMAccess::UpdateDataInt2(int id, int data) {
    Write("UpdateDataInt2", [&](Connection& c) { RecordRows::UpdateInt(c, id, data); });
}

void ORMAccess::InsertDataInt2(int id, int data) {
    Write("InsertDataInt2", [&](Connection& c) { RecordRows::InsertInt(c, id, data); });
}

void ORMAccess::UpdateDataStr2(int id, const Text& data) {
    Write("UpdateDataStr2", [&](Connection& c) { RecordRows::UpdateStr(c, id, data); });
}

void ORMAccess::InsertDataStr2(int id, const Text& data) {
    Write("InsertDataStr2", [&](Connection& c) { RecordRows::InsertStr(c, id, data); });
}

// --- stage stars ---

void ORMAccess::DeleteStage() {
    Write("DeleteStage", RecordRows::DeleteStages);
}

void ORMAccess::DeleteStageType(int gamemode) {
    Write("DeleteStageType", [&](Connection& c) {
        c.Execute(" delete from Tbl_Stage where Game_Mode = " + Num(gamemode));
    });
}

// --- items and the prize collection ---

bool ORMAccess::CollectionUpsert(std::string_view operation, int itemId, const char* updateSql) {
    // True means that the item was new and has been inserted. False covers an item that was
    // already stored and updated, and also a missing database or an error. The update statement
    // passed in must have exactly one placeholder, for the item id.
    return Access(operation, false, [&](Connection& c) {
        auto rows = c.Query<Tbl_User_Item>(
            " SELECT * FROM Tbl_User_Item where category_id = 1 and item_id = ? ", {itemId});
        if (rows.empty()) {
            // The values are positional: category 1, the item, use_flag 0, an empty name, then
            // state01 to state10. A new item therefore starts with state01 and state02 at 1 and
            // with state03, its identityNo, at 0.
            c.Execute(
                " INSERT INTO Tbl_User_Item VALUES(1, ?, 0, '', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)",
                {itemId});
            return true;
        }
        c.Execute(updateSql, {itemId});
        return false;
    });
}

// state01 counts how often the item was added: the first call inserts the row with 1, the second
// makes it 2.
bool ORMAccess::UpdateCollection(int itemId) {
    return CollectionUpsert(
        "UpdateCollection", itemId,
        " Update Tbl_User_Item set state01 = state01 +1  Where  category_id = 1 and item_id = ?");
}

// Sets state02 to 0 on an item that is already stored. An item not yet stored is inserted instead,
// with state02 at 1, and the answer is then true.
bool ORMAccess::UpdateNewCollection(int itemId) {
    return CollectionUpsert(
        "UpdateNewCollection", itemId,
        " Update Tbl_User_Item set state02 = 0 Where category_id = 1 and item_id = ?");
}

std::vector<Tbl_User_Item> ORMAccess::GetCollection() {
    return Access("GetCollection", [](Connection& c) {
        return c.Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item order by category_id asc");
    });
}

int ORMAccess::GetCollectionNum() {
    // Counts rows of all categories by loading them. An item whose state01 is 3 still adds one,
    // because its repeats are kept within the row.
    return Access("GetCollectionNum", 0, [](Connection& c) {
        return static_cast<int>(c.Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item").size());
    });
}

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType categoryID) {
    return Access("GetDataItemList", [&](Connection& c) {
        return c.Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item WHERE category_id = " +
                                      Num(categoryID) + " order by item_id asc ");
    });
}

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType categoryID,
                                                      UseFlagType useFlagType) {
    return Access("GetDataItemList", [&](Connection& c) {
        return c.Query<Tbl_User_Item>(ItemListStatement(categoryID, useFlagType));
    });
}

// The type of the second argument picks the overload: an int is an item number, a UseFlagType
// filters by flag. Several rows can come back, since copies of an item differ in state03. Finding
// nothing gives no list rather than an empty one.
std::optional<std::vector<Tbl_User_Item>> ORMAccess::GetDataItemList(CategoryType categoryType,
                                                                     int catNo) {
    using Result = std::optional<std::vector<Tbl_User_Item>>;
    // The return type is spelled out because the two returns, no value and a list, have different
    // types and could not be deduced together.
    return Access("GetDataItemList", [&](Connection& c) -> Result {
        auto rows = c.Query<Tbl_User_Item>(
            " SELECT * FROM Tbl_User_Item WHERE category_id = " + Num(categoryType) +
            " and item_id = " + Num(catNo) + " order by category_id asc, item_id asc ");
        if (rows.empty()) return std::nullopt;
        return rows;
    });
}

int ORMAccess::GetDataItemOneId(CategoryType categoryID, UseFlagType useFlagType) {
    auto rows = GetDataItemList(categoryID, useFlagType);
    // -1 stands for no matching row, and also for no database or a failed query, which reach this
    // line as an empty list.
    return rows.empty() ? -1 : rows.front().item_id;
}

// The draw is over rows and not over distinct items: an item stored under three identityNo values
// takes three of the indexes. The empty list must be answered first, as it has no index to draw.
int ORMAccess::GetDataItemRandomOneId(CategoryType categoryID, UseFlagType useFlagType) {
    auto rows = GetDataItemList(categoryID, useFlagType);
    if (rows.empty()) return -1;
    return rows[engine::Random::Range(0, static_cast<int>(rows.size()))].item_id;
}

std::optional<Tbl_User_Item> ORMAccess::GetDataItemOne(CategoryType categoryID,
                                                       UseFlagType useFlagType) {
    auto rows = GetDataItemList(categoryID, useFlagType);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Adds identityNo to the condition and so picks out one particular copy, where the overload above
// takes the first row with a given flag.
std::optional<Tbl_User_Item> ORMAccess::GetDataItemOne(CategoryType categoryType, int catNo,
                                                       int identityNo) {
    return Access("GetDataItemOne", [&](Connection& c) {
        return c.QueryFirst<Tbl_User_Item>(
            " SELECT * FROM Tbl_User_Item WHERE category_id = " + Num(categoryType) +
            " and item_id = " + Num(catNo) + " and state03 = " + Num(identityNo) +
            " order by category_id asc, item_id asc ");
    });
}

// There is no state03 parameter: identityNo fills that place. The answer is the item number that
// was passed in, or -1 when nothing was inserted.
int ORMAccess::InsertDataItem(CategoryType categoryType, int itemNo, int state01, int state02,
                              int identityNo, int state04, int state05, int state06, int state07,
                              int state08, int state09, int state10, UseFlagType useFlagType) {
    return Access("InsertDataItem", -1, [&](Connection& c) {
        // The values go by column position, so the order of the list matters: the flag comes
        // third, ahead of the states, and the name after it starts empty until UpdateName sets it.
        c.Execute(" INSERT INTO Tbl_User_Item VALUES(?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {categoryType, itemNo, useFlagType, state01, state02, identityNo, state04,
                   state05, state06, state07, state08, state09, state10});
        return itemNo;
    });
}

void ORMAccess::UpdateName(CategoryType categoryType, int itemNo, int identityNo,
                           const std::string& name) {
    Write("UpdateName", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set name = ? WHERE item_id = ? and category_id = ? and state03 "
            "= ?",
            {name, itemNo, categoryType, identityNo});
    });
}

void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo,
                               UseFlagType useFlagType) {
    Write("UpdateDataItem", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set use_flag = ? WHERE item_id = ? and category_id = ? "
            "and state03 = ?",
            {useFlagType, catNo, categoryType, identityNo});
    });
}

void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo,
                               UseFlagType useFlagType, State05Type state05Type) {
    Write("UpdateDataItem", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set use_flag = ?, state05 = ? WHERE item_id = ? and "
            "category_id = ? and state03 = ?",
            {useFlagType, state05Type, catNo, categoryType, identityNo});
    });
}

// x goes to state01, y to state02 and f to state05, the same columns that UpdatePosition writes.
void ORMAccess::UpdateDataItem(CategoryType categoryType, int catNo, int identityNo,
                               UseFlagType useFlagType, int x, int y, int f) {
    Write("UpdateDataItem", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set use_flag = ?, state01 = ?, state02 = ?, state05 = ? "
            "WHERE item_id = ? and category_id = ? and state03 = ?",
            {useFlagType, x, y, f, catNo, categoryType, identityNo});
    });
}

int ORMAccess::AddDataState(CategoryType categoryType, int itemNo, int identityNo, int stateNo,
                            int value) {
    // Checked before the database is touched, so a wrong number is logged and answered with -1 and
    // no statement runs.
    auto column = StateColumn(stateNo);
    if (!column) {
        LogRejected("AddDataState: no state column " + Num(stateNo));
        return -1;
    }
    return Access("AddDataState", -1, [&](Connection& c) {
        // The database does the adding, so the old value need not be read first: with state04 at
        // 5, a stateNo of 4 and a value of 3 store 8, which the query below reads back.
        c.Execute(" Update Tbl_User_Item set " + *column + " = " + *column +
                      " + ? WHERE item_id = ? and category_id = ? and state03 = ?",
                  {value, itemNo, categoryType, identityNo});
        // The column is selected under the name "id" because that is the field of Tbl_Utility the
        // value is read from.
        auto row = c.QueryFirst<Tbl_Utility>(
            "select " + *column +
                " as id from Tbl_User_Item where item_id = ? and category_id = ? and state03 = ?",
            {itemNo, categoryType, identityNo});
        // Without a matching row the update changed nothing and there is nothing to read, hence
        // -1. A state that really is -1 looks the same to the caller.
        return row ? row->id : -1;
    });
}

// Replaces the state, where AddDataState adds to it, and gives no answer, so a rejected number can
// be seen in the log alone.
void ORMAccess::UpdateDataState(CategoryType categoryType, int itemNo, int identityNo, int stateNo,
                                int value) {
    auto column = StateColumn(stateNo);
    if (!column) {
        LogRejected("UpdateDataState: no state column " + Num(stateNo));
        return;
    }
    Write("UpdateDataState", [&](Connection& c) {
        c.Execute(" Update Tbl_User_Item set " + *column +
                      " = ? WHERE item_id = ? and category_id = ? and state03 = ?",
                  {value, itemNo, categoryType, identityNo});
    });
}

// The casts drop the fraction towards zero, so 3.9 is stored as 3 and -2.5 as -2. Both coordinates
// must be finite and fit an int. In category 1 the columns written here are the ones
// UpdateCollection and UpdateNewCollection use.
void ORMAccess::UpdatePosition(CategoryType categoryType, int itemNo, int identityNo,
                               engine::Vector2 pos, State05Type state05Type) {
    Write("UpdatePosition", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set state01 = ?, state02 = ?, state05 = ? WHERE item_id = "
            "? and category_id = ? and state03 = ?",
            {static_cast<int>(pos.x), static_cast<int>(pos.y), state05Type, itemNo, categoryType,
             identityNo});
    });
}

// The rest time shares state05 with the State05Type values that UpdatePosition and one
// UpdateDataItem store, so whichever was written last is what the row holds.
void ORMAccess::UpdateRestTime(CategoryType categoryType, int itemNo, int identityNo, int restTime,
                               UseFlagType useFlagType) {
    Write("UpdateRestTime", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set state05 = ?, use_flag = ? WHERE item_id = ? and "
            "category_id = ? and state03 = ?",
            {restTime, useFlagType, itemNo, categoryType, identityNo});
    });
}

// Kept in state06, apart from the rest time in state05, so setting one leaves the other alone.
void ORMAccess::UpdateSkillRestTime(CategoryType categoryType, int itemNo, int identityNo,
                                    int restTime) {
    Write("UpdateSkillRestTime", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set state06 = ? WHERE item_id = ? and category_id = ? and "
            "state03 = ?",
            {restTime, itemNo, categoryType, identityNo});
    });
}

// Sets state07 to 1 whatever it was, so repeating the call does no harm.
void ORMAccess::UnlockSkill(CategoryType categoryType, int itemNo, int identityNo) {
    Write("UnlockSkill", [&](Connection& c) {
        c.Execute(
            " Update Tbl_User_Item set state07 = 1 WHERE item_id = ? and category_id = ? and "
            "state03 = ?",
            {itemNo, categoryType, identityNo});
    });
}

void ORMAccess::DeleteUserItem() {
    Write("DeleteUserItem", RecordRows::DeleteUserItems);
}

// --- daily missions ---

bool ORMAccess::HasTable(const char* table) {
    // The name is joined into the SQL text, so it must be a fixed table name, as both callers
    // pass. The comparison is case-sensitive, and false can also mean that the database could not
    // be asked.
    return Access("HasTable", false, [&](Connection& c) {
        auto row = c.QueryFirst<::CheckTable>(
            std::string(
                "select count(*) as count from sqlite_master where type='table' and name='") +
            table + "'");
        return row && row->count > 0;
    });
}

bool ORMAccess::CheckMstMissionTable() {
    return HasTable("Mst_Mission");
}

void ORMAccess::InsertMstMissionTable() {
    Write("InsertMstMissionTable", [](Connection& c) { c.Execute(kCreateMstMission); });
}

bool ORMAccess::CheckDailyMissionTable() {
    return HasTable("Tbl_Daily_Mission");
}

// The statement has no "IF NOT EXISTS", so with the table already there it fails, is logged, and
// leaves the stored months as they are.
void ORMAccess::InsertDailyMissionTable() {
    Write("InsertDailyMissionTable",
          [](Connection& c) { c.Execute(CreateDailyMissionStatement()); });
}

bool ORMAccess::UpdateMst_Mission(const MstMissionJson& jsonMstMission) {
    // All or nothing: a rejected row (a repeated id) leaves the old definitions in place.
    return RunTransaction("UpdateMst_Mission", [&](Connection& c) {
        // The old rows go first so that the new list may use their ids again. An empty list
        // therefore leaves the table empty and still answers true.
        c.Execute("DELETE from Mst_Mission;");
        for (const auto& m : jsonMstMission.mstMissionList) {
            c.Execute(
                "INSERT INTO Mst_Mission  (id ,rank ,cpu_1_rank ,cpu_2_rank ,cpu_3_rank ,game "
                ",mission ,r_number_lock ,r_strong_lock ,r_joker ,r_three_of_the_spade "
                ",r_back_of_jacks ,r_discard_for_tens ,r_to_expel ,r_eight_enders "
                ",r_pass_of_sevens ,r_sequence)VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?)",
                {m.id, m.rank, m.cpu_1_rank, m.cpu_2_rank, m.cpu_3_rank, m.game, m.mission,
                 m.r_number_lock, m.r_strong_lock, m.r_joker, m.r_three_of_the_spade,
                 m.r_back_of_jacks, m.r_discard_for_tens, m.r_to_expel, m.r_eight_enders,
                 m.r_pass_of_sevens, m.r_sequence});
        }
    });
}

std::optional<Mst_Mission> ORMAccess::GetMstMission(int id) {
    return Access("GetMstMission", [&](Connection& c) {
        return c.QueryFirst<Mst_Mission>("select * from Mst_Mission where id = ?", {id});
    });
}

bool ORMAccess::UpdateDailyMissionLast(const DailyMissionJson& jsonMission) {
    if (!jsonMission.mission) return false;
    std::vector<std::string> parts = textformat::Split(*jsonMission.mission, '&');
    // All 31 parts are required even for a shorter month, because the insert fills every day
    // column. Parts after the 31st are ignored. The false here is the same answer as for a month
    // already stored or an error.
    if (parts.size() < 31) return false;
    return Access("UpdateDailyMissionLast", false, [&](Connection& c) {
        // One row per month: a month already stored keeps its row and its clear marks.
        auto existing = c.QueryFirst<Tbl_Daily_Mission>(
            " SELECT * FROM Tbl_Daily_Mission where year = ? and month = ?",
            {jsonMission.year, jsonMission.month});
        if (existing) return false;
        // Follows the order of the insert statement: year, month, then the days, so parts[0] goes
        // to day1Data and parts[30] to day31Data.
        Args args{jsonMission.year, jsonMission.month};
        for (int day = 0; day < 31; ++day) args.emplace_back(parts[day]);
        c.Execute(InsertDailyMissionStatement(), args);
        return true;
    });
}

std::optional<Tbl_Daily_Mission> ORMAccess::GetDailyMission(int year, int month) {
    return Access("GetDailyMission", [&](Connection& c) {
        return c.QueryFirst<Tbl_Daily_Mission>(
            " SELECT * FROM Tbl_Daily_Mission where year = ? and month = ?", {year, month});
    });
}

// SQLite normally gives a new row an id one above the largest, so the highest id is the month
// stored last, which need not be the latest in the calendar.
std::optional<Tbl_Daily_Mission> ORMAccess::GetDailyMissionLast() {
    return Access("GetDailyMissionLast", [](Connection& c) {
        return c.QueryFirst<Tbl_Daily_Mission>(" SELECT * FROM Tbl_Daily_Mission order by id desc");
    });
}

std::optional<std::string> ORMAccess::ReadDayClear(int year, int month, int date) {
    // The day becomes part of a column name below, so it has to be one of the 31 that exist.
    if (date < 1 || date > 31) {
        LogRejected("daily-mission clear marks: no day " + Num(date));
        return std::nullopt;
    }
    return Access("GetDailyMissionClear", [&](Connection& c) {
        auto row = c.QueryFirst<Tbl_Daily_Mission_Clear>(
            "SELECT day" + Num(date) +
                "Clear as num FROM Tbl_Daily_Mission where year = ? and month = ?",
            {year, month});
        // A month not stored, a mark never written (NULL) and an empty text all count as no marks,
        // which lets the two callers below each apply a single default.
        if (!row || !row->num || row->num->empty()) return std::optional<std::string>{};
        return row->num;
    });
}

std::string ORMAccess::GetDailyMissionClear(int year, int month, int date) {
    // "000" is three marks with none set, so a day without stored marks reads like one with
    // nothing cleared.
    return ReadDayClear(year, month, date).value_or("000");
}

std::string ORMAccess::GetDailyMissionClearNum(int year, int month, int date) {
    auto marks = ReadDayClear(year, month, date);
    if (!marks) return "0";
    int count = 0;
    // Looks at the first three characters at most and counts the ones that are '1': "101" gives
    // "2", and "1111" gives "3". A shorter text is counted as far as it goes.
    for (size_t i = 0; i < marks->size() && i < 3; ++i) count += (*marks)[i] == '1';
    return Num(count);
}

// The text replaces the stored marks as a whole. With "100" stored, passing "010" leaves "010" and
// a count of 1, so a caller adding a mark must pass the earlier ones too. The month's row must
// already exist, since none is inserted here.
void ORMAccess::UpdateDailyMissionClear(int year, int month, int date,
                                        const std::string& clearNum) {
    if (date < 1 || date > 31) {
        LogRejected("UpdateDailyMissionClear: no day " + Num(date));
        return;
    }
    Write("UpdateDailyMissionClear", [&](Connection& c) {
        c.Execute(" Update Tbl_Daily_Mission set day" + Num(date) +
                      "Clear = ? Where year = ? and month = ?",
                  {clearNum, year, month});
    });
}
