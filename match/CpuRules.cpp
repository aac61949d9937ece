#include "match/CpuRules.h"

#include <algorithm>
#include <optional>

#include "match/CpuCommon.h"

namespace cpu_rules {

namespace {

using cpu_common::Holds;
using cpu_common::kEight;
using cpu_common::kThree;
using cpu_common::kTwo;
using field_rules::IsJoker;

// The numbers of a list in the half's order: ascending in the normal half, descending in
// the revolution half.
std::vector<int> InHalfOrder(const std::vector<int>& list, bool revolution) {
    std::vector<int> out = list;
    if (revolution) std::reverse(out.begin(), out.end());
    return out;
}

// One call of the tree: the view, the growing selection and the marks (which a fresh
// marking pass may replace).
class Chooser {
public:
    Chooser(const View& v, const Requests* requests) : v_(v), requests_(requests), marks_(v.marks) {
        marks_.resize(v.hand.size(), false);
        F_ = FoulCount(v);
    }

    Choice Decide();
    Choice LeadChoice();

private:
    // ---- reading the view ----
    int H() const { return static_cast<int>(v_.hand.size()); }
    int L() const { return v_.level; }
    bool rev() const { return v_.revolution; }
    int P2() const { return static_cast<int>(v_.pair2.size()); }
    int P3() const { return static_cast<int>(v_.pair3.size()); }
    int P4() const { return static_cast<int>(v_.pair4.size()); }
    const CardValue& card(int k) const { return v_.hand[static_cast<size_t>(k)]; }
    bool marked(int k) const { return marks_[static_cast<size_t>(k)]; }
    int strongest() const { return rev() ? kThree : kTwo; }
    // Whether a number beats the table in this half; eleven-back flips the test only.
    bool beats(int num) const {
        const bool upward = rev() == (v_.backOfJacksCount > 0);
        return upward ? num > v_.standardNumber : num < v_.standardNumber;
    }
    bool foulNumber(int num) const {
        return (v_.twoRestriction > 0 && num == strongest()) ||
               (v_.eightRestriction && num == kEight);
    }
    bool foulCard(const CardValue& c) const {
        return IsJoker(c) ? v_.jokerRestriction > 0 : foulNumber(c.num);
    }
    // A group of 8s is passed over while the hand holds more than 6 cards under the
    // eight-stop rule.
    bool eightRule(int num) const { return num == kEight && H() > 6 && v_.eightEnders; }
    // The strongest card or group is held back unless the seat on the table is down to
    // `bound` cards (from level 8).
    bool holdTest(int bound) const { return L() < 8 || v_.lastPlayerHandSize > bound; }

    // ---- building the selection ----
    Choice HandOver() { return {Outcome::HandOver, selection_}; }
    // The seat may play the selection as it stands.
    bool Admitted() const {
        return !requests_ || !requests_->admit || requests_->admit(selection_);
    }
    // A hand-over of the cards added since the selection held `mark` cards, or, when the seat
    // may not play them, nothing: they leave the selection again.
    std::optional<Choice> TryHandOver(size_t mark) {
        if (Admitted()) return HandOver();
        selection_.resize(mark);
        return std::nullopt;
    }
    std::optional<Choice> TryAlone(int k) {
        const size_t mark = selection_.size();
        selection_.push_back(k);
        return TryHandOver(mark);
    }
    Choice PassChoice() { return {Outcome::Pass, selection_}; }
    Choice PlayAlone(int k) {
        selection_.push_back(k);
        return HandOver();
    }
    // Adds the cards of number x in hand order until the selection holds n, then hands over.
    Choice PlayGroup(int x, int n) {
        for (int k = 0; k < H() && static_cast<int>(selection_.size()) < n; ++k)
            if (card(k).num == x) selection_.push_back(k);
        return HandOver();
    }
    // Adds every card that `pick` takes, in hand order; answers whether any was added.
    template <class Pick>
    bool AddEvery(Pick pick) {
        bool any = false;
        for (int k = 0; k < H(); ++k)
            if (pick(card(k))) {
                selection_.push_back(k);
                any = true;
            }
        return any;
    }
    // The first hand index from the end (or from the start) whose card `pick` takes.
    template <class Pick>
    std::optional<int> FindFromEnd(Pick pick) const {
        for (int k = H() - 1; k >= 0; --k)
            if (pick(k)) return k;
        return std::nullopt;
    }
    template <class Pick>
    std::optional<int> FindFromStart(Pick pick) const {
        for (int k = 0; k < H(); ++k)
            if (pick(k)) return k;
        return std::nullopt;
    }
    // The walk of the hand in the half's order.
    template <class Pick>
    std::optional<int> FindInHalfOrder(Pick pick) const {
        return rev() ? FindFromEnd(pick) : FindFromStart(pick);
    }
    void ClearIfMoreThan(int n) {
        if (static_cast<int>(selection_.size()) > n) selection_.clear();
    }
    void Remark() {
        if (!requests_ || !requests_->remark) return;
        marks_ = requests_->remark(selection_);
        marks_.resize(v_.hand.size(), false);
        // The seat sorts its selection before marking it.
        std::stable_sort(selection_.begin(), selection_.end(), [&](int a, int b) {
            const CardValue& x = card(a);
            const CardValue& y = card(b);
            return x.num != y.num ? x.num < y.num : x.suit < y.suit;
        });
    }

