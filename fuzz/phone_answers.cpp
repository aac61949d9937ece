// What the phone side hands back: a permission result text and a stored notification id
// list, read from the same bytes, and the desktop phone's install-referrer setting. (The
// share reports' answers are read by the second request layer; see answers.cpp.)
#include <engine/SimulatedPhone.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/android/LocalNotification.h"
#include "platform/android/RuntimePermissions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<VL::Permission> granted, refused;
    VL::RuntimePermissions::ParseResult(text, granted, refused);
    if (granted.size() + refused.size() == 0) __builtin_trap();  // at least one piece
    VL::LocalNotification::ParseIds(text);
    // The setting is a C string: it ends at the first zero byte.
    if (engine::ReferrerTypeSetting(text.c_str()) < -1) __builtin_trap();
    return 0;
}
