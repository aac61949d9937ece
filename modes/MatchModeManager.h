#pragma once
// What the two match screens share: the phase poll run every frame (the fall-back that ends a
// rule logo shown for more than 8 s of game time, the play time counted in Game, and the end
// of the match once the controller has set Result), over the screen part that the match
// controller writes (`Screen`: MatchScreen, or MissionMatchScreen for the daily mission).
#include <engine/Time.h>

#include "match/MatchScreen.h"

template <class Screen>
class MatchModeManager : public Screen {
public:
    using GameMode = ::GameMode;
    static constexpr float kLogoFallback = 8.0f;

    float playTime = 0;      // scaled seconds spent in Game
    bool clearFlag = false;  // the end-of-match handling has run

    void Update() override {
        switch (this->gameMode) {
            case GameMode::LogoAnimation:
                // The timer keeps its value; the next Game frame zeroes it.
                this->animationtimer += engine::Time::deltaTime();
                if (this->animationtimer > kLogoFallback) this->gameMode = GameMode::Game;
                break;
            case GameMode::Result:
                EndClearAnimation();
                break;
            case GameMode::Game:
                playTime += engine::Time::deltaTime();
                this->animationtimer = 0;
                break;
            default:
                break;
        }
    }

    // The end of the match: the phase End (never acted on, so this runs once), then the
    // screen's own end-of-match handling.
    void EndClearAnimation() {
        this->gameMode = GameMode::End;
        GameClear();
    }
    virtual void GameClear() { clearFlag = true; }
};
