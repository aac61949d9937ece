// Arbitrary bytes as a stored id list (received presents, claimed install rewards): what is
// read must be written and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shop/IdList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::set<int> ids = shop::ParseIdList(text);
    if (shop::ParseIdList(shop::FormatIdList(ids)) != ids) __builtin_trap();
    return 0;
}
