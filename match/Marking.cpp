// The steps of one marking pass. A following pass rebuilds every mark from the strength test
// (CheckNumber), narrows it by the shape of the trick (CheckPair for sets and single cards,
// CheckSequence for runs), then by the locks (CheckHold), and adds the stop of fours
// (CheckEightEnder) and the spade 3 (CheckThreeOfTheSpadeRule). A leading pass with a
// selection marks what can extend it into a run (CheckSequenceRent) or a set (CheckPairRent).
#include "match/Marking.h"

#include <algorithm>
#include <cstdlib>

namespace match {

MarkRules MarkRules::From(const MatchRules& rules, bool dailyMission) {
    MarkRules r;
    r.sequenceNum = rules.sequenceNum;
    r.stopOfFours = rules.stopOfFours;
    r.counterRevolution = rules.counterRevolution;
    r.threeOfTheSpadeRule = rules.threeOfTheSpadeRule;
    r.dailyMission = dailyMission;
    return r;
}

MatchRules MarkRules::PlayRules() const {
    MatchRules r;
    r.sequenceNum = dailyMission ? 3 : sequenceNum;
    r.stopOfFours = !dailyMission && stopOfFours;
    r.counterRevolution = dailyMission ? 2 : counterRevolution;
    r.threeOfTheSpadeRule = threeOfTheSpadeRule;
    return r;
}

int Marks::ActiveCount() const {
    return static_cast<int>(
        std::count(active.begin(), active.begin() + static_cast<ptrdiff_t>(count), true));
}

namespace {

using field_rules::IsJoker;
using field_rules::kFour;
using field_rules::kSpade;
using field_rules::kSuitOrder;
using field_rules::kThree;

// A list of numbers without allocation (a hand holds at most kMaxHandCards cards).
class NumberList {
public:
    void push_back(int v) {
        if (n_ < kMaxHandCards) v_[static_cast<size_t>(n_++)] = v;
    }
    int size() const { return n_; }
    bool empty() const { return n_ == 0; }
    int operator[](int i) const { return v_[static_cast<size_t>(i)]; }
    bool contains(int v) const {
        return std::find(v_.begin(), v_.begin() + n_, v) != v_.begin() + n_;
    }
    int IndexOf(int v) const {
        for (int i = 0; i < n_; ++i)
            if (v_[static_cast<size_t>(i)] == v) return i;
        return -1;
    }
    const int* begin() const { return v_.data(); }
    const int* end() const { return v_.data() + n_; }

private:
    std::array<int, kMaxHandCards> v_{};
    int n_ = 0;
};

class MarkingPass {
public:
    MarkingPass(std::span<const MarkCard> hand, std::span<const int> selection,
                const MarkTrick& trick, const MarkRules& rules, Marks& out)
        : hand_(hand), trick_(trick), rules_(rules), out_(out) {
        n_ = std::min(static_cast<int>(hand.size()), kMaxHandCards);
        out_.count = n_;
        for (int i = 0; i < n_; ++i) {
            out_.active[At(i)] = hand_[At(i)].active;
            out_.sequence[At(i)] = hand_[At(i)].sequence;
        }
        for (int s : selection) {
            if (s < 0 || s >= n_ || selected_[At(s)]) continue;
            selected_[At(s)] = true;
            sel_[At(nsel_++)] = s;
        }
        BuildLists();
    }

