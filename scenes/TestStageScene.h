#pragma once
// Scene "TestStage": the match table with a computer seat in every place, the human's place
// included, driven by the auto-play harness (TestMaster) match after match. The computer
// level and the house rules come from the player record as in "Stage"; with a mission set
// the table is the daily-mission one (its controller, seats and rules, all at level 13).
#include <engine/Scene.h>

#include <optional>

#include "data/Records.h"

namespace scenes {

struct TestStageOptions {
    // The level of the computer seat in the human's place; 0: the record's computer level.
    int playerLevel = 0;
    // Play the daily-mission match of this mission (the series never ends).
    std::optional<Mst_Mission> mission;
};
// The options of every later load of "TestStage" (kept for the whole run).
TestStageOptions& TestStageSettings();

void BuildTestStageScene(engine::Scene& scene);

}  // namespace scenes
