#pragma once
// Image bytes (PNG) or a byte asset of the game's resources decoded into a new texture owned
// by the caller. No texture when there are no bytes or they do not decode.
#include <engine/Resources.h>

#include "lib/Vell/Texture2D.h"

namespace Vell {

struct TextureCustom {
    static TexturePtr BytesToTexture2D(const Bytes& bytes, TextureFormat textureFormat,
                                       FilterMode filterMode);
    static TexturePtr BytesToTexture2D(const Bytes& bytes, FilterMode filterMode) {
        return BytesToTexture2D(bytes, TextureFormat::RGBA32, filterMode);
    }
    static TexturePtr ToTexture2D(const engine::Resource* textAsset, TextureFormat textureFormat,
                                  FilterMode filterMode);
    static TexturePtr ToTexture2D(const engine::Resource* textAsset, FilterMode filterMode) {
        return ToTexture2D(textAsset, TextureFormat::RGBA32, filterMode);
    }
    static TexturePtr TextAssetToTexture2D(const engine::Resource* textAsset,
                                           FilterMode filterMode) {
        return ToTexture2D(textAsset, filterMode);
    }
};

struct ByteCustom {
    static TexturePtr ToTexture2D(const Bytes& bytes, TextureFormat textureFormat,
                                  FilterMode filterMode) {
        return TextureCustom::BytesToTexture2D(bytes, textureFormat, filterMode);
    }
    static TexturePtr ToTexture2D(const Bytes& bytes) {
        return ToTexture2D(bytes, TextureFormat::ARGB32, FilterMode::Trilinear);
    }
};

}  // namespace Vell
