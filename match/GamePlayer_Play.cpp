// The human seat's play, pass and finishing a hand: the two buttons, the revolution
// declaration, the flight of the selection to the table and its application, the foul-finish
// test, the pass and skip badges, and the end-of-game hand moves.
#include <engine/Tween.h>

#include <algorithm>

#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/MatchServices.h"

namespace {

// Sprite names come in pairs that differ only by suffix, so callers pass the bare name: "bt_pass"
// becomes "bt_pass_jp" or "bt_pass_en". The language is asked for on every call, so a button gets
// the language in force when it is set.
std::string Lang(const char* base) {
    return std::string(base) + (MatchServices::Japanese() ? "_jp" : "_en");
}

// Cards leave one after another, 0.05 s apart, and each flies for 0.2 s: index 4 starts at 0.2 s
// and lands at 0.4 s. The highest index lands last, so that is the card to give a reportTo.
void FlyToPile(Card* card, int index, engine::GameObject* reportTo, const char* report) {
    engine::Hashtable args{{"x", Card::kDiscardPileX},
                           {"y", Card::kDiscardPileY},
                           {"time", 0.2f},
                           {"delay", 0.05f * static_cast<float>(index)},
                           {"easeType", "linear"}};
    // Without a target the card flies silently; report is read only when reportTo is set.
    if (reportTo) {
        args.Set("oncomplete", report);
        args.Set("oncompletetarget", reportTo);
    }
    engine::Tween::MoveTo(card->gameObject(), args);
}

}  // namespace

// Tween completions name their method by string, so each name here must match the "oncomplete"
// text used below. Renaming one side alone would leave a flight or badge with no registered method
// to call.
bool GamePlayer::RegisterPlayMessages() {
    Message("MoveSelectAnimationEnd", &GamePlayer::MoveSelectAnimationEnd);
    Message("RigntButton", &GamePlayer::RigntButton);
    Message("LeftButton", &GamePlayer::LeftButton);
    Message("Pass", &GamePlayer::Pass);
    Message("Skip", &GamePlayer::Skip);
    Message("AllCardOpenAnimationEnd", &GamePlayer::AllCardOpenAnimationEnd);
    Message("AllCardOpenExpelAnimationEnd", &GamePlayer::AllCardOpenExpelAnimationEnd);
    return true;
}

// ---- the buttons ----

void GamePlayer::SetButtons(const char* left, const char* right) {
    // Each button is looked up separately, so a seat with only one of them, or none, is accepted.
    if (engine::UISprite* b = leftButton.get()) b->spriteName = Lang(left);
    if (engine::UISprite* b = rightButton.get()) b->spriteName = Lang(right);
}

// Mode and button images are reset even when the seat has no window, so the next press means play
// or pass again.
void GamePlayer::CloseMessage() {
    if (engine::Component* window = messageWindow.get()) MatchServices::SetPanelOpen(window, false);
    messageMode = MessageMode::None;
    SetButtons("bt_pass", "bt_put_out");
}

// The answer to the revolution question: the play goes ahead either way.
void GamePlayer::AnswerDeclaration(bool declare) {
    // The answer must be stored before MoveSelectCard runs: EvolutionDue asks only while the value
    // is -1, so with -1 still there the question would open again instead of the cards leaving.
    if (GameManager* gm = gameManager.get()) gm->revolutionDeclaration = declare ? 1 : 0;
    MoveSelectCard();
    CloseMessage();
}

// The same button means yes, confirm or play, depending on which message is open.
void GamePlayer::RigntButton() {
    switch (messageMode) {
        case MessageMode::Evolution:
            AnswerDeclaration(true);
            break;
        case MessageMode::Discardfortens:
        case MessageMode::PassOfSevens:
        case MessageMode::CardChange:
            ConfirmPrompt();
            break;
        default:
            MoveSelectCard();
            break;
    }
}

// Counterpart of the right button: no, clear the choice, or pass. Answering no still plays the
// cards.
void GamePlayer::LeftButton() {
    GameManager* gm = gameManager.get();
    switch (messageMode) {
        case MessageMode::Evolution:
            AnswerDeclaration(false);
            break;
        case MessageMode::Discardfortens:
        case MessageMode::PassOfSevens:
        case MessageMode::CardChange:
            CancelPrompt();
            break;
        default:
            // The seat that leads cannot pass.
            if (gm && gm->outNumber >= 1) PassAnimation();
            break;
    }
}

