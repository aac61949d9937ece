/*
 * Rates candidate plays for a computer seat, searches the playable combinations of its hand for
 * the best-rated one, and looks for a forced finish. The search works only through its host, which
 * holds the selection, the marks and the best find, so the marks must be refreshed whenever the
 * selection changes. The scoring functions combine foul-card safety, the cost of splitting groups
 * and several rule bonuses into one number, where a negative foul verdict overrides the rest. The
 * finish check and the give-away choice need no host and answer with hand indices.
 */
#include "match/CpuSearch.h"

#include <algorithm>

#include "match/CpuCommon.h"

namespace cpu_search {

namespace {

using namespace cpu_common;
using field_rules::IsJoker;

int CountJokers(std::span<const CardValue> cards) {
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [](CardValue c) { return IsJoker(c); }));
}

// The seat number that follows `s` at the table (4 is followed by 1).
int SeatAfter(int s) {
    return s % 4 + 1;
}

}  // namespace

// ---- level parameters ----

std::optional<Parameters> LevelParameters(int level) {
    // The values fill the fields by position, so their order must match the struct. A level
    // outside 13 to 16 has no parameters, and the caller must handle the empty answer.
    switch (level) {
        case 13:
            return Parameters{19, 5, 0, 2, 0, false, 0};
        case 14:
            return Parameters{25, 5, 3, 6, 0, false, 40};
        case 15:
            return Parameters{25, 5, 5, 6, 5, true, 40};
        case 16:
            return Parameters{30, 10, 10, 10, 10, true, 95};
        default:
            return std::nullopt;
    }
}

// ---- foul cards ----

FoulRules FoulRules::From(const MatchRules& rules, bool dailyMission) {
    // A daily mission replaces the match's own restrictions with this fixed set: twos, jokers and
    // eights are foul, the spade 3 is not.
    if (dailyMission) return FoulRules{1, 1, true, 0};
    return FoulRules{rules.twoRestriction, rules.jokerRestriction, rules.eightRestriction,
                     rules.threeOfTheSpadeRestriction};
}

// The strongest natural number changes with the revolution, so a hand's foul cards must be judged
// again when the half flips. The spade 3 is foul only at setting 2 exactly, while the two and
// joker settings count from 1 up.
bool IsFoulCard(CardValue c, const FoulRules& r, bool revolution) {
    if (r.twoRestriction > 0 && c.num == (revolution ? kThree : kTwo)) return true;
    if (r.jokerRestriction > 0 && IsJoker(c)) return true;
    if (r.eightRestriction && c.num == kEight) return true;
    return r.threeOfTheSpadeRestriction == 2 && field_rules::IsSpadeThree(c);
}

// Rejects a play in two cases: cards stay in hand but none of them is clean, or the whole hand
// goes out with a foul card in it. With 5 cards, 2 of them foul, playing the 3 clean ones leaves 5
// - 2 - 3 = 0 clean cards and gives -1000; playing 2 of them leaves one and gives 0.
int EvaluateAboutFoulCards(int handSize, int foulCount, int selectionSize, int nonFoulSelected) {
    const int remaining = handSize - foulCount - nonFoulSelected;
    if (remaining <= 0 && handSize - selectionSize > 0) return -1000;
    if (handSize == selectionSize && foulCount > 0) return -1000;
    return 0;
}

// ---- score ----

int Strength(CardValue c, bool revolution) {
    // In revolution the natural numbers are mirrored, 13 becoming 1 and 1 becoming 13. Jokers keep
    // their number, so they stay on top in both halves.
    return revolution && !IsJoker(c) ? 14 - c.num : c.num;
}

