/*
 * Holds one player record in memory, fills it from the user database when the first component
 * wakes, and writes it back in single transactions. A table of member pointers ties integer row
 * ids to fields; loading, saving and the cloud-save item text share it, so its order is a storage
 * format. After loading, a step at the end of each frame compares lives, jewels and star lists
 * with a snapshot of what was stored last and saves on a difference. Level and play lock are
 * worked out from the same star lists. Server, audio and device services are reached through
 * replaceable hooks.
 */
#include "data/SaveData.h"

#include <engine/Log.h>
#include <engine/Prefs.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Scene.h>

#include <array>
#include <cmath>
#include <limits>
#include <variant>

#include "data/ClampedMath.h"
#include "data/TextFormat.h"
#include "lib/Debug.h"
#include "lib/Global.h"

namespace {

using Record = SaveData::Data;
using orm::Connection;

// A field of the record held as an integer: an int, or a boolean stored inverted.
using IntField = std::variant<int Record::*, bool Record::*>;

// The fields of the integer rows 0 to 65, in row order.
constexpr std::array<IntField, static_cast<size_t>(SaveData::tbl_data_int_index::total)> kIntRows{
    &Record::user_id,
    &Record::loginTotal,
    &Record::chancePoint,
    &Record::totalLoginDay,
    &Record::continueLoginTotal,
    &Record::muteFlag,
    &Record::notificationFlag,
    &Record::addChance,
    &Record::diamondPoint,
    &Record::level,
    &Record::playLockStage,
    &Record::incentiveParam,
    &Record::stageClearTotal,
    &Record::stageGameOverTotal,
    &Record::tapJoyPoints,
    &Record::muteSEFlag,
    &Record::newUser,
    &Record::adUser,
    &Record::videoAdsDaily,
    &Record::videoAdsHeartNum,
    &Record::isPurchase,
    &Record::sequence,
    &Record::sequenceNum,
    &Record::sequenceOverlap,
    &Record::revolution,
    &Record::sequenceRevolution,
    &Record::counterRevolution,
    &Record::includeJoker,
    &Record::revolutionDeclaration,
    &Record::suitLockRule,
    &Record::numberLockRule,
    &Record::strongLockRule,
    &Record::pluralityLockRule,
    &Record::suitLockRuleNumberOfTimes,
    &Record::eightEnders,
    &Record::stopOfFours,
    &Record::backOfJacks,
    &Record::strengBackOfJacks,
    &Record::twoRestriction,
    &Record::eightRestriction,
    &Record::jokerRestriction,
    &Record::threeOfTheSpadeRestriction,
    &Record::toExpel,
    &Record::reverseTitles,
    &Record::jokerNumberOfSheets,
    &Record::threeOfTheSpadeRule,
    &Record::passOfSevens,
    &Record::sevensNumberOfSheets,
    &Record::discardForTens,
    &Record::tensNumberOfSheets,
    &Record::start,
    &Record::switchingSeats,
    &Record::blindCard,
    &Record::finishEnders,
    &Record::passRestriction,
    &Record::CardExchange,
    &Record::playerRank,
    &Record::cpu1Rank,
    &Record::cpu2Rank,
    &Record::cpu3Rank,
    &Record::totalpoint,
    &Record::cpu1Level,
    &Record::cpu2Level,
    &Record::cpu3Level,
    &Record::cpuAutoLevel,
    &Record::dailyGetPoint};

// The inversion lives here and in Restore alone: a true boolean gives 0 and a false one 1, while
// an int passes unchanged. Both functions must change together, or switches flip on each save and
// load.
int Stored(const Record& r, const IntField& field) {
    return std::visit(
        [&](auto member) -> int {
            if constexpr (std::is_same_v<decltype(member), bool Record::*>) {
                return r.*member ? 0 : 1;
            } else {
                return r.*member;
            }
        },
        field);
}

// A boolean becomes true for 0 and false for any other number, so a stored 7 reads as false and is
// written back as 1. An int is taken as given; Load applies ClampStored afterwards, and
// UserItemInRange answers the same question for item texts.
void Restore(Record& r, const IntField& field, int value) {
    std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), bool Record::*>) {
                r.*member = value == 0;
            } else {
                r.*member = value;
            }
        },
        field);
}

// An item of the cloud-save item text: an integer row's field, or the play time in seconds.
struct PlayTimeItem {};
using ItemField = std::variant<IntField, PlayTimeItem>;

// The enum value is used directly as the array index, so kIntRows and the enum must list the
// fields in the same order. Too many entries fail to compile, but too few would leave null member
// pointers at the end. Inserting a row in the middle would shift the meaning of rows already
// stored.
IntField Row(SaveData::tbl_data_int_index i) {
    return kIntRows[static_cast<size_t>(i)];
}

