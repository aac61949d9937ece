// The computer seat's per-frame driver, its give-away step for the seven-pass and the
// ten-discard, the execution of a chosen play, and the seat's side of the decision tree of
// levels 1 to 12.
#include "match/GameCPU.h"

#include <engine/Random.h>
#include <engine/Runtime.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include <algorithm>
#include <ctime>

#include "lib/Debug.h"
#include "match/GameManager.h"

namespace {

int RandomRange(int min, int max) {
    return engine::Random::Range(min, max);
}

}  // namespace

GameCPU::GameCPU() = default;

bool GameCPU::RegisterCpuMessages() {
    // The flight's completion reaches this seat's own version; the badge and hand completions
    // are reported to the match observer before the seat's own handling runs.
    Message("MoveSelectAnimationEnd", &GameCPU::MoveSelectAnimationEnd);
    Message("Pass", &GameCPU::PassEnded);
    Message("AllCardOpenExpelAnimationEnd", &GameCPU::ExpelEnded);
    Message("AllCardOpenAnimationEnd", &GameCPU::LastHandOpened);
    return true;
}

void GameCPU::PassEnded() {
    // Only a pass that ends on the seat's turn counts.
    if (match::MatchObserver* o = match::Observer(); o && IsOnTurn()) o->OnPass(*this);
    Pass();
}

void GameCPU::ExpelEnded() {
    AllCardOpenExpelAnimationEnd();
    if (match::MatchObserver* o = match::Observer())
        o->OnFinish(*this, rank, match::FinishKind::Expelled);
}

void GameCPU::LastHandOpened() {
    if (match::MatchObserver* o = match::Observer())
        o->OnFinish(*this, rank, match::FinishKind::Last);
    AllCardOpenAnimationEnd();
}

void GameCPU::Timed(const std::function<void()>& choose) {
    match::MatchObserver* o = match::Observer();
    if (!o) {
        choose();
        return;
    }
    // The thread's own CPU time: what the choice costs, without the time the machine gave to
    // other work meanwhile.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const auto start = now();
    choose();
    o->OnDecision(*this, now() - start);
}

// ---- the per-frame step ----

void GameCPU::Update() {
    const GameMode mode = phase();
    if (mode == GameMode::DiscardForTens && messageMode == MessageMode::Discardfortens) {
        GiveAway(false);
    } else if (mode == GameMode::PassOfSeven && messageMode == MessageMode::PassOfSevens) {
        GiveAway(true);
    } else if (mode == GameMode::Game) {
        if (animationflag) return;
        if (IsOnTurn()) {
            // While the seat's own pass badge runs, the pass is this turn's decision: the seat
            // neither thinks nor chooses again.
            if (!passAnimationFlag) {
                if (engine::UISprite* badge = passSprite.get())
                    badge->gameObject()->SetActive(false);
                timer += engine::Time::deltaTime();
                if (timer > 0.5f) {
                    timer = 0;
                    UpdateBlackOut();
                    Timed([this] { CardSelect(); });
                }
            }
        } else {
            UpdateHandPosition(0);
        }
    }
    ShowTitleBadge();
}

void GameCPU::ShowTitleBadge() {
    if (rank < 1) return;
    if (engine::UISprite* badge = rankSprite.get()) {
        badge->gameObject()->SetActive(true);
        badge->spriteName = "result_num_" + std::to_string(rank);
    }
}

