#pragma once
// The renderer's pictures (textures made from sprite names, texts, or any other source) by
// key, with a bound: a picture not used for `idleTicks` frames of the game is freed, so a
// scene's pictures go soon after the scene; past `limitBytes` the least recently used go
// first. A picture used in the frame being drawn (or the last one drawn) is never freed, so
// that a texture a frame refers to stays valid until the next frame is drawn.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace render {

struct Picture {
    SDL_Texture* texture = nullptr;  // owned by the cache
    int w = 0, h = 0;
    int pad = 0;          // labels: pixels of outline around the letters
    bool opaque = false;  // every pixel covers: copied without blending
    int textW = 0, textH = 0;
    bool cut = false;                  // labels: lines left out
    size_t bytes = 0;                  // of its pixels
    const std::string* key = nullptr;  // its key in the cache
    uint64_t lastFrame = 0;            // the drawn frame that used it last
    uint64_t lastTick = 0;             // the game frame that used it last
};

class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache() { Clear(); }
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The drawn frame and the game's frame count that uses of pictures are marked with.
    void SetNow(uint64_t frame, uint64_t tick) { frame_ = frame, tick_ = tick; }
    // The picture of `key`, marked as used; null when there is none.
    const Picture* Find(const std::string& key);
    // Keeps `p` (and its texture) under `key`, replacing what was there.
    const Picture* Put(std::string key, Picture p);
    // Frees what the bounds say must go. Answers the bytes freed.
    size_t Sweep();
    void Clear();

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

    size_t limitBytes = 32u << 20;
    uint64_t idleTicks = 300;  // about five seconds

private:
    void Erase(std::unordered_map<std::string, Picture>::iterator it);
    std::unordered_map<std::string, Picture> entries_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0, tick_ = 0;
};

// Hands memory freed by the process back to the system where the C library keeps it.
void ReleaseFreedMemory();

}  // namespace render
