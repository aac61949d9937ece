#pragma once
// Encodings of the library: Base64 (standard alphabet, "=" padding, no line breaks), UTF-8,
// UTF-16 and UTF-16LE bytes. Texts are UTF-8 std::strings; the library counts characters in
// UTF-16 code units, so the text helpers convert to std::u16string for lengths and positions.
// Malformed input (bad UTF-8, a lone surrogate, an odd UTF-16LE byte) decodes to U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vell {

using Bytes = std::vector<uint8_t>;

std::string Base64Encode(const uint8_t* data, size_t size);
inline std::string Base64Encode(const Bytes& bytes) {
    return Base64Encode(bytes.data(), bytes.size());
}
// Decodes Base64; white space is skipped. Anything else that is no Base64 raises
// FormatException.
Bytes Base64Decode(std::string_view text);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The UTF-16LE bytes of a text, no byte-order mark.
Bytes Utf8ToUtf16LE(std::string_view text);
std::string Utf16LEToUtf8(const Bytes& bytes);
// A text's length in UTF-16 code units.
size_t Utf16Length(std::string_view text);
// The bytes of a text, and a text of bytes (decoded as UTF-8).
inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
std::string Utf8FromBytes(const Bytes& bytes);

}  // namespace Vell
