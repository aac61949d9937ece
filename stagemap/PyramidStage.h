#pragma once
// Stand-in of the stage scene "PyramidStage", whose stage play lies outside this program: it
// records which stage was launched (world, stage, time attack), spends and writes nothing,
// and returns to the world map after a moment (or at once by its button or the back key).
#include <engine/Object.h>

#include <vector>

#include "stageworld/WorldManager.h"

class PyramidStage : public engine::Component {
public:
    struct Launch {
        WorldManager::Mode world;
        int stage;
        bool timeAttack;
    };
    // Every launch of this run, oldest first.
    static std::vector<Launch>& launches();

    float returnTime = 1.5f;  // seconds before the map comes back

    PyramidStage();
    void Start() override;
    void Update() override;
    void BackToMap();

private:
    float timer_ = 0;
    bool leaving_ = false;
};
