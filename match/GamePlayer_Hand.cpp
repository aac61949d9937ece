// The seat's hand bookkeeping: sorting, the index lists, draw depths, the tests that decide
// whether a selection may stand, and the completion of a leading run.
#include <algorithm>

#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/HumanTaps.h"

namespace {

bool IsJoker(const Card* c) {
    return field_rules::IsJoker(c->num);
}

// The bubble pass of the seat's sorting: for i from 1 to count - 1, j from count - 1 down to
// i, the pair (j - 1, j) is exchanged by `swap` when `greater` says card j - 1 comes after j.
template <class Greater, class Swap>
void BubblePass(GamePlayer::CardList& list, Greater greater, Swap swap) {
    const size_t n = list.size();
    for (size_t i = 1; i < n; ++i)
        for (size_t j = n - 1; j >= i; --j)
            if (greater(list[j - 1].get(), list[j].get())) swap(j - 1, j);
}

bool SuitGreater(const Card* a, const Card* b) {
    return a->suit > b->suit;
}
bool NumGreater(const Card* a, const Card* b) {
    return a->num > b->num;
}

// A list of cards as values with their marks, for the pure selection tests of
// match/HumanTaps.h; `places` are its own indices 0, 1, ...
class SelectionValues {
public:
    explicit SelectionValues(const GamePlayer::CardList& list) {
        n_ = std::min(list.size(), cards_.size());
        for (size_t i = 0; i < n_; ++i) {
            const Card* c = list[i].get();
            cards_[i] = {{c->num, static_cast<int>(c->suit)}, c->activeFlag, c->sequenceFlag};
            places_[i] = static_cast<int>(i);
        }
    }
    std::span<const match::MarkCard> cards() const { return {cards_.data(), n_}; }
    std::span<const int> places() const { return {places_.data(), n_}; }

private:
    std::array<match::MarkCard, match::kMaxHandCards> cards_{};
    std::array<int, match::kMaxHandCards> places_{};
    size_t n_ = 0;
};

int CountJokers(const GamePlayer::CardList& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& c) { return IsJoker(c.get()); }));
}

}  // namespace

void GamePlayer::Sort() {
    // The card objects keep their places; only their number and suit move between them.
    auto swapValues = [this](size_t a, size_t b) {
        Card* x = hand[a].get();
        Card* y = hand[b].get();
        std::swap(x->num, y->num);
        std::swap(x->suit, y->suit);
    };
    BubblePass(hand, SuitGreater, swapValues);
    BubblePass(hand, NumGreater, swapValues);
    for (size_t j = 0; j < hand.size(); ++j) {
        Card* c = hand[j].get();
        if (engine::UISprite* s = c->sprite.get()) s->depth = 21 + static_cast<int>(j);
        if (engine::BoxCollider* col = c->collider.get()) col->SetEnabled(true);
    }
}

void GamePlayer::SortSelect() {
    auto swapEntries = [this](size_t a, size_t b) { std::swap(selectCard[a], selectCard[b]); };
    BubblePass(selectCard, SuitGreater, swapEntries);
    BubblePass(selectCard, NumGreater, swapEntries);
}

void GamePlayer::FirstRollInit() {
    pair_2List.clear();
    pair_3List.clear();
    pair_4List.clear();
    spadeList.clear();
    heartList.clear();
    diamondList.clear();
    clubList.clear();
    int groupNum = -1;
    int before = 0;  // cards of the current number that came before this one
    for (const auto& ref : hand) {
        const Card* c = ref.get();
        if (c->num == groupNum) {
            ++before;
            if (before == 1) pair_2List.push_back(c->num);
            if (before == 2) pair_3List.push_back(c->num);
            if (before == 3) pair_4List.push_back(c->num);
        } else {
            groupNum = c->num;
            before = 0;
        }
        switch (c->suit) {
            case Card::Suit::Spade:
                spadeList.push_back(c->num);
                break;
            case Card::Suit::Heart:
                heartList.push_back(c->num);
                break;
            case Card::Suit::Diamond:
                diamondList.push_back(c->num);
                break;
            case Card::Suit::Club:
                clubList.push_back(c->num);
                break;
        }
    }
}

void GamePlayer::ChangeDepth() {
    for (size_t j = 0; j < hand.size(); ++j)
        if (engine::UISprite* s = hand[j]->sprite.get()) s->depth = static_cast<int>(j);
}

bool GamePlayer::CheckOpen() {
    if (selectCard.size() == 1) return true;
    SortSelect();
    const GameMode mode = phase();
    if ((mode == GameMode::ChangeCard && messageMode == MessageMode::CardChange) ||
        (mode == GameMode::DiscardForTens && messageMode == MessageMode::Discardfortens) ||
        (mode == GameMode::PassOfSeven && messageMode == MessageMode::PassOfSevens))
        return true;
    if (NumberCheck()) return true;
    const GameManager* gm = gameManager.get();
    const bool leading = !gm || gm->outNumber <= 0;
    return leading ? SuitSequenceCheckMyHandFirst() : SuitSequenceCheckMyHand();
}

bool GamePlayer::NumberCheck() const {
    const SelectionValues v(selectCard);
    return match::OneNumber(v.cards(), v.places());
}

bool GamePlayer::SelectCheckPair() const {
    for (size_t i = 1; i < selectCard.size(); ++i) {
        const Card* a = selectCard[i - 1].get();
        const Card* b = selectCard[i].get();
        if (a->num != b->num && !IsJoker(b)) return false;
    }
    return true;
}

bool GamePlayer::SuitSequenceCheckMyHand() const {
    const SelectionValues v(selectCard);
    return match::RunFillable(v.cards(), v.places(), CountJokers(hand));
}

bool GamePlayer::SuitSequenceCheckSelectHand() const {
    const SelectionValues v(selectCard);
    return match::RunFillable(v.cards(), v.places(), CountJokers(selectCard));
}

bool GamePlayer::SuitSequenceCheckMyHandFirst() {
    // The hand as values with its marks, and the selection as places in it.
    const SelectionValues cards(hand);
    match::IndexList selection;
    for (const auto& ref : selectCard) {
        const auto at = std::find(hand.begin(), hand.end(), ref);
        if (at != hand.end() && at - hand.begin() < match::kMaxHandCards)
            selection.push_back(static_cast<int>(at - hand.begin()));
    }
    match::IndexList taken;
    if (!match::CompleteRun(cards.cards(), selection.span(), taken)) return false;
    for (int i : taken.span()) hand[static_cast<size_t>(i)]->AutoSelect();
    return true;
}
