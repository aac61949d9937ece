#pragma once
// The part of a match screen that the match controller and the seats see: the phase of the
// match and the logo timer. The controller writes them and never calls the screen; the screen
// (free match or daily mission) polls them every frame.
#include <engine/Object.h>

// The phase of a match.
enum class GameMode {
    Ready = 0,
    Game = 1,
    Result = 2,
    DashCard = 3,
    LogoAnimation = 4,
    PassOfSeven = 5,
    DiscardForTens = 6,
    ChangeCard = 7,
    End = 8,
};

class MatchScreen : public engine::Component {
public:
    using GameMode = ::GameMode;
    GameMode gameMode = GameMode::Game;
    // Seconds spent in LogoAnimation; the controller zeroes it whenever a logo starts.
    float animationtimer = 0;
};

// The daily-mission screen adds the mission conditions that the match sets during a game.
class MissionMatchScreen : public MatchScreen {
public:
    // A revolution or counter-revolution happened in this game.
    bool mission_revolution_condition = false;
    // The human finished with a card that meets the mission's card goal.
    bool mission_card_condition = false;
};