    void Run() {
        const int out = trick_.outNumber;
        out_.passButton = out >= 1 ? ButtonTint::White : ButtonTint::Grey;
        if (out <= 0) {
            Lead();
            TintPlayButton();
            return;
        }
        const int jokers = CheckNumber();
        if (trick_.sequenceFlag == 1)
            CheckSequence(jokers);
        else
            CheckPair(jokers);
        CheckHold(jokers);
        if (!rules_.dailyMission) CheckEightEnder(jokers);
        CheckThreeOfTheSpadeRule();
        // The joker rule first: a joker it unmarks is no card to press (pressed, it would be
        // dropped again at once, frame after frame).
        if (out >= 2) UnmarkLeadingJokers();
        // The marked cards are exactly what the selection still needs: press the rest. The
        // stop of fours needs its own count, twice the 8s on the table, not the trick's.
        const int needed = StopOfFoursWaits() ? 2 * trick_.eightsOnField : out;
        if (nsel_ > 0 && out_.ActiveCount() == needed && nsel_ < needed && MarkedCardsStand()) {
            for (int i = 0; i < n_; ++i)
                if (Active(i) && !selected_[At(i)]) out_.autoPress[At(out_.autoPressCount++)] = i;
        }
        TintPlayButton();
    }

private:
    static size_t At(int i) { return static_cast<size_t>(i); }
    // The marked cards make one play of the trick's shape (a run on a run, else a set): only
    // then does pressing them complete the selection. Cards that make none would not stand
    // together, and the presses would replace the selection frame after frame.
    bool MarkedCardsStand() const {
        std::array<field_rules::CardValue, kMaxHandCards> cards{};
        size_t n = 0;
        for (int i = 0; i < n_; ++i)
            if (Active(i)) cards[n++] = hand_[At(i)];
        const std::span<const field_rules::CardValue> marked(cards.data(), n);
        return trick_.sequenceFlag == 1 && !StopOfFoursWaits() ? field_rules::IsRun(marked)
                                                               : field_rules::IsSet(marked);
    }
    // An eight-stop waits for its stop of fours.
    bool StopOfFoursWaits() const {
        return !rules_.dailyMission && rules_.stopOfFours && trick_.eightEnders;
    }

    // The play button lights exactly when the selection may be played as it stands
    // (field_rules::Admit): the rules allow it and this pass keeps every card of it.
    void TintPlayButton() {
        if (!rules_.tintPlayButton) return;
        bool kept = nsel_ > 0;
        for (int s = 0; s < nsel_; ++s) kept = kept && Active(sel_[At(s)]);
        if (!kept) {
            out_.playButton = ButtonTint::Grey;
            return;
        }
        std::array<field_rules::CardValue, kMaxHandCards> cards{}, play{};
        for (int i = 0; i < n_; ++i) cards[At(i)] = hand_[At(i)];
        for (int s = 0; s < nsel_; ++s) play[At(s)] = hand_[At(sel_[At(s)])];
        const field_rules::Verdict v = field_rules::AdmitByRules(std::span(cards.data(), At(n_)),
                                                                 std::span(play.data(), At(nsel_)),
                                                                 trick_, rules_.PlayRules());
        out_.playButton = v.fits() ? ButtonTint::White : ButtonTint::Grey;
    }
    int Num(int i) const { return hand_[At(i)].num; }
    int Suit(int i) const { return hand_[At(i)].suit; }
    bool Joker(int i) const { return IsJoker(Num(i)); }
    bool Active(int i) const { return out_.active[At(i)]; }
    void SetActive(int i, bool v) { out_.active[At(i)] = v; }
    void Unmark(int i) { out_.active[At(i)] = false; }
    // Marks a card as a member of a run.
    void Take(int i) {
        out_.active[At(i)] = true;
        out_.sequence[At(i)] = true;
    }
    bool Selected(int i) const { return selected_[At(i)]; }
    bool HasFirst() const { return nsel_ > 0; }
    int First() const { return sel_[0]; }
    // A natural card of a locked suit.
    bool LockedCard(int i) const { return trick_.Locked(Suit(i)); }

    const NumberList& SuitList(int suit) const { return suitLists_[At(suit)]; }

    // The seat's index lists, from the sorted hand: numbers held at least two, three and four
    // times, and the numbers of each suit (a joker in the list of the suit it carries).
    void BuildLists() {
        int groupNum = -1;
        int before = 0;
        for (int i = 0; i < n_; ++i) {
            if (Num(i) == groupNum) {
                ++before;
                if (before == 1) pair2_.push_back(Num(i));
                if (before == 2) pair3_.push_back(Num(i));
                if (before == 3) pair4_.push_back(Num(i));
            } else {
                groupNum = Num(i);
                before = 0;
            }
            if (Suit(i) >= 0 && Suit(i) < 4) suitLists_[At(Suit(i))].push_back(Num(i));
        }
    }

    // ---- leading ----