// Items 0 to 17 name their fields; items 18 to 61 are the integer rows 21 to 64 in order.
const std::vector<ItemField>& ItemFields() {
    // Built once, on the first call, and shared by joining, checking and setting, so that an item
    // has the same position in all three.
    static const std::vector<ItemField> items = [] {
        using I = SaveData::tbl_data_int_index;
        // Listed by hand because these items do not follow row order. A position here is the
        // item's place in the joined text, so reordering would make existing texts read into the
        // wrong fields.
        std::vector<ItemField> v{
            Row(I::addchance),          Row(I::diamondPoint),     Row(I::incentiveParam),
            Row(I::chancePoint),        PlayTimeItem{},           Row(I::totalLoginDay),
            Row(I::continueLoginTotal), Row(I::stageClearTotal),  Row(I::stageGameOverTotal),
            Row(I::tapJoyPoints),       Row(I::newUser),          Row(I::muteFlag),
            Row(I::muteSEFlag),         Row(I::notificationFlag), Row(I::adUser),
            Row(I::videoAdsDaily),      Row(I::videoAdsHeartNum), Row(I::isPurchase)};
        // From here an item is its row number less 3: row 21 becomes item 18 and row 64 item 61,
        // 62 items in total. Row 65, dailyGetPoint, is left out.
        for (int row = static_cast<int>(I::sequence); row <= static_cast<int>(I::cpuAutoLevel);
             ++row) {
            v.emplace_back(kIntRows[row]);
        }
        return v;
    }();
    return items;
}

// These two are the positions of muteFlag and muteSEFlag in ItemFields, counted from 0, and must
// move with them.
constexpr int kMusicItem = 11;
constexpr int kSoundItem = 12;

// One step of Save: writes row `id` against the rows read before the transaction (ascending
// ids). The matching row is updated and leaves the list; a row missing from the list is
// inserted.
template <class Row, class Value, class Update, class Insert>
void Upsert(std::vector<Row>& rows, int id, const Value& value, Update update, Insert insert) {
    // Matched rows are erased, so when ids are asked for in ascending order the next match is
    // normally at the front and the search stays short. Stored rows whose ids are never asked for
    // are left as they are.
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->Id == id) {
            update(id, value);
            rows.erase(it);
            return;
        }
        // Ascending order proves the row missing as soon as a higher id appears: with rows 0, 1
        // and 3 left, id 2 stops at 3 and is inserted.
        if (it->Id > id) break;
    }
    insert(id, value);
}

std::string DialogKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// Digits are joined without a separator, so {3, 0, 2} gives "302" and the position alone names the
// stage. That can be read back only while each count is a single digit, which the limit of 3 in
// LoadStageStars keeps for loaded rows.
std::string JoinStars(const std::vector<int>& stars) {
    std::string out;
    for (int s : stars) out += std::to_string(s);
    return out;
}

// The largest tick count of a date (9999-12-31 23:59:59.9999999).
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr int kIntMax = std::numeric_limits<int>::max();

// The range an integer field of the record keeps: the computer levels 1 to 16, the titles -1
// to 4, the level from 1, the counters and amounts from 0; any int for the rest.
struct Range {
    int lo, hi;
};
// Both ends are allowed values. Fields are told apart by comparing member pointers, and a field
// not named here gets the full int range, so a new counter that must not go negative has to be
// added to a list.
Range RangeOf(int Record::*field) {
    for (int Record::*level : {&Record::cpu1Level, &Record::cpu2Level, &Record::cpu3Level})
        if (field == level) return {1, 16};
    for (int Record::*rank :
         {&Record::playerRank, &Record::cpu1Rank, &Record::cpu2Rank, &Record::cpu3Rank})
        if (field == rank) return {-1, 4};
    // The top value is left out so that level + 1, which LoadLevel looks up, still fits an int.
    if (field == &Record::level) return {1, kIntMax - 1};
    for (int Record::*count :
         {&Record::loginTotal, &Record::chancePoint, &Record::totalLoginDay,
          &Record::continueLoginTotal, &Record::addChance, &Record::diamondPoint,
          &Record::videoAdsDaily, &Record::videoAdsHeartNum, &Record::dailyGetPoint})
        if (field == count) return {0, kIntMax};
    return {std::numeric_limits<int>::min(), kIntMax};
}

