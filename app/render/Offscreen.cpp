/*
 * Renders the runtime's scene into a surface in memory and saves surfaces as PNG files.
 * OffscreenCanvas chains a surface, a software renderer drawing into it and a SceneRenderer using
 * that renderer; they are built in this order and torn down in reverse. FitScreenTo sets the
 * engine's screen size to match the output.
 */
#include "app/render/Offscreen.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/render/Letterbox.h"

namespace render {

OffscreenCanvas::OffscreenCanvas(FontSet& fonts, int w, int h) {
    surface_ = NewSurface(w, h);
    if (!surface_) {
        error_ = std::string("cannot make a picture: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (!renderer_) {
        error_ = std::string("SDL's software renderer does not start: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, fonts);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The scene renderer works through renderer_, so it goes first. The surface is a member and is
    // freed after this body, once nothing draws into it.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void OffscreenCanvas::Draw(engine::Runtime& rt) {
    if (!renderer_) return;
    scene_->Draw(rt, surface_->w, surface_->h);
    // SDL may queue drawing commands; presenting runs them, so the surface holds the finished
    // picture.
    SDL_RenderPresent(renderer_);
}

bool WritePng(const std::string& path, const SDL_Surface* s, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!s || s->format->BytesPerPixel != 4) return fail("no 32-bit picture to save");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return fail("libpng does not start");
    }
    // Made before setjmp, so a jump back from libpng does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(s->w) * 3);
    // With no error handlers given, libpng reports a failure by jumping back here; the partly
    // written file is removed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(path.c_str());
        return fail("writing " + path + " failed");
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const Rgba c = PixelAt(s, x, y);
            row[static_cast<size_t>(x) * 3 + 0] = c.r;
            row[static_cast<size_t>(x) * 3 + 1] = c.g;
            row[static_cast<size_t>(x) * 3 + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data is written out at closing, so a full disk may show up first here.
    if (std::fclose(f) != 0) {
        std::remove(path.c_str());
        return fail("writing " + path + " failed");
    }
    return true;
}

void FitScreenTo(engine::Runtime& rt, int outW, int outH) {
    const PixelRect box = Letterbox(outW, outH);
    // A 480 x 800 output gives a 450 x 800 screen. At least 1, since ScreenMapping divides by
    // these sizes.
    rt.screenWidth = std::max(1, box.w);
    rt.screenHeight = std::max(1, box.h);
}

}  // namespace render
