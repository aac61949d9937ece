#pragma once
// Draws what the cameras of the running scene see: every active widget (sprites by name,
// textures, labels) in depth order with its colour, alpha (its panels' included), pivot,
// size, the scale and rotation of its transform, the clip regions of its panels and, for
// filled sprites, the horizontal, vertical or radial fill.
//
// The picture fills a 9:16 area in the middle of the output (Letterbox.h), which shows the
// engine's whole screen; each camera draws into its own viewport of that screen. A camera
// draws the widgets under its own root object; widgets under a root without a camera are
// drawn by the main camera. The lowest camera clears its viewport with its background colour.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/Fonts.h"
#include "app/render/Letterbox.h"

namespace render {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontSet& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the runtime's picture over the whole output of outW x outH pixels. With
    // `skipUnchanged` a frame that would draw exactly what the last one drew (same widgets,
    // pictures, places, colours, output size) is not drawn again; answers whether it drew.
    bool Draw(engine::Runtime& rt, int outW, int outH);
    bool skipUnchanged = false;
    // The next frame is drawn whatever it shows (the output was lost or exposed).
    void Invalidate() { lastSignature_ = 0; }

    struct Stats {
        int widgets = 0;       // widgets drawn last frame
        int painted = 0;       // pictures made last frame (the others came from the cache)
        uint64_t skipped = 0;  // frames not drawn since they showed what the last one did
        size_t cachedPictures = 0;
        size_t cachedBytes = 0;
    };
    const Stats& stats() const { return stats_; }
    // Sprite names drawn so far that have no picture of their own (shown as a box with the
    // name), since the renderer was made or the set was last cleared.
    const std::set<std::string>& placeholders() const { return placeholders_; }
    void ClearPlaceholders() { placeholders_.clear(); }
    // Where the letters of each label went last frame, in output pixels.
    struct DrawnLabel {
        const engine::UILabel* label = nullptr;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool cut = false;  // lines of the text were left out (they did not fit)
    };
    const std::vector<DrawnLabel>& drawnLabels() const { return drawnLabels_; }
    // The mapping of the last frame between the engine's screen and the output.
    const ScreenMapping& mapping() const { return mapping_; }
    void ClearCache();

    // Pictures kept at most, in bytes of pixels; the least recently used go first.
    size_t cacheLimitBytes = 96u << 20;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int pad = 0;          // labels: pixels of outline around the letters
        bool opaque = false;  // every pixel covers: copied without blending
        int textW = 0, textH = 0;
        bool cut = false;  // labels: lines left out
        uint64_t lastUse = 0;
        size_t bytes = 0;
    };
    struct View;
    void DrawWidget(const View& view, engine::UIWidget& w);
    void DrawSprite(const View& view, engine::UIWidget& w, const std::string& name,
                    const engine::UISprite* sprite);
    void DrawLabel(const View& view, engine::UILabel& l);
    // Draws the picture over the quad or triangles in verts_ / indices_.
    void Submit(const Cached& pic);
    const Cached* Picture(const std::string& name, int w, int h);
    const Cached* LabelPicture(const engine::UILabel& l, float pxPerUnit);
    const Cached* Store(std::string key, SDL_Surface* s, int pad, int textW, int textH,
                        bool cut = false);
    void Evict();
    bool SetClip(const View& view, engine::UIWidget& w);
    // Whether a quad (output pixels) reaches into the current clip region.
    bool Visible(const SDL_FPoint* corners) const;

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    ScreenMapping mapping_;
    SDL_Rect clip_{};
    int maxPicture_ = 2048;  // longest side of a picture, pixels
    std::unordered_map<std::string, Cached> cache_;
    uint64_t frame_ = 0;
    uint64_t lastSignature_ = 0;
    bool software_ = false;  // SDL's software renderer
    char language_ = 'e';    // 'j' or 'e': the lettering of names without a language part
    Stats stats_;
    std::set<std::string> placeholders_;
    std::vector<DrawnLabel> drawnLabels_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace render
