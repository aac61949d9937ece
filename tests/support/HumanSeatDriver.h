#pragma once
// The human seat played by a simple hand, one look at the table per call (once a frame):
// on its turn the first playable card is selected and played, or the seat passes when none is
// playable or the controller keeps refusing the selection; an open question is answered with
// the right button. With `prompts`, the prompts to choose cards (the card exchange, the
// seven-pass and the ten-discard) are answered too, with the first cards not chosen yet. With
// `passing`, the seat passes whenever it may (it plays only to lead), so that it finishes last
// as good as always.
// Header only: the test programs that use it link the match library.
#include <algorithm>
#include <functional>

#include "match/GameManager.h"
#include "match/GamePlayer.h"

namespace testsupport {

struct HumanSeatDriver {
    // How a button of the seat is pressed (right: play or yes); default: its handler.
    std::function<void(GamePlayer*, bool right)> press = [](GamePlayer* h, bool right) {
        if (right)
            h->RigntButton();
        else
            h->LeftButton();
    };
    // How a card of the hand is touched; default: its press and release messages.
    std::function<void(Card*)> touch = [](Card* card) { Touch(card); };
    bool prompts = false;
    bool passing = false;
    int cooldown = 0;
    int tries = 0;  // plays of the current selection the controller refused

    static void Touch(Card* card) {
        card->gameObject()->SendMessage("OnPress", true);
        card->gameObject()->SendMessage("OnPress", false);
    }

    void Step() {
        if (cooldown > 0) {
            --cooldown;
            return;
        }
        auto* gm = engine::FindObjectOfType<GameManager>();
        GamePlayer* human = gm ? gm->player.get() : nullptr;
        if (!human || human->hand.empty()) return;
        using Mode = GamePlayer::MessageMode;
        if (prompts &&
            (human->messageMode == Mode::CardChange || human->messageMode == Mode::PassOfSevens ||
             human->messageMode == Mode::Discardfortens)) {
            cooldown = 6;
            if (static_cast<int>(human->selectCard.size()) < human->selectCardNum) {
                for (auto& card : human->hand) {
                    const bool chosen =
                        std::any_of(human->selectCard.begin(), human->selectCard.end(),
                                    [&](auto& s) { return s.get() == card.get(); });
                    if (chosen) continue;
                    touch(card.get());
                    return;
                }
            }
            press(human, true);
            return;
        }
        if (gm->phase() != GameMode::Game || !human->IsOnTurn()) return;
        cooldown = 6;
        if (human->messageMode != GamePlayer::MessageMode::None) {
            press(human, true);
            return;
        }
        // Cards on the table: the seat may pass.
        if (passing && gm->outNumber >= 1) {
            press(human, false);
            return;
        }
        if (human->selectCard.empty()) {
            tries = 0;
            for (auto& card : human->hand) {
                if (!card->activeFlag) continue;
                touch(card.get());
                return;
            }
            press(human, false);
            return;
        }
        press(human, ++tries <= 2);
    }
};

}  // namespace testsupport