// Holds the numbers read from storage in their ranges, so that nothing computed from them
// overflows: the integer fields to RangeOf, the times to dates and finite seconds.
void ClampStored(Record& r) {
    // Boolean rows are skipped: Restore has already reduced them to true or false.
    for (const IntField& row : kIntRows) {
        if (const auto* field = std::get_if<int Record::*>(&row)) {
            const Range range = RangeOf(*field);
            r.** field = std::clamp(r.**field, range.lo, range.hi);
        }
    }
    r.logoutTime = std::clamp<int64_t>(r.logoutTime, 0, kMaxTicks);
    // Whole seconds of the play time must fit a 64-bit integer; the timer an int.
    r.playTime = clamped::Finite(r.playTime, 0.0, 1e15, 0.0);
    r.addChanceTimer = clamped::Finite(r.addChanceTimer, 0.0f, 1e9f, 0.0f);
}

// Stages beyond this number in the stage table are taken as damage and left out.
constexpr int kMaxStageId = 10000;
constexpr int kStageStarsMax = 3;  // the stars one stage can hold
constexpr int kStarWorlds = 9;     // the star lists of StarList, worlds 0 to 8

// Each hook gets a working default. Those that need the record look it up through the registered
// instance when they run, because the hooks are not tied to one component's lifetime.
SaveData::Hooks DefaultHooks() {
    SaveData::Hooks h;
    h.installReferrerUserId = [] { return std::string(); };
    h.countryCode = [] { return std::string(); };
    h.loadStageData = [] {
        if (SaveData* s = SaveData::instance) s->LoadStageStars();
    };
    h.initDebugDevice = [] {};
    h.stageStarsNumAll = [] {
        SaveData* s = SaveData::instance;
        return s ? clamped::Sum(s->data.stageStars) : 0;
    };
    h.sendMainServerReport = [](const std::string&,
                                const std::vector<std::pair<std::string, std::string>>&) {};
    // Answering false means "not sent", which makes SendGetCatData end the report as failed at
    // once instead of waiting for an answer.
    h.sendCatDataReport = [](const std::string&,
                             const std::vector<std::pair<std::string, std::string>>&,
                             std::function<void(const std::optional<SaveData::CatGetData>&)>,
                             std::function<void()>) { return false; };
    h.stopMusic = [] {};
    h.stopAllSounds = [] {};
    h.commitPreferences = [] {};
    return h;
}

}  // namespace

namespace {
engine::RunStatic<SaveData::Hooks> theHooks{DefaultHooks()};
engine::RunStatic<engine::Ref<SaveData>> theInstance;
engine::RunStatic<bool> theInitFlag{true};
}  // namespace

// These public references point into the holders above. The holders must stay defined first, since
// objects in one source file are initialized in order of definition.
SaveData::Hooks& SaveData::hooks = *theHooks;
engine::Ref<SaveData>& SaveData::instance = *theInstance;
bool& SaveData::initFlag = *theInitFlag;

void SaveData::ResetHooks() {
    theHooks.Reset();
}

// --- wake and load ---

void SaveData::Awake() {
    // Registration comes first because Load writes through the instance and the default hooks look
    // it up.
    AwakeInstance();
    if (initFlag) {
        InitDailyTable();
        // Must run before Load, which replaces the device id set here when a stored one exists.
        InitGlobal();
        Load();
        initFlag = false;
    }
}

void SaveData::AwakeInstance() {
    // A second component, for example from a scene loaded again, gives way, so the record already
    // in memory survives.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(this);
    } else {
        instance = this;
        // The id also serves as a flag, with 0 meaning not registered, so waking the same
        // component twice adds just one step. The step captures this, which is why OnDestroy has
        // to remove it.
        if (commitStep_ == 0)
            commitStep_ = engine::Runtime::Current().AddFrameStep(
                engine::FramePhase::Commit, [this] { SaveChangedProgress(); });
    }
}

void SaveData::OnDestroy() {
    if (commitStep_ != 0) {
        // The runtime may already be gone when the component is destroyed, so its absence is
        // accepted here.
        if (auto* rt = engine::Runtime::CurrentOrNull()) rt->RemoveFrameStep(commitStep_);
        commitStep_ = 0;
    }
}

void SaveData::OweServerCopy() {
    engine::Prefs::SetInt(loadUserStatusJewel12Key, 0);
    engine::Prefs::SetInt(restoreAfterDamageKey, 1);
    if (!engine::Prefs::Save()) orm::Log("the owed restore from the server could not be noted");
}

bool SaveData::HasUserDatabase() const {
    return oRMAccess && oRMAccess->dbManager;
}

void SaveData::InitDailyTable() {
    if (!HasUserDatabase()) return;
    if (!oRMAccess->CheckMstMissionTable()) oRMAccess->InsertMstMissionTable();
    if (!oRMAccess->CheckDailyMissionTable()) oRMAccess->InsertDailyMissionTable();
}