    void Lead() {
        if (!HasFirst()) {
            for (int i = 0; i < n_; ++i) SetActive(i, true);
            return;
        }
        // A selection led by a joker keeps the marks it has.
        if (Joker(First())) return;
        int jokers = 0;
        for (int i = 0; i < n_; ++i) {
            SetActive(i, i == First() || Joker(i));
            if (Joker(i)) ++jokers;
        }
        CheckSequenceRent(jokers);
        CheckPairRent();
    }

    // A chain upwards from number t through the first selected card's suit; each single
    // missing number is bridged by one joker of the budget. Answers the budget left.
    int UpChain(int suit, int t, int budget) {
        for (int i = 0; i < n_; ++i) {
            if (Suit(i) != suit) continue;
            if (Num(i) == t) {
                Take(i);
                t += 1;
            } else if (budget >= 1 && Num(i) == t + 1) {
                Take(i);
                t += 2;
                budget -= 1;
            }
        }
        return budget;
    }

    void DownChain(int suit, int t, int budget, bool jokersPermitted) {
        for (int i = n_ - 1; i >= 0; --i) {
            if (Suit(i) != suit) continue;
            if (Num(i) == t) {
                Take(i);
                t -= 1;
            } else if (budget >= 1 && jokersPermitted && Num(i) == t - 1) {
                Take(i);
                t -= 2;
                budget -= 1;
            }
        }
    }

    // Marks the cards of the runs the first selected card can start.
    void CheckSequenceRent(int joker) {
        const int first = First();
        const int suit = Suit(first);
        const int x = Num(first);
        if (nsel_ >= 2) {
            const int second = sel_[1];
            if (Suit(second) != suit && !Joker(second)) return;
        }
        const NumberList& list = SuitList(suit);
        const int i = list.IndexOf(x);
        if (i < 0) return;
        auto has = [&](int k) { return k >= 0 && k < list.size(); };
        // No downward bridge for a selection such as a 7 with a joker.
        const bool permitted =
            nsel_ == 1 ||
            std::none_of(sel_.begin(), sel_.begin() + nsel_, [&](int s) { return Joker(s); }) ||
            Num(sel_[0]) >= Num(sel_[1]);
        const int j = joker;
        bool walked = false;
        if (rules_.dailyMission || rules_.sequenceNum == 3) {
            // Only where a run of three can be built (jokers counted).
            if (has(i + 1) && list[i + 1] <= x + j + 1) {
                int left = j;
                if ((has(i + 2) && (j >= 1 || list[i + 2] == x + 2)) || (!has(i + 2) && j >= 1)) {
                    left = UpChain(suit, x, j);
                    walked = true;
                }
                // The selected card in the middle of a run x - 1, x, next.
                if (has(i - 1) && list[i - 1] == x - 1) {
                    DownChain(suit, list[i + 1], left, true);
                    walked = true;
                }
            }
            if (has(i - 1) && list[i - 1] >= x - j - 1 &&
                ((i >= 2 && (j >= 1 || list[i - 2] == x - 2)) || (i == 1 && j >= 1))) {
                DownChain(suit, x, j, permitted);
                walked = true;
            }
        } else {
            if (has(i + 1) && list[i + 1] <= x + j + 1) {
                UpChain(suit, x, j);
                walked = true;
            }
            if (has(i - 1) && list[i - 1] >= x - j - 1) {
                DownChain(suit, x, j, permitted);
                walked = true;
            }
        }
        if (walked) Take(first);
    }

    // Marks the other cards of the first selected card's number, unless a run was begun.
    void CheckPairRent() {
        if (nsel_ >= 2 && Num(sel_[0]) != Num(sel_[1]) && !Joker(sel_[1])) return;
        const int x = Num(First());
        if (!pair2_.contains(x)) return;
        for (int i = 0; i < n_; ++i)
            if (Num(i) == x) SetActive(i, true);
    }

    // ---- following ----

