// Playable-card marking of a seat: the pass itself is the pure one of match/Marking.h; this
// is where its result reaches the seat's cards, buttons and selection.
#include <algorithm>

#include "match/GameManager.h"
#include "match/GamePlayer.h"

namespace {

void TintButton(engine::UISprite* button, match::ButtonTint tint) {
    if (!button || tint == match::ButtonTint::Unchanged) return;
    button->color = tint == match::ButtonTint::White ? GamePlayer::kWhite : GamePlayer::kGrey;
}

}  // namespace

match::MarkTrick GamePlayer::CurrentTrick() const {
    const GameManager* gm = gameManager.get();
    return gm ? match::MarkTrick(gm->Trick()) : match::MarkTrick{};
}

match::Marks GamePlayer::PeekMarks(const match::MarkTrick& trick, bool tintPlayButton) const {
    // The hand as values (cards that are gone are left out) and the selection as places in it.
    std::array<match::MarkCard, match::kMaxHandCards> cards{};
    std::array<int, match::kMaxHandCards> place{};  // index in `cards` -> index in `hand`
    int n = 0;
    for (size_t i = 0; i < hand.size() && n < match::kMaxHandCards; ++i) {
        const Card* c = hand[i].get();
        if (!c) continue;
        cards[static_cast<size_t>(n)] = {
            {c->num, static_cast<int>(c->suit)}, c->activeFlag, c->sequenceFlag};
        place[static_cast<size_t>(n)] = static_cast<int>(i);
        ++n;
    }
    std::array<int, match::kMaxHandCards> selection{};
    int s = 0;
    for (const auto& ref : selectCard) {
        const Card* c = ref.get();
        for (int k = 0; c && k < n && s < match::kMaxHandCards; ++k) {
            if (hand[static_cast<size_t>(place[static_cast<size_t>(k)])].get() == c) {
                selection[static_cast<size_t>(s++)] = k;
                break;
            }
        }
    }
    match::MarkRules markRules = match::MarkRules::From(rules(), IsDailyMission());
    markRules.tintPlayButton = tintPlayButton;
    match::Marks marks =
        match::ComputeMarks(std::span(cards.data(), static_cast<size_t>(n)),
                            std::span(selection.data(), static_cast<size_t>(s)), trick, markRules);
    // Report the cards to press by their places in `hand`.
    for (int k = 0; k < marks.autoPressCount; ++k)
        marks.autoPress[static_cast<size_t>(k)] =
            place[static_cast<size_t>(marks.autoPress[static_cast<size_t>(k)])];
    marks.count = n;
    return marks;
}

void GamePlayer::ApplyMarks(const match::Marks& marks) {
    int k = 0;
    for (auto& ref : hand) {
        Card* c = ref.get();
        if (!c) continue;
        if (k >= marks.count) break;
        c->SetActive(marks.active[static_cast<size_t>(k)]);
        c->sequenceFlag = marks.sequence[static_cast<size_t>(k)];
        ++k;
    }
}

void GamePlayer::UpdateBlackOut() {
    if (cpuLevel > 0) SortSelect();
    // Only a seat on turn with a play button has its tint.
    const match::Marks marks = PeekMarks(CurrentTrick(), IsOnTurn() && rightButton);
    ApplyMarks(marks);
    // The tints and the automatic press are the seat's own, on its turn.
    if (!IsOnTurn()) return;
    TintButton(leftButton.get(), marks.passButton);
    TintButton(rightButton.get(), marks.playButton);
    for (int k = 0; k < marks.autoPressCount; ++k) {
        Card* c = hand[static_cast<size_t>(marks.autoPress[static_cast<size_t>(k)])].get();
        if (!c) continue;
        // The press sees the card marked, as the pass left it.
        const bool mark = c->activeFlag;
        c->SetActive(true);
        c->OnPress(true);
        c->clickFlag = false;
        c->SetActive(mark);
    }
}
