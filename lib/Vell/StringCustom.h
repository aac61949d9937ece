#pragma once
// Text helpers. Lengths and positions count UTF-16 code units; positions of the substring
// helpers count from 1. The C++ texts have no null: an empty text stands where an absent one
// would. Caller errors have defined answers: a negative length counts as 0, a start below 1
// as 1.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "lib/Vell/XmlObject.h"

namespace Vell {

// One entry of a mixed list of texts and numbers, in its text form; none for a null entry.
struct TextPiece {
    std::optional<std::string> text;
    TextPiece(std::nullptr_t) {}
    TextPiece(const char* s) : text(s ? std::optional<std::string>(s) : std::nullopt) {}
    TextPiece(std::string s) : text(std::move(s)) {}
    TextPiece(int v) : text(std::to_string(v)) {}
    TextPiece(int64_t v) : text(std::to_string(v)) {}
    TextPiece(float v);
    TextPiece(double v);
};

class StringCustom {
public:
    static constexpr const char* ReplaceWord = "#";

    // `top` followed by the non-empty texts; "" when `top` or `text` is empty.
    static std::string Append(const std::string& top, const std::vector<std::string>& text);
    // The non-empty texts joined with nothing between them.
    static std::string Append(const std::vector<std::string>& text);
    // The text forms of the present entries joined, empty ones skipped ("a", 5, null, "b"
    // gives "a5b").
    static std::string Append(std::initializer_list<TextPiece> text);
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
    static std::string OrderReplace(const std::string& before,
                                    const std::vector<std::string>& after);
    // A new record of type T read from the XML document in `objectData` (XmlObject.h); none
    // when the document element is xsi:nil. Raises XmlException for a document that is not
    // well formed or a value that does not read as its field.
    template <class T>
    static std::optional<T> ToXmlObject(const std::string& objectData) {
        const XmlNode root = ParseXmlDocument(objectData);
        if (root.nil) return std::nullopt;
        T record{};
        xmlobject::Read(root, record);
        return record;
    }
};

}  // namespace Vell