void SaveData::InitGlobal() {
    Global::component = this;
    // A hook may have been left empty, and calling an empty std::function throws, hence the test
    // before the call here and elsewhere.
    Global::deviceId = hooks.installReferrerUserId ? hooks.installReferrerUserId() : "";
    Global::country = hooks.countryCode ? hooks.countryCode() : "";
    Debug::Log("deviceId = " + Global::deviceId);
    Debug::Log("country = " + Global::country);
}

void SaveData::Load() {
    if (!HasUserDatabase()) return;
    // Filled aside, starting from the field defaults, so a row missing from the database keeps its
    // default, such as 5 lives.
    Data loaded;
    for (const auto& row : oRMAccess->GetDataInt()) {
        // Rows with ids outside the table are ignored rather than used as an index.
        if (row.Id >= 0 && row.Id < static_cast<int>(kIntRows.size())) {
            Restore(loaded, kIntRows[row.Id], row.Data);
        }
    }
    // An absent text keeps the default silently; a text that cannot be parsed keeps it too, but is
    // logged.
    auto parse = [](const Text& text, auto parser, auto& field, const char* name) {
        if (!text) return;
        if (auto v = parser(*text)) {
            field = *v;
        } else {
            orm::Log(std::string("stored ") + name + " \"" + *text + "\" is not a number; kept " +
                     "the default");
        }
    };
    using S = tbl_data_str_index;
    for (const auto& row : oRMAccess->GetDataStr()) {
        switch (static_cast<S>(row.Id)) {
            case S::deviceId:
                loaded.deviceId = row.Data;
                break;
            case S::userName:
                loaded.userName = row.Data.value_or("");
                break;
            case S::playTime:
                parse(row.Data, textformat::ParseDouble, loaded.playTime, "playTime");
                break;
            case S::addChanceTimer:
                parse(row.Data, textformat::ParseFloat, loaded.addChanceTimer, "addChanceTimer");
                break;
            case S::logoutTime:
                parse(row.Data, textformat::ParseInt64, loaded.logoutTime, "logoutTime");
                break;
            case S::resisteredId:
                loaded.resisteredId = row.Data;
                break;
            default:
                break;
        }
    }
    // Done before the record is published, so code reading the instance sees numbers within their
    // ranges.
    ClampStored(loaded);
    // The loaded record carries no stars, so this empties the normal world's list and lets the
    // next step refill it. The other worlds' lists live outside Data and are not emptied by a
    // reload.
    instance->data = std::move(loaded);

    if (hooks.loadStageData) hooks.loadStageData();
    if (hooks.initDebugDevice) hooks.initDebugDevice();

    // The last non-empty id wins: first the one from InitGlobal, then the record's, then the one
    // from the device id database.
    if (data.deviceId && !data.deviceId->empty()) Global::deviceId = *data.deviceId;
    if (oRMAccessDeviceId && oRMAccessDeviceId->dbManager) {
        std::string stored = oRMAccessDeviceId->GetDeviceId();
        if (!stored.empty()) Global::deviceId = stored;
    }

    // The level follows from the stars and replaces the stored one, so the star lists must be
    // filled by now. Nothing is saved at this point.
    SetLevelFromStar(false);
    // Without this snapshot the first frame step would compare the loaded record with zeros, see 5
    // lives against 0, and write everything back.
    NoteStored(true);
    if (oRMAccessMst) {
        skillList = oRMAccessMst->GetMstSkillAll();
        stageCoinList = oRMAccessMst->GetMstStageCoinAll();
    }
}

void SaveData::InitData() {
    Load();
}

// Returns the live list, so changes made through the pointer are what the frame step later
// detects. World 0 is part of the record, the others sit beside it; eventStage2 to eventStage5
// have no number and take no part in loading or saving here.
std::vector<int>* SaveData::StarList(int gameMode) {
    switch (gameMode) {
        case 0:
            return &data.stageStars;
        case 1:
            return &stageStarsData.difficult;
        case 2:
            return &stageStarsData.eventStage1;
        case 3:
            return &stageStarsData.saturday_sunday;
        case 4:
            return &stageStarsData.monday;
        case 5:
            return &stageStarsData.tuesday;
        case 6:
            return &stageStarsData.wednesday;
        case 7:
            return &stageStarsData.thursday;
        case 8:
            return &stageStarsData.friday;
        default:
            return nullptr;
    }
}

