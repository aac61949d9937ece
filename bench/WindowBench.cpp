// The game window's own cost: whole window frames (events, one frame of the runtime, drawing by
// SDL's software renderer and presenting) on SDL's offscreen video driver, as a player's
// window runs them. Reports the CPU time per frame (the benchmark's CPU column), the share of
// frames actually drawn ("drawn") and the process's resident and anonymous memory after the
// run ("rss_MB", "anon_MB").
#include <benchmark/benchmark.h>
#include <engine/Runtime.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/sdl/GameWindow.h"
#include "bench/BenchSupport.h"

namespace {

using bench::StatusMegabytes;

// `scene` is loaded and given `warm` frames to settle; then each iteration is one window frame.
void WindowFrames(benchmark::State& state, const char* scene, int warm) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL's software renderer, the one a machine without graphics drivers gets.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Presented from memory, not through a GL texture (which would bring a GL rasteriser in).
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    engine::Runtime rt;
    rt.developmentBuild = false;
    backend::WindowOptions options;
    options.sound = false;
    backend::GameWindow window(rt, bench::Fonts(), options);
    std::string why;
    if (!window.Open(&why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    if (const char* lim = std::getenv("BENCH_CACHE_MB"))
        window.sceneRenderer()->cache().limitBytes = static_cast<size_t>(std::atoi(lim)) << 20;
    rt.LoadScene(scene, engine::LoadSceneMode::Single);
    for (int i = 0; i < warm; ++i) window.Step(1.0f / 64);
    const uint64_t before = window.framesDrawn();
    uint64_t frames = 0;
    for (auto _ : state) {
        window.Step(1.0f / 64);
        ++frames;
    }
    state.counters["drawn"] =
        frames ? static_cast<double>(window.framesDrawn() - before) / static_cast<double>(frames)
               : 0;
    state.counters["cache_MB"] =
        static_cast<double>(window.sceneRenderer()->stats().cachedBytes) / (1 << 20);
    state.counters["rss_MB"] = StatusMegabytes("VmRSS:");
    state.counters["anon_MB"] = StatusMegabytes("RssAnon:");
}

// The title with nothing moving: frames that show what the last one did are not drawn.
BENCHMARK_CAPTURE(WindowFrames, IdleTitle, "Start", 64 * 6)
    ->Iterations(640)
    ->Unit(benchmark::kMillisecond);
// A match of computer seats under way: cards moving nearly every frame.
BENCHMARK_CAPTURE(WindowFrames, Match, "TestStage", 64 * 2)
    ->Iterations(64 * 30)
    ->Unit(benchmark::kMillisecond);

}  // namespace
