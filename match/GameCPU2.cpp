// The computer seat of levels 13 to 16: the level parameters, the preparation of the hand, the
// winning look-ahead, the scored search over the selections the marking allows, and the
// give-away choice that keeps pairs, strong cards and foul cards back.
#include <engine/Random.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <limits>

#include "match/GameCPU.h"
#include "match/GameManager.h"

namespace {

int RandomRange(int min, int max) {
    return engine::Random::Range(min, max);
}

bool ByNum(const engine::Ref<Card>& a, const engine::Ref<Card>& b) {
    return GameCPU2::CompareByNum(*a, *b) < 0;
}

}  // namespace

// The seat lent to the search: its hand, its selection, its marking and the controller's
// legality test, with the score of the decision's fixed context.
class GameCPU2::Search : public cpu_search::SearchHost {
public:
    explicit Search(GameCPU2& seat) : seat_(seat) {
        hand_ = seat.HandValues();
        for (size_t k = 0; k < seat.hand.size(); ++k) {
            const Card* c = seat.hand[k].get();
            if (std::any_of(seat.selectCard.begin(), seat.selectCard.end(),
                            [&](const auto& s) { return s.get() == c; })) {
                key_ |= uint64_t{1} << k;
                jokers_ += field_rules::IsJoker(c->num);
            }
        }
        ctx_.hand = hand_;
        ctx_.pair2 = seat.pair_2List;
        ctx_.pair3 = seat.pair_3List;
        ctx_.pair4 = seat.pair_4List;
        ctx_.foulRules = seat.FoulRules();
        ctx_.foulCount = seat.foulCount;
        ctx_.rules = &seat.rules();
        ctx_.dailyMission = seat.IsDailyMission();
        ctx_.seat = seat.seat;
        if (const GameManager* gm = seat.gameManager.get()) {
            ctx_.revolution = gm->revolution;
            ctx_.standardNumber = gm->standardNumber;
            ctx_.numberLock = gm->numberLock;
            ctx_.combos = {gm->spadeCombo, gm->heartCombo, gm->diamondCombo, gm->clubCombo};
            if (const GamePlayer* human = gm->player.get()) ctx_.humanSeat = human->seat;
            following_ = gm->outNumber > 0;
        }
        params_ = static_cast<const cpu_search::Parameters&>(seat);
    }

    int HandSize() const override { return static_cast<int>(seat_.hand.size()); }
    // The seat's marking pass. Its marks are a function of the selection (but for a selection
    // of jokers alone, which keeps the marks of the pass before), so the pass the search runs
    // again after taking a card out is answered from the first pass for that selection, kept
    // while the search is below it. Run flags only grow while leading, so there they stay as
    // the passes since have left them.
    void Mark() override {
        const bool jokersOnly = jokers_ > 0 && jokers_ == seat_.selectCard.size();
        while (!passes_.empty() && passes_.back().selection != key_ &&
               (passes_.back().selection & key_) == key_)
            passes_.pop_back();
        if (!jokersOnly && !passes_.empty() && passes_.back().selection == key_) {
            const MarkPass& m = passes_.back();
            seat_.SortSelect();
            for (size_t k = 0; k < seat_.hand.size(); ++k) {
                Card* c = seat_.hand[k].get();
                c->SetActive((m.active >> k) & 1);
                if (following_) c->sequenceFlag = (m.sequence >> k) & 1;
            }
            return;
        }
        seat_.UpdateBlackOut();
        if (jokersOnly) return;
        MarkPass m{key_, 0, 0};
        for (size_t k = 0; k < seat_.hand.size(); ++k) {
            const Card* c = seat_.hand[k].get();
            m.active |= uint64_t{c->activeFlag} << k;
            m.sequence |= uint64_t{c->sequenceFlag} << k;
        }
        passes_.push_back(m);
    }
    bool Marked(int k) const override {
        const Card* c = seat_.hand[static_cast<size_t>(k)].get();
        return c && c->activeFlag;
    }
    void Add(int k) override {
        seat_.selectCard.push_back(seat_.hand[static_cast<size_t>(k)]);
        key_ |= uint64_t{1} << k;
        jokers_ += seat_.hand[static_cast<size_t>(k)]->num >= field_rules::kJoker;
    }
    void Remove(int k) override {
        key_ &= ~(uint64_t{1} << k);
        jokers_ -= seat_.hand[static_cast<size_t>(k)]->num >= field_rules::kJoker;
        const Card* c = seat_.hand[static_cast<size_t>(k)].get();
        auto& sel = seat_.selectCard;
        auto it = std::find_if(sel.begin(), sel.end(), [&](const auto& r) { return r.get() == c; });
        if (it != sel.end()) sel.erase(it);
    }
    bool Fits() override {
        GameManager* gm = seat_.gameManager.get();
        return gm && gm->CheckField(&seat_, seat_.selectCard);
    }
    int Score() override {
        auto& sel = seat_.selectCard;
        std::sort(sel.begin(), sel.end(), ByNum);
        selection_.clear();
        for (const auto& c : sel) selection_.push_back({c->num, static_cast<int>(c->suit)});
        return cpu_search::EvaluateMove(ctx_, selection_, seat_.SuitSequenceCheckMyHand(), params_,
                                        seat_.isBerserker, RandomRange);
    }
    void KeepBest() override { seat_.optSelectCard = seat_.selectCard; }

private:
    struct MarkPass {
        uint64_t selection, active, sequence;  // bits by hand index
    };