void GameCPU::GiveAway(bool sevens) {
    GameManager* gm = gameManager.get();
    if (!gm) return;
    if (selectCardNum > static_cast<int>(hand.size()))
        selectCardNum = static_cast<int>(hand.size());
    Timed([&] { sevens ? PassCardSelect() : DiscardSelect(); });
    const CardList given = selectCard;
    TakeSelectionFromHand();
    // Giving the last cards away is an ordinary finish, without the foul test; the title is
    // taken before the cards move.
    if (hand.empty()) {
        rank = gm->GameOut(oldrank);
        if (match::MatchObserver* o = match::Observer())
            o->OnFinish(*this, rank, match::FinishKind::Normal);
    }
    // The cards as they are now (the receiver's sorting exchanges values between cards), and
    // the receiver of a seven-pass: the seat whose hand grows.
    const match::MatchObserver::Cards givenValues = field_rules::ValuesOf(given);
    std::vector<size_t> before;
    for (GamePlayer* s : gm->Seats()) before.push_back(s ? s->hand.size() : 0);
    if (sevens)
        gm->PassNextUser(given);
    else
        gm->Discard(given);
    if (match::MatchObserver* o = match::Observer()) {
        const GamePlayer* receiver = nullptr;
        std::vector<GamePlayer*> seats = gm->Seats();
        for (size_t i = 0; i < seats.size(); ++i)
            if (sevens && seats[i] && seats[i]->hand.size() > before[i]) receiver = seats[i];
        o->OnTransfer(*this, receiver, givenValues, sevens);
    }
    messageMode = MessageMode::None;
    selectCard.clear();
    UpdateHandPosition(0);
}

// ---- give-away choices ----

void GameCPU::ChangeCardSelect(int num) {
    Timed([&] { SelectExtraCards(num, true); });
}

void GameCPU::SelectExtraCards(int maxCardNum, bool strictEqual) {
    // A choice starts from an empty selection.
    selectCard.clear();
    std::vector<field_rules::CardValue> values = field_rules::ValuesOf(hand);
    const GameManager* gm = gameManager.get();
    SelectIndices(cpu_rules::SelectExtraCards(values, gm && gm->revolution, rules().eightEnders,
                                              maxCardNum, strictEqual));
}

void GameCPU::DiscardSelect() {
    SelectExtraCards(selectCardNum, !IsDailyMission() && !rules().tensNumberOfSheets);
}

void GameCPU::PassCardSelect() {
    SelectExtraCards(selectCardNum, !IsDailyMission() && !rules().sevensNumberOfSheets);
}

void GameCPU::SelectIndices(const std::vector<int>& indices) {
    for (int k : indices)
        if (k >= 0 && k < static_cast<int>(hand.size()))
            selectCard.push_back(hand[static_cast<size_t>(k)]);
}

// ---- the decision tree of levels 1 to 12 ----

cpu_rules::View GameCPU::RuleView() const {
    cpu_rules::View v;
    v.level = cpuLevel;
    v.hand = field_rules::ValuesOf(hand);
    for (const auto& c : hand) v.marks.push_back(c && c->activeFlag);
    v.pair2 = pair_2List;
    v.pair3 = pair_3List;
    v.pair4 = pair_4List;
    v.suits = {spadeList, heartList, diamondList, clubList};
    const MatchRules& r = rules();
    v.twoRestriction = r.twoRestriction;
    v.jokerRestriction = r.jokerRestriction;
    v.eightRestriction = r.eightRestriction;
    v.eightEnders = r.eightEnders;
    v.threeOfTheSpadeRule = r.threeOfTheSpadeRule;
    if (const GameManager* gm = gameManager.get()) {
        v.revolution = gm->revolution;
        v.outNumber = gm->outNumber;
        v.sequenceFlag = gm->sequenceFlag;
        v.standardNumber = gm->standardNumber;
        v.backOfJacksCount = gm->backOfJacksCount;
        if (const GamePlayer* last = gm->lastplayer.get())
            v.lastPlayerHandSize = static_cast<int>(last->hand.size());
    }
    return v;
}

