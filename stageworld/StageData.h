#pragma once
// The stage tables of the normal, difficult and weekday worlds, with each world's current
// stage and map page. The normal world's class also holds the time-attack switches, the
// time-attack record and the tutorial puzzles. All state is static and lives for the whole
// run (a new engine runtime puts it back to its first values); the tables never change.
#include <engine/Object.h>
#include <engine/RunStatic.h>

#include <optional>
#include <string>
#include <vector>

#include "stageworld/StageTable.h"

class StageData : public engine::Component {
public:
    // Positions of a normal-world record; other tables take the value only as a number.
    enum class DataOffset : int {
        Time = 0,
        OpenCard = 1,
        UndoMinus = 2,
        Star3TargetTime = 3,
        Star2TargetTime = 4,
        TouchTotal = 5,
        Stack1Num = 6,
        Stack2Num = 7,
        Stack3Num = 8,
        Stack4Num = 9,
        Field1Num = 10,
        Field2Num = 11,
        Field3Num = 12,
        Field4Num = 13,
        Field5Num = 14,
        Field6Num = 15,
        Field7Num = 16,
        Total = 17
    };
    static constexpr int recordLength = static_cast<int>(DataOffset::Total);

    struct TutorialStageData {
        int stageNo = 0;
        std::vector<int> FirstColor;  // 9 wide, 11 high, row by row from the top
        std::vector<int> NextColor;   // rows of 9; 9 marks an empty cell
    };

    struct Run {
        // Current stage (from 1) and map page (from 0, -1 none chosen) of the normal world.
        int stageNumber = 1;
        int worldNumber = -1;
        // Time-attack and event-map switches (see the properties below).
        bool endlessEventFlag = false;
        bool oldMapEventFlag = false;
        bool NotUpdateFlag = false;
        bool OldMapFlag = false;
    };
    static inline engine::RunStatic<Run> run;
    static inline int &stageNumber = run->stageNumber, &worldNumber = run->worldNumber;
    static inline bool &endlessEventFlag = run->endlessEventFlag,
                       &oldMapEventFlag = run->oldMapEventFlag, &NotUpdateFlag = run->NotUpdateFlag,
                       &OldMapFlag = run->OldMapFlag;

    static const stagetable::Table data;
    // The time-attack record, handed out in place of every world's table while the
    // time-attack flag is set: one record of four texts.
    static const stagetable::Table endlessEventStageData;
    static constexpr int endlessEventRecordLength = 4;
    static const std::vector<std::vector<std::string>> line;
    static const std::vector<TutorialStageData> tutorialStageData;

    // The time-attack switch: stores the flag and NotUpdateFlag; in the difficult world
    // NotUpdateFlag ends up set whatever the value.
    static bool EndlessEventFlag() { return endlessEventFlag; }
    static void EndlessEventFlag(bool value);
    // The event-map switch: stores the flag, NotUpdateFlag and OldMapFlag; in the difficult
    // world NotUpdateFlag ends up set.
    static bool OldMapEventFlag() { return oldMapEventFlag; }
    static void OldMapEventFlag(bool value);
    static bool EventTicketFlag() { return false; }
    static void EventTicketFlag(bool) {}

    static int stageTotal() { return stagetable::Total(data, recordLength); }
    // Text `offset` of record `record` (from 0); empty outside the table.
    static std::string Get(int record, DataOffset offset);

    // Position in tutorialStageData of the tutorial of a normal-world stage, or -1 (also
    // outside the normal world and during a time attack).
    static int InitTutorialStageData(int stageNo);
    // A copy of a tutorial's NextColor; none for an index outside the list.
    static std::optional<std::vector<int>> GetTutorialStageData(int index);
};

// A world table whose class holds the world's page, stage and table (and a treasure table
// that nothing fills).
template <class Self, int RecordLength>
class WorldStageTable : public engine::Component {
public:
    static constexpr int recordLength = RecordLength;
    // The world's page and stage, none chosen at the start of a run.
    struct Run {
        int worldNumber = -1;
        int stageNumber = -1;
    };
    static Run& run() {
        static engine::RunStatic<Run> r;
        return *r;
    }
    static inline int& worldNumber = run().worldNumber;
    static inline int& stageNumber = run().stageNumber;
    static inline const stagetable::Table* treasureData = nullptr;

    static int stageTotal() { return stagetable::Total(Self::data, RecordLength); }
    static std::string Get(int record, StageData::DataOffset offset) {
        return stagetable::Get(Self::data, RecordLength, record, static_cast<int>(offset),
                               Self::kName);
    }
};

class DifficultStageData : public WorldStageTable<DifficultStageData, 17> {
public:
    static constexpr const char* kName = "DifficultStageData";
    static const stagetable::Table data;
};

// The weekday worlds share their records: Saturday-Sunday holds the first, Tuesday the first
// three, up to Friday with six.
class SundayEventStageData : public WorldStageTable<SundayEventStageData, 13> {
public:
    static constexpr const char* kName = "SundayEventStageData";
    static const stagetable::Table data;
};
class TuesdayEventStageData : public WorldStageTable<TuesdayEventStageData, 13> {
public:
    static constexpr const char* kName = "TuesdayEventStageData";
    static const stagetable::Table data;
};
class WednesdayEventStageData : public WorldStageTable<WednesdayEventStageData, 13> {
public:
    static constexpr const char* kName = "WednesdayEventStageData";
    static const stagetable::Table data;
};
class ThursdayEventStageData : public WorldStageTable<ThursdayEventStageData, 13> {
public:
    static constexpr const char* kName = "ThursdayEventStageData";
    static const stagetable::Table data;
};
class FridayEventStageData : public WorldStageTable<FridayEventStageData, 13> {
public:
    static constexpr const char* kName = "FridayEventStageData";
    static const stagetable::Table data;
};
