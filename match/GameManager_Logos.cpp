// The rule-effect queue: the effects of a play and the title animations run one after
// another, each as a full-screen logo whose end runs the next one, opens a prompt, clears the
// table or returns the phase to Game. Also the seven-pass and ten-discard transfers.
#include <engine/Tween.h>

#include "match/GameManager.h"
#include "match/MatchServices.h"

namespace {

using AN = GameManager::AnimationName;
using Logo = GameManager::SwitchingSwatsSpriteName;
using Sound = MatchServices::SoundType;

constexpr int Clip(AN a) {
    return static_cast<int>(a);
}
constexpr int Snd(Sound s) {
    return static_cast<int>(s);
}

}  // namespace

void GameManager::GenericLogo(SwitchingSwatsSpriteName picture, int sound, Action end) {
    PlayLogo(Clip(AN::LogoEffectAnimation), -1, static_cast<int>(picture), sound, end);
}

// ---- the queue ----

bool GameManager::Enqueue(Action a) {
    const bool wasEmpty = playAnimationList.empty();
    playAnimationList.push_back(a);
    return wasEmpty;
}

void GameManager::EnqueueAndRun(std::span<const Action> actions) {
    const bool wasEmpty = playAnimationList.empty();
    for (Action a : actions) Enqueue(a);
    if (wasEmpty && !actions.empty()) RunQueueHead();
}

void GameManager::DropEffect() {
    if (!playAnimationList.empty()) playAnimationList.erase(playAnimationList.begin());
}

void GameManager::ClearEffects() {
    playAnimationList.clear();
}

bool GameManager::RunQueueHead() {
    if (playAnimationList.empty()) return false;
    Action head = playAnimationList.front();
    (this->*head)();
    return true;
}

bool GameManager::EffectsIdle() const {
    return playAnimationList.empty() && !animationFlag && !clearing_ && titlesInProgress_ == 0;
}

void GameManager::ResumeIfIdle() {
    if (EffectsIdle()) SetPhase(GameMode::Game);
}

void GameManager::NextEffect() {
    DropEffect();
    if (!RunQueueHead()) ResumeIfIdle();
}

void GameManager::PlayLogo(int jpClip, int enClip, int pictureNumber, int sound, Action end) {
    if (MatchScreen* screen = stageModeManager.get()) screen->animationtimer = 0;
    SetPhase(GameMode::LogoAnimation);
    if (pictureNumber > 0)
        if (engine::UISprite* logo = SwitchingSwatsSprite.get())
            logo->spriteName = LogoSpriteName(static_cast<SwitchingSwatsSpriteName>(pictureNumber));
    MatchServices::PlaySound(static_cast<Sound>(sound));
    RunAnimation(MatchServices::Japanese() || enClip < 0 ? jpClip : enClip, end);
}

// ---- the logo family ----

void GameManager::StrongLockRuleAnimation() {
    GenericLogo(Logo::StrongLockRule, Snd(Sound::Effect), &GameManager::LogoAnimationEnd);
}

void GameManager::SuitLockRuleAnimation() {
    GenericLogo(Logo::SuitLockRule, Snd(Sound::Effect), &GameManager::LogoAnimationEnd);
}

void GameManager::NumberLockRuleAnimation() {
    GenericLogo(Logo::NumberLockRule, Snd(Sound::Effect), &GameManager::LogoAnimationEnd);
}

void GameManager::PassOfSevenAnimation() {
    GenericLogo(Logo::PassOfSeven, Snd(Sound::Effect), &GameManager::PassSelect);
}

void GameManager::EightendersAnimation() {
    GenericLogo(Logo::Eightenders, Snd(Sound::Eightenders), &GameManager::EightendersLogoEnd);
}

void GameManager::EightendersLogoEnd() {
    // Under the stop of fours the eight-stop waits for its answer instead of clearing; a trick
    // the passes ended while the logo played (under the pass restriction) has nothing to wait.
    if (rules_.stopOfFours) {
        if (TrickStillOnTable()) eightEnders = true;
        LogoAnimationEnd();
    } else {
        Eightenders();
    }
}

void GameManager::DiscardForTensAnimation() {
    GenericLogo(Logo::DiscardForTens, Snd(Sound::Effect), &GameManager::DiscardSelect);
}