void SaveData::LoadStageStars() {
    if (!oRMAccess) return;
    for (int mode = 0; mode <= 8; ++mode) {
        std::vector<int>& list = *StarList(mode);
        // A list that already has entries may be newer than the table, so it is not overwritten.
        if (!list.empty()) continue;
        for (const Tbl_Stage& row : oRMAccess->GetStageList(mode)) {
            // Checked before the resize below, which would otherwise turn a damaged id into a huge
            // list or a bad index.
            if (row.Stage_Id < 1 || row.Stage_Id > kMaxStageId) {
                orm::Log("stage table: world " + std::to_string(mode) + " has no stage " +
                         std::to_string(row.Stage_Id) + "; row left out");
                continue;
            }
            // The list grows to the highest stage seen, in whatever order rows arrive: rows for
            // stages 1, 2 and 5 give five entries, with stages 3 and 4 at 0.
            if (static_cast<int>(list.size()) < row.Stage_Id) list.resize(row.Stage_Id, 0);
            // A stage holds 0 to 3 stars; a stored count outside that is held to it.
            const int stars = std::clamp(row.Stage_Data, 0, kStageStarsMax);
            if (stars != row.Stage_Data)
                orm::Log("stage table: world " + std::to_string(mode) + " stage " +
                         std::to_string(row.Stage_Id) + " holds " + std::to_string(row.Stage_Data) +
                         " stars; read as " + std::to_string(stars));
            list[row.Stage_Id - 1] = stars;
        }
    }
}

// --- save ---

bool SaveData::Save(bool /*commitFlag*/) {
    return SaveWith(nullptr);
}

bool SaveData::SaveWith(const std::function<void(orm::Connection&)>& before) {
    if (!HasUserDatabase()) return false;
    // The registered record is saved even when the call is made on another component; a
    // component's own data is used only while none is registered.
    const Data& r = instance ? instance->data : data;
    using Rows = ORMAccess::RecordRows;
    const bool written = oRMAccess->RunTransaction("Save", [&](Connection& c) {
        if (before) before(c);
        // Read once inside the transaction, after the caller's statements; Upsert then uses up
        // these lists to choose between update and insert without a query for each row.
        auto intRows = Rows::SelectInt(c);
        auto strRows = Rows::SelectStr(c);
        for (int id = 0; id < static_cast<int>(kIntRows.size()); ++id) {
            Upsert(
                intRows, id, Stored(r, kIntRows[id]),
                [&](int i, int v) { Rows::UpdateInt(c, i, v); },
                [&](int i, int v) { Rows::InsertInt(c, i, v); });
        }
        // The position is the row id, so the order must match tbl_data_str_index. The logoutTime
        // in memory is not touched: it keeps the value that was loaded, while the database gets
        // the present time.
        const std::array<Text, static_cast<size_t>(tbl_data_str_index::total)> texts{
            r.deviceId, r.userName, textformat::FormatDouble(r.playTime),
            textformat::FormatFloat(r.addChanceTimer),
            // The stored logout time is always the time of this save.
            std::to_string(textformat::LocalTicksNow()), r.resisteredId};
        for (int id = 0; id < static_cast<int>(texts.size()); ++id) {
            Upsert(
                strRows, id, texts[id], [&](int i, const Text& v) { Rows::UpdateStr(c, i, v); },
                [&](int i, const Text& v) { Rows::InsertStr(c, i, v); });
        }
    });
    // Stars are left out because this save does not write the stage lists; noting them would hide
    // a changed star from the frame step. After a failure nothing is noted, so a change in lives
    // or jewels still counts as unsaved.
    if (written) NoteStored(false);
    return written;
}

void SaveData::NoteStored(bool withStars) {
    const Data& r = instance ? instance->data : data;
    stored_.lives = r.chancePoint;
    stored_.jewels = r.diamondPoint;
    if (!withStars) return;
    // Sized for all nine worlds first, so the indexing below is valid even on the first call.
    stored_.stars.resize(kStarWorlds);
    for (int mode = 0; mode < kStarWorlds; ++mode) stored_.stars[mode] = *StarList(mode);
}

namespace {

struct StageRow {
    int mode, stage, stars;
};

}  // namespace

bool SaveData::SaveChangedProgress() {
    // Only the registered component watches for changes; without a user database there is nothing
    // to compare with.
    if (!HasUserDatabase() || instance.get() != this) return false;
    bool starsChanged = false;
    // Load may have returned before any snapshot was taken, so the outer list is sized here before
    // it is indexed.
    stored_.stars.resize(kStarWorlds);
    for (int mode = 0; mode < kStarWorlds && !starsChanged; ++mode)
        starsChanged = *StarList(mode) != stored_.stars[mode];
    // Only lives, jewels and stars start a write. A change to another field alone, such as a house
    // rule, waits for the next save and then goes out with the whole record.
    if (!starsChanged && data.chancePoint == stored_.lives && data.diamondPoint == stored_.jewels)
        return false;
    const bool written = SaveWithChangedStars();
    if (!written) orm::Log("lives, jewels or stars changed but could not be saved");
    // Tried once per change: a database that refuses is not asked again every frame.
    NoteStored(true);
    return written;
}

