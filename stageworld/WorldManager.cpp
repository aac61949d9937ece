/*
 * Answers questions about the current world by looking up its row in a table of pointers to each
 * world's own static state. Getters and setters go through Current, so a change of worldMode
 * redirects them all at once, and a mode without a row yields -1, null or a fallback text. Star
 * lists are held by SaveData under the mode's number, and InstallRecordHooks gives SaveData the
 * way back into this code.
 */
#include "stageworld/WorldManager.h"

#include <engine/Runtime.h>

#include <iterator>
#include <numeric>

#include "data/ClampedMath.h"
#include "data/SaveData.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "stageworld/tables/Event1StageData.h"
#include "stageworld/tables/MondayEventStageData.h"
#include "ui/ShellLink.h"

namespace {

// What the world state knows of one world.
struct World {
    const char* name;
    int serverBase;
    // These point at the world class's own variables, so a write through them is seen by code that
    // uses the class directly.
    int* stageNumber;
    int* worldNumber;
    // A function and not a pointer, because the event world's table is picked anew at each call.
    const stagetable::Table& (*table)();
    int recordLength;
};

template <class T>
const stagetable::Table& TableOf() {
    return T::data;
}

// The event world's table is the one its selector picks.
template <>
const stagetable::Table& TableOf<Event1StageData>() {
    return Event1StageData::GetEventData();
}

template <class T>
World WorldOf(const char* name, int serverBase) {
    return {name, serverBase, &T::stageNumber, &T::worldNumber, &TableOf<T>, T::recordLength};
}

// The world that `mode` names, or none.
const World* Find(WorldManager::Mode mode) {
    // The mode's number is the index into this array, so the rows must stay in the order of the
    // Mode values.
    static const World worlds[] = {
        WorldOf<StageData>("Stage", 0),
        WorldOf<DifficultStageData>("DifficultStage", 2000),
        WorldOf<Event1StageData>("EventStage", 10000),
        WorldOf<SundayEventStageData>("SundayEventStage", 8000),
        WorldOf<MondayEventStageData>("MondayEventStage", 3000),
        WorldOf<TuesdayEventStageData>("TuesdayEventStage", 4000),
        WorldOf<WednesdayEventStageData>("WednesdayEventStage", 5000),
        WorldOf<ThursdayEventStageData>("ThursdayEventStage", 6000),
        WorldOf<FridayEventStageData>("FridayEventStage", 7000),
    };
    const int i = static_cast<int>(mode);
    return i >= 0 && i < static_cast<int>(std::size(worlds)) ? &worlds[i] : nullptr;
}

const World* Current() {
    return Find(WorldManager::worldMode);
}

// Null stands for an unknown mode as well as for a missing save, so the counting methods test Find
// first: -1 for the former, 0 for the latter.
std::vector<int>* StarsOf(WorldManager::Mode mode) {
    if (!Find(mode)) return nullptr;
    SaveData* save = SaveData::instance.get();
    return save ? save->StarList(static_cast<int>(mode)) : nullptr;
}

// Star lists come from storage: their sum is held at the int range.
int Sum(const std::vector<int>& list) {
    return clamped::Sum(list);
}

}  // namespace

bool WorldManager::TimeAttack() {
    // NotUpdateFlag alone is not enough: the event map sets it together with oldMapEventFlag, and
    // the difficult world forces it on.
    return StageData::NotUpdateFlag && !StageData::oldMapEventFlag && worldMode != Mode::Difficult;
}

void WorldManager::SetWorld(Mode mode) {
    StageData::OldMapEventFlag(mode == Mode::Event1);
    // The old mode must be kept before worldMode is overwritten, or SetPrevWorld would have
    // nowhere to return to.
    prevWorldMode = worldMode;
    worldMode = mode;
    ShellLink::LoadScene("StageSelect000");
}

void WorldManager::SetPrevWorld() {
    // The mode is passed by value, so SetWorld can overwrite prevWorldMode while using it. Two
    // calls in a row lead back to the starting world.
    SetWorld(prevWorldMode);
}

int WorldManager::GetStageNumber() {
    const World* w = Current();
    if (!w) return -1;
    // A time attack reports stage 1, but the stored number stays untouched and counts again
    // afterwards.
    return TimeAttack() ? 1 : *w->stageNumber;
}

void WorldManager::SetStageNumber(int stageNumber) {
    if (const World* w = Current()) *w->stageNumber = stageNumber;
}

int WorldManager::GetWorldNumber() {
    const World* w = Current();
    return w ? *w->worldNumber : -1;
}

void WorldManager::SetWorldNumber(int worldNumber) {
    if (const World* w = Current()) *w->worldNumber = worldNumber;
}

int WorldManager::GetStageNumberAsServer() {
    const World* w = Current();
    // The base keeps the worlds' numbers apart: Monday stage 12 becomes 3012. The stored number is
    // used here, also during a time attack.
    return w ? *w->stageNumber + w->serverBase : -1;
}

std::vector<int>* WorldManager::GetStageStars() {
    return StarsOf(worldMode);
}

