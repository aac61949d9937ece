#pragma once
// Text helpers. Lengths and positions count UTF-16 code units; positions of the substring
// helpers count from 1. The C++ texts have no null: an empty text stands where an absent one
// would. Caller errors have defined answers: a negative length counts as 0, a start below 1
// as 1.
#include <optional>
#include <string>
#include <vector>

namespace Vell {

class StringCustom {
public:
    static constexpr const char* ReplaceWord = "#";

    // `top` followed by the non-empty texts; "" when `top` or `text` is empty.
    static std::string Append(const std::string& top, const std::vector<std::string>& text);
    // The non-empty texts joined with nothing between them.
    static std::string Append(const std::vector<std::string>& text);
    // Equal ignoring letter case.
    static bool CompareLikeSize(const std::string& a, const std::string& b);
    static std::string SubstringLeft(const std::string& target, int length);
    static std::string SubstringRight(const std::string& target, int length);
    static std::string SubstringMiddle(const std::string& target, int start);
    static std::string SubstringMiddle(const std::string& target, int start, int length);
    // False when either is empty.
    static bool HasString(const std::string& target, const std::string& word);
    // Replaces "#0", "#1", ... by after[0], after[1], ... one index after the other (so "#10"
    // is first hit by "#1"); empty entries leave their marks.
    static std::string OrderReplace(const std::string& before, const std::vector<std::string>& after);
};

}  // namespace Vell