bool SaveData::SaveWithChangedStars() {
    std::vector<StageRow> rows;
    stored_.stars.resize(kStarWorlds);
    for (int mode = 0; mode < kStarWorlds; ++mode) {
        const std::vector<int>& list = *StarList(mode);
        const std::vector<int>& before = stored_.stars[mode];
        // Entries that are new or different are collected with stages counted from 1. With {3, 1}
        // stored and {3, 2, 0} in memory, stage 2 is written with 2 stars and stage 3 with 0.
        for (size_t i = 0; i < list.size(); ++i)
            if (i >= before.size() || before[i] != list[i])
                rows.push_back({mode, static_cast<int>(i) + 1, list[i]});
    }
    const bool written = SaveWith([&](Connection& c) {
        for (const StageRow& row : rows)
            ORMAccess::RecordRows::UpsertStage(c, row.mode, row.stage, row.stars);
    });
    // SaveWith has noted only lives and jewels; the stars can be noted here because their rows
    // were part of the same transaction.
    if (written) NoteStored(true);
    return written;
}

void SaveData::OnApplicationPause(bool paused) {
    // A paused app may be ended by the system without another call, so fields that the frame step
    // does not watch are written now. This also stores the logout time. Resuming does nothing.
    if (paused) Save(false);
}

void SaveData::StageSave(int gameMode, int stage, int stars) {
    if (!HasUserDatabase()) return;
    // Writes the table row only; the star list in memory and the snapshot stay as they are.
    oRMAccess->UpdateStage(gameMode, stage, stars);
}

std::vector<Tbl_Score> SaveData::GetScore() {
    return oRMAccess ? oRMAccess->GetDataScore() : std::vector<Tbl_Score>{};
}

void SaveData::ScoreSave(int score) {
    if (oRMAccess) oRMAccess->UpdateDataScore(score);
}

void SaveData::AddChancePoint(int add) {
    if (SaveData* s = instance) {
        // The sum is not held to chanceMax, so 5 lives plus 3 gives 8.
        s->data.chancePoint = clamped::Add(s->data.chancePoint, add);
        s->Save();
    }
}

void SaveData::Commit() {
    if (hooks.commitPreferences) hooks.commitPreferences();
}

void SaveData::UpdateItemUseFlag(ORMAccess::CategoryType category, int itemNo, int identityNo,
                                 ORMAccess::UseFlagType useFlag, ORMAccess::State05Type state05) {
    if (!oRMAccess) return;
    // For the Cat category the state05 argument is not passed on.
    if (category == ORMAccess::CategoryType::Cat) {
        oRMAccess->UpdateDataItem(category, itemNo, identityNo, useFlag);
    } else {
        oRMAccess->UpdateDataItem(category, itemNo, identityNo, useFlag, state05);
    }
}

// --- item reports ---

bool SaveData::SendGetCatData(int catNo, int identityNo, int scale,
                              ORMAccess::CategoryType category, std::function<void(int)> action) {
    // A kept callback doubles as the mark of a pending report, so an empty action leaves no mark.
    if (successAction) return false;
    // Must be stored before sending: a report that cannot be sent reaches FinallyCat within the
    // next call, and a callback stored after that would stay pending. The answer is true in that
    // case as well.
    successAction = std::move(action);
    SendGetCatData(catNo, identityNo, scale, category);
    return true;
}

void SaveData::SendGetCatData(int catNo, int identityNo, int scale,
                              ORMAccess::CategoryType category) {
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"device_id", Global::deviceId},
        {"action_state01", std::to_string(static_cast<int>(category))},
        {"action_state02", std::to_string(catNo)},
        {"action_state03", std::to_string(identityNo)},
        {"user_state01", std::to_string(scale)},
        {"action_category", "6"},
        {"app_ver", "2"}};
    // The answer may come after this component is gone (a scene change): it then goes to the
    // registered record, or nowhere.
    auto answered = [](const std::optional<CatGetData>& answer) {
        if (SaveData* s = instance) s->SendGetCatDataSuccess(answer);
    };
    auto failed = [] {
        if (SaveData* s = instance) s->SendGetCatDataFairule();
    };
    const bool sent =
        hooks.sendCatDataReport &&
        hooks.sendCatDataReport("history/insertUserAction2", fields, answered, failed);
    // A report that could not be sent ends at once, so a kept callback does not wait forever.
    if (!sent) SendGetCatDataFairule();
}

