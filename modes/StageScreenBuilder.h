#pragma once
// The parts of a match screen around the match table: the counters with the lives widget and
// buy-lives button, the in-match menu, the result window with its place labels, time and
// buttons, the prize panel and the prize window, the end logos and the effect. Both match
// screens are built from it: the free match (with its advert slots) and the daily mission.
#include <engine/Object.h>

#include <string>

struct MatchScreenParts;
class StageModeManager;

struct StageScreenLayout {
    int counterLayers = 4;             // labels of each counter (front first)
    std::string mainButton = "Gacha";  // handler of the result window's main button
    bool resultLives = true;           // a lives widget and buy button on the result window
};

// Builds the parts beside `screen` (under its parent) and fills `parts`; answers the root of
// the parts.
engine::GameObject* AddStageScreen(MatchScreenParts& parts, engine::GameObject* screen,
                                   const StageScreenLayout& layout);
// The free-match screen: the parts with the standard layout and the two advert slots.
void AddStageScreen(StageModeManager& screen);
