// The readers of the server's copy of the player status on arbitrary bytes: the star text
// gives one entry per character (a digit 0 to 9 or none), the item text one entry per part,
// and what reads as a number writes back as the same number.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/StatusTexts.h"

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
    return 0;
}
