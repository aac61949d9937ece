#pragma once
// The event world's five stage tables (30, then 50 records of 17 texts) and the selector
// that picks one; the picked table's record count is the event world's number of stages.
#include <engine/Object.h>
#include <engine/RunStatic.h>

#include "stageworld/StageTable.h"

class Event1StageData : public engine::Component {
public:
    static constexpr int recordLength = 17;
    static constexpr int EventNo = 7;

    struct Run {
        int worldNumber = -1;
        int stageNumber = -1;
        // Which table GetEventData gives: 1 to 4 those tables, anything else table 0. Nothing
        // in the game changes it.
        int EventDataNo = 0;
    };
    static inline engine::RunStatic<Run> run;
    static inline int &worldNumber = run->worldNumber, &stageNumber = run->stageNumber,
                      &EventDataNo = run->EventDataNo;

    static const stagetable::Table data0;
    static const stagetable::Table data1;
    static const stagetable::Table data2;
    static const stagetable::Table data3;
    static const stagetable::Table data4;

    static const stagetable::Table& GetEventData();
    static int stageTotal() { return stagetable::Total(GetEventData(), recordLength); }
};
