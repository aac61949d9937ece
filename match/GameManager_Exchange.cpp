// The card exchange by the last game's titles, between the deal and the start logo.
//
// The exchange logo plays here; the exchange itself needs the seats' choice of the cards they
// give, and until that is in place the logo's end goes straight on to the start of the game.
#include "match/GameManager.h"
#include "match/MatchServices.h"

void GameManager::CardChangeAnimation() {
    if (engine::UISprite* logo = SwitchingSwatsSprite.get())
        logo->spriteName = LogoSpriteName(SwitchingSwatsSpriteName::CardChange);
    MatchServices::PlaySound(MatchServices::SoundType::Effect);
    RunAnimation(static_cast<int>(AnimationName::LogoEffectAnimation),
                 &GameManager::CardChangeAnimationEnd);
}

void GameManager::CardChangeAnimationEnd() {
    SetPhase(GameMode::ChangeCard);
    HogehogeGameStart();
}
