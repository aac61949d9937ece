// The seat's hand bookkeeping: sorting, the index lists, draw depths, the tests that decide
// whether a selection may stand, and the completion of a leading run.
#include <algorithm>

#include "match/GameManager.h"
#include "match/GamePlayer.h"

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

// The run test over the sorted selection with a pool of jokers to fill the gaps.
bool RunWithJokers(const GamePlayer::CardList& sel, int pool) {
    if (sel.size() == 1) return false;
    for (size_t i = 1; i < sel.size(); ++i) {
        const Card* a = sel[i - 1].get();
        const Card* b = sel[i].get();
        if (IsJoker(a) || IsJoker(b)) continue;
        if (a->suit != b->suit) return false;
        const int d = b->num - a->num;
        if (d != 1) {
            if (pool == 0 || pool + 1 < d) return false;
            pool -= d - 1;
        }
    }
    return true;
}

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

void GamePlayer::TakeCards(const CardList& cards, bool faceUp) {
    for (const auto& ref : cards) {
        Card* c = ref.get();
        if (!c) continue;
        c->animationFlag = false;
        c->SetOpen(faceUp);
        c->SetPlayer(this);
        if (engine::UISprite* s = c->sprite.get()) s->transform()->SetLocalPosition({0, 0, 0});
        // Into the hand object, with the scale and turn of the hand's card at this index (the
        // hand grows by one per card, so the index exists).
        const size_t i = &ref - cards.data();
        engine::Transform* tr = c->transform();
        const Card* like = i < hand.size() ? hand[i].get() : nullptr;
        engine::Transform* parent =
            like ? like->transform()->parent() : (handobj ? handobj->transform() : nullptr);
        if (parent) tr->SetParent(parent, true);
        if (like) {
            tr->SetLocalScale(like->transform()->localScale());
            tr->SetLocalRotation(like->transform()->localRotation());
        }
        hand.push_back(ref);
    }
    Sort();
    FirstRollInit();
    UpdateHandPosition(0);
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
    for (size_t i = 1; i < selectCard.size(); ++i) {
        const Card* a = selectCard[i - 1].get();
        const Card* b = selectCard[i].get();
        if (a->num != b->num && !IsJoker(a) && !IsJoker(b)) return false;
    }
    return true;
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
    return RunWithJokers(selectCard, CountJokers(hand));
}

bool GamePlayer::SuitSequenceCheckSelectHand() const {
    return RunWithJokers(selectCard, CountJokers(selectCard));
}

bool GamePlayer::SuitSequenceCheckMyHandFirst() {
    if (selectCard.size() < 2) return false;
    if (!selectCard[0]->sequenceFlag || !selectCard[1]->sequenceFlag) return false;

    std::vector<Card*> handJokers;
    for (const auto& c : hand)
        if (IsJoker(c.get())) handJokers.push_back(c.get());
    int jokersLeft = static_cast<int>(handJokers.size());
    const int selectedJokers = CountJokers(selectCard);
    const Card::Suit runSuit = selectCard[0]->suit;

    std::vector<Card*> taken;
    size_t jokersTaken = 0;
    for (size_t l = 0; l + 1 < selectCard.size(); ++l) {
        const Card* a = selectCard[l].get();
        const Card* b = selectCard[l + 1].get();
        int reached = a->num;
        for (size_t h = 0; h < hand.size(); ++h) {
            Card* c = hand[h].get();
            for (;;) {
                if (c->suit == runSuit && c->num == reached + 1 && c->activeFlag &&
                    c->num > a->num && c->num < b->num) {
                    if (selectedJokers == 0) {
                        taken.push_back(c);
                        reached = c->num;
                    }
                    break;
                }
                const int gap = c->num - reached;
                if (c->suit == a->suit && jokersLeft >= 1 && c->num <= b->num && gap >= 2 &&
                    gap <= jokersLeft + 1) {
                    // A joker of the hand fills the missing number; look at this card again.
                    taken.push_back(handJokers[jokersTaken++]);
                    ++reached;
                    --jokersLeft;
                    continue;
                }
                break;
            }
        }
    }
    for (Card* c : taken) c->AutoSelect();
    return true;
}
