#pragma once
// A listener to the steps of a match that the computer seats and the card exchange take: each
// decision with its thinking time, each play, pass, seven-pass or ten-discard, each exchange of
// cards, each finish, and the end of a game as the auto-play harness sees it. Nothing in the
// match depends on it; the match simulator and tests install one to record a game.
//
// One listener at a time; a new runtime starts without one.
#include <chrono>
#include <vector>

#include "match/FieldRules.h"

class Card;
class GameManager;
class GamePlayer;

namespace match {

enum class FinishKind { Normal, Foul, Expelled, Reversed, Last };

class MatchObserver {
public:
    // Cards as their values at the moment of the event, in the event's order.
    using Cards = std::vector<field_rules::CardValue>;
    virtual ~MatchObserver() = default;

    // A computer seat chose its play or the cards it gives away, in `thinking` of CPU time.
    virtual void OnDecision(const GamePlayer& seat, std::chrono::nanoseconds thinking) {}
    // A computer seat's chosen play is about to be applied: its hand still holds the cards and
    // the trick is as the play finds it.
    virtual void BeforePlay(const GamePlayer& seat, const Cards& cards) {}
    // A computer seat's play was applied to the table (its cards, in play order).
    virtual void OnPlay(const GamePlayer& seat, const Cards& cards) {}
    // A computer seat's pass took effect (its pass badge has ended).
    virtual void OnPass(const GamePlayer& seat) {}
    // A computer seat passed cards on after sevens (`to` the receiver, or none) or threw them
    // away after tens.
    virtual void OnTransfer(const GamePlayer& from, const GamePlayer* to, const Cards& cards,
                            bool sevens) {}
    // Cards changed hands in the exchange at the start of a game.
    virtual void OnExchange(const GamePlayer& from, const GamePlayer& to, const Cards& cards) {}
    // A computer seat took a title.
    virtual void OnFinish(const GamePlayer& seat, int title, FinishKind how) {}
    // The auto-play harness saw a game end and is about to start the next one.
    virtual void OnGameEnd(const GameManager& game) {}
    // The match asked for a sound (MatchServices::SoundType), heard on the auto-play table.
    virtual void OnSound(int soundType) {}
};

// The listener, or null.
MatchObserver* Observer();
void SetObserver(MatchObserver* observer);

}  // namespace match