// Answers zero or a negative value for the groups and stretches a play would break; the caller
// multiplies it by a weight. Jokers in the selection are not charged themselves.
int EvaluateAboutKeepingRank(const ScoreContext& ctx, std::span<const CardValue> selection,
                             bool run, int jokerNum) {
    int value = 0;
    if (run) {
        for (CardValue c : selection) {
            if (IsJoker(c)) continue;
            // The largest group is tested first, so a number on several lists takes the smallest
            // charge: a card out of four costs 1, out of a pair 3.
            if (Holds(ctx.pair4, c.num))
                value -= 1;
            else if (Holds(ctx.pair3, c.num))
                value -= 2;
            else if (Holds(ctx.pair2, c.num))
                value -= 3;
        }
        return value;
    }
    const int n = static_cast<int>(selection.size());
    if (n >= 2) {
        // Breaking up a same-suit stretch of three or more costs 15 per card of the stretch.
        std::array<std::array<bool, 14>, 4> held{};
        for (CardValue c : ctx.hand)
            if (!IsJoker(c) && c.num >= 1 && c.suit >= 0 && c.suit < 4)
                held[static_cast<size_t>(c.suit)][static_cast<size_t>(c.num)] = true;
        // Each selected card is charged for its own suit's stretch, so a pair whose cards lie in
        // stretches of 3 and 4 costs 45 + 60 = 105. Single cards and runs never reach this charge.
        for (CardValue c : selection) {
            if (IsJoker(c) || c.suit < 0 || c.suit >= 4) continue;
            const auto& suit = held[static_cast<size_t>(c.suit)];
            int length = 1;
            for (int x = c.num - 1; x >= 1 && suit[static_cast<size_t>(x)]; --x) ++length;
            for (int x = c.num + 1; x <= 13 && suit[static_cast<size_t>(x)]; ++x) ++length;
            if (length >= 3) value -= 15 * length;
        }
    }
    if (!selection.empty()) {
        const CardValue first = selection.front();
        const int k = Holds(ctx.pair4, first.num)   ? 4
                      : Holds(ctx.pair3, first.num) ? 3
                      : Holds(ctx.pair2, first.num) ? 2
                                                    : 1;
        // The cards of the number that stay behind: jokers are added back because they filled
        // places without using up the group. One card out of a triple leaves 2 and costs 8, while
        // one out of a pair leaves a lone card and costs 12.
        const int left = k - n + jokerNum;
        if (left > 0 && !IsJoker(first)) value -= (4 - left) * 4;
    }
    return value;
}

// Counts per card, not per play, so a pair next to the table's number counts twice. A card can
// also count once for its number and once for its suit.
int EvaluateAboutAnyLocks(const ScoreContext& ctx, std::span<const CardValue> selection) {
    const MatchRules& r = *ctx.rules;
    int count = 0;
    if (r.numberLockRule && !ctx.numberLock) {
        for (CardValue c : selection) {
            count += c.num == ctx.standardNumber - 1;
            count += c.num == ctx.standardNumber + 1;
        }
    }
    if (r.suitLockRule) {
        for (CardValue c : selection) {
            if (IsJoker(c) || c.suit < 0 || c.suit >= 4) continue;
            count += ctx.combos[static_cast<size_t>(c.suit)] + 1 > r.suitLockRuleNumberOfTimes;
        }
    }
    return count;
}

int EvaluateAboutDiscard(const ScoreContext& ctx, std::span<const CardValue> selection) {
    const MatchRules& r = *ctx.rules;
    int value = 0;
    for (CardValue c : selection) {
        if (r.passOfSevens && c.num == kSeven) value += 50;
        if (r.discardForTens && c.num == kTen) value += 50;
    }
    return value;
}

