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
// The phone's native dialog shown now comes last, over everything (NativeDialog.h).
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Device.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/render/Fonts.h"
#include "app/render/Letterbox.h"
#include "app/render/PictureCache.h"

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
    // The output keeps its pixels between frames (a software renderer's window or surface):
    // only the areas where the drawn picture changed are drawn again.
    bool partialRedraw = false;
    // The next frame is drawn whole whatever it shows (the output was lost or exposed).
    void Invalidate() {
        lastSignature_ = 0;
        last_.clear();
    }
    // Drawing with SDL's software renderer.
    bool software() const { return software_; }

    struct Stats {
        int widgets = 0;          // pictures drawn last frame
        int painted = 0;          // pictures made last frame (the others came from the cache)
        uint64_t skipped = 0;     // frames not drawn since they showed what the last one did
        uint64_t partial = 0;     // frames drawn again only where they changed
        double redrawnShare = 0;  // of the output's pixels, drawn again last frame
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
    // The pictures kept, with their bounds (bytes, frames unused).
    PictureCache& cache() { return cache_; }

private:
    // One thing drawn: a filled rectangle, a copy of a picture or triangles of one.
    struct Command {
        enum class Kind : uint8_t { Fill, Copy, Geometry } kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{255, 255, 255, 255};
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        int flip = SDL_FLIP_NONE;
        int firstVertex = 0, vertices = 0, firstIndex = 0, indices = 0;
        SDL_Rect clip{};
        SDL_Rect bounds{};  // the output pixels it may touch
        uint64_t hash = 0;
    };
    struct View;
    void Gather(engine::Runtime& rt);
    const engine::UIPanel* ClipPanelOf(engine::Transform* t) const;
    // What a frame shows, folded into 64 bits: every enabled widget's identity, picture or
    // text, transform, size, pivot, colour, alpha and depth, the cameras' views and the
    // output size.
    uint64_t FrameSignature(const engine::Runtime& rt, int outW, int outH) const;
    void DrawWidget(const View& view, engine::UIWidget& w);
    void DrawSprite(const View& view, engine::UIWidget& w, const std::string& name,
                    const engine::UISprite* sprite);
    void DrawLabel(const View& view, engine::UILabel& l);
    // The phone's dialog shown now, over everything (NativeDialog.h).
    void DrawDialog(engine::Runtime& rt, const engine::DeviceDialog& dialog);
    // Records the picture over the quad or triangles in verts_ / indices_.
    void Submit(const Picture& pic);
    void SubmitTriangles(Command c);
    void Record(Command c);
    // Software drawing: the picture at the exact size of its copy, or turned as its triangles
    // are, once the same is asked for in two frames running (still pictures); null before.
    const Picture* Resized(const Picture& pic, int w, int h);
    const Picture* Turned(const Picture& pic, const Command& copy, SDL_Rect* at);
    bool Steady(const std::string& key);
    // A new picture of w x h drawn by `draw` from `pic` (copied plain), kept under `key`.
    const Picture* Bake(std::string key, const Picture& pic, int w, int h, bool opaque,
                        const std::function<void()>& draw);
    const Picture* SpritePicture(const std::string& name, int w, int h);
    const Picture* LabelPicture(const engine::UILabel& l, float pxPerUnit);
    const Picture* Store(std::string key, SDL_Surface* s, int pad, int textW, int textH,
                         bool cut = false);
    bool SetClip(const View& view, engine::UIWidget& w);
    // Whether a quad (output pixels) reaches into the current clip region.
    bool Visible(const SDL_FPoint* corners) const;
    // Issues the frame's commands, all of them or only within the areas that changed.
    void Issue(int outW, int outH);
    void IssueOne(const Command& c, const SDL_Rect& area);
    // The areas where this frame's commands differ from the last frame's; false when the
    // whole output must be drawn.
    bool ChangedAreas(std::vector<SDL_Rect>& areas) const;

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    ScreenMapping mapping_;
    SDL_Rect clip_{};
    int maxPicture_ = 2048;  // longest side of a picture, pixels
    PictureCache cache_;
    uint64_t frame_ = 0;
    uint64_t lastSignature_ = 0;
    bool software_ = false;  // SDL's software renderer
    char language_ = 'e';    // 'j' or 'e': the lettering of names without a language part
    Stats stats_;
    std::set<std::string> placeholders_;
    std::vector<DrawnLabel> drawnLabels_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    // This frame's commands and the last frame's, with the vertices of their triangles.
    std::vector<Command> commands_, last_;
    std::vector<SDL_Vertex> vertexPool_;
    std::vector<int> indexPool_;
    int lastW_ = 0, lastH_ = 0;
    // Derived pictures asked for, with the frame that asked last.
    std::unordered_map<std::string, uint64_t> asked_;
    uint64_t lastSweepTick_ = 0;
    // This frame's cameras, widgets and clipping panels of active objects, in the runtime's
    // order.
    std::vector<engine::Camera*> allCams_;
    std::vector<engine::UIWidget*> allWidgets_;
    std::vector<const engine::UIPanel*> clipPanels_;
    enum class Kind : uint8_t { Widget, Camera, Panel, Other };
    std::unordered_map<const std::type_info*, Kind> kinds_;
};

}  // namespace render
