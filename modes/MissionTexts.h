#pragma once
// The texts of the daily missions that come from the server and the database: a day's
// mission list ("12_40_7"), a month's day texts joined by "&", and a day's clear marks ("010",
// one character per mission). Pure functions, safe on any input.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mission_texts {

// The parts of `text` between the separators (one empty part for an empty text).
std::vector<std::string> Split(const std::string& text, char sep);
// A whole decimal number that makes up the whole text; none otherwise.
std::optional<int> Number(std::string_view text);
// The numbers among the parts of `text`; a part that is not a number is skipped.
std::vector<int> Numbers(const std::string& text, char sep);
// The medal count of a clear text: the sum of its digits (0 for none).
int MedalCount(const std::optional<std::string>& clear);
// `text` with the character at `index` replaced by `c` (unchanged outside the text).
std::string ChangeCharAt(const std::string& text, int index, char c);
// The clear text with mission `missionNum` (1 to 3) marked '1'; a text shorter than three is
// padded with '0', a mission number outside 1 to 3 marks nothing. `changed` tells whether
// the mark went from '0' to '1'.
std::string MarkClear(std::string clear, int missionNum, bool* changed);

}  // namespace mission_texts
