#pragma once
// Readers of the texts of the server's copy of the player status: the star texts (one decimal
// digit per stage) and the cloud-save item text (integers joined by "_"). A character that is
// not a digit, or a part that is not a whole decimal integer in the int range (spaces around it
// allowed), reads as none; the caller then keeps its local value for that stage or item.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace status_texts {

// Stage i + 1's stars from character i.
std::vector<std::optional<int>> StarDigits(std::string_view text);
// Item i from part i.
std::vector<std::optional<int>> ItemParts(std::string_view text);

// What is wrong with a download answer, the server's copy of the player status: empty when
// every field the game takes from it has its type and its values their ranges, else the
// first fault found. "status" and "eof" are booleans; the star texts ("userAchieve",
// "userEvent", "userDifficult") hold one digit 0 to 3 per stage; the item text ("userItems")
// holds whole integers joined by "_", part i within `itemInRange(i, value)`, which also says
// false for an index past the last item. An answer with "status" true holds a copy: each of
// the four texts is there, the item text not empty; otherwise they may be missing or null.
std::string CopyProblem(std::string_view answer,
                        const std::function<bool(int index, int value)>& itemInRange);

}  // namespace status_texts
