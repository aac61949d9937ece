#include "match/FieldRules.h"

#include <utility>

#include "match/Marking.h"

namespace field_rules {

namespace {

// The most cards a play or a hand can hold (the whole deck with both jokers).
constexpr size_t kMaxCards = 54;

// A play sorted as a seat sorts its selection, without allocation (longer plays are cut).
class SortedCards {
public:
    explicit SortedCards(std::span<const CardValue> cards) {
        n_ = std::min(cards.size(), kMaxCards);
        // A stable insertion sort: the plays and hands are short, and nothing is allocated.
        for (size_t i = 0; i < n_; ++i) {
            const CardValue c = cards[i];
            size_t k = i;
            for (; k > 0 && Before(c, v_[k - 1]); --k) v_[k] = v_[k - 1];
            v_[k] = c;
        }
    }
    std::span<const CardValue> span() const { return {v_.data(), n_}; }

private:
    static bool Before(CardValue a, CardValue b) {
        return a.num != b.num ? a.num < b.num : a.suit < b.suit;
    }
    std::array<CardValue, kMaxCards> v_;
    size_t n_ = 0;
};

int CountJokers(std::span<const CardValue> play) {
    return static_cast<int>(
        std::count_if(play.begin(), play.end(), [](CardValue c) { return IsJoker(c); }));
}

// Lowest and highest natural number of a play that holds one.
std::pair<int, int> NaturalSpan(std::span<const CardValue> play) {
    int lo = 99, hi = -1;
    for (CardValue c : play) {
        if (IsJoker(c)) continue;
        lo = std::min(lo, c.num);
        hi = std::max(hi, c.num);
    }
    return {lo, hi};
}

bool AllJokers(std::span<const CardValue> play) {
    return CountJokers(play) == static_cast<int>(play.size());
}

// A set or single card that beats the table: each natural card beats the standard; a joker
// beats anything but a lone joker, on which nothing natural lands either.
bool SetBeats(std::span<const CardValue> play, const TrickState& t) {
    if (t.outNumber == 1 && t.standardNumber > kTwo) return false;
    for (CardValue c : play)
        if (!IsJoker(c) && !Beats(c.num, t)) return false;
    return true;
}

// The "whatever" counter-revolution: after a revolution in this trick any play of four or more
// cards of the trick's count and shape may follow, whatever its strength.
bool AnyStrengthCounts(const TrickState& t, const MatchRules& rules, int cards) {
    return rules.counterRevolution == 3 && t.counterRevolution && cards >= 4;
}

// Every card of `play` is a card of `hand` (as values, each card once).
bool InHand(std::span<const CardValue> hand, std::span<const CardValue> play) {
    std::array<bool, kMaxCards> used{};
    const size_t h = std::min(hand.size(), kMaxCards);
    for (CardValue c : play) {
        bool found = false;
        for (size_t k = 0; k < h && !found; ++k) {
            if (used[k] || hand[k] != c) continue;
            used[k] = true;
            found = true;
        }
        if (!found) return false;
    }
    return true;
}

// The suit locks while following: see Admit.
Misfit LockMisfit(std::span<const CardValue> play, const TrickState& t) {
    const int f = t.LockedSuits();
    if (f == 0) return Misfit::None;
    const int n = static_cast<int>(play.size());
    if (t.sequenceFlag == 1 || t.outNumber == 1) {
        int lockSuit = -1;
        for (int suit : kSuitOrder)
            if (t.Hold(suit)) {
                lockSuit = suit;
                break;
            }
        for (CardValue c : play)
            if (!IsJoker(c) && c.suit != lockSuit) return Misfit::SuitLock;
        // A run of one suit: while another suit is locked, no run may follow.
        if (t.sequenceFlag == 1 && f > 1) return Misfit::SuitLock;
        return Misfit::None;
    }
    if (n > 3) return Misfit::None;
    // Every locked suit is held by a natural card of the set or stood for by one of its jokers.
    int missing = 0;
    for (int suit : kSuitOrder) {
        if (!t.Hold(suit)) continue;
        const bool held = std::any_of(play.begin(), play.end(),
                                      [&](CardValue c) { return !IsJoker(c) && c.suit == suit; });
        if (!held) ++missing;
    }
    return missing > CountJokers(play) ? Misfit::SuitLock : Misfit::None;
}

// The lock and the combo of each suit, by Card::Suit number.
constexpr bool TrickState::*kHolds[] = {&TrickState::spadeHold, &TrickState::heartHold,
                                        &TrickState::diamondHold, &TrickState::clubHold};
constexpr int TrickState::*kCombos[] = {&TrickState::spadeCombo, &TrickState::heartCombo,
                                        &TrickState::diamondCombo, &TrickState::clubCombo};

bool ValidSuit(int suit) {
    return suit >= kSpade && suit <= kClub;
}

}  // namespace

bool TrickState::Hold(int suit) const {
    return ValidSuit(suit) && this->*kHolds[suit];
}

int TrickState::Combo(int suit) const {
    return ValidSuit(suit) ? this->*kCombos[suit] : 0;
}

void TrickState::SetHold(int suit, bool on) {
    if (ValidSuit(suit)) this->*kHolds[suit] = on;
}

void TrickState::SetCombo(int suit, int value) {
    if (ValidSuit(suit)) this->*kCombos[suit] = value;
}

int TrickState::LockedSuits() const {
    return int{spadeHold} + int{heartHold} + int{diamondHold} + int{clubHold};
}

const char* MisfitName(Misfit m) {
    switch (m) {
        case Misfit::None:
            return "fits";
        case Misfit::Empty:
            return "no cards";
        case Misfit::Count:
            return "not the trick's card count";
        case Misfit::Shape:
            return "neither a set nor a run of the trick's shape";
        case Misfit::ShortRun:
            return "a run shorter than the rules allow";
        case Misfit::Strength:
            return "does not beat the table";
        case Misfit::StopOfFours:
            return "not the stop of fours the eight-stop waits for";
        case Misfit::SpadeThree:
            return "not the spade 3 alone on a lone joker";
        case Misfit::NotInHand:
            return "a card that is not in the hand";
        case Misfit::SuitLock:
            return "breaks a suit lock";
        case Misfit::NumberLock:
            return "breaks the number lock";
        case Misfit::JokersOnly:
            return "jokers alone on a trick of two or more cards";
        case Misfit::JokerLimit:
            return "a set the jokers in the hand cannot follow";
        case Misfit::Unmarked:
            return "the marking of the hand drops a card of it";
    }
    return "?";
}

bool RunBeats(int first, int last, const TrickState& t) {
    const bool eleven = t.backOfJacksCount > 0;
    if (t.standardNumber <= 0) return true;
    if (!t.revolution && !eleven) return last > t.standardNumber;
    if (!t.revolution && eleven) return first < t.standardNumber;
    if (t.revolution && !eleven) return last < t.standardNumber;
    return first > t.standardNumber;
}

Play Sorted(Play play) {
    std::stable_sort(play.begin(), play.end(), [](CardValue a, CardValue b) {
        return a.num != b.num ? a.num < b.num : a.suit < b.suit;
    });
    return play;
}

bool IsSet(std::span<const CardValue> play) {
    int number = 0;
    for (CardValue c : play) {
        if (IsJoker(c)) continue;
        if (number == 0)
            number = c.num;
        else if (c.num != number)
            return false;
    }
    return true;
}

bool IsRun(std::span<const CardValue> play) {
    if (play.size() < 2 || play.size() > 13) return false;
    const SortedCards sorted(play);
    int suit = -1, previous = 0, gaps = 0;
    for (CardValue c : sorted.span()) {
        if (IsJoker(c)) continue;
        if (suit < 0) {
            suit = c.suit;
        } else {
            if (c.suit != suit || c.num <= previous) return false;
            gaps += c.num - previous - 1;
        }
        previous = c.num;
    }
    // The jokers fill the gaps; the rest stand below or above the natural cards, inside 3..2.
    return gaps <= CountJokers(sorted.span());
}

Verdict Judge(std::span<const CardValue> unsorted, const TrickState& t, const MatchRules& rules) {
    Verdict v;
    auto misfit = [&](Misfit m) {
        v.misfit = m;
        return v;
    };
    if (unsorted.empty()) return misfit(Misfit::Empty);
    const SortedCards sortedCards(unsorted);
    const std::span<const CardValue> play = sortedCards.span();
    const int n = static_cast<int>(play.size());

    // An eight-stop waiting for its stop of fours takes nothing else.
    if (rules.stopOfFours && t.eightEnders) {
        v.kind = PlayKind::StopOfFours;
        if (play.front().num != kFour || n != 2 * t.eightsOnField || !IsSet(play))
            return misfit(Misfit::StopOfFours);
        return v;
    }
    // Only the spade 3 answers a lone joker under the spade-3 rule.
    if (rules.threeOfTheSpadeRule && t.standardNumber >= kJoker && t.outNumber == 1) {
        v.kind = PlayKind::SpadeThree;
        if (n != 1 || !IsSpadeThree(play.front())) return misfit(Misfit::SpadeThree);
        return v;
    }

    if (t.outNumber <= 0) {
        // Leading: the whole play is a set or a long enough run.
        if (IsSet(play)) return v;
        v.kind = PlayKind::Run;
        if (!IsRun(play)) return misfit(Misfit::Shape);
        if (n < ShortestRun(rules)) return misfit(Misfit::ShortRun);
        return v;
    }

    if (n != t.outNumber) return misfit(Misfit::Count);
    const bool anyCounts = AnyStrengthCounts(t, rules, n);
    if (t.sequenceFlag == 1) {
        v.kind = PlayKind::Run;
        if (!IsRun(play)) return misfit(Misfit::Shape);
        if (anyCounts || AllJokers(play)) return v;
        const auto [lo, hi] = NaturalSpan(play);
        if (!RunBeats(lo, hi, t)) return misfit(Misfit::Strength);
        return v;
    }
    v.kind = PlayKind::Set;
    if (!IsSet(play)) return misfit(Misfit::Shape);
    if (!anyCounts && !SetBeats(play, t)) return misfit(Misfit::Strength);
    return v;
}

Verdict AdmitByRules(std::span<const CardValue> hand, std::span<const CardValue> play,
                     const TrickState& t, const MatchRules& rules) {
    Verdict v = Judge(play, t, rules);
    if (!v.fits()) return v;
    auto misfit = [&](Misfit m) {
        v.misfit = m;
        return v;
    };
    if (!InHand(hand, play)) return misfit(Misfit::NotInHand);
    // Leading, the stop of fours and the spade 3 ask nothing more.
    if (t.outNumber <= 0 || v.kind == PlayKind::StopOfFours || v.kind == PlayKind::SpadeThree)
        return v;

    const int n = static_cast<int>(play.size());
    // The marking keeps the first of two marked jokers unmarked when nothing else is marked
    // before them: jokers alone never follow two cards or more.
    if (n >= 2 && AllJokers(play)) return misfit(Misfit::JokersOnly);
    if (v.kind == PlayKind::Set && (n >= 6 || (n == 5 && CountJokers(hand) >= 2)))
        return misfit(Misfit::JokerLimit);
    // Every natural card beats the table, a run's as well as a set's.
    if (!(rules.counterRevolution == 3 && t.counterRevolution))
        for (CardValue c : play)
            if (!IsJoker(c) && !Beats(c.num, t)) return misfit(Misfit::Strength);
    if (const Misfit m = LockMisfit(play, t); m != Misfit::None) return misfit(m);
    if (t.numberLock) {
        const int target = t.standardNumber + (Reversed(t) ? -1 : 1);
        for (CardValue c : play)
            if (!IsJoker(c) && c.num != target) return misfit(Misfit::NumberLock);
    }
    return v;
}

Verdict Admit(std::span<const CardValue> unsortedHand, std::span<const CardValue> play,
              const TrickState& t, const MatchRules& rules) {
    Verdict v = AdmitByRules(unsortedHand, play, t, rules);
    if (!v.fits()) return v;
    // The marking never drops a card of these: a leading set (its first card, its jokers and
    // the other cards of its number are marked) and the spade 3 (marked last). The stop of
    // fours is the marking's to offer: against three 8s or more it marks nothing.
    if ((t.outNumber <= 0 && v.kind == PlayKind::Set) || v.kind == PlayKind::SpadeThree) return v;
    // The hand as a seat holds it, the play's cards selected (and marked, as the human
    // selected them: a lead begun with a joker keeps the marks it has).
    const SortedCards hand(unsortedHand);
    const std::span<const CardValue> cards = hand.span();
    std::array<match::MarkCard, kMaxCards> marks{};
    std::array<int, kMaxCards> selection{};
    size_t selected = 0;
    for (size_t k = 0; k < cards.size(); ++k) marks[k] = {cards[k], false, false};
    for (CardValue c : play) {
        for (size_t k = 0; k < cards.size(); ++k) {
            if (marks[k].active || cards[k] != c) continue;
            marks[k].active = true;
            selection[selected++] = static_cast<int>(k);
            break;
        }
    }
    std::sort(selection.begin(), selection.begin() + static_cast<ptrdiff_t>(selected));
    match::MarkRules markRules = match::MarkRules::From(rules, false);
    markRules.tintPlayButton = false;
    const match::Marks m =
        match::ComputeMarks(std::span(marks.data(), cards.size()),
                            std::span(selection.data(), selected), match::MarkTrick(t), markRules);
    for (size_t s = 0; s < selected; ++s)
        if (!m.Active(selection[s])) {
            v.misfit = Misfit::Unmarked;
            return v;
        }
    return v;
}

// ---- applying a play ----

bool Outcome::Has(Effect e) const {
    return std::find(effects.begin(), effects.begin() + effectCount, e) !=
           effects.begin() + effectCount;
}

namespace {

// What a play counts of the cards that set off rule effects.
struct Counts {
    int sevens = 0, eights = 0, tens = 0, jacks = 0;
    // Jokers that were not counted as a 7 (or a 10) besides being jokers.
    int jokersNotSeven = 0, jokersNotTen = 0;

