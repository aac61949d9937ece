#include "match/HumanTaps.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace match {

namespace {

using field_rules::CardValue;
using field_rules::IsJoker;

bool Joker(const MarkCard& c) {
    return IsJoker(c.num);
}

}  // namespace

bool OneNumber(std::span<const MarkCard> hand, std::span<const int> sel) {
    for (size_t i = 1; i < sel.size(); ++i) {
        const MarkCard& a = hand[static_cast<size_t>(sel[i - 1])];
        const MarkCard& b = hand[static_cast<size_t>(sel[i])];
        if (a.num != b.num && !Joker(a) && !Joker(b)) return false;
    }
    return true;
}

bool RunFillable(std::span<const MarkCard> hand, std::span<const int> sel, int pool) {
    if (sel.size() == 1) return false;
    for (size_t i = 1; i < sel.size(); ++i) {
        const MarkCard& a = hand[static_cast<size_t>(sel[i - 1])];
        const MarkCard& b = hand[static_cast<size_t>(sel[i])];
        if (Joker(a) || Joker(b)) continue;
        if (a.suit != b.suit) return false;
        const int d = b.num - a.num;
        if (d != 1) {
            if (pool == 0 || pool + 1 < d) return false;
            pool -= d - 1;
        }
    }
    return true;
}

bool CompleteRun(std::span<const MarkCard> hand, std::span<const int> sel, IndexList& taken) {
    taken.size = 0;
    if (sel.size() < 2) return false;
    auto card = [&](int i) -> const MarkCard& { return hand[static_cast<size_t>(i)]; };
    if (!card(sel[0]).sequence || !card(sel[1]).sequence) return false;

    const int n = std::min(static_cast<int>(hand.size()), kMaxHandCards);
    std::array<bool, kMaxHandCards> selected{};
    for (int s : sel)
        if (s >= 0 && s < n) selected[static_cast<size_t>(s)] = true;
    // The jokers that fill gaps: the selected ones first, then the others, in hand order.
    IndexList jokers;
    int selectedJokers = 0;
    for (int i = 0; i < n; ++i)
        if (Joker(card(i)) && selected[static_cast<size_t>(i)]) {
            jokers.push_back(i);
            ++selectedJokers;
        }
    for (int i = 0; i < n; ++i)
        if (Joker(card(i)) && !selected[static_cast<size_t>(i)]) jokers.push_back(i);
    int jokersLeft = jokers.size;
    int nextJoker = 0;
    const int runSuit = card(sel[0]).suit;

    for (size_t l = 0; l + 1 < sel.size(); ++l) {
        const MarkCard& a = card(sel[l]);
        const MarkCard& b = card(sel[l + 1]);
        // Nothing lies between a card and a selected joker: the joker stands for a number the
        // run needs, not for a gap up to the joker's own number.
        if (Joker(b)) break;
        int reached = a.num;
        for (int h = 0; h < n; ++h) {
            const MarkCard& c = card(h);
            for (;;) {
                if (c.suit == runSuit && c.num == reached + 1 && c.active && c.num > a.num &&
                    c.num < b.num) {
                    if (selectedJokers == 0) {
                        taken.push_back(h);
                        reached = c.num;
                    }
                    break;
                }
                // A joker fills a single missing number before a natural card of the suit;
                // then the same card is looked at again.
                const int gap = c.num - reached;
                if (!Joker(c) && c.suit == a.suit && jokersLeft >= 1 && c.num <= b.num &&
                    gap >= 2 && gap <= jokersLeft + 1) {
                    taken.push_back(jokers.at[static_cast<size_t>(nextJoker++)]);
                    ++reached;
                    --jokersLeft;
                    continue;
                }
                break;
            }
        }
    }
    return true;
}

bool SelectionStands(std::span<const MarkCard> hand, std::span<const int> selection, bool leading,
                     IndexList& taken) {
    taken.size = 0;
    if (selection.size() == 1) return true;
    if (OneNumber(hand, selection)) return true;
    if (leading) return CompleteRun(hand, selection, taken);
    const int jokers = static_cast<int>(
        std::count_if(hand.begin(), hand.end(), [](const MarkCard& c) { return Joker(c); }));
    return RunFillable(hand, selection, jokers);
}

