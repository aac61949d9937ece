#pragma once
// The free-match screen of scene "Stage": owns the match phase, which the match controller
// writes and the screen polls every frame.
#include <engine/Object.h>

#include "match/MatchScreen.h"
#include "modes/MatchModeManager.h"

class GameManager;

class StageModeManager : public MatchModeManager<MatchScreen> {
public:
    engine::Ref<GameManager> gameManager;  // scene
};