// ---- the revolution declaration ----

bool GamePlayer::EvolutionDue() const {
    const GameManager* gm = gameManager.get();
    if (!gm || IsDailyMission() || !rules().revolutionDeclaration) return false;
    // The size test also protects the reads of selectCard[0] and [1] below. A declaration of -1
    // means not answered yet; 0 and 1 are the stored no and yes.
    if (selectCard.size() < 4 || gm->revolutionDeclaration != -1 || gm->eightEnders) return false;
    // Only a set is asked about, and only with the run-revolution switch on.
    return rules().sequenceRevolution && selectCard[0]->num == selectCard[1]->num &&
           !field_rules::IsJoker(selectCard[1]->num);
}

// This only opens the question and returns. The play resumes from AnswerDeclaration, which the
// buttons reach because messageMode is now Evolution.
void GamePlayer::OpenEvolution() {
    if (engine::Component* window = messageWindow.get()) MatchServices::SetPanelOpen(window, true);
    if (engine::UILabel* label = messageLabel.get())
        label->text = MatchServices::Japanese() ? "革命をおこないますか？"
                                                : "Would you like to start revolution?";
    SetButtons("bt_no", "bt_yes");
    messageMode = MessageMode::Evolution;
}

// Returns true when the play may go on at once and false when the question has been opened and the
// caller must wait for the answer.
bool GamePlayer::MessageEvolution() {
    SortSelect();
    if (!EvolutionDue()) return true;
    OpenEvolution();
    return false;
}

// ---- playing ----

void GamePlayer::MoveSelectCard() {
    GameManager* gm = gameManager.get();
    if (!gm || phase() != GameMode::Game || !IsOnTurn()) return;
    // Sorting comes first because EvolutionDue looks at the first two cards and the flight below
    // places the cards by their index.
    SortSelect();
    if (EvolutionDue()) {
        OpenEvolution();
        return;
    }
    // An illegal selection is refused silently: the cards stay lifted in the hand.
    if (!gm->CheckField(this, selectCard)) return;
    const size_t n = selectCard.size();
    // A copy of what takes off, kept so that the landing can tell whether the selection was
    // changed during the 0.2 s flight.
    flying_ = selectCard;
    for (size_t i = 0; i < n; ++i) {
        Card* c = selectCard[i].get();
        // Saved before the tween moves the card; ReturnSelection sends a refused card back to this
        // place.
        c->oldPosition = c->transform()->localPosition();
        // Cards land 20 apart, starting at -20: indexes 0, 1, 2 and 3 go to x -20, 0, 20 and 40.
        engine::Hashtable args{{"x", 20.0f * static_cast<float>(i) - 20.0f},
                               {"y", 319.0f},
                               {"islocal", true},
                               {"time", 0.2f},
                               {"easeType", "linear"}};
        // All cards start together and fly equally long, so one report from the last card stands
        // for the whole flight.
        if (i + 1 == n) {
            args.Set("oncomplete", "MoveSelectAnimationEnd");
            args.Set("oncompletetarget", gameObject());
        }
        engine::Tween::MoveTo(c->gameObject(), args);
    }
}

void GamePlayer::MoveSelectAnimationEnd() {
    // A selection that changed while its cards were in the air is not what flew: refused.
    const bool asFlown = selectCard == flying_;
    // The order matters: PutsField applies the play, so it must not run for a selection that
    // differs from the cards that flew.
    if (asFlown && PutsField()) {
        flying_.clear();
        return;
    }
    ReturnSelection();
}

// Brings back both the cards that flew and those selected since, each once: flown A,B with
// selected B,C gives A,B,C.
void GamePlayer::ReturnSelection() {
    CardList back = flying_;
    for (const auto& c : selectCard)
        if (std::find(back.begin(), back.end(), c) == back.end()) back.push_back(c);
    flying_.clear();
    for (auto& ref : back) {
        Card* c = ref.get();
        // Only cards still in the hand come back.
        if (!c || std::find(hand.begin(), hand.end(), ref) == hand.end()) continue;
        const engine::Vector3 at = c->oldPosition;
        engine::Tween::MoveTo(c->gameObject(), {{"x", at.x},
                                                {"y", at.y},
                                                {"z", at.z},
                                                {"islocal", true},
                                                {"time", 0.1f},
                                                {"easeType", "linear"}});
        LowerCard(c);
        c->stopTime = 0;
    }
    selectCard.clear();
}

