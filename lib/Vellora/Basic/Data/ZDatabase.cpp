/*
 * Picks the store's typed write from the run-time type inside a std::any. SaveTyped tries one Put
 * per supported type; the one that matches writes the value to ::ZDatabase and fills the text that
 * Save logs.
 */
#include "lib/Vellora/Basic/Data/ZDatabase.h"

#include "lib/Vell/NumberText.h"

namespace Vellora::Basic::Data {

namespace {

template <class V>
bool Put(const std::string& key, const std::any& data, std::string& shown,
         std::string (*text)(const V&)) {
    // The pointer form of any_cast gives null unless the held type is exactly V, without
    // conversion: a double does not match float, nor a string literal std::string.
    const V* v = std::any_cast<V>(&data);
    if (!v) return false;
    ::ZDatabase::instance()->Write(key, *v);
    shown = text(*v);
    return true;
}

std::string F(float f) {
    return Vell::FormatFloat(f);
}

}  // namespace

bool ZDatabase::SaveTyped(const std::string& key, const std::any& data, std::string& shown) {
    // The chain stops at the first match, and false means that nothing was written and shown is
    // untouched. Bytes and textures are shown by size only, so three bytes read "byte[3]". A new
    // kind needs a Put here and a matching Write overload in the store.
    return Put<bool>(key, data, shown,
                     [](const bool& b) { return std::string(b ? "True" : "False"); }) ||
           Put<Vell::Bytes>(
               key, data, shown,
               [](const Vell::Bytes& b) { return "byte[" + std::to_string(b.size()) + "]"; }) ||
           Put<float>(key, data, shown, [](const float& f) { return F(f); }) ||
           Put<int>(key, data, shown, [](const int& i) { return std::to_string(i); }) ||
           Put<std::string>(key, data, shown, [](const std::string& s) { return s; }) ||
           Put<Vell::Texture2D>(key, data, shown,
                                [](const Vell::Texture2D& t) {
                                    return "Texture2D(" + std::to_string(t.width()) + " x " +
                                           std::to_string(t.height()) + ")";
                                }) ||
           Put<engine::Vector2>(
               key, data, shown,
               [](const engine::Vector2& v) { return "(" + F(v.x) + ", " + F(v.y) + ")"; }) ||
           Put<engine::Vector3>(key, data, shown,
                                [](const engine::Vector3& v) {
                                    return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ")";
                                }) ||
           Put<Vell::Vector4>(key, data, shown, [](const Vell::Vector4& v) {
               return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ", " + F(v.w) + ")";
           });
}

}  // namespace Vellora::Basic::Data
