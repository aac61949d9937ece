#pragma once
// Which of SDL's renderers the window draws with. SDL's accelerated renderer is OpenGL; on a
// machine without a graphics card that OpenGL is Mesa's software rasteriser (llvmpipe,
// softpipe, swrast), which costs several times what SDL's own software renderer does for the
// same picture, and far more memory. So the window asks OpenGL what it is before it makes its
// renderer: a software rasteriser, or no OpenGL at all, gets SDL's software renderer drawing
// straight into the window's memory (no framebuffer acceleration); a real GPU keeps the
// accelerated renderer. A renderer named by the user in SDL_RENDER_DRIVER wins over both.
#include <SDL.h>

#include <string>
#include <string_view>

namespace backend {

// Whether an OpenGL renderer string names one of Mesa's software rasterisers.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The OpenGL renderer string of this display, asked of a small hidden window by a child
// process (so that the driver is not loaded into this one); empty when the display has no
// OpenGL. Called before SDL's video is started.
std::string ProbeOpenGLRenderer();

struct RendererChoice {
    bool software = false;  // SDL's software renderer, without framebuffer acceleration
    std::string reason;     // for the one line on stderr: why this renderer
};

// Decides from the user's SDL_RENDER_DRIVER (`asked`, may be null) and, without it, from the
// display's OpenGL (`probe` is called only then).
template <class Probe>
RendererChoice ChooseRenderer(const char* asked, Probe probe) {
    RendererChoice c;
    if (asked && *asked) {
        c.software = SDL_strcasecmp(asked, "software") == 0;
        c.reason = std::string("as SDL_RENDER_DRIVER asks");
        return c;
    }
    const std::string gl = probe();
    c.software = gl.empty() || IsSoftwareRasteriser(gl);
    c.reason = gl.empty() ? "this display has no OpenGL"
                          : "OpenGL here is " + gl + (c.software ? ", a software rasteriser" : "");
    return c;
}

// Makes the window's renderer as chosen; null with SDL's error when none can be made. The
// renderer's name and the reason go to stderr.
SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const RendererChoice& choice);

}  // namespace backend
