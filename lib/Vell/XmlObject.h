#pragma once
// Records read from an XML document by field name, the object mapping behind
// StringCustom::ToXmlObject. A record lists its fields once, as the JSON answer records do:
//     template <class V> void Visit(V& v) { v("year", year); v("month", month); }
// The document element stands for the record; each field is the child element of its name
// (a missing element keeps the field's default, xsi:nil="true" gives an absent optional).
// Lists are elements whose child elements are the entries, whatever their names; nested
// records are elements with their own field elements. Numbers and booleans ("true", "false",
// "1", "0") must be whole texts of their type. The document is parsed by libxml2 without
// network access, DTD loading or entity expansion. A text that is no well-formed document,
// or a value that does not read as its field's type, raises XmlException with the reason.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "lib/Vell/Exceptions.h"
#include "lib/Vell/RecordTraits.h"

namespace Vell {

class XmlException : public Exception {
public:
    using Exception::Exception;
};

struct XmlNode {
    std::string name;
    std::string text;  // the element's own text, its children's left out
    bool nil = false;  // xsi:nil="true"
    std::vector<XmlNode> children;
    // The first child element of that name; null when there is none.
    const XmlNode* Child(std::string_view childName) const;
};

// The document element of `objectData`, with its elements below it.
XmlNode ParseXmlDocument(const std::string& objectData);

namespace xmlobject {

using Vell::IsOptional;
using Vell::IsVector;

template <class T>
void Read(const XmlNode& node, T& out);

struct Reader {
    const XmlNode& node;
    template <class F>
    void operator()(const char* key, F& field) {
        if (const XmlNode* c = node.Child(key)) Read(*c, field);
    }
};

[[noreturn]] inline void NotA(const XmlNode& node, const char* type) {
    throw XmlException("The value '" + node.text + "' of element <" + node.name +
                       "> is not a valid " + type + ".");
}

template <class T>
void Read(const XmlNode& node, T& out) {
    const std::string& t = node.text;
    if constexpr (std::is_same_v<T, bool>) {
        if (t == "true" || t == "1")
            out = true;
        else if (t == "false" || t == "0")
            out = false;
        else
            NotA(node, "Boolean");
    } else if constexpr (std::is_integral_v<T>) {
        T v{};
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size() || t.empty()) NotA(node, "integer");
        out = v;
    } else if constexpr (std::is_floating_point_v<T>) {
        size_t used = 0;
        double v = 0;
        try {
            v = std::stod(t, &used);
        } catch (const std::exception&) {
            NotA(node, "number");
        }
        if (used != t.size()) NotA(node, "number");
        out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = t;
    } else if constexpr (IsOptional<T>::value) {
        if (node.nil) {
            out.reset();
            return;
        }
        typename T::value_type v{};
        Read(node, v);
        out = std::move(v);
    } else if constexpr (IsVector<T>::value) {
        out.clear();
        for (const XmlNode& c : node.children) {
            typename T::value_type v{};
            Read(c, v);
            out.push_back(std::move(v));
        }
    } else {
        Reader r{node};
        out.Visit(r);
    }
}

}  // namespace xmlobject

}  // namespace Vell
