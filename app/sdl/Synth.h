#pragma once
// The game's sounds, made on the spot: short synthesized sound effects and three looping
// music tracks (the map and menus, the match, the revolution). Which one a clip gets is read
// from its name ("SelectCard", "DealCard", "BgmGame", ...); a name that says nothing known
// gets a short tone of its own.
#include <memory>
#include <string_view>
#include <vector>

namespace backend {

enum class Tune { Map, Game, Revolution };

// The music track a looping clip plays.
Tune TuneFor(std::string_view clip);

// Mono samples in -1 .. 1 at `rate` samples per second.
std::vector<float> SynthesizeMusic(Tune tune, int rate);
std::vector<float> SynthesizeEffect(std::string_view clip, int rate);

}  // namespace backend
