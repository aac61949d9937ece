#pragma once
// Numbers as text in the stored entries. Writing always uses "." as the decimal mark, whatever
// the locale; reading accepts "." or "," so texts written in a comma locale still read.
// Surrounding white space is trimmed.
#include <optional>
#include <string>
#include <string_view>

namespace Vell {

std::string FormatInt(int value);
// General format with at most 7 significant digits ("0.1", "1234567", "1.234568e+07").
std::string FormatFloat(float value);
std::optional<int> TryParseInt(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
// The same, raising FormatException for a text that is no number.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);
std::string_view Trim(std::string_view text);

}  // namespace Vell