void SaveData::SendGetCatDataSuccess(const std::optional<CatGetData>& answer) {
    // The item's use flag is not changed, so CheckSendGetCatData finds it again and repeats the
    // report.
    if (!answer) {
        orm::Log("item report answer could not be read; the item keeps waiting");
        SendGetCatDataFairule();
        return;
    }
    // The item is identified by the answer, in the same three state fields the request used, so no
    // request has to be remembered. The flag is updated before the callback runs, which therefore
    // comes after the item is marked as got.
    UpdateItemUseFlag(static_cast<ORMAccess::CategoryType>(answer->action_state01),
                      answer->action_state02, answer->action_state03, ORMAccess::UseFlagType::Get,
                      ORMAccess::State05Type::NotUse);
    FinallyCat(answer->action_state02);
}

void SaveData::SendGetCatDataFairule() {
    FinallyCat(-1);
}

void SaveData::FinallyCat(int catNo) {
    // Taken out first: the callback may start the next report.
    std::function<void(int)> action = std::move(successAction);
    // A moved-from std::function has an unspecified state. Clearing it makes sure that the pending
    // test in SendGetCatData sees no callback.
    successAction = nullptr;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // In any other scene the callback is dropped, not kept for later.
    if (action && scene && scene->name == "Cage") action(catNo);
}

void SaveData::CheckSendGetCatData() {
    for (int category = static_cast<int>(ORMAccess::CategoryType::Cat);
         category < static_cast<int>(ORMAccess::CategoryType::Max); ++category)
        CheckSendGetItemData(static_cast<ORMAccess::CategoryType>(category));
}

void SaveData::CheckSendGetItemData(ORMAccess::CategoryType category) {
    if (!oRMAccess) return;
    // In the report, state03 becomes the identity number and state04 the scale.
    for (const Tbl_User_Item& item :
         oRMAccess->GetDataItemList(category, ORMAccess::UseFlagType::Waiting))
        SendGetCatData(item.item_id, item.state03, item.state04, category);
}

// --- information dialogs ---

void SaveData::SaveDialogOkIdList(int index, bool flag) {
    engine::Prefs::SetInt(DialogKey(dialogOkIdListKey, index), flag ? 1 : 0);
}

bool SaveData::GetDialogOkIdList(int index) {
    const std::string key = DialogKey(dialogOkIdListKey, index);
    // Asking also writes: the first query for an index stores 0, so its key exists from then on.
    // The answer is false either way.
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
    return engine::Prefs::GetInt(key, 0) > 0;
}

void SaveData::SaveDialogNoIdList(int index) {
    engine::Prefs::SetInt(DialogKey(dialogNoIdListKey, index), clamped::Add(GetDialogNo(index), 1));
}

int SaveData::GetDialogNo(int index) {
    return engine::Prefs::GetInt(DialogKey(dialogNoIdListKey, index), 0);
}

bool SaveData::GetDialogNoIdList(int index) {
    // True from the fifth refusal on: a count of 4 gives false, 5 gives true.
    return GetDialogNo(index) > NoSumMax - 1;
}

// --- stage play lock ---

int SaveData::CheckPlayLockStageMinNum() const {
    // Gives the first stage of the block in front of the lock; playLockStage itself is the first
    // stage beyond it. The first two blocks have their own lengths, later ones 15 stages: a lock
    // at 35 starts at 1, at 60 it starts at 35, and at 75 it starts at 60.
    const int lock = data.playLockStage;
    if (lock <= playLockStageStart) return 1;
    if (lock <= playLockStageSecond) return playLockStageStart;
    return lock - playLockStageSpan;
}

int SaveData::CheckPlayLockStageMaxNum() const {
    // The result is a number of stages, not a stage number: 34 for a lock at 35, 25 for a lock at
    // 60, and 15 after that.
    const int lock = data.playLockStage;
    if (lock <= playLockStageStart) return playLockStageStart - 1;
    if (lock <= playLockStageSecond) return playLockStageSecond - playLockStageStart;
    return playLockStageSpan;
}

int SaveData::CalcPlayLockStageStarNum() const {
    const int first = CheckPlayLockStageMinNum();
    // The last stage is included: for a lock at 60 the sum runs from 35 to 35 + 25 - 1 = 59.
    const int last = first + CheckPlayLockStageMaxNum() - 1;
    // Summed in 64 bits and narrowed only at the end, so the additions cannot overflow an int.
    int64_t sum = 0;
    for (int stage = first; stage <= last; ++stage) {
        // Stages the list does not reach yet count as 0 stars.
        if (stage >= 1 && stage <= static_cast<int>(data.stageStars.size())) {
            sum += data.stageStars[stage - 1];
        }
    }
    return clamped::ToInt(sum);
}

int SaveData::CalcNeedPlayLockStageStarNum() const {
    // The cast drops the fraction: 34 stages need 51 stars, 25 need 37 (from 37.5) and 15 need 22
    // (from 22.5).
    return static_cast<int>(static_cast<float>(CheckPlayLockStageMaxNum()) *
                            playLockStageUnlockStar);
}

