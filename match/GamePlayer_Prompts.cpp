// The prompts that make a seat choose cards from its hand: the seven-pass (pass cards on to
// the next seat), the ten-discard (throw cards away) and the start-of-game card exchange. The
// controller opens them; the seat's right button confirms the choice and its left button
// clears the selection. A seat without a message window (a computer seat) only takes the
// count and the mode.
#include <algorithm>

#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/MatchServices.h"

namespace {

std::string PromptText(bool pass, bool upTo, int n) {
    const std::string num = std::to_string(n);
    if (MatchServices::Japanese()) {
        const std::string head = pass ? "渡すカードを" : "捨てるカードを";
        return head + num + (upTo ? "枚まで\n選択してください" : "枚\n選択してください");
    }
    return std::string("Please choose ") + (upTo ? "up to " : "") + num +
           (pass ? " cards to pass" : " cards to discard");
}

}  // namespace

void GamePlayer::OpenPrompt(MessageMode mode, const std::string& text, int num) {
    if (engine::Component* window = messageWindow.get()) {
        MatchServices::SetPanelOpen(window, true);
        if (engine::UILabel* label = messageLabel.get()) label->text = text;
        // The daily-mission seat keeps the images its buttons have.
        if (!IsDailyMission()) SetButtons("bt_cancel", "bt_decision");
    }
    selectCardNum = num;
    messageMode = mode;
}

void GamePlayer::PassOfSevens(int num) {
    const bool upTo = IsDailyMission() || rules().sevensNumberOfSheets;
    OpenPrompt(MessageMode::PassOfSevens, PromptText(true, upTo, num), num);
}

void GamePlayer::DiscardForTens(int num) {
    const bool upTo = IsDailyMission() || rules().tensNumberOfSheets;
    OpenPrompt(MessageMode::Discardfortens, PromptText(false, upTo, num), num);
}

void GamePlayer::ChangeCardSelect(int num) {
    OpenPrompt(MessageMode::CardChange, PromptText(true, false, num), num);
}

void GamePlayer::ConfirmPrompt() {
    GameManager* gm = gameManager.get();
    if (!gm) return;
    const size_t s = selectCard.size();
    const size_t n = static_cast<size_t>(std::max(selectCardNum, 0));
    const bool exactOrAll = s == n || s == hand.size();
    bool accepted = false;
    switch (messageMode) {
        case MessageMode::PassOfSevens:
            accepted = IsDailyMission() || rules().sevensNumberOfSheets || exactOrAll;
            break;
        case MessageMode::Discardfortens:
            accepted = IsDailyMission() || rules().tensNumberOfSheets || exactOrAll;
            break;
        case MessageMode::CardChange:
            accepted = s == n;
            break;
        default:
            break;
    }
    // A choice the prompt does not take changes nothing; the prompt stays open.
    if (!accepted) return;
    const MessageMode mode = messageMode;
    TakeSelectionFromHand();
    if (mode == MessageMode::CardChange) {
        gm->CardChange();
    } else {
        // Giving away the last cards is an ordinary finish; its title follows the transfer.
        if (hand.empty()) rank = gm->GameOut(oldrank);
        const CardList chosen = selectCard;
        selectCard.clear();
        if (mode == MessageMode::Discardfortens)
            gm->Discard(chosen);
        else
            gm->PassNextUser(chosen);
    }
    selectCard.clear();
    UpdateHandPosition(0);
    CloseMessage();
}

void GamePlayer::CancelPrompt() {
    if (selectCard.empty()) return;
    // A release on the first selected card lowers the selection back into the hand.
    if (Card* first = selectCard.front().get()) first->OnPress(false);
    selectCard.clear();
}
