#pragma once
// Header-only helpers shared by the renderer's and the window's tests: the font every test
// writes with, and an environment variable set for one test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/render/Fonts.h"

namespace rendertest {

// The font every test draws with, opened once (the test fails when none exists).
inline render::FontSet& SharedFonts() {
    static render::FontSet* fonts = [] {
        auto* f = new render::FontSet();
        const render::FontChoice choice = render::LocateFont("");
        std::string err = choice.error;
        if (!choice.ok() || !f->Open(choice.path, &err))
            ADD_FAILURE() << "no font to draw with: " << err;
        return f;
    }();
    return *fonts;
}

// Sets (or, with null, removes) an environment variable and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace rendertest
