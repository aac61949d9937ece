#pragma once
// A 128-bit GUID and its 36-character text form: 32 lower-case hexadecimal digits in groups of
// 8, 4, 4, 4 and 12 joined by hyphens.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vell {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    std::string ToString() const;
    // Reads the 36-character form, also upper case, in braces or parentheses, or as 32 digits
    // without hyphens; anything else raises FormatException.
    static Guid Parse(std::string_view text);
    static Guid NewGuid();
    bool operator==(const Guid&) const = default;
};

}  // namespace Vell
