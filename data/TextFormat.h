#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Number and date texts of the stored data. Numbers are always written with "." as the
// decimal mark, whatever the locale; reading accepts "." or ",", so texts written by a
// device in a comma locale still load.
namespace textformat {

std::string FormatDouble(double value);
std::string FormatFloat(float value);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// Splits at every separator; empty parts count as parts.
std::vector<std::string> Split(std::string_view text, char separator);

// The local time now as "yyyy-MM-dd HH:mm:ss".
std::string LocalDateTimeNow();
// The local time now as ticks of 100 ns since 0001-01-01 00:00.
int64_t LocalTicksNow();

}  // namespace textformat
