// Finishing order, titles and the end of a game. A seat that empties its hand gets its title
// at once (so two seats finishing close together never share one); the title's animation
// follows in the effect queue and its end decides what comes next: play goes on, the last
// game's grand millionaire is expelled, all titles are reversed, the last seat is laid open,
// or the closing logo plays.
#include <engine/Time.h>

#include "lib/Debug.h"
#include "match/GameManager.h"
#include "match/MatchServices.h"

namespace {

using AN = GameManager::AnimationName;
using Sound = MatchServices::SoundType;

constexpr int Clip(AN a) {
    return static_cast<int>(a);
}

}  // namespace

int GameManager::FreeTitle(bool best) const {
    const bool given[] = {grandMillionaire, millionaire, needy, extremeNeedy};
    if (best) {
        for (int t = 1; t <= 3; ++t)
            if (!given[t - 1]) return t;
        return 4;
    }
    for (int t = 4; t >= 2; --t)
        if (!given[t - 1]) return t;
    return 1;
}

void GameManager::ReserveTitle(int title) {
    switch (title) {
        case 1:
            grandMillionaire = true;
            break;
        case 2:
            millionaire = true;
            break;
        case 3:
            needy = true;
            break;
        default:
            extremeNeedy = true;
            break;
    }
}

int GameManager::GameOut(int getOldrank) {
    const int title = FreeTitle(true);
    if (grandMillionaire) getOldrank = -1;
    rankUser = title;
    oldRank = getOldrank;
    endPlayerPushCard = true;
    ReserveTitle(title);
    reservedTitles_.push_back({title, getOldrank});
    ++titlesInProgress_;
    if (IsDailyMission()) Debug::Log("Rank:" + std::to_string(title));
    // While another effect or title is under way (a seven-pass or ten-discard waiting for its
    // transfer included) the title only joins the queue; that entry's end starts it.
    EnqueueAndRun({&GameManager::GameOutAnimation});
    return title;
}

int GameManager::GameOutFoul() {
    const int title = FreeTitle(false);
    rankUser = title;
    ReserveTitle(title);
    reservedTitles_.push_back({title, oldRank});
    ++titlesInProgress_;
    EnqueueAndRun({&GameManager::HigherLevelRestrictionAnimation, &GameManager::GameOutAnimation});
    return title;
}

int GameManager::GameOutExpel() {
    const int title = FreeTitle(false);
    rankUser = title;
    ReserveTitle(title);
    reservedTitles_.push_back({title, oldRank});
    // The expelling title's part ends here; the expelled seat's title takes over.
    DropEffect();
    Enqueue(&GameManager::GameOutAnimation);
    if (!animationFlag) RunQueueHead();
    return title;
}

void GameManager::GameOutAnimation() {
    SetPhase(GameMode::End);
    if (!reservedTitles_.empty()) {
        rankUser = reservedTitles_.front().title;
        oldRank = reservedTitles_.front().oldRank;
        reservedTitles_.erase(reservedTitles_.begin());
    }
    ReserveTitle(rankUser);
    static const AN kClips[][2] = {
        {AN::GrandMillionaireJpAnimation, AN::GrandMillionaireEnAnimation},
        {AN::MillionaireJpAnimation, AN::MillionaireEnAnimation},
        {AN::NeedyJpAnimation, AN::NeedyEnAnimation},
        {AN::ExtremeNeedyJpAnimation, AN::ExtremeNeedyEnAnimation},
    };
    static const Sound kSounds[] = {Sound::GrandMillionaire, Sound::Millionaire, Sound::Needy,
                                    Sound::ExtremeNeedy};
    const int t = rankUser >= 1 && rankUser <= 4 ? rankUser : 4;
    MatchServices::PlaySound(kSounds[t - 1]);

    Action next = &GameManager::Finish;
    bool decided = false;
    if (t == 1) {
        if (rules_.reverseTitles && oldRank == 4) {
            next = &GameManager::ReverseTitlesAnimation;
            decided = true;
        } else if (rules_.toExpel && oldRank != 1) {
            for (GamePlayer* s : Seats()) {
                if (s && s->oldrank == 1 && s->rank == -1) {
                    next = &GameManager::ExpelAnimation;
                    decided = true;
                    break;
                }
            }
        }
    }
    if (!decided) {
        if (lastUser == 2)
            next = &GameManager::ExtreamNeed;
        else if (lastUser == 1)
            next = &GameManager::EndGameAnimation;
    }
    if (passCount > 0) --passCount;
    --lastUser;
    RunAnimation(Clip(kClips[t - 1][MatchServices::Japanese() ? 0 : 1]), next);
}

