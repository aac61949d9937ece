// The advert table's readers: the server's answer and the cached text in the preferences,
// each written back as a cache text and read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/AdTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto cached = Vell::ReadAdTableCache(text)) {
        auto again = Vell::AdTableCacheText(&*cached);
        if (again) Vell::ReadAdTableCache(*again);
    }
    if (auto answer = Vell::ParseAdTable(text)) {
        if (auto cache = Vell::AdTableCacheText(&*answer)) Vell::ReadAdTableCache(*cache);
    }
    return 0;
}
