/*
 * Builds five text tables from the built-in event data and answers one of them by reference,
 * chosen by EventDataNo at the moment of the call.
 */
#include "stageworld/tables/Event1StageData.h"

const stagetable::Table Event1StageData::data0 = stagetable::Texts(stagetables::kEvent0);
const stagetable::Table Event1StageData::data1 = stagetable::Texts(stagetables::kEvent1);
const stagetable::Table Event1StageData::data2 = stagetable::Texts(stagetables::kEvent2);
const stagetable::Table Event1StageData::data3 = stagetable::Texts(stagetables::kEvent3);
const stagetable::Table Event1StageData::data4 = stagetable::Texts(stagetables::kEvent4);

const stagetable::Table& Event1StageData::GetEventData() {
    switch (EventDataNo) {
        case 1:
            return data1;
        case 2:
            return data2;
        case 3:
            return data3;
        case 4:
            return data4;
        // 0, negative numbers and numbers above 4 all land on table 0.
        default:
            return data0;
    }
}
