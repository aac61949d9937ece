// Frame time of scenes with rendering: one frame of the runtime (1/64 s of game time) and the
// software-rendered 480 x 800 picture of it, as `daifugo --screenshot` and the window draw it.
// Reports per frame the mean (the benchmark's time), the longest frame ("max_ms") and the
// resident memory of the process ("rss_MB").
#include <benchmark/benchmark.h>
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/render/Fonts.h"
#include "app/render/Offscreen.h"
#include "bench/BenchSupport.h"
#include "lib/Vell/DownloadedPictures.h"

namespace {

using bench::Fonts;
using bench::ResidentMegabytes;

// A table of our own: the green ground, 54 cards in four fans, two buttons, a logo, labels.
void BuildTable(engine::Runtime& rt) {
    using namespace engine;
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    auto sprite = [&](const std::string& name, float x, float y, int w, int h, int depth,
                      float angle) {
        GameObject* go = GameObject::Create(name, root->transform());
        go->transform()->SetLocalPosition({x, y, 0});
        go->transform()->SetLocalEulerAngles({0, 0, angle});
        auto* s = go->AddComponent<UISprite>();
        s->spriteName = name;
        s->width = w;
        s->height = h;
        s->depth = depth;
    };
    sprite("bg_game_1", 0, 0, 480, 800, 0, 0);
    const char suits[] = {'s', 'h', 'd', 'k'};
    for (int i = 0; i < 54; ++i) {
        const int seat = i % 4, k = i / 4;
        const std::string face =
            i >= 52 ? "jk" + std::to_string(i - 51)
                    : std::string(1, suits[i % 4]) + std::to_string(i / 4 % 13 + 1);
        const float t = static_cast<float>(k) - 6.5f;
        switch (seat) {
            case 0:
                sprite(face, t * 30, -320 + t * t * 0.8f, 80, 112, 10 + k, -t * 3);
                break;
            case 1:
                sprite("r1", -190, t * 18, 56, 78, 10 + k, 90);
                break;
            case 2:
                sprite("r1", t * 14, 300, 56, 78, 10 + k, 180);
                break;
            default:
                sprite("r1", 190, t * 18, 56, 78, 10 + k, -90);
                break;
        }
    }
    sprite("bt_pass_jp", -110, -180, 160, 60, 40, 0);
    sprite("bt_put_out_jp", 110, -180, 160, 60, 40, 0);
    sprite("logo_effect_jp_8", 0, 80, 400, 90, 50, 0);
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("name", root->transform());
        go->transform()->SetLocalPosition({-150.0f + 100 * i, 360, 0});
        auto* l = go->AddComponent<UILabel>();
        l->text = i == 0 ? "あなた" : "CPU" + std::to_string(i);
        l->width = 90;
        l->height = 30;
        l->effectStyle = UILabel::Effect::Outline;
        l->depth = 60;
    }
    rt.Tick(engine::HeadlessDriver::kFrameTime);
}

// Runs frames with rendering and reports the mean, the longest frame and the memory;
// `eachFrame` (when given) runs after every frame.
void RunFrames(benchmark::State& state, engine::Runtime& rt, bool draw,
               const std::function<void()>& eachFrame = {}) {
    render::OffscreenCanvas canvas(Fonts());
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    canvas.Draw(rt);  // the pictures are made once; frames after that draw from the cache
    double longest = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rt.Tick(engine::HeadlessDriver::kFrameTime);
        if (draw) canvas.Draw(rt);
        benchmark::DoNotOptimize(canvas.surface()->pixels);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        longest = std::max(longest, ms);
        if (eachFrame) eachFrame();
    }
    state.counters["max_ms"] = longest;
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["widgets"] = canvas.sceneRenderer()->stats().widgets;
}

// A game scene after `frames` frames headless at a fixed seed.
std::unique_ptr<engine::Runtime> SceneAt(const char* scene, uint64_t frames) {
    auto rt = std::make_unique<engine::Runtime>();
    rt->random().InitState(1);
    render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    rt->LoadScene(scene, engine::LoadSceneMode::Single);
    engine::HeadlessDriver::Run(*rt, frames);
    return rt;
}