    GameCPU2& seat_;
    bool following_ = false;
    uint64_t key_ = 0;   // the selection's hand indices
    size_t jokers_ = 0;  // jokers in the selection
    // The passes of the selections the search is in, innermost last.
    std::vector<MarkPass> passes_;
    std::vector<field_rules::CardValue> hand_;
    std::vector<field_rules::CardValue> selection_;
    cpu_search::ScoreContext ctx_;
    cpu_search::Parameters params_;
};

// ---- reading the seat ----

int GameCPU2::CompareByNum(const Card& a, const Card& b) {
    if (a.num != b.num) return a.num < b.num ? -1 : 1;
    const int sa = static_cast<int>(a.suit), sb = static_cast<int>(b.suit);
    return sa < sb ? -1 : sa > sb ? 1 : 0;
}

cpu_search::FoulRules GameCPU2::FoulRules() const {
    return cpu_search::FoulRules::From(rules(), IsDailyMission());
}

std::vector<field_rules::CardValue> GameCPU2::HandValues() const {
    return field_rules::ValuesOf(hand);
}

bool GameCPU2::CheckFoulCard(const Card& card) const {
    const GameManager* gm = gameManager.get();
    return cpu_search::IsFoulCard({card.num, static_cast<int>(card.suit)}, FoulRules(),
                                  gm && gm->revolution);
}

bool GameCPU2::CheckFoulRank(const CardList& cards) const {
    return std::any_of(cards.begin(), cards.end(),
                       [&](const auto& c) { return c && CheckFoulCard(*c); });
}

std::vector<bool> GameCPU2::FoulFlags() const {
    std::vector<bool> out;
    for (const auto& c : hand) out.push_back(c && CheckFoulCard(*c));
    return out;
}

int GameCPU2::EvaluateAboutFoulCards() const {
    const int nonFoul = static_cast<int>(std::count_if(
        selectCard.begin(), selectCard.end(), [&](const auto& c) { return !CheckFoulCard(*c); }));
    return cpu_search::EvaluateAboutFoulCards(static_cast<int>(hand.size()), foulCount,
                                              static_cast<int>(selectCard.size()), nonFoul);
}

std::vector<GamePlayer*> GameCPU2::OtherSeats() const {
    std::vector<GamePlayer*> out;
    if (const GameManager* gm = gameManager.get())
        for (GamePlayer* s : gm->Seats())
            if (s && s != this) out.push_back(s);
    return out;
}

void GameCPU2::SortHandByNum() {
    std::sort(hand.begin(), hand.end(), ByNum);
}

// ---- preparation ----

void GameCPU2::InitParameters() {
    std::optional<cpu_search::Parameters> p = cpu_search::LevelParameters(cpuLevel);
    if (!p) {
        if (engine::Runtime* rt = engine::Runtime::CurrentOrNull())
            rt->log().Write(engine::LogLevel::Info, "[error] CPUレベルで落ちてる");
        cpuLevel = cpu_search::kHighestLevel;
        p = cpu_search::LevelParameters(cpuLevel);
    }
    static_cast<cpu_search::Parameters&>(*this) = *p;
}

void GameCPU2::InitForCardSelect() {
    suitLists = {&spadeList, &heartList, &diamondList, &clubList};
    pairLists = {&emptyList_, &pair_1List, &pair_2List, &pair_3List, &pair_4List};
    selectCard.clear();
    SortHandByNum();
    const GameManager* gm = gameManager.get();
    if (gm && gm->revolution) {
        // Strongest in revolution last: descending numbers, the jokers moved to the end.
        std::reverse(hand.begin(), hand.end());
        const int moves = IsDailyMission() ? 1 : rules().jokerNumberOfSheets;
        for (int i = 0; i < moves; ++i)
            if (!hand.empty() && hand.front() && field_rules::IsJoker(hand.front()->num))
                std::rotate(hand.begin(), hand.begin() + 1, hand.end());
    }
    foulCount = static_cast<int>(std::count_if(
        hand.begin(), hand.end(), [&](const auto& c) { return c && CheckFoulCard(*c); }));
}

