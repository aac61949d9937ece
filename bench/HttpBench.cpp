// Frame cost of server requests in flight: one frame of the runtime (1/64 s) with N requests
// of the main request layer waiting on the local server, which holds them unanswered. The
// frame polls every transfer once and resumes every request's routine once. "max_ms" is the
// longest frame.
#include <benchmark/benchmark.h>
#include <engine/Headless.h>
#include <engine/Http.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/server/LocalServer.h"
#include "net/JsonManager.h"

namespace {

void RequestsInFlight(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    localserver::LocalServer server;
    server.Start(0);
    ::setenv("DAIFUGO_SERVER", server.origin().c_str(), 1);
    {
        engine::Runtime rt;
        engine::HttpClient::SetClock([] { return 0.0; });  // no request times out meanwhile
        using Vellora::Components::Web::Json::JsonManager;
        using Vellora::Components::Web::Json::JsonOperation;
        engine::GameObject::Create("JsonManager")->AddComponent<JsonManager>();
        rt.Tick(engine::HeadlessDriver::kFrameTime);
        server.Hold("", n);
        int done = 0;
        std::vector<Vellora::Components::Web::Json::Operation> ops;
        for (int i = 0; i < n; ++i) {
            auto op = JsonManager::Create(
                "user/GetSaverDate", [](JsonOperation&) {}, [](JsonOperation&) {},
                [&done](JsonOperation&) { ++done; }, {"device_id", "bench-" + std::to_string(i)});
            op->Start();
            ops.push_back(op);
        }
        // Every request connected and sent before the measured frames.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server.HeldCount() < static_cast<size_t>(n) &&
               std::chrono::steady_clock::now() < until) {
            rt.Tick(engine::HeadlessDriver::kFrameTime);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        double longest = 0;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            rt.Tick(engine::HeadlessDriver::kFrameTime);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t0)
                                            .count());
        }
        state.counters["in_flight"] = static_cast<double>(engine::HttpClient::Current().inFlight());
        state.counters["max_ms"] = longest;
        if (done != 0) state.SkipWithError("a request ended during the measured frames");
        server.ReleaseHeld();
    }
    ::unsetenv("DAIFUGO_SERVER");
    server.Stop();
}

BENCHMARK(RequestsInFlight)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
