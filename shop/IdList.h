#pragma once
// A set of ids kept in one preference text, "3,7,12". Entries that are not whole numbers are
// skipped, so a damaged text loses only those entries.
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

namespace shop {

inline std::set<int> ParseIdList(const std::string& text) {
    std::set<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            errno = 0;
            char* stop = nullptr;
            const long v = std::strtol(part.c_str(), &stop, 10);
            if (errno == 0 && stop && *stop == '\0' && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                out.insert(static_cast<int>(v));
        }
        start = end + 1;
    }
    return out;
}

inline std::string FormatIdList(const std::set<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

}  // namespace shop