// ---- the play choice ----

void GameCPU2::CardSelect() {
    InitParameters();
    InitForCardSelect();
    if (!(enabledCheckVictory && CheckVictory())) DetermineSelectCard();
    const GameManager* gm = gameManager.get();
    if (gm && gm->revolution) SortHandByNum();
    MoveSelectCard();
}

std::vector<GameCPU2::CardList> GameCPU2::CreateRanks() const {
    std::vector<CardList> out;
    for (const std::vector<int>& group : cpu_search::CreateRanks(HandValues())) {
        CardList cards;
        for (int k : group) cards.push_back(hand[static_cast<size_t>(k)]);
        out.push_back(std::move(cards));
    }
    return out;
}

bool GameCPU2::CheckVictory() {
    const GameManager* gm = gameManager.get();
    if (!gm || gm->outNumber != 0 || gm->backOfJacksCount > 0) return false;
    const std::vector<GamePlayer*> others = OtherSeats();
    const std::vector<field_rules::CardValue> values = HandValues();
    cpu_search::LookAheadInput in;
    in.hand = values;
    in.foul = FoulFlags();
    in.eightEnders = rules().eightEnders;
    in.stopOfFours = !IsDailyMission() && rules().stopOfFours;
    in.backOfJacks = rules().backOfJacks;
    for (size_t i = 0; i < others.size() && i < in.othersFours.size(); ++i)
        in.othersFours[i] = static_cast<int>(
            std::count_if(others[i]->hand.begin(), others[i]->hand.end(),
                          [](const auto& c) { return c && c->num == field_rules::kFour; }));
    // The other seats' marks for a simulated lead, read without touching those seats.
    const match::MarkTrick table = CurrentTrick();
    in.beatable = [&](int standardNumber, int outNumber, int backOfJacksCount) {
        match::MarkTrick t = table;
        t.standardNumber = standardNumber;
        t.outNumber = outNumber;
        t.backOfJacksCount = backOfJacksCount;
        return std::any_of(others.begin(), others.end(),
                           [&](const GamePlayer* s) { return s->PeekMarks(t).ActiveCount() > 0; });
    };
    const std::optional<std::vector<int>> group = cpu_search::CheckVictory(in);
    if (!group) return false;
    SelectIndices(*group);
    return true;
}

void GameCPU2::DetermineSelectCard() {
    Search search(*this);
    if (simple) {
        cpu_search::SimpleSelect(search, FoulFlags(), foulCount);
        return;
    }
    const GameManager* gm = gameManager.get();
    if (gm && !IsDailyMission()) {
        const GamePlayer* human = gm->player.get();
        const GamePlayer* c2 = gm->cpu2.get();
        const GamePlayer* c3 = gm->cpu3.get();
        const bool stillPlaying = (c2 && c2->rank <= 0) || (c3 && c3->rank <= 0);
        const bool afterHuman = human && seat == human->seat % 4 + 1;
        if (gm->outNumber > 0 && stillPlaying && afterHuman)
            isBerserker = engine::Random::Range(1, 101) <= berserkerModeProbability;
        else if (berserkerModeProbability > 0)
            isBerserker = engine::Random::Range(0, 2) == 0;
    }
    optVal = 0;
    optSelectCard.clear();
    cpu_search::ExploreNeighborhood(search, 0, optVal);
    // A leading seat must act: when nothing scores above 0 (a hand of foul cards only), it
    // leads the best of its legal leads all the same, or two such seats would pass to each
    // other for ever.
    if (optSelectCard.empty() && gm && gm->outNumber == 0) {
        optVal = std::numeric_limits<int>::min();
        cpu_search::ExploreNeighborhood(search, 0, optVal);
    }
    selectCard = optSelectCard;
}

void GameCPU2::SimpleSelect() {
    Search search(*this);
    cpu_search::SimpleSelect(search, FoulFlags(), foulCount);
}

void GameCPU2::ExploreNeighborhood(int ci) {
    Search search(*this);
    cpu_search::ExploreNeighborhood(search, ci, optVal);
}

int GameCPU2::EvalualteMove() {
    return Search(*this).Score();
}

// ---- the give-away choice ----

void GameCPU2::SelectExtraCards(int maxCardNum, bool strictEqual) {
    InitForCardSelect();
    const std::vector<field_rules::CardValue> values = HandValues();
    SelectIndices(cpu_search::SelectExtraCards(values, FoulFlags(), pair_2List, foulCount,
                                               gameManager && gameManager->revolution, maxCardNum,
                                               strictEqual));
    // Giving the whole hand leaves it as the preparation ordered it.
    if (maxCardNum >= static_cast<int>(hand.size())) return;
    if (gameManager && gameManager->revolution) SortHandByNum();
}
