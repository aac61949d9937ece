// Server and database texts of the daily missions: a day's mission list, a month's day texts
// and a day's clear marks, as the calendar and the mission match screen read them.
#include <cstdint>
#include <string>

#include "modes/MissionTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mission = static_cast<int>(data[0] % 6) - 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const std::string& day : mission_texts::Split(text, '&')) {
        for (int id : mission_texts::Numbers(day, '_')) (void)id;
        bool changed = false;
        const std::string marks = mission_texts::MarkClear(day, mission, &changed);
        if (marks.size() < 3) __builtin_trap();
        if (changed && marks[static_cast<size_t>(mission - 1)] != '1') __builtin_trap();
        (void)mission_texts::MedalCount(marks);
    }
    return 0;
}
