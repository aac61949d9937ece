#pragma once
// Two data assets that look textures up by name: a pool of named objects of any kind, and a
// list of byte assets decoded on every request.
#include <engine/Resources.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/Vell/TextureCustom.h"

namespace Vell::DataAsset {

struct ObjectPool {
    // Named objects in editor order; an empty std::any is an absent entry.
    std::vector<std::pair<std::string, std::any>> asset;
    // The first present texture of that exact name (entries of that name of another kind are
    // passed over); shared, not copied.
    TexturePtr GetTexture2D(const std::string& name) const {
        for (const auto& [n, object] : asset) {
            if (n != name) continue;
            if (const TexturePtr* t = std::any_cast<TexturePtr>(&object); t && *t) return *t;
        }
        return nullptr;
    }
};

struct TextAsset {
    std::vector<std::shared_ptr<const engine::Resource>> asset;
    // The first byte asset of that exact name, decoded anew into a texture the caller owns.
    TexturePtr GetTexture2D(const std::string& name) const {
        for (const auto& a : asset)
            if (a && a->name() == name)
                return TextureCustom::ToTexture2D(a.get(), FilterMode::Trilinear);
        return nullptr;
    }
};

}  // namespace Vell::DataAsset