void GameManager::ExpelAnimation() {
    PlayLogo(Clip(AN::ToExpelJpAnimation), Clip(AN::ToExpelEnAnimation), 0,
             static_cast<int>(Sound::Expel), &GameManager::ExpelAnimationEnd);
}

void GameManager::ExpelAnimationEnd() {
    for (GamePlayer* s : Seats()) {
        if (s && s->oldrank == 1) {
            s->AllCardOpenExpel();
            return;
        }
    }
}

void GameManager::ReverseTitlesAnimation() {
    PlayLogo(Clip(AN::ReverseTitlesJpAnimation), Clip(AN::ReverseTitlesEnAnimation), 0,
             static_cast<int>(Sound::ReverseTitles), &GameManager::ReverseTitlesAnimationEnd);
}

void GameManager::ReverseTitlesAnimationEnd() {
    // Every seat with a title of the last game takes the opposite one, finished or not.
    for (GamePlayer* s : Seats()) {
        if (!s) continue;
        if (s->oldrank >= 1 && s->oldrank <= 4) s->rank = 5 - s->oldrank;
        s->AllCardOpenReverseTitle();
    }
    EndGameAnimation();
}

void GameManager::ExtreamNeed() {
    DashField(false);
    for (GamePlayer* s : Seats()) {
        if (s && !s->hand.empty()) {
            rankUser = FreeTitle(false);
            s->AllCardOpen();
            s->rank = rankUser;
            return;
        }
    }
    // No seat holds cards any more: the game is over.
    EndGameAnimation();
}

void GameManager::ExtreamNeedAnimation() {
    SetPhase(GameMode::End);
    // The third title's part ends with the last hand laid open; the last title follows.
    DropEffect();
    if (titlesInProgress_ > 0) --titlesInProgress_;
    GameOut(-1);
}

void GameManager::Finish() {
    if (titlesInProgress_ > 0) --titlesInProgress_;
    DropEffect();
    // Another finish waiting for its title: its end hands the turn on.
    if (RunQueueHead()) return;
    // The finishing play's own clear is still under way: it hands over when it is done.
    if (clearing_) {
        finishDeferred_ = true;
        return;
    }
    FinishTurn();
}

void GameManager::FinishTurn() {
    SetPhase(GameMode::Game);
    if (GamePlayer* human = player.get(); human && human->hand.empty())
        engine::Time::SetTimeScale(5);
    // A clear while the title played left the choice of its leader to this end (it named one:
    // an eight-stop, a stop of fours). An eight-stop still waiting for its stop of fours has
    // had no clear: its trick and every pass flag in it go on.
    const bool leaderOwed = leaderOwed_;
    leaderOwed_ = false;
    if (!rules_.finishEnders) {
        if (leaderOwed && LeadNamedSeat()) return;
        // The seat on turn keeps it when it still holds cards (a seat that went out by giving
        // its last cards away had already passed the turn on with its play).
        GamePlayer* onTurn = Seat(turn);
        if (!onTurn || onTurn->hand.empty())
            MoveTurn();
        else
            MoveTurnLight();
        return;
    }
    bool allEmpty = true;
    for (GamePlayer* s : Seats())
        if (s && !s->hand.empty()) allEmpty = false;
    if (allEmpty) {
        EndGameAnimation();
        return;
    }
    finishEndersflg = true;
    DashField(true);
}

void GameManager::EndGameAnimation() {
    engine::Time::SetTimeScale(1);
    ClearEffects();
    reservedTitles_.clear();
    titlesInProgress_ = 0;
    finishDeferred_ = false;
    leaderOwed_ = false;
    DashField(false);
    clearing_ = false;
    if (engine::Animation* shown = playAnimation.get()) shown->gameObject()->SetActive(false);
    if (engine::UISprite* logo = SwitchingSwatsSprite.get())
        logo->spriteName = LogoSpriteName(SwitchingSwatsSpriteName::BattleEnd);
    MatchServices::PlaySound(Sound::Effect);
    RunAnimation(Clip(AN::LogoEffectAnimation), &GameManager::EndGame);
}

void GameManager::EndGame() {
    if (engine::Animation* shown = playAnimation.get()) shown->gameObject()->SetActive(false);
    SetPhase(GameMode::Result);
}