// selectCard is left filled on purpose: PutsField and ConfirmPrompt still read the chosen cards
// after they have left the hand.
void GamePlayer::TakeSelectionFromHand() {
    for (auto& ref : selectCard) {
        Card* c = ref.get();
        if (!c) continue;
        if (engine::BoxCollider* col = c->collider.get()) col->SetEnabled(false);
        hand.erase(std::remove(hand.begin(), hand.end(), ref), hand.end());
        FirstRollInit();
        c->chachFlag = false;
    }
}

// Applies the selection to the table and returns whether the play stands. On false the caller puts
// the cards back.
bool GamePlayer::PutsField() {
    GameManager* gm = gameManager.get();
    if (!gm || !IsOnTurn()) return false;
    // A second application of this turn's play (drag and flight both ending here).
    if (movecard) return true;
    if (phase() != GameMode::Game) return false;
    // Set before GetField so that a second call arriving meanwhile counts as a repeat, not as
    // another play.
    movecard = true;
    if (!gm->GetField(this, selectCard)) {
        // Refused: nothing was applied, the seat may still play this turn.
        movecard = false;
        return false;
    }
    TakeSelectionFromHand();
    // With cards left, the seat hands on the turn itself. With none left it takes its rank from
    // the controller, by the foul or the ordinary finish.
    if (!hand.empty()) {
        selectCard.clear();
        gm->MoveTurn();
        UpdateHandPosition(0);
        return true;
    }
    // The hand is finished; the controller moves the turn on when its title has been shown.
    rank = FoulFinish(selectCard, true) ? gm->GameOutFoul() : gm->GameOut(oldrank);
    return true;
}

// Tests whether finishing with these cards breaks a restriction. noteCards false gives a test
// without side effects; true also reports the cards to the controller, in order, up to the first
// foul one.
bool GamePlayer::FoulFinish(const CardList& played, bool noteCards) const {
    GameManager* gm = gameManager.get();
    if (!gm) return false;
    const MatchRules& r = rules();
    // The strongest number: the 2 in the normal order, the 3 in the reversed one.
    const int strongest =
        gm->revolution == (gm->backOfJacksCount > 0) ? field_rules::kTwo : field_rules::kThree;
    for (const auto& ref : played) {
        const Card* c = ref.get();
        if (!c) continue;
        bool foul = false;
        // Revolution and jack-back cancel out: with neither or both the strongest card is the 2,
        // with just one it is the 3. Restriction 2 forbids it outright, while 1 lets it pass when
        // it carries sequenceFlag.
        if (c->num == strongest) {
            foul = r.twoRestriction == 2 || (r.twoRestriction == 1 && !c->sequenceFlag);
        } else if (c->num == field_rules::kEight) {
            foul = r.eightRestriction;
        } else if (field_rules::IsJoker(c->num)) {
            foul = r.jokerRestriction == 2 || (r.jokerRestriction == 1 && !c->sequenceFlag);
        } else if (field_rules::IsSpadeThree({c->num, static_cast<int>(c->suit)})) {
            // Reached only while the 2 is strongest. When the 3 is, the spade three is caught by
            // the first branch and judged by twoRestriction.
            foul = r.threeOfTheSpadeRestriction == 2 ||
                   (r.threeOfTheSpadeRestriction == 1 && gm->threeOfTheSpade);
        }
        if (foul) return true;
        if (noteCards) gm->OnFinishingCard(*c);
    }
    return false;
}

// ---- passing ----

void GamePlayer::PassAnimation() {
    GameManager* gm = gameManager.get();
    // passAnimationFlag stays set while a badge grows, so a second press cannot start a second
    // pass.
    if (!gm || phase() != GameMode::Game || !IsOnTurn() || passAnimationFlag) return;
    gm->lastPass = this;
    passAnimationFlag = true;
    MatchServices::PlaySound(MatchServices::SoundType::Pass);
    // A seat without a badge has no animation to wait for, so the pass is applied immediately.
    if (!GrowBadge(passSprite.get(), "Pass")) Pass();
}