void SaveData::AddPlayLockStage(PlayUnlockType playUnlockType) {
    // Kept because the report below names the lock as it was before the move.
    const int old = data.playLockStage;
    // The lock moves from 35 to 60, then by 15 to 75, 90 and so on.
    data.playLockStage =
        old == playLockStageStart ? playLockStageSecond : clamped::Add(old, playLockStageSpan);
    playLockFlag = false;
    playUnlockFlag = true;
    if (hooks.sendMainServerReport) {
        hooks.sendMainServerReport(
            "history/insertUserAction",
            {{"device_id", Global::deviceId},
             {"action_category", "9"},
             {"action_state01", std::to_string(old)},
             {"action_state02", std::to_string(static_cast<int>(playUnlockType))},
             {"action_state03", "0"},
             {"app_ver", "2"}});
    }
    Save();
}

// --- player level ---

void SaveData::SetLevelFromStar(bool save) {
    const int total = hooks.stageStarsNumAll ? hooks.stageStarsNumAll() : 0;
    int level = 1;
    if (oRMAccessMst) {
        // Relies on rows in rising order of stars, as it stops at the first one out of reach. If
        // the rows ask for 0, 10 and 25 stars, a total of 12 gives the id of the second. Without
        // the table the level is 1.
        for (const Mst_Level& row : oRMAccessMst->GetMstLevelAll()) {
            if (row.star > total) break;
            level = row.id;
        }
    }
    data.level = level;
    // Has to follow the assignment, since it looks up the rows by data.level.
    LoadLevel();
    if (save) Save();
}

void SaveData::LoadLevel() {
    currentLevel.reset();
    nextLevel.reset();
    if (oRMAccessMst) {
        currentLevel = oRMAccessMst->GetMstLevel(data.level);
        nextLevel = oRMAccessMst->GetMstLevel(clamped::Add(data.level, 1));
    }
    // No row for the next level means the top is reached. The current row then stands in as the
    // next one, so readers still find a value; if neither row exists, both stay empty and levelMax
    // is true.
    levelMax = !nextLevel.has_value();
    if (levelMax) nextLevel = currentLevel;
}

// --- cloud-save texts ---

std::string SaveData::JoinNormalStageStars() const {
    return JoinStars(data.stageStars);
}
std::string SaveData::JoinEventStageStars() const {
    return JoinStars(stageStarsData.eventStage1);
}
std::string SaveData::JoinDifficultStageStars() const {
    return JoinStars(stageStarsData.difficult);
}

std::string SaveData::JoinUserItems() const {
    std::string out;
    for (const ItemField& item : ItemFields()) {
        // Testing for an empty string is enough to place separators, because each item adds at
        // least one character. A fresh record starts "0_0_0_5_0", the 5 being the lives.
        if (!out.empty()) out += '_';
        if (const IntField* field = std::get_if<IntField>(&item)) {
            out += std::to_string(Stored(data, *field));
        } else {
            // Whole seconds only, so 90.7 becomes 90. The limit of 1e15 applied on loading keeps
            // the value within a 64-bit integer.
            out += std::to_string(static_cast<long long>(std::trunc(data.playTime)));
        }
    }
    return out;
}

int SaveData::UserItemCount() {
    return static_cast<int>(ItemFields().size());
}

bool SaveData::UserItemInRange(int index, int value) {
    const auto& items = ItemFields();
    if (index < 0 || index >= static_cast<int>(items.size())) return false;
    const IntField* field = std::get_if<IntField>(&items[index]);
    if (!field) return value >= 0;  // the play time in seconds
    // Stricter than Restore, which would accept any non-zero number as false.
    if (std::holds_alternative<bool Record::*>(*field)) return value == 0 || value == 1;
    const Range range = RangeOf(std::get<int Record::*>(*field));
    return value >= range.lo && value <= range.hi;
}

void SaveData::SetUserItems(int index, int itemNum) {
    const auto& items = ItemFields();
    // An unknown index is ignored. A known one takes the value unchecked, so the range has to be
    // tested with UserItemInRange beforehand. Only memory changes; a later save stores it.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    if (const IntField* field = std::get_if<IntField>(&items[index])) {
        Restore(data, *field, itemNum);
    } else {
        data.playTime = itemNum;
    }
    // Tested after the field is set, so the new switch decides: a value of 0 for item 11 means
    // muted and stops the music. Unmuting starts nothing here.
    if (index == kMusicItem && data.muteFlag && hooks.stopMusic) hooks.stopMusic();
    if (index == kSoundItem && data.muteSEFlag && hooks.stopAllSounds) hooks.stopAllSounds();
}