    // The strength test: which cards beat the table. Answers the jokers in the hand.
    int CheckNumber() {
        const int out = trick_.outNumber;
        const int standard = trick_.standardNumber;
        int jokers = 0;
        for (int i = 0; i < n_; ++i) {
            out_.active[At(i)] = false;
            out_.sequence[At(i)] = false;
            if (Joker(i)) ++jokers;
            // A joker alone on the table: only the spade 3 may answer it.
            if (out == 1 && standard > 13) continue;
            // An eight-stop waiting for a stop of fours: only fours may answer it.
            if (StopOfFoursWaits()) continue;
            if (!rules_.dailyMission && rules_.counterRevolution == 3 && trick_.counterRevolution) {
                SetActive(i, true);
                continue;
            }
            if (!Joker(i) && !field_rules::Beats(Num(i), trick_)) continue;
            // A full selection shuts out every further card.
            if (standard >= 1 && nsel_ >= out)
                SetActive(i, Selected(i));
            else
                SetActive(i, true);
        }
        out_.jokers = jokers;
        return jokers;
    }

    // A marked joker keeps its mark only after at least one earlier marked card of the hand;
    // a joker unmarked by this walk still counts for the ones after it.
    void UnmarkLeadingJokers() {
        int counter = 0;
        for (int i = 0; i < n_; ++i) {
            if (!Active(i)) continue;
            ++counter;
            if (Joker(i) && counter < 2) Unmark(i);
        }
    }

    // Narrows the marks to the cards that can make a set of the table's size.
    void CheckPair(int jokerNum) {
        const int n = trick_.outNumber;
        const int j = std::min(jokerNum, 2);
        if (n == 1 || n >= 7) return;
        // While something is selected a natural card must have the first selected card's
        // number (so none may follow a selected joker).
        auto selectionRule = [&](int i) { return !HasFirst() || Num(i) == Num(First()); };
        auto narrowNaturals = [&](auto keep) {
            for (int i = 0; i < n_; ++i)
                if (!Joker(i) && Active(i) && !keep(i)) Unmark(i);
        };
        auto narrowJokers = [&](bool keep) {
            if (keep) return;
            for (int i = 0; i < n_; ++i)
                if (Joker(i)) Unmark(i);
        };
        auto inList = [&](const NumberList& list) {
            return [&, list = &list](int i) { return list->contains(Num(i)) && selectionRule(i); };
        };
        auto unmarkAll = [&] {
            for (int i = 0; i < n_; ++i) Unmark(i);
        };
        switch (n) {
            case 2:
                if (j == 0) {
                    narrowNaturals(inList(pair2_));
                } else if (!HasFirst()) {
                    UnmarkLeadingJokers();
                } else {
                    narrowNaturals([&](int i) { return Num(i) == Num(First()) || Joker(First()); });
                }
                return;
            case 3:
                if (j == 0) {
                    narrowNaturals(inList(pair3_));
                } else if (j == 1) {
                    narrowNaturals(inList(pair2_));
                    narrowJokers(!pair2_.empty());
                } else {
                    narrowNaturals(selectionRule);
                }
                return;
            case 4:
                if (j == 0) {
                    narrowNaturals(inList(pair4_));
                } else if (j == 1) {
                    narrowNaturals(inList(pair3_));
                    narrowJokers(!pair3_.empty());
                } else {
                    narrowNaturals(inList(pair2_));
                    narrowJokers(!pair2_.empty());
                }
                return;
            case 5:
                if (j == 1) {
                    narrowNaturals(inList(pair4_));
                    narrowJokers(!pair4_.empty());
                } else {
                    unmarkAll();
                }
                return;
            default:  // 6
                unmarkAll();
                return;
        }
    }

    // Takes the cards of the runs that beat the table, suit by suit; only taken cards stay
    // marked.
    void CheckSequence(int jokerNum) {
        const int out = trick_.outNumber;
        const int standard = trick_.standardNumber;
        // Under the "whatever" counter-revolution a run of four or more needs no strength.
        const bool anyStrength = !rules_.dailyMission && rules_.counterRevolution == 3 &&
                                 trick_.counterRevolution && out >= 4;
        for (int suit : kSuitOrder) {
            const NumberList& list = SuitList(suit);
            int c = 0;  // neighbours in a row that pass
            int e = 0;  // cards taken by the downward steps of this run
            for (int i = 1; i < list.size(); ++i) {
                const int p = list[i - 1];
                const int q = list[i];
                const bool gapOk = jokerNum >= 1 || q - p <= 1;
                bool strong;
                if (anyStrength)
                    strong = true;
                else if (!trick_.revolution && trick_.backOfJacksCount <= 0)
                    strong = q > standard;
                else if (trick_.revolution && trick_.backOfJacksCount <= 0)
                    strong = q < standard;
                else if (trick_.revolution)
                    strong = p > standard;
                else
                    strong = p < standard;
                if (!gapOk || !strong) {
                    c = 0;
                    e = 0;
                    continue;
                }
                const int before = c;
                ++c;
                if (jokerNum + 2 + before < out) continue;
                TakeRun(suit, list, i, c, e);
            }
        }
        for (int i = 0; i < n_; ++i) SetActive(i, out_.sequence[At(i)]);
    }

