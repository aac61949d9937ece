#pragma once
// The program's start, shared by the game program and the tests that start it as it starts:
// the runtime set up for a player's run (development mode, the random seed, the engine log on
// stderr with DAIFUGO_LOG), the desktop answering as a phone (engine/SimulatedPhone.h, its
// settings from the environment), the analytics settings, and the scene a plain start loads.
#include <engine/Runtime.h>

#include <cstdint>
#include <string>

namespace app {

struct StartSettings {
    bool developmentBuild = false;
    uint32_t seed = 1;
};

// Readies `rt` as the program does before it loads its first scene.
void PrepareRun(engine::Runtime& rt, const StartSettings& settings);

// The first scene of the program's scene list: the permission step, which goes on to "Start"
// once the phone has granted what the game asks for.
std::string FirstScene();

}  // namespace app
