// Turns, passes and the end of a trick: moving the turn from seat to seat, counting passes,
// clearing the table and choosing who leads the next trick.
#include <engine/Check.h>
#include <engine/Tween.h>

#include "match/GameManager.h"
#include "match/MatchServices.h"

bool GameManager::RegisterRefereeMessages() {
    Message("DashAnimationEnd", &GameManager::DashAnimationEnd);
    return true;
}

void GameManager::MoveTurnLight() {
    MoveTurnLightTo(turn);
}

void GameManager::MoveTurnLightTo(Turn seat) {
    if (engine::GameObject* light = turnLight.get()) {
        const engine::Vector3 at = TurnLightPosition(seat);
        engine::Tween::MoveTo(light, {{"x", at.x}, {"y", at.y}, {"islocal", true}, {"time", 0.5f}});
    }
}

void GameManager::GiveTurn(GamePlayer* seat) {
    turn = seat->myTurn;
    if (seat == player.get()) seat->MovecardReset();
    MoveTurnLight();
}

void GameManager::MoveTurn() {
    // Once round the table at most: when no seat holds cards the turn stays where it ends.
    for (int step = 0; step < 4; ++step) {
        const int next = static_cast<int>(turn) + 1;
        DAIFUGO_CHECK(next >= 1 && next <= 4, "the turn is one of the four seats");
        if (next < 1 || next > 4) return;
        if (next == 4) {
            turn = Turn::Player;
            if (GamePlayer* human = player.get()) human->MovecardReset();
        } else {
            turn = static_cast<Turn>(next);
        }
        GamePlayer* seat = Seat(turn);
        if (!seat || seat->hand.empty()) continue;
        if (rules_.passRestriction && seat->passFlag) {
            // A seat that has passed in this trick passes again at once; once every seat has
            // been passed over so, the trick is over.
            if (++restrictedPasses_ > 4) {
                restrictedPasses_ = 0;
                trickPassedOut_ = true;
                DashField(true);
                return;
            }
            Pass();
            return;
        }
        restrictedPasses_ = 0;
        seat->passFlag = false;
        MoveTurnLight();
        return;
    }
}

void GameManager::Pass() {
    passCount = 0;
    // The seats still in play that hold a pass flag (an expelled seat that had passed is out).
    for (GamePlayer* s : Seats())
        if (s && s->passFlag && !s->hand.empty()) ++passCount;
    // A pass flag set before the latest play still counts. After a finishing play every seat
    // still in play must pass, since the seat that went out cannot lead.
    const int needed = endPlayerPushCard ? lastUser : lastUser - 1;
    if (passCount < needed) {
        MoveTurn();
        return;
    }
    trickPassedOut_ = true;
    DashField(true);
}

void GameManager::ToDiscardPile(Card* card, int index, bool report) {
    engine::Hashtable args{{"x", Card::kDiscardPileX},
                           {"y", Card::kDiscardPileY},
                           {"time", 0.2f},
                           {"delay", static_cast<float>(index) * 0.05f},
                           {"easeType", "linear"}};
    if (report) {
        args.Set("oncomplete", "DashAnimationEnd");
        args.Set("oncompletetarget", gameObject());
    }
    engine::Tween::MoveTo(card->gameObject(), args);
    discarded.emplace_back(card);
}

void GameManager::DashField(bool lastDash) {
    endPlayerPushCard = false;
    // A delayed revolution takes effect with the clear.
    if (rules_.counterRevolution == 1)
        revolution = counterRevolution;
    else
        counterRevolution = false;
    SetPhase(GameMode::DashCard);
    passCount = 0;
    standardNumber = 0;
    sequenceFlag = 0;
    outNumber = 0;
    if (backOfJacksCount > 0) --backOfJacksCount;
    eightEnders = false;
    numberLock = false;
    spadeHold = heartHold = diamondHold = clubHold = false;
    holdnumCombo = 0;
    spadeCombo = heartCombo = diamondCombo = clubCombo = 0;
    revolutionDeclaration = -1;
    restrictedPasses_ = 0;

    const int n = static_cast<int>(field.size());
    for (int i = 0; i < n; ++i)
        if (Card* c = field[static_cast<size_t>(i)].get())
            ToDiscardPile(c, i, lastDash && i == n - 1);
    MatchServices::PlaySound(MatchServices::SoundType::DashCard);
    field.clear();
    if (!lastDash) return;
    clearing_ = true;
    // An empty table has no card to carry the completion.
    if (n == 0) DashAnimationEnd();
}

bool GameManager::LeadNamedSeat() {
    if (!eightendersFlag) return false;
    GamePlayer* named = eightendersplayer.get();
    eightendersFlag = false;
    eightendersplayer = nullptr;
    if (!named) return true;
    if (!named->hand.empty()) {
        GiveTurn(named);
        return true;
    }
    // The seat that stopped the trick has gone out (with the play, or by giving its last cards
    // away after it, when the turn had already moved on): the next seat after it with cards.
    // When no stop came and every seat passed, the turn goes on from the seat that passed last,
    // as after any trick of a seat that went out.
    for (GamePlayer* s : Seats())
        if (s) s->passFlag = false;
    if (!trickPassedOut_) turn = named->myTurn;
    MoveTurn();
    return true;
}

void GameManager::ChooseLeader() {
    if (LeadNamedSeat()) return;
    std::vector<GamePlayer*> seats = Seats();
    // The seat that has not passed leads (after an ordinary trick, the last to play).
    for (GamePlayer* s : seats) {
        if (s && !s->passFlag && !s->hand.empty()) {
            GiveTurn(s);
            return;
        }
    }
    // After the trick of a seat that went out: on from the seat that passed last.
    for (GamePlayer* s : seats)
        if (s) s->passFlag = false;
    MoveTurn();
}

void GameManager::DashAnimationEnd() {
    if (!clearing_) return;
    clearing_ = false;
    const bool finishWaits = finishDeferred_;
    finishDeferred_ = false;
    // While a finish is being shown its end hands the turn on (to the seat this clear names,
    // when it names one); the clear leaves it alone.
    if (!finishWaits && titlesInProgress_ == 0)
        ChooseLeader();
    else
        leaderOwed_ = true;
    trickPassedOut_ = false;
    if (ClearForgetsSpadeThree()) threeOfTheSpade = false;
    finishEndersflg = false;
    for (GamePlayer* s : Seats()) {
        if (!s) continue;
        s->passFlag = false;
        if (engine::UISprite* badge = s->passSprite.get()) badge->gameObject()->SetActive(false);
    }
    if (finishWaits)
        FinishTurn();
    else
        ResumeIfIdle();
}