int WorldManager::GetStageStarsCount() {
    return GetStageStarsCount(worldMode);
}

int WorldManager::GetStageStarsCount(Mode mode) {
    if (!Find(mode)) return -1;
    const std::vector<int>* list = StarsOf(mode);
    return list ? static_cast<int>(list->size()) : 0;
}

int WorldManager::getStageStarsNum() {
    return getStageStarsNum(worldMode);
}

int WorldManager::getStageStarsNum(Mode mode) {
    if (!Find(mode)) return -1;
    const std::vector<int>* list = StarsOf(mode);
    return list ? Sum(*list) : 0;
}

int WorldManager::getStageStarsNumAll() {
    // Counts the normal world's stars alone, whichever world is current.
    const std::vector<int>* list = StarsOf(Mode::Normal);
    return list ? Sum(*list) : 0;
}

int WorldManager::GetStageTotal() {
    const World* w = Current();
    // Counts the world's own table, even while the time-attack record replaces it in GetStageData.
    return w ? stagetable::Total(w->table(), w->recordLength) : -1;
}

int WorldManager::GetStageTotal(Mode mode) {
    const World* w = Find(mode);
    return w ? stagetable::Total(w->table(), w->recordLength) : -1;
}

std::string WorldManager::GetStageName() {
    const World* w = Current();
    return w ? w->name : "error";
}

std::string WorldManager::GetBackgroundSpriteName() {
    return Current() ? "bg_3" : "";
}

const stagetable::Table* WorldManager::GetStageData() {
    const World* w = Current();
    if (!w) return nullptr;
    // The pointer refers to a static table, so the caller must not delete it.
    return StageData::endlessEventFlag ? &StageData::endlessEventStageData : &w->table();
}

// Despite its name, stageNumber is used as a record index from 0, whereas stages count from 1.
// With the time-attack flag set only record 0 and offsets 0 to 3 exist: UndoMinus gives "60", and
// a later offset gives the empty text.
std::string WorldManager::GetStageData(int stageNumber, StageData::DataOffset offset) {
    const World* w = Current();
    if (!w) {
        Debug::Log("WorldManager: no stage table for world " +
                   std::to_string(static_cast<int>(worldMode)));
        return {};
    }
    if (StageData::endlessEventFlag) {
        return stagetable::Get(StageData::endlessEventStageData,
                               StageData::endlessEventRecordLength, stageNumber,
                               static_cast<int>(offset), "endlessEventStageData");
    }
    return stagetable::Get(w->table(), w->recordLength, stageNumber, static_cast<int>(offset),
                           w->name);
}

bool WorldManager::SaveStarData(const std::vector<int>& starDataTemp, int stageNumber,
                                int starTotal) {
    // A time attack keeps nothing yet reports success, so false is left for a missing world or
    // player record.
    if (TimeAttack()) return true;
    if (!Current()) return false;
    std::vector<int>* list = GetStageStars();
    if (!list) {
        Debug::Log("WorldManager: no player record; stage result not kept");
        return false;
    }
    // Copied before the present list is replaced: the caller may pass that very list.
    std::vector<int> copy = starDataTemp;
    *list = std::move(copy);
    // The instance needs no test here, because a list was found only through an existing SaveData.
    // The list is replaced first, so StageSave runs with the new stars in place.
    SaveData::instance->StageSave(static_cast<int>(worldMode), stageNumber, starTotal);
    return true;
}

void WorldManager::LoadStageData() {
    if (SaveData* save = SaveData::instance.get()) save->LoadStageStars();
}

void WorldManager::SetStageSelect() {
    // Five entries give stage 4; an empty list or a missing save gives -1. The weekday worlds keep
    // their stage.
    StageData::stageNumber = GetStageStarsCount(Mode::Normal) - 1;
    DifficultStageData::stageNumber = GetStageStarsCount(Mode::Difficult) - 1;
    Event1StageData::stageNumber = GetStageStarsCount(Mode::Event1) - 1;
}

void WorldManager::InitDebugDevice() {
    // Cleared first, so a device that is not on the list loses a flag set earlier.
    DebugUser = false;
    for (const std::string& id : debugDeviceIdList) {
        if (id == Global::deviceId) {
            DebugUser = true;
            break;
        }
    }
    if (!DebugUser) return;
    SaveData* save = SaveData::instance.get();
    if (!save) return;
    // Replaces the normal world's stars in memory with one star for each stage of its table.
    save->data.stageStars.assign(static_cast<std::size_t>(StageData::stageTotal()), 1);
    save->data.playLockStage = 10000;
    save->data.chancePoint = 1000;
}

void WorldManager::InstallRecordHooks() {
    // The hooks look up the SaveData instance when they run, not when they are installed, so a
    // record created later is found too.
    SaveData::hooks.loadStageData = [] { LoadStageData(); };
    SaveData::hooks.initDebugDevice = [] { InitDebugDevice(); };
    SaveData::hooks.stageStarsNumAll = [] { return getStageStarsNumAll(); };
}