    void TakeRun(int suit, const NumberList& list, int i, int c, int& e) {
        // A lock on another suit keeps this suit out; a lock on this suit does not.
        for (int other = 0; other < 4; ++other)
            if (other != suit && trick_.Locked(other)) return;
        const int out = trick_.outNumber;
        if (HasFirst()) {
            const int first = First();
            if (Suit(first) != suit) return;
            for (int k = 0; k < n_; ++k) {
                if (!Active(k)) continue;
                const bool near = Suit(k) == suit && std::abs(Num(k) - Num(first)) <= out - 1;
                if (near || Joker(k)) out_.sequence[At(k)] = true;
            }
            return;
        }
        auto takeNumbers = [&](int a, int b) {
            int taken = 0;
            for (int k = 0; k < n_; ++k) {
                if (!Active(k)) continue;
                if ((Suit(k) == suit && (Num(k) == a || Num(k) == b)) || Joker(k)) {
                    out_.sequence[At(k)] = true;
                    ++taken;
                }
            }
            return taken;
        };
        if (suit == kSpade) {
            // Every spade of the list up to here, whether or not it belongs to this run.
            for (int k = i; k >= 0; --k) takeNumbers(list[k], list[k]);
            return;
        }
        for (int x = i;; --x) {
            e += takeNumbers(list[x], list[x - 1]);
            if (e > c || x - 1 < 1) break;
        }
    }

    // Removes the marks the suit locks and the number lock forbid.
    void CheckHold(int jokerNum) {
        const int f = trick_.LockedSuits();
        const int out = trick_.outNumber;
        const int j = jokerNum;
        if (f >= 1) {
            if (trick_.sequenceFlag == 1 || out == 1)
                HoldSingleOrRun();
            else if (out == 3)
                HoldTriple(f, j);
            else if (out == 2)
                HoldPair(f, j);
        }
        if (trick_.numberLock) {
            const int target = trick_.standardNumber + (trick_.Reversed() ? -1 : 1);
            for (int i = 0; i < n_; ++i)
                if (!Joker(i) && Num(i) != target) Unmark(i);
        }
    }

    // Cards of number N of a locked suit.
    int LockedOfNumber(int number) const {
        int count = 0;
        for (int i = 0; i < n_; ++i)
            if (Num(i) == number && LockedCard(i)) ++count;
        return count;
    }
    bool SelectedLockedOfNumber(int number) const {
        for (int s = 0; s < nsel_; ++s)
            if (Num(sel_[At(s)]) == number && LockedCard(sel_[At(s)])) return true;
        return false;
    }
    void UnmarkNumber(int number) {
        for (int i = 0; i < n_; ++i)
            if (Num(i) == number) Unmark(i);
    }
    void UnmarkJokers() {
        for (int i = 0; i < n_; ++i)
            if (Joker(i)) Unmark(i);
    }
    // The cards of N outside the locked suits, but for the cards `spare` keeps.
    template <class Spare>
    void UnmarkUnlockedOfNumber(int number, Spare spare) {
        for (int i = 0; i < n_; ++i)
            if (Num(i) == number && !LockedCard(i) && !spare(i)) Unmark(i);
    }

    void HoldSingleOrRun() {
        int lockSuit = -1;
        for (int suit : kSuitOrder) {
            if (trick_.Locked(suit)) {
                lockSuit = suit;
                break;
            }
        }
        for (int i = 0; i < n_; ++i)
            if (!Joker(i) && Suit(i) != lockSuit) Unmark(i);
    }

