// The seat's name plate, the human seat's per-frame driver, and the cancel and marking steps
// the driver runs.
#include <engine/Tween.h>

#include <algorithm>

#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/MatchServices.h"

namespace {

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

void Tint(engine::UISprite* button, bool white) {
    if (button) button->color = white ? GamePlayer::kWhite : GamePlayer::kGrey;
}

}  // namespace

const MatchRules& GamePlayer::rules() const {
    static const MatchRules kFresh;
    const GameManager* gm = gameManager.get();
    return gm ? gm->rules() : kFresh;
}

GameMode GamePlayer::phase() const {
    const GameManager* gm = gameManager.get();
    return gm ? gm->phase() : GameMode::Game;
}

bool GamePlayer::IsOnTurn() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->turn == myTurn;
}

bool GamePlayer::IsDailyMission() const {
    const GameManager* gm = gameManager.get();
    return gm && gm->IsDailyMission();
}

void GamePlayer::Start() {
    ShowNamePlate();
}

void GamePlayer::ShowNamePlate() {
    if (engine::UISprite* frame = frameSprite.get()) {
        static const char* const kFrames[] = {"name_frame_g", "name_frame_m", "name_frame_n",
                                              "name_frame_e"};
        if (oldrank >= 1 && oldrank <= 4) {
            frame->spriteName =
                std::string(kFrames[oldrank - 1]) + (MatchServices::Japanese() ? "_jp" : "_en");
        } else if (IsDailyMission()) {
            frame->SetEnabled(false);
        } else {
            frame->spriteName = "name_frame_2";
        }
    }
    if (engine::UILabel* label = nameLabel.get()) label->text = playerName;
}

void GamePlayer::Update() {
    const GameMode mode = phase();
    const bool prompt =
        (mode == GameMode::PassOfSeven && messageMode == MessageMode::PassOfSevens) ||
        (mode == GameMode::DiscardForTens && messageMode == MessageMode::Discardfortens) ||
        (mode == GameMode::ChangeCard && messageMode == MessageMode::CardChange);
    if (mode == GameMode::Game) {
        if (IsOnTurn()) {
            if (!passAnimationFlag) Show(passSprite.get(), false);
            UpdateBlackOut();
            CancelSelect();
            // The cards on their way to the table are the play made: the button takes no other.
            if (!flying_.empty()) Tint(rightButton.get(), false);
        } else {
            UpdateWhiteOut();
        }
    } else if (prompt) {
        UpdateSelectCardBlackOut();
        // The decision button shows whether it will take the selection.
        const size_t n = selectCard.size();
        bool accepted = n == static_cast<size_t>(selectCardNum);
        if (messageMode != MessageMode::CardChange) {
            const bool countFree = messageMode == MessageMode::PassOfSevens
                                       ? rules().sevensNumberOfSheets
                                       : rules().tensNumberOfSheets;
            accepted = accepted || IsDailyMission() || countFree || n == hand.size();
        }
        Tint(rightButton.get(), accepted);
    } else {
        // Between turns (the deal, the exchange of others, logos, the table cleared, the
        // result) neither button answers, so neither is lit.
        Tint(leftButton.get(), false);
        Tint(rightButton.get(), false);
        if (!nochangePosition) UpdateHandPosition(0);
    }
    UpdateBadgeAndButtons();
}

void GamePlayer::UpdateBadgeAndButtons() {
    if (rank >= 1) {
        if (engine::UISprite* badge = rankSprite.get()) {
            Show(badge, true);
            badge->spriteName = "result_num_" + std::to_string(rank);
        }
    }
    // While an eight-stop waits for its stop of fours the play button keeps the marking's
    // tint, which lights exactly for a stop the controller takes (twice as many cards as
    // there are 8s on the table, not twice the trick's count).
    if (leftButton && messageMode == MessageMode::CardChange)
        Tint(leftButton.get(), !selectCard.empty());
}

void GamePlayer::UpdateWhiteOut() {
    for (auto& c : hand) c->SetActive(true);
    Tint(leftButton.get(), false);
    Tint(rightButton.get(), false);
}

void GamePlayer::UpdateSelectCardBlackOut() {
    if (selectCard.empty()) {
        for (auto& c : hand) c->SetActive(true);
        return;
    }
    const bool full = selectCard.size() == static_cast<size_t>(selectCardNum);
    for (auto& ref : hand) {
        Card* c = ref.get();
        const bool selected =
            std::find(selectCard.begin(), selectCard.end(), c) != selectCard.end();
        if (selected)
            c->SetActive(true);
        else if (full)
            c->SetActive(false);
    }
}

void GamePlayer::LowerCard(Card* card) {
    if (engine::UISprite* s = card->sprite.get()) {
        engine::Tween::MoveTo(s->gameObject(), {{"y", 0.0f},
                                                {"z", 0.0f},
                                                {"islocal", true},
                                                {"time", 0.1f},
                                                {"easeType", "linear"},
                                                {"oncomplete", "DownTweenEnd"},
                                                {"oncompletetarget", card->gameObject()}});
    }
}

void GamePlayer::CancelSelect() {
    CardList keep;
    for (auto& ref : selectCard) {
        Card* c = ref.get();
        if (!c) continue;
        if (c->activeFlag) {
            keep.push_back(ref);
            continue;
        }
        c->chachFlag = false;
        LowerCard(c);
    }
    selectCard = std::move(keep);
}
