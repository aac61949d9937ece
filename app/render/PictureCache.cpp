/*
 * Owns textures by key and keeps a running total of their bytes. Find and Put stamp a picture with
 * the current frame and tick. Sweep reads those stamps, destroying idle pictures first and then,
 * above the limit, the longest unused until the total is at most three quarters of it.
 */
#include "app/render/PictureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace render {

const Picture* PictureCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastFrame = frame_;
    it->second.lastTick = tick_;
    return &it->second;
}

const Picture* PictureCache::Put(std::string key, Picture p) {
    // Without this, emplace would keep the old entry and the new texture would have no owner.
    if (auto old = entries_.find(key); old != entries_.end()) Erase(old);
    p.lastFrame = frame_;
    p.lastTick = tick_;
    bytes_ += p.bytes;
    auto [it, inserted] = entries_.emplace(std::move(key), p);
    // Map nodes do not move on a rehash, so this pointer holds until the entry is erased.
    it->second.key = &it->first;
    return &it->second;
}

void PictureCache::Erase(std::unordered_map<std::string, Picture>::iterator it) {
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

size_t PictureCache::Sweep() {
    const size_t before = bytes_;
    // Pictures of the frame on screen stay whatever the bounds say.
    auto inUse = [&](const Picture& p) { return p.lastFrame >= frame_; };
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken first, since erasing invalidates the iterator to the erased entry.
        auto next = std::next(it);
        if (!inUse(it->second) && tick_ > it->second.lastTick + idleTicks) Erase(it);
        it = next;
    }
    if (bytes_ > limitBytes) {
        std::vector<std::pair<uint64_t, const std::string*>> byAge;
        for (auto& [k, p] : entries_)
            if (!inUse(p)) byAge.emplace_back(p.lastTick, &k);
        std::sort(byAge.begin(), byAge.end());
        for (auto& [tick, key] : byAge) {
            if (bytes_ <= limitBytes * 3 / 4) break;
            Erase(entries_.find(*key));
        }
    }
    return before - bytes_;
}

void PictureCache::Clear() {
    for (auto& [k, p] : entries_) SDL_DestroyTexture(p.texture);
    entries_.clear();
    bytes_ = 0;
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace render