// A play refused for its foul cards scores -1, and any other play on a table number above 13
// scores a flat 100; both return before the weights and the random score apply.
int EvaluateMove(const ScoreContext& ctx, std::span<const CardValue> selection, bool run,
                 const Parameters& p, bool berserker, const std::function<int(int, int)>& random) {
    const int n = static_cast<int>(selection.size());
    const int h = static_cast<int>(ctx.hand.size());
    const int nonFoul =
        static_cast<int>(std::count_if(selection.begin(), selection.end(), [&](CardValue c) {
            return !IsFoulCard(c, ctx.foulRules, ctx.revolution);
        }));
    if (EvaluateAboutFoulCards(h, ctx.foulCount, n, nonFoul) < 0) return -1;
    if (ctx.standardNumber > 13) return 100;

    const int jokers = CountJokers(selection);
    int base = p.anyLocksReward * EvaluateAboutAnyLocks(ctx, selection) +
               p.breakRankPenalty * EvaluateAboutKeepingRank(ctx, selection, run, jokers) +
               EvaluateAboutDiscard(ctx, selection) + 100;
    if (run) base += 50;
    // Charged once however many jokers are played, and in proportion to the hand, so jokers become
    // cheaper to use as the hand shrinks.
    if (jokers > 0) base -= p.mixedJokerPenalty * h;

    int strengthSum = 0;
    for (CardValue c : selection) strengthSum += Strength(c, ctx.revolution);
    const int mean = n > 0 ? strengthSum / n : 0;
    // The mean is a whole-number division, so strengths 4 and 5 count as 4. Weaker cards raise the
    // score, and each further card takes off one point.
    int score = p.lowerCardReward * (15 - mean) + base + 5 - n;

    // Eights gain 50 apiece only when the play leaves five cards or fewer.
    if ((ctx.dailyMission || ctx.rules->eightEnders) && h - n <= 5)
        for (CardValue c : selection) score += c.num == kEight ? 50 : 0;
    // With the human in seat 3, seat 4 gets the double reward and seat 1 the single one. The bonus
    // is equal for all selections of one seat, so it shifts their scores without reordering them.
    if (ctx.seat == SeatAfter(ctx.humanSeat))
        score += 2 * p.nearUserReward;
    else if (ctx.seat == SeatAfter(SeatAfter(ctx.humanSeat)))
        score += p.nearUserReward;

    // Only a score of zero or more is replaced by a random one, so a negative score stays
    // negative.
    if (score >= 0 && berserker && random) return random(1, 1000);
    return score;
}

// ---- search ----

void ExploreNeighborhood(SearchHost& host, int ci, int& optVal) {
    host.Mark();
    const int h = host.HandSize();
    for (int k = ci; k < h; ++k) {
        if (!host.Marked(k)) continue;
        host.Add(k);
        if (host.Fits()) {
            const int value = host.Score();
            // Strictly greater, so the earlier of two equal plays is kept.
            if (value > optVal) {
                optVal = value;
                host.KeepBest();
            }
        }
        // Goes deeper even when the selection does not fit yet, since a pair or run passes through
        // incomplete selections.
        ExploreNeighborhood(host, k + 1, optVal);
        host.Remove(k);
        // The deeper call left marks made for a larger selection; without this pass the loop would
        // test the next card against them.
        host.Mark();
    }
}

// Builds one selection greedily in hand order, without scoring or undoing anything. With 5 cards
// and 4 foul ones, 5 > 4 + 1 fails, so only foul cards are added and the clean card stays; with 6
// cards any marked card may go.
void SimpleSelect(SearchHost& host, const std::vector<bool>& foul, int foulCount) {
    const int h = host.HandSize();
    for (int k = 0; k < h; ++k) {
        if (!host.Marked(k)) continue;
        const bool isFoul = k < static_cast<int>(foul.size()) && foul[static_cast<size_t>(k)];
        if (foulCount == 0 || h > foulCount + 1 || isFoul) {
            host.Add(k);
            // Marks again at once, so the next card is judged against the grown selection.
            host.Mark();
        }
    }
}

// ---- look-ahead ----

std::vector<std::vector<int>> CreateRanks(std::span<const CardValue> hand) {
    // Groups hand indices by number in one pass, which needs equal numbers to lie side by side.
    // Jokers join the last group: 5, 5, 9, joker gives {0, 1} and {2, 3}.
    std::vector<std::vector<int>> groups;
    std::vector<int> jokers;
    int groupNum = -1;
    for (int k = 0; k < static_cast<int>(hand.size()); ++k) {
        const CardValue c = hand[static_cast<size_t>(k)];
        if (IsJoker(c)) {
            jokers.push_back(k);
            continue;
        }
        if (groups.empty() || c.num != groupNum) {
            groups.emplace_back();
            groupNum = c.num;
        }
        groups.back().push_back(k);
    }
    if (!jokers.empty()) {
        // Jokers alone are one group of their own.
        if (groups.empty()) groups.emplace_back();
        groups.back().insert(groups.back().end(), jokers.begin(), jokers.end());
    }
    return groups;
}

