/*
 * Converts a variant value to the type a caller asks for, and keeps such values in a small table
 * whose keys ignore ASCII case. A conversion that does not apply gives the caller's default, or an
 * empty text or null pointer where there is no default. The table is a flat list searched from the
 * front, and Set, Find, Remove and comparison all match keys through KeyEq.
 */
#include <engine/Value.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace engine {

// Numbers held as double are not converted and give def, as does a text other than true or false
// in whatever case.
bool Value::AsBool(bool def) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int64_t>(&v_)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&v_)) {
        std::string l = *s;
        std::transform(l.begin(), l.end(), l.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (l == "true") return true;
        if (l == "false") return false;
    }
    return def;
}

int64_t Value::AsInt(int64_t def) const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    // The fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2.
    if (auto* d = std::get_if<double>(&v_)) return static_cast<int64_t>(*d);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v_)) {
        char* end = nullptr;
        long long r = std::strtoll(s->c_str(), &end, 10);
        // The whole text must be a number: "12" gives 12, while "12.5", "12px" and an empty text
        // give def.
        if (end && end != s->c_str() && *end == '\0') return r;
    }
    return def;
}

double Value::AsDouble(double def) const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (auto* s = std::get_if<std::string>(&v_)) {
        char* end = nullptr;
        double r = std::strtod(s->c_str(), &end);
        if (end && end != s->c_str() && *end == '\0') return r;
    }
    return def;
}

float Value::AsFloat(float def) const {
    return static_cast<float>(AsDouble(def));
}

std::string Value::AsText() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v_)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", *d);
        return buf;
    }
    if (auto* b = std::get_if<bool>(&v_)) return *b ? "True" : "False";
    if (auto* v = std::get_if<Vector3>(&v_)) return v->ToString();
    return "";
}

Vector3 Value::AsVector(Vector3 def) const {
    if (auto* v = std::get_if<Vector3>(&v_)) return *v;
    return def;
}

Color Value::AsColor(Color def) const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return def;
}

GameObject* Value::AsObject() const {
    if (auto* o = std::get_if<GameObject*>(&v_)) return *o;
    return nullptr;
}

// Keys compare without regard to ASCII case (the keys are ASCII names such as "easeType").
static bool KeyEq(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        // Setting bit 0x20 folds upper case onto lower, but it also joins pairs such as '@' and
        // '`', so the folded character must be a letter for the match to count.
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

Hashtable::Hashtable(std::initializer_list<std::pair<std::string_view, Value>> items) {
    items_.reserve(items.size());
    for (auto& [k, v] : items) Set(k, v);
}

void Hashtable::Set(std::string_view key, Value v) {
    for (auto& [k, val] : items_)
        if (KeyEq(k, key)) {
            // Replacing in place keeps one entry per key, and the spelling of the key that was set
            // first.
            val = std::move(v);
            return;
        }
    items_.emplace_back(key, std::move(v));
}

const Value* Hashtable::Find(std::string_view key) const {
    // The pointer refers to an element of items_, so do not keep it across a Set or Remove.
    for (auto& [k, val] : items_)
        if (KeyEq(k, key)) return &val;
    return nullptr;
}

bool Hashtable::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}

Value Hashtable::Get(std::string_view key) const {
    const Value* v = Find(key);
    return v ? *v : Value();
}

void Hashtable::Remove(std::string_view key) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](auto& kv) { return KeyEq(kv.first, key); }),
                 items_.end());
}

bool Hashtable::operator==(const Hashtable& o) const {
    // With equal sizes and unique keys, looking up one side's keys in the other is enough; the
    // order of entries does not matter.
    if (items_.size() != o.items_.size()) return false;
    for (auto& [k, v] : items_) {
        const Value* ov = o.Find(k);
        if (!ov || !(*ov == v)) return false;
    }
    return true;
}

}  // namespace engine
