// The readers of the server's copy of the player status on arbitrary bytes: the star text
// gives one entry per character (a digit 0 to 9 or none), the item text one entry per part,
// and what reads as a number writes back as the same number. The check of a whole download
// answer never throws, and what it passes holds only stars 0 to 3 and items in their ranges,
// and, when it says it is a copy, every text of the record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/SaveData.h"
#include "net/AnswerRecords.h"
#include "net/JsonRecord.h"
#include "shell/StatusTexts.h"

namespace {

void CheckPassedCopy(std::string_view text) {
    if (!status_texts::CopyProblem(text, &SaveData::UserItemInRange).empty()) return;
    const auto copy = jsonrecord::Parse<answers::UserStatusItems>(text);
    if (!copy) std::abort();  // a passed answer is one JSON object
    // A passed copy holds the whole record.
    if (copy->status && (!copy->userAchieve || !copy->userEvent || !copy->userDifficult ||
                         !copy->userItems || copy->userItems->empty()))
        std::abort();
    for (const answers::Text* stars :
         {&copy->userAchieve, &copy->userEvent, &copy->userDifficult}) {
        if (!*stars) continue;
        for (const auto& d : status_texts::StarDigits(**stars))
            if (!d || *d < 0 || *d > 3) std::abort();
    }
    if (!copy->userItems || copy->userItems->empty()) return;
    const auto parts = status_texts::ItemParts(*copy->userItems);
    if (static_cast<int>(parts.size()) > SaveData::UserItemCount()) std::abort();
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i] || !SaveData::UserItemInRange(static_cast<int>(i), *parts[i])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stars = status_texts::StarDigits(text);
    if (stars.size() != text.size()) std::abort();
    for (size_t i = 0; i < stars.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (digit != stars[i].has_value()) std::abort();
        if (digit && *stars[i] != text[i] - '0') std::abort();
    }
    const auto items = status_texts::ItemParts(text);
    size_t separators = 0;
    for (char c : text) separators += c == '_';
    if (items.size() != separators + 1) std::abort();
    for (const auto& item : items) {
        if (!item) continue;
        const auto again = status_texts::ItemParts(std::to_string(*item));
        if (again.size() != 1 || again[0] != item) std::abort();
    }
    CheckPassedCopy(text);
    return 0;
}
