// What the phone side and the share server hand back: a permission result text, a stored
// notification id list and a share report's answer, read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/android/LocalNotification.h"
#include "platform/android/RuntimePermissions.h"
#include "platform/android/Share.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<VL::Permission> granted, refused;
    VL::RuntimePermissions::ParseResult(text, granted, refused);
    if (granted.size() + refused.size() == 0) __builtin_trap();  // at least one piece
    VL::LocalNotification::ParseIds(text);
    Vell::ShareReport report;
    report.text = text;
    if (auto answer = report.GetJson()) (void)answer->count;
    return 0;
}
