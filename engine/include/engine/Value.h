#pragma once
// A loosely typed value: the one argument of a named message, and the values of a tween's
// parameter table. Numbers convert between int and float on read.
#include <engine/Math.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class GameObject;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Vector3, Color,
                                 GameObject*>;

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t{i}) {}
    Value(int64_t i) : v_(i) {}
    Value(float f) : v_(double{f}) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Vector3 v) : v_(v) {}
    Value(Color c) : v_(c) {}
    Value(GameObject* o) : v_(o) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsBool() const { return std::holds_alternative<bool>(v_); }
    bool IsNumber() const {
        return std::holds_alternative<int64_t>(v_) || std::holds_alternative<double>(v_);
    }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsVector() const { return std::holds_alternative<Vector3>(v_); }
    bool IsColor() const { return std::holds_alternative<Color>(v_); }
    bool IsObject() const { return std::holds_alternative<GameObject*>(v_); }

    bool AsBool(bool def = false) const;
    int64_t AsInt(int64_t def = 0) const;
    float AsFloat(float def = 0) const;
    double AsDouble(double def = 0) const;
    // Text form: a text as is, numbers in decimal, booleans "True"/"False", none "".
    std::string AsText() const;
    Vector3 AsVector(Vector3 def = {}) const;
    Color AsColor(Color def = {}) const;
    GameObject* AsObject() const;

    const Storage& storage() const { return v_; }
    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    Storage v_;
};

// An ordered parameter table of text keys ("x", "time", "oncomplete", ...). Keys are compared
// case-insensitively, as the tween tables of the game expect ("easetype" == "easeType").
class Hashtable {
public:
    Hashtable() = default;
    // Keys are copied in, so a list of literals makes no temporary strings.
    Hashtable(std::initializer_list<std::pair<std::string_view, Value>> items);
    void Set(std::string_view key, Value v);
    bool Contains(std::string_view key) const;
    const Value* Find(std::string_view key) const;
    Value Get(std::string_view key) const;
    void Remove(std::string_view key);
    size_t size() const { return items_.size(); }
    const std::vector<std::pair<std::string, Value>>& items() const { return items_; }
    bool operator==(const Hashtable& o) const;

private:
    std::vector<std::pair<std::string, Value>> items_;
};

}  // namespace engine
