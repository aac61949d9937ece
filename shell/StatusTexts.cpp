#include "shell/StatusTexts.h"

#include "data/TextFormat.h"

namespace status_texts {

std::vector<std::optional<int>> StarDigits(std::string_view text) {
    std::vector<std::optional<int>> out;
    out.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out.emplace_back(c - '0');
        } else {
            out.emplace_back(std::nullopt);
        }
    }
    return out;
}

std::vector<std::optional<int>> ItemParts(std::string_view text) {
    std::vector<std::optional<int>> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find('_', start);
        std::string_view part = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out.push_back(textformat::ParseInt(part));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace status_texts