    void CountAs(int num) {
        sevens += num == kSeven;
        eights += num == kEight;
        tens += num == kTen;
        jacks += num == kJack;
    }
};

// The numbers the jokers of a sorted run stand for: the gaps between its natural cards from the
// lowest up, then the numbers above its highest card (above the 2 they stand for nothing).
// Answers how many it wrote.
int RunJokerNumbers(std::span<const CardValue> sorted, std::array<int, kMaxCards>& out) {
    std::array<int, kMaxCards> naturals{};
    int count = 0, jokers = 0, written = 0;
    for (CardValue c : sorted) {
        if (IsJoker(c))
            ++jokers;
        else
            naturals[static_cast<size_t>(count++)] = c.num;
    }
    for (int i = 1; i < count && jokers > 0; ++i)
        for (int x = naturals[static_cast<size_t>(i - 1)] + 1;
             x < naturals[static_cast<size_t>(i)] && jokers > 0; ++x, --jokers)
            out[static_cast<size_t>(written++)] = x;
    int top = count == 0 ? 0 : naturals[static_cast<size_t>(count - 1)];
    while (jokers-- > 0) out[static_cast<size_t>(written++)] = ++top;
    return written;
}

}  // namespace

namespace {

// The suit-lock test of one suit: a suit held by plays in a row locks once it repeats often
// enough (under the suit lock, or the strong lock while the number is locked). Answers whether
// it locked now.
bool LockTest(TrickState& t, int suit, const MatchRules& rules) {
    const bool locking = (rules.strongLockRule && t.numberLock) || rules.suitLockRule;
    if (!locking || t.Hold(suit) || t.Combo(suit) <= rules.suitLockRuleNumberOfTimes) return false;
    t.SetHold(suit, true);
    return true;
}

void LiftSuitLocks(TrickState& t) {
    for (int suit : kSuitOrder) t.SetHold(suit, false);
}

// Plays in a row that begin one step stronger than the standard, and the number to beat next.
void StepAndStandard(TrickState& t, std::span<const CardValue> play, const MatchRules& rules) {
    const int n = static_cast<int>(play.size());
    const bool reversed = Reversed(t);
    const CardValue first = play.front();
    if (t.standardNumber >= 1 && first.num == t.standardNumber + (reversed ? -1 : 1))
        ++t.holdnumCombo;
    else
        t.holdnumCombo = 0;
    if (AnyStrengthCounts(t, rules, t.outNumber)) return;
    if (IsJoker(first))
        t.standardNumber =
            (n == 1 && t.numberLock) ? t.standardNumber + (reversed ? -1 : 1) : kJoker;
    else if (rules.sequenceOverlap || n == 1)
        t.standardNumber = first.num;
    else
        t.standardNumber = play.back().num;
}

// What the cards count (a joker of a run as the number it stands for, of a set under the
// number lock as the standard), and the suits they hold.
Counts CountCards(const TrickState& t, std::span<const CardValue> play,
                  std::array<bool, 4>& suitPlayed) {
    const bool run = t.sequenceFlag == 1;
    Counts counts;
    std::array<int, kMaxCards> standsFor{};
    const int stands = run ? RunJokerNumbers(play, standsFor) : 0;
    int nextJoker = 0;
    for (CardValue c : play) {
        if (IsJoker(c)) {
            int as = -1;
            if (run && nextJoker < stands)
                as = standsFor[static_cast<size_t>(nextJoker++)];
            else if (!run && t.numberLock)
                as = t.standardNumber;
            if (as >= 0) counts.CountAs(as);
            if (as != kSeven) ++counts.jokersNotSeven;
            if (as != kTen) ++counts.jokersNotTen;
        } else {
            counts.CountAs(c.num);
            if (ValidSuit(c.suit)) suitPlayed[static_cast<size_t>(c.suit)] = true;
        }
    }
    return counts;
}

// The suit combos and locks, then the plurality rule for sets of two or more. Answers whether
// this play started a suit lock that stands.
bool LockSuits(TrickState& t, const std::array<bool, 4>& suitPlayed, int n,
               const MatchRules& rules) {
    bool started = false;
    for (int suit : kSuitOrder) {
        if (suitPlayed[static_cast<size_t>(suit)]) {
            t.SetCombo(suit, t.Combo(suit) + 1);
            started = LockTest(t, suit, rules) || started;
        } else {
            t.SetCombo(suit, 0);
        }
    }
    if (t.sequenceFlag == -1 && n >= 2 &&
        (rules.pluralityLockRule == 0 || (rules.pluralityLockRule == 2 && t.LockedSuits() != n))) {
        LiftSuitLocks(t);
        started = false;
    }
    return started;
}

// A play of four or more cards revolts, by the counter-revolution rule; its logo and music.
void Revolt(Outcome& o, const TrickState& before, std::span<const CardValue> play,
            const MatchRules& rules) {
    TrickState& t = o.trick;
    const bool run = t.sequenceFlag == 1;
    if (play.size() < 4 || !rules.revolution ||
        (rules.revolutionDeclaration && before.revolutionDeclaration != 1) ||
        (IsJoker(play.back()) && !rules.includeJoker) || (run && !rules.sequenceRevolution))
        return;
    bool was = false;
    switch (rules.counterRevolution) {
        case 1:
            was = t.counterRevolution;
            t.counterRevolution = !t.counterRevolution;
            break;
        case 3:
            was = t.revolution;
            t.revolution = !t.revolution;
            t.counterRevolution = true;
            break;
        default:
            was = t.revolution;
            t.revolution = !t.revolution;
            break;
    }
    o.Add(was ? Effect::CounterRevolution : Effect::Revolution);
    o.music = was ? Music::Game : Music::Revolution;
    o.revolted = true;
}

// The number lock and the strong lock, and the lock logo of this play.
void LockNumber(Outcome& o, int n, bool startedSuitLock, const MatchRules& rules) {
    TrickState& t = o.trick;
    const bool starts = ((rules.strongLockRule && t.LockedSuits() > 0) || rules.numberLockRule) &&
                        !t.numberLock && t.holdnumCombo >= rules.suitLockRuleNumberOfTimes;
    if (!starts) {
        if (startedSuitLock) o.Add(t.numberLock ? Effect::StrongLock : Effect::SuitLock);
        return;
    }
    t.numberLock = true;
    auto strong = [&] { return startedSuitLock && rules.strongLockRule && t.LockedSuits() > 0; };
    if (strong()) {
        o.Add(Effect::StrongLock);
        return;
    }
    if (rules.pluralityLockRule >= 1) {
        for (int suit : kSuitOrder) startedSuitLock = LockTest(t, suit, rules) || startedSuitLock;
        if (t.LockedSuits() != n) {
            LiftSuitLocks(t);
            startedSuitLock = false;
        } else if (strong()) {
            o.Add(Effect::StrongLock);
            return;
        }
    }
    o.Add(Effect::NumberLock);
}

// The effects of 7s, 10s, 8s and Js, and the clear of a play of four or more cards without
// counter-revolution.
void CardEffects(Outcome& o, const Counts& counts, int n, bool keepsCards,
                 const MatchRules& rules) {
    TrickState& t = o.trick;
    const bool run = t.sequenceFlag == 1;
    // Seven-pass and ten-discard, when the seat keeps cards after this play.
    if (counts.sevens >= 1 && rules.passOfSevens && keepsCards) {
        o.Add(Effect::PassOfSevens);
        o.passOfSevensNum = run ? counts.sevens : counts.sevens + counts.jokersNotSeven;
    }
    if (counts.tens >= 1 && rules.discardForTens && keepsCards) {
        o.Add(Effect::DiscardForTens);
        o.discardForTensNum = run ? counts.tens : counts.tens + counts.jokersNotTen;
    }
    if (counts.eights >= 1 && rules.eightEnders) {
        o.Add(Effect::EightStop);
        o.setsLeadFlag = true;
        o.leadsAfterClear = true;
    }
    if (counts.jacks >= 1 && rules.backOfJacks) {
        o.Add(Effect::BackOfJacks);
        t.backOfJacksCount = rules.strengBackOfJacks && counts.jacks == 3 ? 2 : 1;
    }
    if (rules.revolution && n >= 4 && rules.counterRevolution == 0) {
        o.leadsAfterClear = true;
        o.setsLeadFlag = true;
        o.Add(Effect::NotCounterRevolution);
    }
}

}  // namespace

Outcome Apply(const TrickState& before, std::span<const CardValue> unsorted, const Verdict& verdict,
              const MatchRules& rules, bool keepsCards) {
    Outcome o;
    o.trick = before;
    TrickState& t = o.trick;
    if (unsorted.empty()) return o;
    const SortedCards sortedCards(unsorted);
    const std::span<const CardValue> play = sortedCards.span();
    const int n = static_cast<int>(play.size());

    // The stop of fours answers a waiting eight-stop: its player leads after the clear, which
    // the eight-stop has already asked for.
    if (verdict.kind == PlayKind::StopOfFours) {
        o.ordinary = false;
        o.leadsAfterClear = true;
        o.Add(Effect::StopOfFours);
        return o;
    }
    // The spade 3 on a lone joker ends the trick; its player leads after the clear.
    if (verdict.kind == PlayKind::SpadeThree) {
        o.ordinary = false;
        o.leadsAfterClear = true;
        o.setsLeadFlag = true;
        o.firstCardOnly = true;
        o.Add(Effect::SpadeThree);
        return o;
    }

    // The count and the shape a lead fixes.
    if (t.outNumber == 0) t.outNumber = n;
    if (t.sequenceFlag == 0) t.sequenceFlag = verdict.kind == PlayKind::Run ? 1 : -1;
    StepAndStandard(t, play, rules);
    std::array<bool, 4> suitPlayed{};
    const Counts counts = CountCards(t, play, suitPlayed);
    const bool startedSuitLock = LockSuits(t, suitPlayed, n, rules);
    Revolt(o, before, play, rules);
    LockNumber(o, n, startedSuitLock, rules);
    CardEffects(o, counts, n, keepsCards, rules);
    return o;
}

}  // namespace field_rules
