// The local server over a long run and beside idle and slow peers.
//   ServerMemoryOverRequests: 100,000 status uploads (a kilobyte of items each, 100 devices)
//     over HTTP; "rss_20k_mb" is the resident size after the first 20,000 (when the kept
//     request record and the store's reports are full), "rss_100k_mb" after all of them and
//     "growth_mb" the difference, which stays near zero.
//   RequestBesideIdleAndSlowPeers: the time of one request while 200 connections send nothing
//     and 100 send a byte a second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "app/server/LocalServer.h"
#include "tests/net/RawHttp.h"

namespace {

const std::string kUpload = "/BrimwaterWeb/rest/user/updateUserStatus";

void ServerMemoryOverRequests(benchmark::State& state) {
    localserver::LocalServer server;
    server.Start(0);
    const std::string items(1024, '5');
    int failed = 0;
    auto send = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const rawhttp::Reply res =
                rawhttp::Post(server.port(), kUpload,
                              {{"app_ver", "2"},
                               {"device_id", "bench-" + std::to_string(i % 100)},
                               {"user_items", items}});
            failed += res.status != 200;
        }
    };
    for (auto _ : state) {
        send(0, 20'000);
        const double warm = bench::ResidentMegabytes();
        send(20'000, 100'000);
        const double after = bench::ResidentMegabytes();
        state.counters["rss_20k_mb"] = warm;
        state.counters["rss_100k_mb"] = after;
        state.counters["growth_mb"] = after - warm;
    }
    state.counters["failed"] = failed;
    server.Stop();
}
BENCHMARK(ServerMemoryOverRequests)->Iterations(1)->Unit(benchmark::kSecond);

void RequestBesideIdleAndSlowPeers(benchmark::State& state) {
    localserver::LocalServer server;
    const int port = server.Start(0);
    rawhttp::IdleAndSlowPeers peers(port, 200, 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the peers are in place
    double longest = 0;
    int failed = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const rawhttp::Reply res =
            rawhttp::Post(port, "/BrimwaterWeb/rest/user/GetSaverDate", {{"device_id", "d"}});
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        longest = std::max(longest, ms);
        failed += res.status != 200;
    }
    state.counters["max_ms"] = longest;
    state.counters["failed"] = failed;
    server.Stop();
}
BENCHMARK(RequestBesideIdleAndSlowPeers)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