void GameManager::BackOfJacksAnimation() {
    GenericLogo(Logo::BackOfJacks, Snd(Sound::Effect), &GameManager::LogoAnimationEnd);
}

void GameManager::StopOfFours() {
    GenericLogo(Logo::StopOfFours, Snd(Sound::Effect), &GameManager::Eightenders);
}

void GameManager::ThreeOfTheSpadeRule() {
    GenericLogo(Logo::ThreeSpeade, Snd(Sound::Effect), &GameManager::Eightenders);
}

void GameManager::RevolutionAnimation() {
    PlayLogo(Clip(AN::RevolutionJPAnimation), Clip(AN::RevolutionEnAnimation), 0,
             static_cast<int>(Sound::Revolution), &GameManager::LogoAnimationEnd);
}

void GameManager::CounterRevolutionAnimation() {
    PlayLogo(Clip(AN::CounterrevolutionJpAnimation), Clip(AN::CounterrevolutionEnAnimation), 0,
             static_cast<int>(Sound::Revolution), &GameManager::LogoAnimationEnd);
}

void GameManager::HigherLevelRestrictionAnimation() {
    PlayLogo(Clip(AN::HigherLevelRestrictionJpAnimation),
             Clip(AN::HigherLevelRestrictionEnAnimation), 0, static_cast<int>(Sound::Effect),
             &GameManager::LogoAnimationEnd);
}

// ---- end handlers ----

void GameManager::LogoAnimationEnd() {
    NextEffect();
}

bool GameManager::TrickStillOnTable() const {
    return !field.empty() && !clearing_;
}

void GameManager::Eightenders() {
    // A trick the passes have already ended while the logo played is not cleared again.
    if (!TrickStillOnTable()) {
        NextEffect();
        return;
    }
    // The next effect and the flight of the table's cards go on side by side; the seat named
    // in `eightendersplayer` leads after the clear.
    DropEffect();
    RunQueueHead();
    DashField(true);
}

void GameManager::PassSelect() {
    GamePlayer* seat = passOfSevensplayer.get();
    // A seat that has gone out meanwhile (its ten-discard gave away its last cards) has nothing
    // to pass on, and must not finish a second time.
    if (!seat || seat->hand.empty()) {
        NextEffect();
        return;
    }
    SetPhase(GameMode::PassOfSeven);
    MoveTurnLightTo(seat->myTurn);  // the game waits for this seat
    seat->PassOfSevens(passOfSevensNum);
}

void GameManager::DiscardSelect() {
    GamePlayer* seat = discardForTensplayer.get();
    // The same after a seven-pass that gave away the seat's last cards.
    if (!seat || seat->hand.empty()) {
        NextEffect();
        return;
    }
    SetPhase(GameMode::DiscardForTens);
    MoveTurnLightTo(seat->myTurn);
    seat->DiscardForTens(discardForTensNum);
}

// ---- transfers ----

void GameManager::GiveCards(const CardList& cards, GamePlayer* target) {
    if (target) target->TakeCards(cards, target == player.get());
}

void GameManager::PassNextUser(const CardList& selectCard) {
    // The receiver is the next seat after the passer that holds cards (never the passer).
    GamePlayer* passer = passOfSevensplayer.get();
    GamePlayer* receiver = nullptr;
    if (passer) {
        for (int k = 1; k < 4 && !receiver; ++k) {
            GamePlayer* s = Seat(static_cast<Turn>((static_cast<int>(passer->myTurn) + k) % 4));
            if (s && s != passer && !s->hand.empty()) receiver = s;
        }
    }
    if (receiver) {
        GiveCards(selectCard, receiver);
    } else {
        // Nobody left to receive them: out of play like a discard.
        for (size_t i = 0; i < selectCard.size(); ++i)
            if (Card* c = selectCard[i].get()) ToDiscardPile(c, static_cast<int>(i), false);
    }
    MoveTurnLight();  // the choice is made: back to the seat on turn
    NextEffect();
}

void GameManager::Discard(const CardList& selectCard) {
    for (size_t i = 0; i < selectCard.size(); ++i)
        if (Card* c = selectCard[i].get()) ToDiscardPile(c, static_cast<int>(i), false);
    MoveTurnLight();
    NextEffect();
}
