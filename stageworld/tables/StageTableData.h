#pragma once
// The built-in stage tables as constant data (StageTableData.cpp, written by
// make_stage_tables.py). The table classes turn them into their text arrays.
#include <cstddef>

namespace stagetables {

struct TextTable {
    const char* const* texts;
    std::size_t size;
};

extern const TextTable kNormal;
extern const TextTable kDifficult;
extern const TextTable kSaturdaySunday;
extern const TextTable kTuesday;
extern const TextTable kWednesday;
extern const TextTable kThursday;
extern const TextTable kFriday;
extern const TextTable kMonday;
extern const TextTable kEvent0;
extern const TextTable kEvent1;
extern const TextTable kEvent2;
extern const TextTable kEvent3;
extern const TextTable kEvent4;

// One tutorial puzzle: 99 colour numbers of the first grid and the rows that come after.
struct TutorialRecord {
    int stageNo;
    const int* firstColor;
    const int* nextColor;
    std::size_t nextColorSize;
};
constexpr std::size_t kTutorialFirstColorSize = 99;
extern const TutorialRecord kTutorials[];
extern const std::size_t kTutorialCount;

}  // namespace stagetables
