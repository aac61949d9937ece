// daifugo-server [--port N] [--db FILE] [--date YYYY-MM-DD] [--quiet]
// Serves the game's three server applications on 127.0.0.1 until it is stopped (SIGINT or
// SIGTERM). Prints "daifugo-server listening on http://127.0.0.1:<port>" once it listens.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/server/LocalServer.h"

namespace {

// The handler does no more than set this flag, since little else is allowed inside a signal
// handler; the loop at the end of main polls it.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: daifugo-server [--port N] [--db FILE] [--date YYYY-MM-DD] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string db = ":memory:";
    bool quiet = false;
    localserver::Date date;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read it
        // again as a flag; null when the flag comes last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--port") {
            const char* v = value();
            char* end = nullptr;
            long p = v ? std::strtol(v, &end, 10) : -1;
            // A stop before the end of the text means trailing characters, so "80x" is refused.
            // Port 0 passes and leaves the choice of a free port to the server.
            if (!v || *end || p < 0 || p > 65535) return Usage();
            port = static_cast<int>(p);
        } else if (a == "--db") {
            const char* v = value();
            if (!v) return Usage();
            db = v;
        } else if (a == "--date") {
            const char* v = value();
            if (!v || std::sscanf(v, "%d-%d-%d", &date.year, &date.month, &date.day) != 3 ||
                date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
                return Usage();
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            return Usage();
        }
    }
    localserver::LocalServer::Options options;
    options.database = db;
    options.log = quiet ? nullptr : &std::cout;
    options.record = false;  // the log (and the store's reports) keep what came in
    localserver::LocalServer server(options);
    if (!server.ok()) return 1;
    // The year stays 0 without --date, and the server then keeps to the local date.
    if (date.year > 0) server.SetToday(date);
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "daifugo-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "daifugo-server listening on " << server.origin() << std::endl;
    // The sleep bounds the wait to about a tenth of a second, even when another thread takes the
    // signal and this sleep is not interrupted.
    while (!stopRequested) {
        struct timespec ts {
            0, 100'000'000
        };
        nanosleep(&ts, nullptr);
    }
    server.Stop();
    return 0;
}
