#pragma once
// What the benchmarks share: the font every picture is written with, and the process's
// memory figures from /proc/self/status.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/render/Fonts.h"

namespace bench {

inline render::FontSet& Fonts() {
    static render::FontSet* fonts = [] {
        auto* f = new render::FontSet();
        const render::FontChoice c = render::LocateFont("");
        std::string err;
        if (!c.ok() || !f->Open(c.path, &err))
            std::fprintf(stderr, "no font: %s%s\n", c.error.c_str(), err.c_str());
        return f;
    }();
    return *fonts;
}

// A field of /proc/self/status ("VmRSS:", "RssAnon:") in megabytes; 0 when unreadable.
inline double StatusMegabytes(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0) kb = std::atof(line + n);
    std::fclose(f);
    return kb / 1024.0;
}

inline double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

// The window benchmark's case NAME, run in a process of its own (WindowBench.cpp).
int RunWindowCase(const std::string& name);

}  // namespace bench
