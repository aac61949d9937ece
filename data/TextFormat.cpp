/*
 * Converts numbers to and from text without regard to the locale, splits text, and gives the local
 * time as text or ticks. The public number functions only pick the type for the Format and Parse
 * templates, and both time functions take their local calendar fields from LocalNow.
 */
#include "data/TextFormat.h"

#include <engine/Time.h>

#include <charconv>
#include <chrono>
#include <ctime>

namespace textformat {

namespace {

template <class T>
std::string Format(T value) {
    // The shortest exact form of a double needs at most 24 characters, so to_chars cannot run out
    // of room.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // The view is read-only, so the comma is replaced in a copy: "1,5" is read as 1.5. Integers
    // skip this step, and "1,5" fails for them.
    std::string copy(text);
    if constexpr (std::is_floating_point_v<T>) {
        for (char& c : copy) {
            if (c == ',') c = '.';
        }
    }
    const char* begin = copy.data();
    // from_chars accepts a minus sign but no plus, so "+5" is parsed from the 5.
    if (!copy.empty() && copy.front() == '+') ++begin;
    T value{};
    auto [end, ec] = std::from_chars(begin, copy.data() + copy.size(), value);
    // The whole text must be used up: "12x", an empty text and 3000000000 as an int all give
    // nullopt.
    if (ec != std::errc() || end != copy.data() + copy.size() || begin == end) return std::nullopt;
    return value;
}

std::tm LocalNow(std::time_t* seconds) {
    *seconds = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm tm{};
    localtime_r(seconds, &tm);
    return tm;
}

}  // namespace

std::string FormatDouble(double value) {
    return Format(value);
}
// Kept apart from FormatDouble because widening would add digits: 0.1f gives "0.1" here, but
// 0.10000000149011612 as a double.
std::string FormatFloat(float value) {
    return Format(value);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}
std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest after the last separator is always added, so "a," gives "a" and "", and an
            // empty text gives one empty part.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string LocalDateTimeNow() {
    std::time_t seconds;
    std::tm tm = LocalNow(&seconds);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

int64_t LocalTicksNow() {
    std::time_t seconds;
    std::tm tm = LocalNow(&seconds);
    // One second is 10,000,000 ticks; an offset of 9 hours (32,400 s) adds 324,000,000,000, which
    // needs the 64-bit product.
    return engine::Clock::ToTicks(engine::Clock::Now()) + int64_t{tm.tm_gmtoff} * 10'000'000;
}

}  // namespace textformat
