#pragma once
// Readers of the texts of the server's copy of the player status: the star texts (one decimal
// digit per stage) and the cloud-save item text (integers joined by "_"). A character that is
// not a digit, or a part that is not a whole decimal integer in the int range (spaces around it
// allowed), reads as none; the caller then keeps its local value for that stage or item.
#include <optional>
#include <string_view>
#include <vector>

namespace status_texts {

// Stage i + 1's stars from character i.
std::vector<std::optional<int>> StarDigits(std::string_view text);
// Item i from part i.
std::vector<std::optional<int>> ItemParts(std::string_view text);

}  // namespace status_texts
