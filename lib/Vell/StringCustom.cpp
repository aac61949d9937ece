/*
 * Joins, cuts, compares and fills in UTF-8 texts. The substring helpers all end in Units, which
 * converts to UTF-16, clamps the range and converts back, so a range beyond the text gives a
 * shorter or empty result. HasString and OrderReplace search the UTF-8 bytes directly.
 */
#include "lib/Vell/StringCustom.h"

#include <algorithm>
#include <charconv>
#include <cwctype>

#include "lib/Vell/Encoding.h"

namespace Vell {

namespace {

// Surrogates are skipped because each is only half a character, so letters stored as pairs keep
// their case and compare exactly. What towlower maps depends on the C locale.
std::u16string Fold(const std::string& s) {
    std::u16string u = Utf8ToUtf16(s);
    for (char16_t& c : u)
        if (c < 0xD800 || c > 0xDFFF)
            c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return u;
}

std::string Units(const std::string& s, long from, long count) {
    std::u16string u = Utf8ToUtf16(s);
    long n = static_cast<long>(u.size());
    // The start is clamped first so that n - from cannot be negative: in a text of 5 units, from 3
    // and count 10 give the last 2 units.
    from = std::clamp(from, 0L, n);
    count = std::clamp(count, 0L, n - from);
    return Utf16ToUtf8(
        std::u16string_view(u).substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

}  // namespace

std::string StringCustom::Append(const std::string& top, const std::vector<std::string>& text) {
    if (top.empty() || text.empty()) return {};
    return top + Append(text);
}

// With no precision given, to_chars writes the shortest text that reads back as the same value, so
// 0.1f gives "0.1".
TextPiece::TextPiece(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    text.emplace(buf, r.ptr);
}

// Kept apart from the float form because 0.1f widened to double would print as
// 0.10000000149011612.
TextPiece::TextPiece(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    text.emplace(buf, r.ptr);
}

std::string StringCustom::Append(std::initializer_list<TextPiece> text) {
    std::string out;
    for (const auto& t : text)
        if (t.text) out += *t.text;
    return out;
}

std::string StringCustom::Append(const std::vector<std::string>& text) {
    std::string out;
    for (const auto& t : text) out += t;
    return out;
}

bool StringCustom::CompareLikeSize(const std::string& a, const std::string& b) {
    return Fold(a) == Fold(b);
}

std::string StringCustom::SubstringLeft(const std::string& target, int length) {
    return Units(target, 0, std::max(length, 0));
}

std::string StringCustom::SubstringRight(const std::string& target, int length) {
    long n = static_cast<long>(Utf16Length(target));
    long len = std::min<long>(std::max(length, 0), n);
    // "abcde" with length 2 starts at 5 - 2 = 3 and gives "de"; a length above n was cut to n, so
    // the whole text comes back.
    return Units(target, n - len, len);
}

std::string StringCustom::SubstringMiddle(const std::string& target, int start) {
    return SubstringMiddle(target, start, static_cast<int>(Utf16Length(target)));
}

std::string StringCustom::SubstringMiddle(const std::string& target, int start, int length) {
    // Turns the start counted from 1 into an index from 0: start 2 and length 3 of "abcdef" give
    // "bcd".
    return Units(target, std::max(start, 1) - 1L, std::max(length, 0));
}

bool StringCustom::HasString(const std::string& target, const std::string& word) {
    return !target.empty() && !word.empty() && target.find(word) != std::string::npos;
}

std::string StringCustom::OrderReplace(const std::string& before,
                                       const std::vector<std::string>& after) {
    if (before.empty()) return before;
    std::string text = before;
    // Each pass works on the result of the one before, so a mark inside an inserted text is still
    // replaced by a later index: "#0" with {"#1", "x"} ends as "x".
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i].empty()) continue;
        const std::string mark = ReplaceWord + std::to_string(i);
        std::string out;
        size_t from = 0;
        // The search goes on behind the mark in the old text, so an entry that contains its own
        // mark is not expanded again and the loop ends.
        for (size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + mark.size())
            out += text.substr(from, at - from) + after[i];
        text = out + text.substr(from);
    }
    return text;
}

}  // namespace Vell
