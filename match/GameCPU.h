#pragma once
// The computer seats: GameCPU for levels 1 to 12, GameCPU2 for levels 13 to 16, and their
// daily-mission versions. A computer seat replaces the human seat's per-frame driver with its
// own; until the computer's play is in place the driver does nothing, so a computer seat on
// turn waits.
#include "match/GamePlayer.h"

class GameCPU : public GamePlayer {
public:
    void Update() override {}
};

class GameCPU2 : public GameCPU {};

class DM_GameCPU : public GameCPU {};

class DM_GameCPU2 : public GameCPU2 {};
