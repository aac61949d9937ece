/*
 * Decodes PNG bytes, passed directly or taken from a text resource, into a new texture, answering
 * null when there is nothing to decode or decoding fails.
 */
#include "lib/Vell/TextureCustom.h"

namespace Vell {

TexturePtr TextureCustom::BytesToTexture2D(const Bytes& bytes, TextureFormat textureFormat,
                                           FilterMode filterMode) {
    if (bytes.empty()) return nullptr;
    // The 1 by 1 size is temporary, since LoadImage takes over the image's size; the format tag
    // stays as given.
    auto texture = std::make_shared<Texture2D>(1, 1, textureFormat, false);
    if (!texture->LoadImage(bytes)) return nullptr;
    texture->filterMode = filterMode;
    return texture;
}

TexturePtr TextureCustom::ToTexture2D(const engine::Resource* textAsset,
                                      TextureFormat textureFormat, FilterMode filterMode) {
    if (!textAsset || textAsset->kind() != engine::Resource::Kind::Text) return nullptr;
    return BytesToTexture2D(ToBytes(textAsset->text()), textureFormat, filterMode);
}

}  // namespace Vell