void BM_OwnTableFrame(benchmark::State& state) {
    engine::Runtime rt;
    render::FitScreenTo(rt, render::kPictureWidth, render::kPictureHeight);
    BuildTable(rt);
    RunFrames(state, rt, true);
}
BENCHMARK(BM_OwnTableFrame)->Unit(benchmark::kMillisecond);

// Frames of a game scene after `frames` frames headless at seed 1, drawn or not.
void SceneFrames(benchmark::State& state, const char* scene, uint64_t frames, bool draw) {
    if (!engine::SceneManager::IsRegistered(scene))
        return state.SkipWithError((std::string("no scene ") + scene).c_str());
    auto rt = SceneAt(scene, frames);
    RunFrames(state, *rt, draw);
}

// The match table after the deal, waiting for the human's exchange: all 54 cards in hands.
BENCHMARK_CAPTURE(SceneFrames, Match, "Stage", 400, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneFrames, MatchWithoutDrawing, "Stage", 400, false)
    ->Unit(benchmark::kMillisecond);
// The deal and the start logo: cards flying into their fans, every frame different.
BENCHMARK_CAPTURE(SceneFrames, MatchDeal, "Stage", 1, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
// Whole matches at the table where computers sit in every place: deals, exchanges, plays
// flying to the table, logos, results; every frame different (about 47 s of game time).
BENCHMARK_CAPTURE(SceneFrames, AutoMatches, "TestStage", 1, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(SceneFrames, Title, "Title", 128, true)->Unit(benchmark::kMillisecond);

// The threads of this process now.
size_t Threads() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// The table's frames while the icons of a list of 300 apps decode, each a few kilobytes that
// decode to the largest picture the loader takes, and are kept by the store as the list keeps
// them: the longest frame is the longest a key press waits for its answer. Also reports the
// most threads and the memory while they decode ("threads", "rss_MB") and how long all 300
// took ("decode_s").
void BM_OwnTableFrameBeside300IconDecodes(benchmark::State& state) {
    using Vell::DownloadedPictures;
    engine::Runtime rt;
    render::FitScreenTo(rt, render::kPictureWidth, render::kPictureHeight);
    BuildTable(rt);
    const Vell::Bytes png =
        Vell::Texture2D(DownloadedPictures::kMaxSide, DownloadedPictures::kMaxSide).EncodeToPNG();
    const std::string icon(png.begin(), png.end());
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<const DownloadedPictures::Decoding>> icons;
    for (int i = 0; i < 300; ++i) icons.push_back(DownloadedPictures::DecodeInBackground(icon));
    size_t threads = Threads();
    size_t left = icons.size();
    // Each frame takes the pictures that are ready, as the list's rows do.
    auto take = [&] {
        threads = std::max(threads, Threads());
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i] && icons[i]->done()) {
                DownloadedPictures::Put("http://h/" + std::to_string(i), icons[i]->picture());
                icons[i].reset();
                --left;
            }
    };
    RunFrames(state, rt, true, take);
    state.counters["threads"] = static_cast<double>(threads);
    while (left > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        take();
    }
    state.counters["decode_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["icon_kB"] = static_cast<double>(icon.size()) / 1024.0;
}
BENCHMARK(BM_OwnTableFrameBeside300IconDecodes)->Unit(benchmark::kMillisecond)->Iterations(200);

// The first picture of the match: every card face, back, button and label made anew.
void BM_MatchFirstPicture(benchmark::State& state) {
    if (!engine::SceneManager::IsRegistered("Stage")) return state.SkipWithError("no Stage scene");
    auto rt = SceneAt("Stage", 400);
    for (auto _ : state) {
        render::OffscreenCanvas canvas(Fonts());
        canvas.Draw(*rt);
        benchmark::DoNotOptimize(canvas.surface()->pixels);
    }
    state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_MatchFirstPicture)->Unit(benchmark::kMillisecond);

}  // namespace
