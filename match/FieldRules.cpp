#include "match/FieldRules.h"

#include <utility>

namespace field_rules {

namespace {

int CountJokers(const Play& play) {
    return static_cast<int>(
        std::count_if(play.begin(), play.end(), [](CardValue c) { return IsJoker(c); }));
}

// Lowest and highest natural number of a play that holds one.
std::pair<int, int> NaturalSpan(const Play& play) {
    int lo = 99, hi = -1;
    for (CardValue c : play) {
        if (IsJoker(c)) continue;
        lo = std::min(lo, c.num);
        hi = std::max(hi, c.num);
    }
    return {lo, hi};
}

bool AllJokers(const Play& play) {
    return CountJokers(play) == static_cast<int>(play.size());
}

// A set or single card that beats the table: each natural card beats the standard; a joker
// beats anything but a lone joker, on which nothing natural lands either.
bool SetBeats(const Play& play, const TrickState& t) {
    if (t.outNumber == 1 && t.standardNumber > 13) return false;
    for (CardValue c : play)
        if (!IsJoker(c) && !Beats(c.num, t)) return false;
    return true;
}

}  // namespace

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

bool IsSet(const Play& play) {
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

bool IsRun(const Play& play) {
    if (play.size() < 2 || play.size() > 13) return false;
    const Play sorted = Sorted(play);
    int suit = -1, previous = 0, gaps = 0;
    for (CardValue c : sorted) {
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
    return gaps <= CountJokers(sorted);
}

Verdict Judge(const Play& unsorted, const TrickState& t, const MatchRules& rules) {
    Verdict v;
    auto misfit = [&](Misfit m) {
        v.misfit = m;
        return v;
    };
    if (unsorted.empty()) return misfit(Misfit::Empty);
    const Play play = Sorted(unsorted);
    const int n = static_cast<int>(play.size());

    // An eight-stop waiting for its stop of fours takes nothing else.
    if (rules.stopOfFours && t.eightEnders) {
        v.kind = PlayKind::StopOfFours;
        if (play.front().num != 2 || n != 2 * t.eightsOnField || !IsSet(play))
            return misfit(Misfit::StopOfFours);
        return v;
    }
    // Only the spade 3 answers a lone joker under the spade-3 rule.
    if (rules.threeOfTheSpadeRule && t.standardNumber >= 14 && t.outNumber == 1) {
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
    const bool anyCounts = rules.counterRevolution == 3 && t.counterRevolution && n >= 4;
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

}  // namespace field_rules
