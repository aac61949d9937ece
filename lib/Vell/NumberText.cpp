/*
 * Parses and prints numbers without regard to the locale's decimal mark. Both Try parsers trim the
 * text, drop one leading plus and accept it only if from_chars consumes all the rest; the throwing
 * forms wrap them and turn a missing value into a FormatException.
 */
#include "lib/Vell/NumberText.h"

#include <charconv>

#include "lib/Vell/Exceptions.h"

namespace Vell {

// The result is a view into the caller's text, so it must not outlive it; text of nothing but
// white space gives an empty view.
std::string_view Trim(std::string_view text) {
    const char* ws = " \t\r\n\f\v";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}

std::string FormatInt(int value) {
    return std::to_string(value);
}

std::string FormatFloat(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}

std::optional<int> TryParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but no plus, so one plus is removed first: "+5" reads as 5,
    // while "++5" gives no value.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return std::nullopt;
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // An overflowing number such as 3000000000 sets ec, and trailing characters as in "12a" leave
    // ptr short of the end; both give no value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> TryParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty() || text[0] == '+') return std::nullopt;
    std::string s(text);
    // "1,5" becomes "1.5"; "1,234.5" becomes "1.234.5", where reading stops at the second point,
    // so it gives no value.
    for (char& c : s)
        if (c == ',') c = '.';
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int ParseInt(std::string_view text) {
    if (auto v = TryParseInt(text)) return *v;
    throw FormatException("Input string was not in a correct format.");
}

float ParseFloat(std::string_view text) {
    if (auto v = TryParseFloat(text)) return *v;
    throw FormatException("Input string was not in a correct format.");
}

}  // namespace Vell