namespace {

// The seat's selection, its lifted cards and its cards' marks, as bits over the sorted hand.
struct TapState {
    uint64_t sel = 0, lifted = 0, active = 0, seq = 0;
    bool operator==(const TapState&) const = default;
};

struct TapStateHash {
    size_t operator()(const TapState& s) const {
        uint64_t h = s.sel * 0x9E3779B97F4A7C15ull;
        h ^= (s.active + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
        h ^= (s.seq + 0x85EBCA77C2B2AE63ull) * 0x94D049BB133111EBull;
        h ^= (s.lifted + 0x2545F4914F6CDD1Dull) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

constexpr uint64_t Bit(int i) {
    return uint64_t{1} << i;
}

// The most states a search looks at before it gives up (far above what a hand reaches).
constexpr size_t kMaxStates = 1 << 16;
// The most frames the selection takes to settle after a tap.
constexpr int kMaxSettleFrames = 8;

class TapModel {
public:
    TapModel(std::span<const CardValue> sortedHand, const field_rules::TrickState& t,
             const MatchRules& rules)
        : hand_(sortedHand), trick_(t), rules_(MarkRules::From(rules, false)) {
        n_ = std::min(static_cast<int>(hand_.size()), kMaxHandCards);
        leading_ = t.outNumber <= 0;
    }

    int size() const { return n_; }

    // The turn's first frame: every card marked, none a run member, nothing selected.
    TapState Start(bool& lit) const {
        TapState s;
        s.active = Bit(n_) - 1;
        lit = Settle(s);
        return s;
    }

    // A tap on card k, then the frames until the selection settles; answers whether the play
    // button is lit then.
    bool TapAndSettle(TapState& s, int k) const {
        // A tap on an unmarked card lowers the selection, and so does the release of a lifted
        // one; a marked card is pressed (a selected one left unlifted is lifted so).
        if (!(s.active & Bit(k)) || (s.lifted & Bit(k)))
            s.sel = s.lifted = 0;
        else
            Press(s, k);
        return Settle(s);
    }

private:
    void Cards(const TapState& s, std::array<MarkCard, kMaxHandCards>& out) const {
        for (int i = 0; i < n_; ++i)
            out[static_cast<size_t>(i)] = {hand_[static_cast<size_t>(i)], (s.active & Bit(i)) != 0,
                                           (s.seq & Bit(i)) != 0};
    }
    IndexList Indices(uint64_t mask) const {
        IndexList out;
        for (int i = 0; i < n_; ++i)
            if (mask & Bit(i)) out.push_back(i);
        return out;
    }

    // A marked card joins the selection (Card::OnPress as a touch-down): lifted with the cards
    // the completion adds when the selection stands, else alone and unlifted.
    void Press(TapState& s, int k) const {
        std::array<MarkCard, kMaxHandCards> cards{};
        Cards(s, cards);
        uint64_t sel = s.sel | Bit(k);
        const IndexList selection = Indices(sel);
        IndexList taken;
        if (SelectionStands(std::span(cards.data(), static_cast<size_t>(n_)), selection.span(),
                            leading_, taken)) {
            for (int i : taken.span()) sel |= Bit(i);
            s.lifted |= Bit(k);
            for (int i : taken.span()) s.lifted |= Bit(i);
        } else {
            sel = Bit(k);
            s.lifted = 0;
        }
        s.sel = sel;
    }

    // One frame of the seat's turn: the marking, its presses, the cancel of unmarked cards.
    ButtonTint Frame(TapState& s) const {
        std::array<MarkCard, kMaxHandCards> cards{};
        Cards(s, cards);
        const IndexList selection = Indices(s.sel);
        const Marks m = ComputeMarks(std::span(cards.data(), static_cast<size_t>(n_)),
                                     selection.span(), trick_, rules_);
        s.active = 0;
        s.seq = 0;
        for (int i = 0; i < n_; ++i) {
            if (m.active[static_cast<size_t>(i)]) s.active |= Bit(i);
            if (m.sequence[static_cast<size_t>(i)]) s.seq |= Bit(i);
        }
        for (int p = 0; p < m.autoPressCount; ++p) {
            const int k = m.autoPress[static_cast<size_t>(p)];
            const uint64_t marks = s.active;
            s.active |= Bit(k);
            Press(s, k);
            s.active = marks;
        }
        s.sel &= s.active;
        s.lifted &= s.sel;
        return m.playButton;
    }

    bool Settle(TapState& s) const {
        for (int f = 0; f < kMaxSettleFrames; ++f) {
            const TapState before = s;
            const ButtonTint tint = Frame(s);
            if (s == before) return tint == ButtonTint::White && s.sel != 0;
        }
        return false;
    }

    std::span<const CardValue> hand_;
    MarkTrick trick_;
    MarkRules rules_;
    int n_ = 0;
    bool leading_ = false;
};

// Every settled state the taps reach from the turn's start, in the order found; `lit` is told
// each selection that lights the play button and answers true to stop the search.
template <class Lit>
void Search(const TapModel& model, Lit lit) {
    std::vector<TapState> queue;
    std::unordered_set<TapState, TapStateHash> seen;
    bool startLit = false;
    queue.push_back(model.Start(startLit));
    seen.insert(queue.back());
    if (startLit && lit(queue.back().sel)) return;
    for (size_t q = 0; q < queue.size() && seen.size() < kMaxStates; ++q) {
        for (int k = 0; k < model.size(); ++k) {
            TapState s = queue[q];
            const bool on = model.TapAndSettle(s, k);
            if (!seen.insert(s).second) continue;
            if (on && lit(s.sel)) return;
            queue.push_back(s);
        }
    }
}

struct SortedHand {
    std::vector<CardValue> cards;
    explicit SortedHand(std::span<const CardValue> hand)
        : cards(field_rules::Sorted(field_rules::Play(hand.begin(), hand.end()))) {}
};

}  // namespace

bool HumanCanPlay(std::span<const CardValue> hand, std::span<const CardValue> play,
                  const field_rules::TrickState& t, const MatchRules& rules) {
    if (play.empty() || hand.size() > static_cast<size_t>(kMaxHandCards)) return false;
    const SortedHand sorted(hand);
    // The play as cards of the hand, each card once.
    uint64_t target = 0;
    for (CardValue c : play) {
        bool found = false;
        for (size_t k = 0; k < sorted.cards.size() && !found; ++k) {
            if ((target & Bit(static_cast<int>(k))) || sorted.cards[k] != c) continue;
            target |= Bit(static_cast<int>(k));
            found = true;
        }
        if (!found) return false;
    }
    const TapModel model(sorted.cards, t, rules);
    // Most plays are made by tapping their cards from the lowest up: try that first.
    {
        bool lit = false;
        TapState s = model.Start(lit);
        for (int k = 0; k < model.size() && !(lit && s.sel == target); ++k)
            if ((target & Bit(k)) && !(s.sel & Bit(k))) lit = model.TapAndSettle(s, k);
        if (lit && s.sel == target) return true;
    }
    bool found = false;
    Search(model, [&](uint64_t sel) { return found = sel == target; });
    return found;
}

TapOutcome Tap(std::span<const CardValue> hand, std::span<const CardValue> taps,
               const field_rules::TrickState& t, const MatchRules& rules) {
    TapOutcome out;
    if (hand.size() > static_cast<size_t>(kMaxHandCards)) return out;
    const SortedHand sorted(hand);
    const TapModel model(sorted.cards, t, rules);
    TapState s = model.Start(out.lit);
    for (CardValue c : taps) {
        const auto at = std::find(sorted.cards.begin(), sorted.cards.end(), c);
        if (at != sorted.cards.end())
            out.lit = model.TapAndSettle(s, static_cast<int>(at - sorted.cards.begin()));
    }
    for (int i = 0; i < model.size(); ++i)
        if (s.sel & Bit(i)) out.selected.push_back(sorted.cards[static_cast<size_t>(i)]);
    return out;
}

std::vector<uint64_t> HumanPlays(std::span<const CardValue> hand, const field_rules::TrickState& t,
                                 const MatchRules& rules) {
    std::vector<uint64_t> out;
    if (hand.size() > static_cast<size_t>(kMaxHandCards)) return out;
    const SortedHand sorted(hand);
    const TapModel model(sorted.cards, t, rules);
    Search(model, [&](uint64_t sel) {
        out.push_back(sel);
        return false;
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace match