    // ---- leading ----
    Choice LeadLevels10To12();
    Choice LeadGroupsFirst();
    Choice LeadGroupsFirstRevolution();
    Choice LeadFoulCardsLast();
    std::optional<Choice> EndGameQuad();
    std::optional<Choice> EndGameTriple();
    std::optional<Choice> EndGamePair();
    std::optional<Choice> FirstFoulGroup(const std::vector<int>& list, int n);
    std::optional<Choice> FirstFoulCard();

    // ---- following ----
    Choice FollowSingle();
    Choice FollowSingleRevolution();
    Choice FollowSingleCandidates();
    Choice FollowSingleFoulFirst(bool fromEnd, int strongNum);
    // The first card met walking from the end (or the start) that is of number `strongNum`
    // under the two-restriction, else a joker under the joker restriction, else an 8 under the
    // eight restriction, else any card; only playable cards when `markedOnly`.
    std::optional<int> FoulFirst(bool fromEnd, int strongNum, bool markedOnly) const;
    Choice FollowGroup(int n);
    Choice FollowRun(int n);

    const View& v_;
    const Requests* requests_;
    std::vector<bool> marks_;
    std::vector<int> selection_;
    int F_ = 0;
};

Choice Chooser::Decide() {
    // The random pass of level 5 against a strong table.
    if (L() == 5 && H() > 6) {
        const int S = v_.standardNumber;
        const bool strongTable = rev() ? S <= 4 : S > 9;
        if (strongTable && requests_ && requests_->random && requests_->random(0, 100) > 50)
            return PassChoice();
    }
    const int n = v_.outNumber;
    if (n <= 0) return LeadChoice();
    if (v_.sequenceFlag == -1) {
        if (n == 1) return rev() ? FollowSingleRevolution() : FollowSingle();
        if (n <= 4) return FollowGroup(n);
        return PassChoice();
    }
    return FollowRun(n);
}

Choice Chooser::LeadChoice() {
    if (L() >= 10) return LeadLevels10To12();
    return rev() ? LeadGroupsFirstRevolution() : LeadGroupsFirst();
}

// ---- leading, levels 10 to 12: a lone card first, groups after ----

Choice Chooser::LeadLevels10To12() {
    // 1. A lone card.
    if (H() > F_ + 1) {
        auto lone = [&](int k) {
            const CardValue& c = card(k);
            if (Holds(v_.pair2, c.num)) return false;
            if (v_.pair2.empty()) return true;
            if (rev())
                return !(c.num < 2 || c.num > 12 || (v_.eightRestriction && c.num == kEight));
            return !(IsJoker(c) && H() > 4);
        };
        if (auto k = FindInHalfOrder(lone)) return PlayAlone(*k);
    } else {
        return LeadFoulCardsLast();
    }
    // 2. Quads.
    if (P4() > 0) {
        if (L() >= 11)
            if (auto c = EndGameQuad()) return *c;
        return PlayGroup(rev() ? v_.pair4.back() : v_.pair4.front(), 4);
    }
    // 3. Triples.
    if (P3() > 0) {
        if (L() >= 11)
            if (auto c = EndGameTriple()) return *c;
        for (int x : InHalfOrder(v_.pair3, rev())) {
            if (eightRule(x) || (x == kThree && H() > 3)) continue;
            return PlayGroup(x, 3);
        }
    }
    // 4. Pairs; with none left to lead the tree ends here with nothing chosen.
    if (P2() == 0) return {Outcome::Nothing, selection_};
    if (L() >= 11)
        if (auto c = EndGamePair()) return *c;
    for (int x : InHalfOrder(v_.pair2, rev())) {
        if (eightRule(x) || (x == kThree && H() > 2)) continue;
        return PlayGroup(x, 2);
    }
    return {Outcome::Nothing, selection_};
}

// At most one card of the hand is not foul: the foul cards go first, all of one kind together.
Choice Chooser::LeadFoulCardsLast() {
    if (v_.twoRestriction > 0 &&
        AddEvery([&](const CardValue& c) { return !IsJoker(c) && c.num == strongest(); }))
        return HandOver();
    if (v_.jokerRestriction > 0 && AddEvery([](const CardValue& c) { return IsJoker(c); }))
        return HandOver();
    if (v_.eightRestriction && AddEvery([](const CardValue& c) { return c.num == kEight; }))
        return HandOver();
    return PlayAlone(H() - 1);
}

std::optional<Choice> Chooser::FirstFoulGroup(const std::vector<int>& list, int n) {
    for (int x : InHalfOrder(list, rev()))
        if (foulNumber(x)) return PlayGroup(x, n);
    return std::nullopt;
}

std::optional<Choice> Chooser::FirstFoulCard() {
    if (auto k = FindInHalfOrder([&](int i) { return foulCard(card(i)); })) return PlayAlone(*k);
    return std::nullopt;
}

std::optional<Choice> Chooser::EndGameQuad() {
    const int h = H(), f = F_;
    if (f >= 4 * P4() - 4 && h == 4 * P4()) return FirstFoulGroup(v_.pair4, 4);
    if (h == 3 * P3() + 4 && f >= 3 * P3()) return FirstFoulGroup(v_.pair3, 3);
    if (h == 2 * P2() + 4 && f >= 2 * P2()) return FirstFoulGroup(v_.pair2, 2);
    if (f >= 1 && h == 5) return FirstFoulCard();
    return std::nullopt;
}

std::optional<Choice> Chooser::EndGameTriple() {
    const int h = H(), f = F_;
    if (f >= 3 * P3() - 3 && h == 3 * P3()) return FirstFoulGroup(v_.pair3, 3);
    if (h == 2 * P2() + 3 && f >= 2 * P2()) return FirstFoulGroup(v_.pair2, 2);
    if (f >= 1 && h == 4) return FirstFoulCard();
    return std::nullopt;
}

std::optional<Choice> Chooser::EndGamePair() {
    const int h = H(), f = F_;
    if (f >= 2 * P2() - 2 && h == 2 * P2()) return FirstFoulGroup(v_.pair2, 2);
    if (f >= 1 && h == 3) return FirstFoulCard();
    return std::nullopt;
}

// ---- leading, levels 1 to 9: groups first, a single card last ----

Choice Chooser::LeadGroupsFirst() {
    const int h = H();
    if (P4() > 0) return PlayGroup(v_.pair4.front(), 4);
    auto passedOver = [&](int x, int threeBound) {
        return (L() >= 4 && eightRule(x)) || (L() >= 7 && x == kThree && h > threeBound);
    };
    if (P3() > 0) {
        for (int x : v_.pair3)
            if (!passedOver(x, 3)) return PlayGroup(x, 3);
    } else if (P2() > 0) {
        for (int x : v_.pair2)
            if (!passedOver(x, 2)) return PlayGroup(x, 2);
    }
    if (h > F_ + 1) {
        if (L() >= 7 && h >= 2) {
            if (auto k = FindFromStart([&](int i) { return card(i).num != kThree; }))
                return PlayAlone(*k);
        }
        return PlayAlone(0);
    }
    // Only foul cards (and at most one other): the strongest foul card goes first.
    return PlayAlone(FoulFirst(true, kTwo, false).value_or(h - 1));
}

Choice Chooser::LeadGroupsFirstRevolution() {
    const int h = H();
    if (P4() > 0) return PlayGroup(v_.pair4.back(), 4);
    auto passedOver = [&](int x, int bound) {
        return (x == kThree && h > bound + 1) || eightRule(x) || (x == kTwo && h > bound);
    };
    for (int x : InHalfOrder(v_.pair3, true))
        if (!passedOver(x, 3)) return PlayGroup(x, 3);
    for (int x : InHalfOrder(v_.pair2, true))
        if (!passedOver(x, 2)) return PlayGroup(x, 2);
    if (h > F_ + 1) {
        if (h == 1) return PlayAlone(0);
        if (auto k = FindFromEnd([&](int i) { return card(i).num != kTwo; })) return PlayAlone(*k);
        return PlayAlone(h - 1);
    }
    return PlayAlone(FoulFirst(true, kThree, false).value_or(h - 1));
}

// ---- following a single card ----

Choice Chooser::FollowSingle() {
    if (H() <= F_ + 1) return FollowSingleFoulFirst(true, kTwo);
    return FollowSingleCandidates();
}

Choice Chooser::FollowSingleRevolution() {
    if (H() <= F_ + 2 * P2() + 3 * P3() + 4 * P4() + 1) return FollowSingleFoulFirst(false, kThree);
    if (v_.standardNumber > 13) {
        // A lone joker on the table: only the spade 3 answers it, marked or not.
        if (v_.threeOfTheSpadeRule)
            if (auto k = FindFromStart([&](int i) { return field_rules::IsSpadeThree(card(i)); })) {
                ClearIfMoreThan(1);
                if (auto c = TryAlone(*k)) return *c;
            }
        return PassChoice();
    }
    return FollowSingleCandidates();
}

// The playable cards that beat the table, in the half's order: the strongest card (a 2 or a
// joker, in revolution a 3) is held back by the hold test, a card of a pair is kept from
// level 6, a joker waits while the hand holds five cards.
Choice Chooser::FollowSingleCandidates() {
    const int h = H();
    for (int i = 0; i < h; ++i) {
        const int k = rev() ? h - 1 - i : i;
        const CardValue& c = card(k);
        if (!marked(k) || !beats(c.num)) continue;
        ClearIfMoreThan(1);
        bool protect = false;
        if (L() >= 3) {
            const bool strongestCard = rev() ? c.num == kThree : c.num > 12;
            if (h > 3 && strongestCard) {
                if (holdTest(4)) continue;
                protect = true;
            } else if (rev() && h == 3 && IsJoker(c)) {
                continue;
            } else {
                protect = L() >= 6;
            }
        }
        if (protect && h > 4 && Holds(v_.pair2, c.num) && c.num != kEight) continue;
        if (IsJoker(c) && h >= 5) continue;
        // A card the seat may not play gives way to the next candidate.
        if (auto choice = TryAlone(k)) return *choice;
    }
    return PassChoice();
}

// Few cards left that are not foul: the strongest foul card goes first.
Choice Chooser::FollowSingleFoulFirst(bool fromEnd, int strongNum) {
    if (auto k = FoulFirst(fromEnd, strongNum, true))
        if (auto c = TryAlone(*k)) return *c;
    return PassChoice();
}

std::optional<int> Chooser::FoulFirst(bool fromEnd, int strongNum, bool markedOnly) const {
    // Following, only a card the seat may play alone counts.
    auto mayPlay = [&](int i) {
        if (!markedOnly || !requests_ || !requests_->admit) return true;
        std::vector<int> alone = selection_;
        alone.push_back(i);
        return requests_->admit(alone);
    };
    auto first = [&](auto pick) {
        auto take = [&](int i) {
            return (!markedOnly || marked(i)) && pick(card(i)) && mayPlay(i);
        };
        return fromEnd ? FindFromEnd(take) : FindFromStart(take);
    };
    std::optional<int> k;
    if (v_.twoRestriction > 0) k = first([&](const CardValue& c) { return c.num == strongNum; });
    if (!k && v_.jokerRestriction > 0) k = first([](const CardValue& c) { return IsJoker(c); });
    if (!k && v_.eightRestriction) k = first([](const CardValue& c) { return c.num == kEight; });
    if (!k) k = first([](const CardValue&) { return true; });
    return k;
}

// ---- following pairs, triples and quads ----

Choice Chooser::FollowGroup(int n) {
    const std::vector<int>& list = n == 2 ? v_.pair2 : n == 3 ? v_.pair3 : v_.pair4;
    const std::vector<int>* next = n == 2 ? &v_.pair3 : n == 3 ? &v_.pair4 : nullptr;
    const int P = static_cast<int>(list.size());
    const int h = H(), f = F_;
    if (P == 0) return PassChoice();
    if (L() >= 2 && h == n + 1 && h - n * P == f) return PassChoice();
    // Hold and protection bounds: pairs 3/5/4 (revolution 4/5/4), triples 3/6/5 (4/6/5).
    const int holdAbove = rev() ? 4 : 3;
    const int bound = n == 2 ? 5 : 6;
    const int protectAbove = n == 2 ? 4 : 5;
    const bool jokersFill = n <= 3;

    for (int x : InHalfOrder(list, rev())) {
        if (!beats(x)) continue;
        ClearIfMoreThan(n);
        bool protect = false, endGame = false;
        if (n <= 3) {
            if (L() >= 3 && h > holdAbove && x == strongest()) {
                if (holdTest(bound)) continue;
                protect = true;
            } else {
                protect = L() >= 6;
            }
        } else {
            endGame = true;
        }
        if (protect) {
            if (h > protectAbove && Holds(*next, x)) continue;
            endGame = true;
        }
        if (endGame && L() == 12 && h > n) {
            // The end-game rows: pass the number over, or play a foul group.
            enum { None, PassOver, FoulGroup } row = None;
            const int p2 = P2(), p3 = P3(), p4 = P4();
            if (n == 2) {
                if ((h == 4 * p4 - 2 && f >= 4 * p4 - 4) || (h == 3 * p3 + 2 && f >= 3 * p3))
                    row = PassOver;
                else if (h == 2 * p2 + 2 && f >= 2 * p2)
                    row = FoulGroup;
                else if (h == 3 && f >= 1)
                    row = PassOver;
            } else if (n == 3) {
                if (h == 4 * p4 - 1 && f >= 4 * p4 - 4)
                    row = PassOver;
                else if (h == 3 * p3 + 3 && f >= 3 * p3)
                    row = FoulGroup;
                else if ((h == 2 * p2 + 3 && f >= 2 * p2) || (f >= 1 && h == 4))
                    row = PassOver;
            } else {
                if (h == 4 * p4 && f >= 4 * p4 - 4)
                    row = FoulGroup;
                else if ((h == 3 * p3 + 4 && f >= 3 * p3) || (h == 2 * p2 + 4 && f >= 2 * p2) ||
                         (f >= 1 && h == 5))
                    row = PassOver;
            }
            if (row == PassOver) continue;
            if (row == FoulGroup) {
                if (foulNumber(x)) {
                    // Added whatever the marks say; a foul group the seat may not play gives
                    // way to the playable cards of the number.
                    const size_t mark = selection_.size();
                    for (int k = 0; k < h && static_cast<int>(selection_.size()) < n; ++k)
                        if (card(k).num == x) selection_.push_back(k);
                    if (auto c = TryHandOver(mark)) return *c;
                } else if (n == 4 && rev()) {
                    continue;
                }
            }
        }
        // Add the playable cards of the number (and playable jokers for pairs and triples).
        const size_t mark = selection_.size();
        for (int k = 0; k < h; ++k) {
            const CardValue& c = card(k);
            if (!marked(k) || !(c.num == x || (jokersFill && IsJoker(c)))) continue;
            if (std::find(selection_.begin(), selection_.end(), k) != selection_.end()) continue;
            selection_.push_back(k);
            if (rev() && n == 2) Remark();
            if (static_cast<int>(selection_.size()) == n) {
                // A group the seat may not play gives way to the next candidate.
                if (auto choice = TryHandOver(mark)) return *choice;
                if (rev() && n == 2) Remark();
                break;
            }
        }
    }
    return PassChoice();
}

// ---- following a run ----

Choice Chooser::FollowRun(int n) {
    static constexpr int kSuitOrder[] = {0, 1, 3, 2};  // spade, heart, club, diamond
    for (int s : kSuitOrder) {
        // Jokers are never used here: the list's natural numbers only (a joker is filed in the
        // list of the suit it carries).
        std::vector<int> list;
        for (int x : v_.suits[static_cast<size_t>(s)])
            if (!IsJoker(x)) list.push_back(x);
        const int size = static_cast<int>(list.size());
        if (size < n) continue;
        auto at = [&](int i) { return list[static_cast<size_t>(i)]; };
        // Adds the chain's cards from list entry `e` upward; answers whether it handed over. A
        // chain the seat may not play leaves the selection as it was and gives way to the next.
        int c = 0;
        auto addChain = [&](int e) {
            const size_t mark = selection_.size();
            const int counter = c;
            for (int k = 0; k < H() && e < size; ++k) {
                const CardValue& cv = card(k);
                if (cv.suit != s || !marked(k) || cv.num != at(e)) continue;
                selection_.push_back(k);
                --c;
                ++e;
                if (static_cast<int>(selection_.size()) == n) {
                    if (Admitted()) return true;
                    selection_.resize(mark);
                    c = counter;
                    return false;
                }
            }
            return false;
        };
        if (!rev()) {
            for (int i = 0; i < size; ++i) {
                if (!beats(at(i)) || i + 1 >= size) continue;
                if (at(i + 1) == at(i) + 1) {
                    ++c;
                    if (c + 1 >= n) {
                        const size_t before = selection_.size();
                        if (addChain(i + 1 - c)) return HandOver();
                        // Refused: the next chain starts one number higher.
                        if (selection_.size() == before) c = n - 2;
                    }
                } else {
                    c = 0;
                }
            }
        } else {
            for (int k = size - 1; k >= 0; --k) {
                if (!beats(at(k)) || k + 1 >= size) continue;
                if (at(k + 1) == at(k) + 1) {
                    ++c;
                    if (c + 1 >= n && addChain(k)) return HandOver();
                } else {
                    c = 0;
                }
            }
        }
    }
    return PassChoice();
}

}  // namespace

int FoulCount(const View& v) {
    if (v.level < 2) return 0;
    const int strongestNum = v.revolution ? kThree : kTwo;
    int f = 0;
    for (const CardValue& c : v.hand) {
        if (IsJoker(c))
            f += v.jokerRestriction > 0;
        else
            f += (v.twoRestriction > 0 && c.num == strongestNum) ||
                 (v.eightRestriction && c.num == kEight);
    }
    return f;
}

Choice Lead(const View& v) {
    return Chooser(v, nullptr).LeadChoice();
}

Choice CardSelect(const View& v, const Requests& requests) {
    Choice choice = Chooser(v, &requests).Decide();
    if (choice.outcome == Outcome::Nothing) {
        View fallback = v;
        fallback.level = 9;
        choice = Chooser(fallback, &requests).LeadChoice();
    }
    if (choice.outcome == Outcome::HandOver && requests.admit &&
        !requests.admit(choice.selection)) {
        // A hand-over the seat may not play: a pass, but a leading seat must act and leads
        // its first card alone, which always may lead.
        if (v.outNumber <= 0 && !v.hand.empty())
            choice.selection = {0};
        else
            choice = {Outcome::Pass, {}};
    }
    return choice;
}

std::vector<int> SelectExtraCards(const std::vector<CardValue>& hand, bool revolution,
                                  bool eightEnders, int maxCardNum, bool strictEqual) {
    std::vector<int> out;
    const int h = static_cast<int>(hand.size());
    auto full = [&] { return static_cast<int>(out.size()) >= maxCardNum; };
    auto chosen = [&](int k) { return std::find(out.begin(), out.end(), k) != out.end(); };
    if (!revolution) {
        for (int k = 0; k < h && !full(); ++k)
            if (!(eightEnders && hand[static_cast<size_t>(k)].num == kEight)) out.push_back(k);
        // The exact count: the cards kept back, in the same walk.
        for (int k = 0; strictEqual && k < h && !full(); ++k)
            if (!chosen(k)) out.push_back(k);
    } else {
        for (int k = h - 1; k >= 1 && !full(); --k) {
            const int num = hand[static_cast<size_t>(k)].num;
            if (eightEnders && (num == kEight || IsJoker(num))) continue;
            out.push_back(k);
        }
        for (int k = h - 1; strictEqual && k >= 0 && !full(); --k)
            if (!chosen(k)) out.push_back(k);
    }
    return out;
}

}  // namespace cpu_rules
