#pragma once
// Answer records filled from JSON by field name, and written back as JSON.
//
// A record lists its fields once:
//     template <class V> void Visit(V& v) { v("year", year); v("month", month); }
// (or, for a record defined elsewhere, a free `void Visit(Rec&, V&)` found by argument-dependent
// lookup). Reading matches keys exactly, case included; a key the record lacks is ignored, a
// field whose key is missing or whose value has another JSON type keeps its default. Numbers
// fill int, int64 and double fields (an integer field takes only whole numbers in range),
// strings fill texts, null gives an absent optional text, arrays fill lists (a null entry
// gives a default element) and objects fill nested records. Nothing here throws.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lib/Vell/RecordTraits.h"

namespace jsonrecord {

using Json = nlohmann::json;

using Vell::IsOptional;
using Vell::IsVector;

struct Reader;
struct Writer;

template <class T, class V>
void VisitRecord(T& r, V& v) {
    if constexpr (requires { r.Visit(v); }) {
        r.Visit(v);
    } else {
        Visit(r, v);  // a free overload beside the record
    }
}

template <class T>
void Read(const Json& j, T& out);

struct Reader {
    const Json& object;
    template <class F>
    void operator()(const char* key, F& field) {
        auto it = object.find(key);
        if (it != object.end()) Read(*it, field);
    }
};

template <class T>
void Read(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    out = static_cast<T>(u);
            } else {
                auto i = j.get<int64_t>();
                if (i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                    i <= static_cast<int64_t>(std::numeric_limits<T>::max()))
                    out = static_cast<T>(i);
            }
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (j.is_number()) out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) out = j.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            bool typed = false;
            if constexpr (std::is_same_v<typename T::value_type, std::string>) {
                typed = j.is_string();
            } else {
                typed = true;
            }
            if (typed) {
                Read(j, v);
                out = std::move(v);
            }
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        T list;
        list.reserve(j.size());
        for (const Json& e : j) {
            typename T::value_type item{};
            if (!e.is_null()) Read(e, item);
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else {
        if (!j.is_object()) return;
        Reader r{j};
        VisitRecord(out, r);
    }
}

template <class T>
Json Write(const T& in);

struct Writer {
    Json& object;
    template <class F>
    void operator()(const char* key, const F& field) {
        object[key] = Write(field);
    }
};

template <class T>
Json Write(const T& in) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(in);
    } else if constexpr (IsOptional<T>::value) {
        return in ? Write(*in) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : in) a.push_back(Write(e));
        return a;
    } else {
        Json o = Json::object();
        Writer w{o};
        VisitRecord(const_cast<T&>(in), w);
        return o;
    }
}

// The record read from a JSON object text; none when the text is not one JSON object.
template <class T>
std::optional<T> Parse(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    T out{};
    Read(j, out);
    return out;
}

template <class T>
std::string Dump(const T& record) {
    return Write(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace jsonrecord