// Looks for an order of play in which at most one group can be answered, and returns the group to
// play now. An empty result means that no such order was found or the hand is empty.
std::optional<std::vector<int>> CheckVictory(const LookAheadInput& in) {
    const std::vector<std::vector<int>> groups = CreateRanks(in.hand);
    if (groups.empty()) return std::nullopt;
    auto num = [&](int k) { return in.hand[static_cast<size_t>(k)].num; };
    int beatable = 0, last = -1;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        const std::vector<int>& group = groups[static_cast<size_t>(g)];
        const int first = num(group.front());
        if (in.eightEnders && first == kEight) {
            // An eight-stop clears the table: only a stop of fours answers it.
            if (!in.stopOfFours) continue;
            // Jokers in the group are not counted as eights. Two eights are answered only by an
            // entry of at least four fours.
            const int eights = static_cast<int>(
                std::count_if(group.begin(), group.end(), [&](int k) { return num(k) == kEight; }));
            if (std::any_of(in.othersFours.begin(), in.othersFours.end(),
                            [&](int fours) { return fours >= 2 * eights; })) {
                ++beatable;
                last = g;
            }
            continue;
        }
        // A group of jacks is tested with the eleven-back count its own play would set.
        const int backOfJacksCount = in.backOfJacks && first == kJack ? 1 : 0;
        if (in.beatable && in.beatable(first, static_cast<int>(group.size()), backOfJacksCount)) {
            ++beatable;
            last = g;
        }
        if (beatable >= 2) break;
    }
    if (beatable >= 2) return std::nullopt;
    auto hasFoul = [&](const std::vector<int>& group) {
        return std::any_of(group.begin(), group.end(), [&](int k) {
            return k < static_cast<int>(in.foul.size()) && in.foul[static_cast<size_t>(k)];
        });
    };
    const int count = static_cast<int>(groups.size());
    // The saved group must hold no foul card, because it will empty the hand. The next group is
    // taken with wrap-around: of three groups with the last one saved, the first is played; a lone
    // group is returned itself.
    if (beatable == 1) {
        // The one beatable group is saved for the last play.
        if (hasFoul(groups[static_cast<size_t>(last)])) return std::nullopt;
        return groups[static_cast<size_t>((last + 1) % count)];
    }
    // Nothing can be beaten: the first clean group is saved for the last play.
    for (int g = 0; g < count; ++g)
        if (!hasFoul(groups[static_cast<size_t>(g)]))
            return groups[static_cast<size_t>((g + 1) % count)];
    return std::nullopt;
}

// ---- give-away ----

std::vector<int> SelectExtraCards(std::span<const CardValue> hand, const std::vector<bool>& foul,
                                  std::span<const int> pair2, int foulCount, bool revolution,
                                  int maxCardNum, bool strictEqual) {
    const int h = static_cast<int>(hand.size());
    std::vector<int> out;
    // A request that covers the hand gives everything away, with no card kept back.
    if (maxCardNum >= h) {
        for (int k = 0; k < h; ++k) out.push_back(k);
        return out;
    }
    auto isFoul = [&](int k) {
        return k < static_cast<int>(foul.size()) && foul[static_cast<size_t>(k)];
    };
    // Takes clean, unpaired, weaker cards in hand order. A strength above 11 means numbers 12 and
    // 13 in the normal half, 1 and 2 in revolution.
    for (int k = 0; k < h && static_cast<int>(out.size()) < maxCardNum; ++k) {
        const CardValue c = hand[static_cast<size_t>(k)];
        if (isFoul(k) || Holds(pair2, c.num) || IsJoker(c) || Strength(c, revolution) > 11)
            continue;
        out.push_back(k);
    }
    // Every chosen card is clean; keep one back when only foul cards would remain.
    const int size = static_cast<int>(out.size());
    // With 5 cards, 3 of them foul, choosing both clean ones would leave only foul cards, so the
    // last choice is withdrawn. The empty test matters for an all-foul hand, where nothing was
    // chosen.
    if (EvaluateAboutFoulCards(h, foulCount, size, size) < 0 && !out.empty()) out.pop_back();
    // The fill skips the tests above. The count is below the hand size here, so it can be reached
    // exactly, but the indices may no longer ascend.
    if (strictEqual) {
        for (int k = 0; k < h && static_cast<int>(out.size()) < maxCardNum; ++k)
            if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    }
    return out;
}

}  // namespace cpu_search
