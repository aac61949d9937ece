#pragma once
// Header-only helpers shared by the renderer's and the window's tests: the font every test
// writes with, and an environment variable set for one test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/render/Fonts.h"
#include "support/TestSupport.h"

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

using testsupport::ScopedEnv;

}  // namespace rendertest
