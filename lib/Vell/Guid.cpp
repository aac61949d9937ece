/*
 * Formats, reads and generates GUIDs held as 16 bytes in text order, so byte 0 is the first two
 * digits and no group is byte-swapped.
 */
#include "lib/Vell/Guid.h"

#include <openssl/rand.h>

#include "lib/Vell/Exceptions.h"
#include "lib/Vell/NumberText.h"

namespace Vell {

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 15]);
    }
    return out;
}

Guid Guid::Parse(std::string_view text) {
    auto bad = [] {
        return FormatException(
            "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx).");
    };
    text = Trim(text);
    // The wrapper is accepted only around the hyphenated form: 36 characters plus 2. Wrapped
    // digits without hyphens make 34 and are refused.
    if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') ||
                              (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    std::string digits;
    if (text.size() == 36) {
        for (size_t i = 0; i < 36; ++i) {
            bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Refuses both a missing hyphen and one in the wrong place.
            if (dash != (text[i] == '-')) throw bad();
            if (!dash) digits.push_back(text[i]);
        }
    } else if (text.size() == 32) {
        digits = text;
    } else {
        throw bad();
    }
    auto hex = [&](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw bad();
    };
    Guid g;
    // Two digits make a byte: "4f" is 4 * 16 + 15 = 79. A character that is no hexadecimal digit
    // throws here.
    for (size_t i = 0; i < 16; ++i)
        g.bytes[i] = static_cast<uint8_t>(hex(digits[2 * i]) * 16 + hex(digits[2 * i + 1]));
    return g;
}

Guid Guid::NewGuid() {
    Guid g;
    if (RAND_bytes(g.bytes.data(), static_cast<int>(g.bytes.size())) != 1)
        throw Exception("no random source for a new GUID");
    // Marks a random (version 4) GUID: FF in byte 6 becomes 4F, and FF in byte 8 becomes BF. The
    // other 122 bits stay random.
    g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40);
    g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);
    return g;
}

}  // namespace Vell
