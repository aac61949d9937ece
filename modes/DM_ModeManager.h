#pragma once
// The daily-mission match screen, as far as the match table needs it: the phase and mission
// conditions that the daily-mission controller writes, and the controller it stands beside.
// The screen's own handling of a mission game is added with the daily missions.
#include <engine/Object.h>

#include "match/DM_GameManager.h"
#include "match/MatchScreen.h"

class DM_ModeManager : public MissionMatchScreen {
public:
    engine::Ref<DM_GameManager> gameManager;
};
