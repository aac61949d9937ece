#pragma once
// The referee of the trick flow, kept beside a game from its events alone: who is on turn
// after every play, pass, clear and finish, which pass flags stand, when the trick must end
// and who leads after each clear. It keeps its own account (cards held per seat, pass flags,
// the cards on top, a waiting eight-stop, the seat a play named to lead) and never reads the
// controller's turn, counts or flags, so a controller that loses a pass or hands the lead to
// the wrong seat disagrees with it. What a play is (an eight-stop, a stop of fours, the
// spade 3, a play that ends the trick at once) is given with the play, as the rules of a
// play (match/FieldRules.h) read it on the table it meets.
//
// The rules it holds the game to:
//   - the seat on turn acts; a play or a pass hands the turn to the next seat after it that
//     holds cards; a seat that gets the turn loses its pass flag, but under the pass
//     restriction a seat that has passed in this trick passes again at once;
//   - a pass flag stays until its seat gets the turn again or the trick ends, so the trick
//     ends at the pass after which every seat still in play holds one (but the seat whose
//     cards are on top, while it holds cards); no seat acts before that clear;
//   - an eight-stop, a stop of fours, the spade 3 on a lone joker and a play of four or more
//     cards without counter-revolution end the trick by themselves, and their player leads
//     (the next seat after it with cards when it has gone out); under the stop of fours an
//     eight-stop waits instead and ends only by its stop or by the passes, whether or not its
//     player is still at the table;
//   - after a trick ended by passes the seat whose cards are on top leads, or, when it has
//     gone out, the next seat with cards after the seat that passed last (but for the one seat
//     that had not passed, when there is one and no eight-stop named the seat gone);
//   - an empty table (a computer seat's refused lead is a pass) and the cards a seat went out
//     with on a forbidden last card hold the trick open for no one: the trick ends once all
//     seats in play but one hold a pass flag, and that one leads;
//   - a seat that goes out hands the turn on to the next seat after it with cards; with the
//     finish-ends-the-trick rule its finish ends the trick, and then the first seat in table
//     order that has not passed leads (the named seat, as above, when a play named one; the
//     next seat with cards after the seat on turn when every seat has passed);
//   - a seat that goes out by giving its last cards away leaves the turn where its play put it;
//   - a clear of a table already cleared changes nothing.
// Until the first act of a game any seat may lead it; once one seat or none holds cards the
// game is over and nothing more is judged.
#include <array>
#include <string>

#include "match/MatchRules.h"

namespace sim {

// What a play is, as the rules read it on the table it met.
struct PlayFacts {
    bool stop = false;        // the stop of fours that answers a waiting eight-stop
    bool spadeThree = false;  // the spade 3 on a lone joker
    bool eightStop = false;   // it sets off the eight-stop
    bool endsTrick = false;   // it ends the trick by itself besides (no counter-revolution)
    bool eightWaits = false;  // the table said an eight-stop waits when the play came
};

class TrickReferee {
public:
    explicit TrickReferee(const MatchRules& rules = {}) : rules_(rules) {}

    // A new game: the cards each seat holds after the deal; `tableHoldsCards` for blind cards.
    void Deal(const std::array<int, 4>& cards, bool tableHoldsCards);
    // Seat `seat` played `count` cards.
    void Play(int seat, int count, const PlayFacts& facts);
    // Seat `seat` passed; `eightWaits`: the table said an eight-stop waits when it did.
    void Pass(int seat, bool eightWaits = false);
    // `count` cards left `from` for `to` (-1: out of play): a seven-pass, a ten-discard or the
    // exchange.
    void Give(int from, int to, int count);
    // The seat's hand left play without a play (expelled, or its title reversed).
    void Leave(int seat);
    // The seat that has just gone out did so on a forbidden last card.
    void Foul(int seat);
    // The table was cleared.
    void Clear();

    // The first rule broken ("" none).
    const std::string& fault() const { return fault_; }

private:
    enum class Owed { None, Effect, Passes, Finish };
    int InPlay() const;
    bool Over() const { return InPlay() <= 1; }
    bool Holds(int seat) const { return cards_[static_cast<size_t>(seat)] > 0; }
    bool& Flag(int seat) { return flags_[static_cast<size_t>(seat)]; }
    // Every seat still in play holds a pass flag, but the seat whose cards are on top.
    bool TrickOver() const;
    // The first seat in table order that holds cards and no pass flag (-1 none).
    int UnflaggedSeat() const;
    // The turn from `from` to the next seat with cards, passing over flagged seats under the
    // pass restriction (whose passes may end the trick).
    void MoveTurn(int from);
    // The seat on turn, once a pending move has been made.
    int OnTurn();
    // `seat` leads, or, when it has gone out, the next seat after it with cards.
    void Leads(int seat);
    void Acting(int seat, const char* what);
    // The table's word on a waiting eight-stop agrees with the trick's account.
    void CheckWaiting(int seat, const char* what, bool eightWaits);
    void Owe(Owed why);
    void Fail(const std::string& what);

    MatchRules rules_;
    std::array<int, 4> cards_{};
    std::array<bool, 4> flags_{};
    // The seat on turn, or -1 with `moveFrom_` the seat the turn moves on from (-1 as well:
    // any seat may act, the start of a game).
    int onTurn_ = -1;
    int moveFrom_ = -1;
    int leader_ = -1;      // a seat named to lead: it, or the next seat after it with cards
    int lastPlayer_ = -1;  // the seat whose cards are on top (-1: an empty table)
    int lastPasser_ = -1;
    int named_ = -1;        // the seat a play named to lead after its clear
    bool waiting_ = false;  // an eight-stop waits for its stop of fours
    bool foul_ = false;     // the cards on top are a finish on a forbidden last card
    bool tableHoldsCards_ = false;
    Owed owed_ = Owed::None;  // a clear the trick owes before any seat acts
    std::string fault_;
};

}  // namespace sim
