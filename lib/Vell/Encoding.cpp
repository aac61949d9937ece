/*
 * Converts between bytes and Base64, and between UTF-8 and UTF-16. The UTF-8 readers all step
 * through NextUtf8 and both UTF-16 readers share DecodeUtf16, so malformed text is treated alike
 * everywhere and never raises an error. Base64Decode is the exception: it throws on bad input.
 */
#include "lib/Vell/Encoding.h"

#include "lib/Vell/Exceptions.h"

namespace Vell {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char32_t kReplacement = 0xFFFD;

// Gives -1 for anything outside the alphabet, "=" included, which is how misplaced padding gets
// rejected.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Code points from 0x10000 up become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// bits give D83D and lower ten bits DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Expects a valid code point, as the range is not checked here. U+20AC takes the three-byte branch
// and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Reads one code point at `i` and moves past it; malformed sequences give U+FFFD for their
// first byte.
char32_t NextUtf8(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The gaps in these ranges are deliberate exclusions: 80 to BF are continuation bytes, C0 and
    // C1 could only start overlong forms, and F5 upwards would exceed U+10FFFF.
    int extra = c >= 0xF0 && c <= 0xF4   ? 3
                : c >= 0xE0 && c <= 0xEF ? 2
                : c >= 0xC2 && c <= 0xDF ? 1
                                         : -1;
    // Also catches a sequence cut off by the end of the text, which keeps the reads in the loop
    // below within bounds.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    // Strips the length marker from the first byte: the mask is 1F, 0F or 07 for one, two or three
    // continuation bytes.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t cc = b(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Moves one byte only, so the byte that broke the sequence is read again: E2 41 42
            // gives U+FFFD, then "AB".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point allowed for each count of continuation bytes; E0 80 80 yields 0, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

template <class Get>
std::string DecodeUtf16(size_t n, Get unit) {
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            char32_t lo = unit(i + 1);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                // Joins a high and a low surrogate: D83D and DE00 give 0x10000 + 0xF400 + 0x200,
                // which is U+1F600. The extra step skips the low half.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
    return out;
}

}  // namespace

std::string Base64Encode(const uint8_t* data, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        // Packs up to three bytes into 24 bits, with absent ones as zero, and emits four 6-bit
        // digits. The single byte 4D gives 19 and 16, so "TQ==".
        uint32_t v = uint32_t(data[i]) << 16;
        if (i + 1 < size) v |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < size) v |= data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(i + 1 < size ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(i + 2 < size ? kAlphabet[v & 63] : '=');
    }
    return out;
}

Bytes Base64Decode(std::string_view text) {
    static const std::string kBad =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more "
        "than two padding characters, or an illegal character among the padding characters.";
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    // Checked after white space is gone and with padding still counted, so unpadded text is
    // refused unless its length happens to be a multiple of four.
    if (clean.size() % 4 != 0)
        throw FormatException(
            "The input is not a valid Base-64 string as its length is not a multiple of 4.");
    // Stops at two, so a third "=" stays among the data and fails the alphabet check.
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    uint32_t acc = 0;
    size_t data = clean.size() - pad;
    for (size_t i = 0; i < data; ++i) {
        int v = Base64Value(clean[i]);
        if (v < 0) throw FormatException(kBad);
        acc = (acc << 6) | uint32_t(v);
        if (i % 4 == 3) {
            out.push_back(uint8_t(acc >> 16));
            out.push_back(uint8_t(acc >> 8));
            out.push_back(uint8_t(acc));
            acc = 0;
        }
    }
    // A padded last group never reaches the flush above. Two digits hold 12 bits, of which the low
    // 4 are dropped ("TQ==" gives 0x4D0, then 4D); three digits hold 18 bits and lose the low 2.
    if (pad == 2) {
        out.push_back(uint8_t(acc >> 4));
    } else if (pad == 1) {
        out.push_back(uint8_t(acc >> 10));
        out.push_back(uint8_t(acc >> 2));
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) AppendUtf16(out, NextUtf8(text, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    return DecodeUtf16(text.size(), [&](size_t i) { return char32_t(text[i]); });
}

Bytes Utf8ToUtf16LE(std::string_view text) {
    std::u16string units = Utf8ToUtf16(text);
    Bytes out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(uint8_t(u & 0xFF));
        out.push_back(uint8_t(u >> 8));
    }
    return out;
}

std::string Utf16LEToUtf8(const Bytes& bytes) {
    std::string out = DecodeUtf16(bytes.size() / 2, [&](size_t i) {
        return char32_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    });
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

size_t Utf16Length(std::string_view text) {
    size_t n = 0;
    // Uses the same decoder as Utf8ToUtf16, so the count equals the length of that result for
    // malformed text too.
    for (size_t i = 0; i < text.size();) n += NextUtf8(text, i) >= 0x10000 ? 2 : 1;
    return n;
}

// Decodes and encodes again, so valid text comes back unchanged while a malformed byte grows to
// the three bytes of U+FFFD.
std::string Utf8FromBytes(const Bytes& bytes) {
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) AppendUtf8(out, NextUtf8(raw, i));
    return out;
}

}  // namespace Vell
