/*
 * Keeps RGBA pixels in memory and converts them from and to PNG with libpng's simplified
 * interface. Decoding fills a local buffer and changes the members only once everything has
 * succeeded. Construction and decoding share the pixel limit.
 */
#include "lib/Vell/Texture2D.h"

#include <png.h>

#include <algorithm>

namespace Vell {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      mipChain_(mipChain) {
    // Multiplied in 64 bits because two ints can overflow. 4096 by 4096 is exactly the limit and
    // passes; anything larger gives a 0 by 0 texture without pixels.
    if (int64_t(width_) * height_ > kMaxPixels) width_ = height_ = 0;
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

bool Texture2D::LoadImage(const Bytes& data) {
    return LoadImage(data, 0);
}

// A maxSide of 0 or less means no limit on the sides.
bool Texture2D::LoadImage(const Bytes& data, int maxSide) {
    if (data.empty()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
    // Only the header has been read here, so an oversized image is refused before its buffer is
    // allocated; the open read state must then be freed.
    if (image.width == 0 || image.height == 0 ||
        int64_t(image.width) * int64_t(image.height) > kMaxPixels ||
        (maxSide > 0 &&
         (image.width > png_uint_32(maxSide) || image.height > png_uint_32(maxSide)))) {
        png_image_free(&image);
        return false;
    }
    // Makes libpng convert to RGBA whatever the file holds. It must precede PNG_IMAGE_SIZE, which
    // depends on it: 2 by 3 pixels need 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    Bytes out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_ = std::move(out);
    return true;
}

Bytes Texture2D::EncodeToPNG() const {
    if (width_ == 0 || height_ == 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed; the second call writes the data
    // and sets size to the bytes used.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), 0, nullptr))
        return {};
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

}  // namespace Vell
