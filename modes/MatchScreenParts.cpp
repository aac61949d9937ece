/*
 * Advances the phase of a match screen by one frame, then lets the back key toggle the menu
 * whatever the phase is.
 */
#include "modes/MatchScreenParts.h"

#include <engine/Input.h>
#include <engine/Time.h>

#include "match/MatchScreen.h"
#include "platform/android/Keys.h"

namespace match_screen {

bool PollPhase(MatchScreen& screen, float& playTime, float& span, MessageWindow* menu) {
    const float dt = engine::Time::deltaTime();
    bool result = false;
    switch (screen.gameMode) {
        case GameMode::LogoAnimation:
            screen.animationtimer += dt;
            if (screen.animationtimer > kLogoFallback) screen.gameMode = GameMode::Game;
            break;
        case GameMode::Result:
            // The phase is left at Result, so this answers true on each frame until the caller
            // moves it on.
            result = true;
            break;
        case GameMode::Game:
            playTime += dt;
            screen.animationtimer = 0;
            break;
        default:
            break;
    }
    // The wait follows closing as well as opening: a press 0.5 s after the last accepted one is
    // ignored.
    if (span > 0) span -= dt;
    if (span <= 0 && engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        !Vell::Android::BackKeyTaken()) {
        span = kBackKeySpan;
        Vell::Android::TakeBackKey();
        // The key that opened the menu closes it again.
        if (menu && menu->openFlag())
            menu->Close();
        else if (menu)
            menu->Open();
    }
    return result;
}

}  // namespace match_screen
