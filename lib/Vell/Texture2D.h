#pragma once
// A 2D texture in memory: its size, pixel format, filter mode and RGBA pixels (four bytes a
// pixel, rows top to bottom, whatever the format tag says). Image files are PNG; a decode that
// fails leaves the texture as it was and says so.
#include <cstdint>
#include <memory>

#include "lib/Vell/Encoding.h"

namespace Vell {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32 };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    FilterMode filterMode = FilterMode::Bilinear;
    const Bytes& pixels() const { return pixels_; }
    Bytes& pixels() { return pixels_; }

    // Decodes PNG file data into the texture, which takes the image's size. False when the bytes
    // are no image this loader reads (the texture is then unchanged).
    bool LoadImage(const Bytes& data);
    // The same, refusing from the header alone (before any pixel is decoded) an image wider or
    // higher than `maxSide`.
    bool LoadImage(const Bytes& data, int maxSide);
    // The PNG file data of the texture; empty when it cannot be encoded.
    Bytes EncodeToPNG() const;

    // Images above this many pixels are refused (a guard against forged sizes).
    static constexpr int64_t kMaxPixels = int64_t(1) << 24;

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    Bytes pixels_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace Vell