// Grows the badge from nothing to full size in 0.5 s, then calls the named message. False means
// nothing was started and the caller must run the completion itself.
bool GamePlayer::GrowBadge(engine::UISprite* badge, const char* completion) {
    if (!badge) return false;
    badge->gameObject()->SetActive(true);
    badge->transform()->SetLocalScale({0, 0, 0});
    engine::Tween::ScaleTo(badge->gameObject(), {{"x", 1.0f},
                                                 {"y", 1.0f},
                                                 {"z", 1.0f},
                                                 {"time", 0.5f},
                                                 {"oncomplete", completion},
                                                 {"oncompletetarget", gameObject()}});
    return true;
}

void GamePlayer::Pass() {
    // Cleared before the turn test, so even a pass that is dropped frees the button.
    passAnimationFlag = false;
    // A pass that ends after the turn has left the seat (it played meanwhile) is not counted.
    if (!IsOnTurn()) return;
    passFlag = true;
    if (GameManager* gm = gameManager.get()) gm->Pass();
}

void GamePlayer::SkipAnimation() {
    if (!IsOnTurn()) return;
    // Shares the flag with passing, so the pass button is dead while the skip badge grows.
    passAnimationFlag = true;
    if (!GrowBadge(skipSprite.get(), "Skip")) Skip();
}

void GamePlayer::Skip() {
    passAnimationFlag = false;
    if (GameManager* gm = gameManager.get()) gm->Skip();
}

// ---- the end of a game ----

void GamePlayer::AllCardOpen() {
    nochangePosition = true;
    GameManager* gm = gameManager.get();
    const size_t n = hand.size();
    // An empty hand has no card to report the end, so the completion is called directly and the
    // controller still goes on.
    if (n == 0) {
        AllCardOpenAnimationEnd();
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Card* c = hand[i].get();
        c->SetOpen(true);
        c->oldPosition = c->transform()->localPosition();
        engine::Hashtable args{
            {"y", 319.0f}, {"islocal", true}, {"time", 0.2f}, {"easeType", "linear"}};
        if (i + 1 == n) {
            args.Set("oncomplete", "AllCardOpenAnimationEnd");
            args.Set("oncompletetarget", gameObject());
        }
        engine::Tween::MoveTo(c->gameObject(), args);
        // On the table, and still in the hand.
        if (gm) gm->field.push_back(hand[i]);
    }
}

void GamePlayer::AllCardOpenAnimationEnd() {
    if (GameManager* gm = gameManager.get()) gm->ExtreamNeedAnimation();
}

// Moves the whole hand to the discards. The lists change at once while the cards are still flying;
// the rank follows when the last one lands.
void GamePlayer::AllCardOpenExpel() {
    GameManager* gm = gameManager.get();
    const size_t n = hand.size();
    for (size_t i = 0; i < n; ++i) {
        Card* c = hand[i].get();
        FlyToPile(c, static_cast<int>(i), i + 1 == n ? gameObject() : nullptr,
                  "AllCardOpenExpelAnimationEnd");
        if (gm) gm->discarded.push_back(hand[i]);
    }
    hand.clear();
    selectCard.clear();
    FirstRollInit();
    // n was taken before the hand was cleared, so this tests for a hand that was empty from the
    // start, where no flight would report.
    if (n == 0) AllCardOpenExpelAnimationEnd();
}

void GamePlayer::AllCardOpenExpelAnimationEnd() {
    if (GameManager* gm = gameManager.get()) rank = gm->GameOutExpel();
}

// Same clearing as AllCardOpenExpel, but no card reports and no rank is set here.
void GamePlayer::AllCardOpenReverseTitle() {
    GameManager* gm = gameManager.get();
    for (size_t i = 0; i < hand.size(); ++i) {
        FlyToPile(hand[i].get(), static_cast<int>(i), nullptr, nullptr);
        if (gm) gm->discarded.push_back(hand[i]);
    }
    hand.clear();
    selectCard.clear();
    FirstRollInit();
}