void GameCPU::CardSelect() {
    // A choice starts from an empty selection: cards an earlier, unfinished choice left there
    // would join this one and spoil it.
    selectCard.clear();
    cpu_rules::Requests requests;
    requests.random = RandomRange;
    requests.remark = [this](const std::vector<int>& selection) {
        selectCard.clear();
        SelectIndices(selection);
        UpdateBlackOut();
        std::vector<bool> marks;
        for (const auto& c : hand) marks.push_back(c && c->activeFlag);
        return marks;
    };
    // The controller's own test of a whole selection, as every seat's play is judged.
    requests.admit = [this](const std::vector<int>& selection) {
        const GameManager* gm = gameManager.get();
        if (!gm) return false;
        CardList cards;
        for (int k : selection)
            if (k >= 0 && k < static_cast<int>(hand.size()))
                cards.push_back(hand[static_cast<size_t>(k)]);
        return gm->AdmitPlay(this, cards).fits();
    };
    const cpu_rules::Choice choice = cpu_rules::CardSelect(RuleView(), requests);
    selectCard.clear();
    if (choice.outcome == cpu_rules::Outcome::HandOver) {
        SelectIndices(choice.selection);
        MoveSelectCard();
    } else {
        PassAnimation();
    }
}

// ---- play execution ----

void GameCPU::MoveSelectCard() {
    GameManager* gm = gameManager.get();
    if (!gm || !gm->CheckField(this, selectCard)) {
        // A refused choice is a pass, and leaves nothing selected.
        selectCard.clear();
        PassAnimation();
        return;
    }
    animationflag = true;
    const bool dailyMission = IsDailyMission();
    // The daily-mission seats at the sides lay their cards in a column.
    const bool column = dailyMission && (seat == 2 || seat == 4);
    for (size_t i = 0; i < selectCard.size(); ++i) {
        Card* c = selectCard[i].get();
        if (!c) continue;
        engine::Transform* tr = c->transform();
        if (dailyMission) tr->SetRotation(engine::Quaternion::identity());
        c->SetOpen(true);
        c->oldPosition = tr->localPosition();
        const float fi = static_cast<float>(i);
        engine::Hashtable args{{"x", column ? -20.0f : 20.0f * fi - 20.0f},
                               {"y", column ? 319.0f + 20.0f * fi : 319.0f},
                               {"z", tr->localPosition().z},
                               {"islocal", true},
                               {"time", 0.2f},
                               {"easeType", "linear"}};
        if (i == 0) {
            args.Set("oncomplete", "MoveSelectAnimationEnd");
            args.Set("oncompletetarget", gameObject());
        }
        engine::Tween::MoveTo(c->gameObject(), args);
    }
}

void GameCPU::MoveSelectAnimationEnd() {
    if (PutsField()) return;
    // A flight that is not applied gives the seat back its cards and its turn.
    ReturnSelection();
    animationflag = false;
    int sum = 0;
    for (const auto& c : hand) sum += c ? c->num : 0;
    handAve = hand.empty() ? 0 : sum / static_cast<int>(hand.size());
    // A refused play is a pass (this does nothing once the turn has left the seat).
    PassAnimation();
}

bool GameCPU::PutsField() {
    GameManager* gm = gameManager.get();
    if (!gm) return false;
    if (gm->turn != myTurn) {
        Debug::Log(gameObject()->name() + ":僕のターンじゃない！");
        return false;
    }
    match::MatchObserver* o = match::Observer();
    if (o) o->BeforePlay(*this, field_rules::ValuesOf(selectCard));
    if (!gm->GetField(this, selectCard)) return false;
    const CardList played = selectCard;
    TakeSelectionFromHand();
    animationflag = false;
    if (o) o->OnPlay(*this, field_rules::ValuesOf(played));
    if (!hand.empty()) {
        selectCard.clear();
        gm->MoveTurn();
        UpdateHandPosition(0);
        return true;
    }
    const bool foul = FoulFinish(played);
    if (foul) {
        rank = gm->GameOutFoul();
    } else {
        rank = gm->GameOut(oldrank);
        UpdateHandPosition(0);
    }
    if (o) o->OnFinish(*this, rank, foul ? match::FinishKind::Foul : match::FinishKind::Normal);
    return true;
}
