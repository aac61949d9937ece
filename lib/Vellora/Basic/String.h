#pragma once
// The older generation's text helpers; the same rules as Vell::StringCustom (UTF-16 units,
// one-based positions, a negative length counting as 0 and a start below 1 as 1).
#include "lib/Vell/CollectionsCustom.h"
#include "lib/Vell/StringCustom.h"

namespace Vellora::Basic {

struct String {
    static std::string Append(const std::vector<std::string>& text) {
        return Vell::StringCustom::Append(text);
    }
    static std::string Append(std::initializer_list<Vell::TextPiece> text) {
        return Vell::StringCustom::Append(text);
    }
    static bool CompareLikeSize(const std::string& a, const std::string& b) {
        return Vell::StringCustom::CompareLikeSize(a, b);
    }
    static std::string SubstringLeft(const std::string& t, int n) {
        return Vell::StringCustom::SubstringLeft(t, n);
    }
    static std::string SubstringRight(const std::string& t, int n) {
        return Vell::StringCustom::SubstringRight(t, n);
    }
    static std::string SubstringMiddle(const std::string& t, int start) {
        return Vell::StringCustom::SubstringMiddle(t, start);
    }
    static std::string SubstringMiddle(const std::string& t, int start, int n) {
        return Vell::StringCustom::SubstringMiddle(t, start, n);
    }
    static bool HasString(const std::string& target, const std::string& word) {
        return Vell::StringCustom::HasString(target, word);
    }
};

// The older generation's collection helpers: the same as Vell::CollectionsCustom.
struct Collection : Vell::CollectionsCustom {};

}  // namespace Vellora::Basic
