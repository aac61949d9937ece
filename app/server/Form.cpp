/*
 * Splits form text at its separators first and decodes each key and value afterwards, so an
 * escaped & or = stays data. The Content-Length check works apart from that, walking the undecoded
 * head line by line. No state is kept between calls.
 */
#include "app/server/Form.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace localserver {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string DecodeFormText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, the character '/'.
            out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

Fields ParseForm(const std::string& text) {
    Fields out;
    size_t start = 0;
    // Empty text gives no fields; "a&" runs a second pass with an empty part, which is skipped.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            // Only the first '=' splits, so "a=b=c" gives "a" and "b=c".
            size_t eq = part.find('=');
            if (eq == std::string::npos)
                out.emplace_back(DecodeFormText(part), "");
            else
                out.emplace_back(DecodeFormText(part.substr(0, eq)),
                                 DecodeFormText(part.substr(eq + 1)));
        }
        start = end + 1;
        if (end == text.size()) break;
    }
    return out;
}

bool OneContentLength(const std::string& head) {
    std::optional<std::string> length;
    // Starting at the first CRLF passes over the request line.
    for (size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
        const size_t start = at + 2, end = head.find("\r\n", start);
        // Moved on before any continue, or a skipped line would be read forever.
        at = end;
        const std::string line = head.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name != "content-length") continue;
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (value.empty() || !std::all_of(value.begin(), value.end(),
                                          [](unsigned char ch) { return ch >= '0' && ch <= '9'; }))
            return false;
        // Compared as text: "5" twice passes, "5" and "05" do not.
        if (length && *length != value) return false;
        length = value;
    }
    return true;
}

}  // namespace localserver
