#include "app/sim/TrickReferee.h"

namespace sim {

namespace {

std::string SeatName(int seat) {
    return "seat " + std::to_string(seat);
}

const char* OwedName(int why) {
    static const char* const kNames[] = {"", "its play ended it", "every seat in play had passed",
                                         "a seat went out under the finish-ends-the-trick rule"};
    return why >= 0 && why < 4 ? kNames[why] : "";
}

}  // namespace

void TrickReferee::Fail(const std::string& what) {
    if (fault_.empty()) fault_ = what;
}

int TrickReferee::InPlay() const {
    int n = 0;
    for (int c : cards_) n += c > 0 ? 1 : 0;
    return n;
}

bool TrickReferee::TrickOver() const {
    int open = 0;  // seats in play without a pass flag, but the one whose cards are on top
    for (int s = 0; s < 4; ++s)
        if (Holds(s) && s != lastPlayer_ && !flags_[static_cast<size_t>(s)]) ++open;
    // Cards that hold the trick open for no one (none yet, or a foul finish): all but one.
    return open <= (foul_ || lastPlayer_ < 0 ? 1 : 0);
}

int TrickReferee::UnflaggedSeat() const {
    for (int s = 0; s < 4; ++s)
        if (Holds(s) && !flags_[static_cast<size_t>(s)]) return s;
    return -1;
}

void TrickReferee::Owe(Owed why) {
    // A play's own clear names its leader, whatever else the trick owes.
    if (owed_ != Owed::Effect) owed_ = why;
}

void TrickReferee::Deal(const std::array<int, 4>& cards, bool tableHoldsCards) {
    const MatchRules rules = rules_;
    *this = TrickReferee(rules);
    cards_ = cards;
    tableHoldsCards_ = tableHoldsCards;
}

void TrickReferee::MoveTurn(int from) {
    onTurn_ = -1;
    moveFrom_ = -1;
    leader_ = -1;
    // Each seat is passed over at most once per round; a round of passes over ends the trick.
    for (int step = 1; step <= 8; ++step) {
        const int s = (from + step) % 4;
        if (!Holds(s)) continue;
        if (rules_.passRestriction && Flag(s)) {
            lastPasser_ = s;
            if (TrickOver()) {
                Owe(Owed::Passes);
                return;
            }
            continue;
        }
        Flag(s) = false;
        onTurn_ = s;
        return;
    }
}

int TrickReferee::OnTurn() {
    // Whether a named leader still holds cards is asked when the turn is taken: a seat may give
    // its last cards away after the clear that named it.
    if (onTurn_ < 0 && leader_ >= 0) {
        const int seat = leader_;
        leader_ = -1;
        if (Holds(seat))
            onTurn_ = seat;
        else
            moveFrom_ = seat;
    }
    if (onTurn_ < 0 && moveFrom_ >= 0) MoveTurn(moveFrom_);
    return onTurn_;
}

void TrickReferee::Leads(int seat) {
    onTurn_ = -1;
    moveFrom_ = -1;
    leader_ = seat;
}

void TrickReferee::Acting(int seat, const char* what) {
    if (owed_ != Owed::None)
        Fail(SeatName(seat) + " " + what + " before the clear the trick owed (" +
             OwedName(static_cast<int>(owed_)) + ")");
    const int expected = OnTurn();
    if (owed_ != Owed::None)
        Fail(SeatName(seat) + " " + what + " though the passes over had ended the trick");
    if (expected >= 0 && expected != seat)
        Fail(SeatName(seat) + " " + what + " on " + SeatName(expected) + "'s turn");
    if (!Holds(seat)) Fail(SeatName(seat) + " " + what + " without cards");
    onTurn_ = seat;
    moveFrom_ = -1;
    leader_ = -1;
}

void TrickReferee::Play(int seat, int count, const PlayFacts& facts) {
    if (Over() || seat < 0 || seat > 3) return;
    Acting(seat, "played");
    CheckWaiting(seat, "played", facts.eightWaits);
    cards_[static_cast<size_t>(seat)] -= count;
    tableHoldsCards_ = true;
    foul_ = false;
    if (facts.stop || facts.spadeThree) {
        waiting_ = false;
        named_ = seat;
        Owe(Owed::Effect);
    } else {
        lastPlayer_ = seat;
        if (facts.eightStop) {
            named_ = seat;
            if (rules_.stopOfFours)
                waiting_ = true;
            else
                Owe(Owed::Effect);
        }
        if (facts.endsTrick) {
            named_ = seat;
            Owe(Owed::Effect);
        }
    }
    if (Over()) return;
    if (Holds(seat)) {
        // The turn moves at once; a clear the play owes names its own leader.
        if (owed_ == Owed::None) MoveTurn(seat);
        return;
    }
    if (rules_.finishEnders) {
        Owe(Owed::Finish);
        return;
    }
    // The turn moves on from the seat that went out once its title is over.
    onTurn_ = -1;
    moveFrom_ = seat;
}

void TrickReferee::CheckWaiting(int seat, const char* what, bool eightWaits) {
    if (rules_.stopOfFours && eightWaits != waiting_)
        Fail(SeatName(seat) + " " + what +
             " on a table whose waiting eight-stop differs from the trick's");
}

void TrickReferee::Pass(int seat, bool eightWaits) {
    if (Over() || seat < 0 || seat > 3) return;
    Acting(seat, "passed");
    CheckWaiting(seat, "passed", eightWaits);
    Flag(seat) = true;
    lastPasser_ = seat;
    if (TrickOver())
        Owe(Owed::Passes);
    else
        MoveTurn(seat);
}

void TrickReferee::Give(int from, int to, int count) {
    if (from < 0 || from > 3) return;
    const bool held = Holds(from);
    cards_[static_cast<size_t>(from)] -= count;
    if (to >= 0 && to <= 3) cards_[static_cast<size_t>(to)] += count;
    // Gone by giving its last cards away: the turn stays where the play put it.
    if (held && !Holds(from) && !Over() && rules_.finishEnders) Owe(Owed::Finish);
}

void TrickReferee::Leave(int seat) {
    if (seat < 0 || seat > 3) return;
    cards_[static_cast<size_t>(seat)] = 0;
    if (onTurn_ == seat) {
        onTurn_ = -1;
        moveFrom_ = seat;
    }
}

void TrickReferee::Foul(int seat) {
    if (seat == lastPlayer_) foul_ = true;
}

void TrickReferee::Clear() {
    if (Over()) return;
    // The turn that was to move on from a seat gone out has moved by now: under the pass
    // restriction its passes over may have ended the trick.
    if (owed_ == Owed::None) OnTurn();
    // A clear of a table that has been cleared already changes nothing: the first clear chose
    // the leader (a finish that ends the trick after a play's own clear, say). Passes on an
    // empty table (refused leads) end that trick all the same.
    if (!tableHoldsCards_ && owed_ != Owed::Passes) {
        owed_ = Owed::None;
        return;
    }
    if (owed_ == Owed::None)
        Fail("the trick was cleared though no play ended it and not every seat in play had passed");
    switch (owed_) {
        case Owed::Effect:
            Leads(named_);
            break;
        case Owed::Passes:
            // The seat whose cards are on top leads. Gone, the seat after the last passer when
            // a waiting eight-stop had named it, else the one seat that had not passed (or
            // else, again, the seat after the last passer).
            if (lastPlayer_ >= 0 && Holds(lastPlayer_)) {
                Leads(lastPlayer_);
            } else if (const int open = UnflaggedSeat(); named_ < 0 && open >= 0) {
                Leads(open);
            } else {
                onTurn_ = -1;
                moveFrom_ = lastPasser_;
            }
            break;
        case Owed::Finish: {
            if (named_ >= 0) {
                Leads(named_);
                break;
            }
            if (const int first = UnflaggedSeat(); first >= 0) {
                Leads(first);
            } else {
                // Every seat in play has passed: the turn moves on from where it stood.
                const int from = onTurn_ >= 0 ? onTurn_ : moveFrom_;
                onTurn_ = -1;
                moveFrom_ = from;
            }
            break;
        }
        case Owed::None:
            break;
    }
    flags_.fill(false);
    lastPlayer_ = -1;
    named_ = -1;
    waiting_ = false;
    foul_ = false;
    tableHoldsCards_ = false;
    owed_ = Owed::None;
}

}  // namespace sim