    void HoldTriple(int f, int j) {
        const bool twoSelected = nsel_ == 2;
        auto neitherSelected = [&](int i) { return Selected(i); };
        if (j >= 1) {
            for (int number : pair2_) {
                const int count = LockedOfNumber(number);
                if (j + count < f)
                    UnmarkNumber(number);
                else if (twoSelected && !SelectedLockedOfNumber(number))
                    UnmarkUnlockedOfNumber(number, neitherSelected);
            }
        }
        for (int number : pair3_) {
            const int count = LockedOfNumber(number);
            if (j + count < f) {
                UnmarkNumber(number);
                UnmarkJokers();
            } else if (f == 3 && count >= 3) {
                UnmarkUnlockedOfNumber(number, [](int) { return false; });
            } else if (f == 2 && HasFirst()) {
                const int first = First();
                if (LockedCard(first) || Joker(first)) continue;
                UnmarkUnlockedOfNumber(number, [&](int i) { return i == first; });
            } else if (f == 1 && HasFirst()) {
                if (!SelectedLockedOfNumber(number) && twoSelected)
                    UnmarkUnlockedOfNumber(number, neitherSelected);
            }
        }
    }

    void HoldPair(int f, int j) {
        if (j >= 1 && f == 2) {
            for (int i = 0; i < n_; ++i)
                if (!Joker(i) && !LockedCard(i)) Unmark(i);
        }
        // With jokers every card of a locked suit can help, whatever its number.
        int lockedInHand = 0;
        for (int i = 0; i < n_; ++i)
            if (LockedCard(i)) ++lockedInHand;
        for (int number : pair2_) {
            const int count = j >= 1 ? lockedInHand : LockedOfNumber(number);
            if (j + count < f) {
                UnmarkNumber(number);
                UnmarkJokers();
            } else if (f == 2 && j + count >= 2) {
                UnmarkUnlockedOfNumber(number, [](int) { return false; });
            } else if (HasFirst() && !Joker(First()) && !LockedCard(First())) {
                const int first = First();
                UnmarkUnlockedOfNumber(number, [&](int i) { return i == first; });
            }
        }
    }

    // Marks the fours that may stop an eight-stop.
    void CheckEightEnder(int joker) {
        if (!rules_.stopOfFours || !trick_.eightEnders) return;
        auto markFours = [&](bool withJokers) {
            for (int i = 0; i < n_; ++i)
                if (Num(i) == kFour || (withJokers && Joker(i))) SetActive(i, true);
        };
        if (trick_.eightsOnField == 1) {
            if (joker == 0) {
                if (pair2_.contains(kFour)) markFours(false);
            } else {
                markFours(true);
            }
            if (nsel_ >= 2) {
                for (int i = 0; i < n_; ++i)
                    if ((Num(i) == kFour || (joker >= 1 && Joker(i))) && !Selected(i)) Unmark(i);
            }
        } else if (trick_.eightsOnField == 2) {
            // Fours and jokers together make the four cards the stop needs.
            const NumberList& list = joker >= 2 ? pair2_ : joker == 1 ? pair3_ : pair4_;
            if (list.contains(kFour)) markFours(true);
        }
    }

    // The spade 3 answers a joker played alone, whatever the locks say.
    void CheckThreeOfTheSpadeRule() {
        if (!rules_.threeOfTheSpadeRule || trick_.outNumber != 1 || trick_.standardNumber <= 13)
            return;
        for (int i = 0; i < n_; ++i)
            if (Num(i) == kThree && Suit(i) == kSpade) SetActive(i, true);
    }

    std::span<const MarkCard> hand_;
    const MarkTrick& trick_;
    const MarkRules& rules_;
    Marks& out_;
    int n_ = 0;
    std::array<bool, kMaxHandCards> selected_{};
    std::array<int, kMaxHandCards> sel_{};
    int nsel_ = 0;
    NumberList pair2_, pair3_, pair4_;
    std::array<NumberList, 4> suitLists_{};
};

}  // namespace

Marks ComputeMarks(std::span<const MarkCard> hand, std::span<const int> selection,
                   const MarkTrick& trick, const MarkRules& rules) {
    Marks out;
    MarkingPass(hand, selection, trick, rules, out).Run();
    return out;
}

}  // namespace match
