// The window's renderer: which one it takes for which OpenGL, and that the accelerated
// renderer and SDL's software renderer draw the same picture of the same scene and frame.
// The accelerated picture is drawn in a child process on SDL's offscreen video driver (EGL,
// no display needed), so that the OpenGL driver's own allocations stay out of this process.
#include <engine/Headless.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/render/Offscreen.h"
#include "app/render/SceneRenderer.h"
#include "app/sdl/RendererChoice.h"
#include "render/TestEnv.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

TEST(RendererChoiceTest, SoftwareRasterisersAndNoOpenGLGetTheSoftwareRenderer) {
    struct Case {
        const char* asked;  // SDL_RENDER_DRIVER, or null
        const char* gl;     // what OpenGL says it is; "" none
        bool software;
        bool probed;
    };
    const Case cases[] = {
        {nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
        {nullptr, "softpipe", true, true},
        {nullptr, "Software Rasterizer (swrast)", true, true},
        {nullptr, "SWRAST", true, true},
        {nullptr, "", true, true},
        {nullptr, "NVIDIA GeForce RTX 3060/PCIe/SSE2", false, true},
        {nullptr, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, true},
        {nullptr, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false, true},
        {"software", "NVIDIA GeForce RTX 3060/PCIe/SSE2", true, false},
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false, false},
        {"", "llvmpipe (LLVM 15.0.6, 256 bits)", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "(none)") + " / " + c.gl);
        bool probed = false;
        const backend::RendererChoice choice = backend::ChooseRenderer(c.asked, [&] {
            probed = true;
            return std::string(c.gl);
        });
        EXPECT_EQ(choice.software, c.software);
        EXPECT_EQ(probed, c.probed);
        EXPECT_FALSE(choice.reason.empty());
    }
}

// The picture of the scene as drawn by SDL's accelerated renderer in a child process, or an
// empty vector with `why` set when there is no accelerated renderer here.
std::vector<uint32_t> AcceleratedPicture(engine::Runtime& rt, int w, int h, std::string* why) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto answer = [&](char kind, const void* data, size_t n) {
            if (write(fds[1], &kind, 1) != 1) _exit(1);
            const char* p = static_cast<const char*>(data);
            while (n > 0) {
                const ssize_t k = write(fds[1], p, n);
                if (k <= 0) _exit(1);
                p += k;
                n -= static_cast<size_t>(k);
            }
            _exit(0);
        };
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("SDL_RENDER_DRIVER");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_Window* win = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                              ? SDL_CreateWindow("", 0, 0, w, h, SDL_WINDOW_HIDDEN)
                              : nullptr;
        SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (!r || SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
            const std::string e = std::string("no accelerated renderer: ") + SDL_GetError();
            answer('n', e.data(), e.size());
        }
        std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
        {
            render::SceneRenderer scene(r, rendertest::SharedFonts());
            scene.Draw(rt, w, h);
            if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) {
                const std::string e = std::string("cannot read the picture: ") + SDL_GetError();
                answer('n', e.data(), e.size());
            }
        }
        // Gone without the exit handlers: the driver's leftovers are not this test's.
        answer('p', px.data(), px.size() * 4);
    }
    close(fds[1]);
    std::string data;
    char buf[65536];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        data.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (data.empty()) {
        *why = "the drawing process ended without a picture";
        return {};
    }
    if (data[0] != 'p') {
        *why = data.substr(1);
        return {};
    }
    std::vector<uint32_t> px((data.size() - 1) / 4);
    std::memcpy(px.data(), data.data() + 1, px.size() * 4);
    return px;
}

class RendererAgreementTest : public testsupport::RuntimeTest {};

TEST_F(RendererAgreementTest, BothRenderersDrawTheSamePicture) {
    const int w = render::kPictureWidth, h = render::kPictureHeight;
    struct Screen {
        const char* scene;
        int frames;
    };
    // The title, a match under way (turned cards, the table's grounds, plates, badges) and a
    // list of texts.
    for (const Screen& s : {Screen{"Start", 400}, Screen{"TestStage", 500}, Screen{"Rule", 200}}) {
        SCOPED_TRACE(s.scene);
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
        rt->random().InitState(3);
        render::FitScreenTo(*rt, w, h);
        ASSERT_TRUE(rt->LoadScene(s.scene, LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, static_cast<uint64_t>(s.frames));
        std::string why;
        const std::vector<uint32_t> gl = AcceleratedPicture(*rt, w, h, &why);
        if (gl.empty()) GTEST_SKIP() << "no OpenGL to compare with here (" << why << ")";
        render::OffscreenCanvas canvas(rendertest::SharedFonts(), w, h);
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        // Drawn twice, as the window draws a picture that stands still (from the second
        // frame on, still pictures are turned and sized once and copied).
        canvas.Draw(*rt);
        canvas.Draw(*rt);
        // SDL's software renderer places copies and triangles on whole pixels and samples a
        // little differently: each pixel is matched with the closest of the other picture's
        // pixels within one pixel of it. What is drawn, where and in which colour must agree.
        auto gap = [&](int x, int y) {
            const uint32_t a = gl[static_cast<size_t>(y * w + x)];
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const render::Rgba b = canvas.Pixel(x + dx, y + dy);
                    best =
                        std::min(best, std::max({std::abs(static_cast<int>((a >> 16) & 255) - b.r),
                                                 std::abs(static_cast<int>((a >> 8) & 255) - b.g),
                                                 std::abs(static_cast<int>(a & 255) - b.b)}));
                }
            return best;
        };
        long long sum = 0;
        int far = 0;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const int d = gap(x, y);
                sum += d;
                if (d > 40) ++far;
            }
        const double mean = static_cast<double>(sum) / (w * h);
        EXPECT_LT(mean, 1.5);
        EXPECT_LT(far, w * h / 100) << "pixels far apart: " << far << ", mean " << mean;
        std::printf("%s: mean difference %.2f, %d pixels far apart\n", s.scene, mean, far);
    }
}

}  // namespace
