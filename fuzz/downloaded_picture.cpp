// Arbitrary bytes as a downloaded picture (a more-apps or install-reward icon): the decode
// either refuses them or gives a picture within the size limit whose pixels fill it, and the
// store keeps exactly what decoded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/Vell/DownloadedPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Vell::DownloadedPictures;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto picture = DownloadedPictures::Decode(bytes);
    if (picture) {
        const int w = picture->width(), h = picture->height();
        if (w <= 0 || h <= 0 || w > DownloadedPictures::kMaxSide ||
            h > DownloadedPictures::kMaxSide)
            __builtin_trap();
        if (picture->pixels().size() != size_t(w) * size_t(h) * 4) __builtin_trap();
    }
    const std::string name = DownloadedPictures::Put("http://127.0.0.1/icon.png", bytes);
    const bool kept = DownloadedPictures::Find(
                          DownloadedPictures::NameOf("http://127.0.0.1/icon.png")) != nullptr;
    if (kept != (picture != nullptr) || name.empty() == kept) __builtin_trap();
    return 0;
}
