#pragma once
// Small readers the shell's components share: the decimal text parameter of a scene button,
// and the player record when it exists.
#include <cstdlib>
#include <string>

#include "data/SaveData.h"

namespace shellparse {

// A whole decimal number of at most nine digits, with an optional minus sign.
inline bool ParseDecimal(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    out = std::atoi(text.c_str());
    return true;
}

inline SaveData::Data* Record() {
    SaveData* s = SaveData::instance.get();
    return s ? &s->data : nullptr;
}

}  // namespace shellparse
