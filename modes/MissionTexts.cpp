/*
 * Parses and edits the digit texts of the daily missions, with Numbers built on Split and Number,
 * and MarkClear on ChangeCharAt.
 */
#include "modes/MissionTexts.h"

#include <charconv>

namespace mission_texts {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(sep, from);
        // A separator at the end leaves an empty last part: "12_" gives "12" and "".
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}

std::optional<int> Number(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing stops at the first non-digit, so the end check is what rejects "12a"; overflow shows
    // up in ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Skipped parts leave no gap, so positions can shift: "12_x_7" gives 12 and 7.
std::vector<int> Numbers(const std::string& text, char sep) {
    std::vector<int> out;
    for (const std::string& part : Split(text, sep))
        if (auto n = Number(part)) out.push_back(*n);
    return out;
}

int MedalCount(const std::optional<std::string>& clear) {
    int sum = 0;
    if (!clear) return 0;
    for (char c : *clear)
        if (c >= '0' && c <= '9') sum += c - '0';
    return sum;
}

std::string ChangeCharAt(const std::string& text, int index, char c) {
    if (index < 0 || index >= static_cast<int>(text.size())) return text;
    std::string out = text;
    out.erase(static_cast<size_t>(index), 1);
    out.insert(out.begin() + index, c);
    return out;
}

std::string MarkClear(std::string clear, int missionNum, bool* changed) {
    if (changed) *changed = false;
    if (clear.size() < 3) clear.append(3 - clear.size(), '0');
    const int index = missionNum - 1;
    if (index < 0 || index > 2) return clear;
    // Read before the mark is written: "010" with mission 1 becomes "110" and reports true, with
    // mission 2 it stays the same and reports false.
    if (changed) *changed = clear[static_cast<size_t>(index)] == '0';
    return ChangeCharAt(clear, index, '1');
}

}  // namespace mission_texts
