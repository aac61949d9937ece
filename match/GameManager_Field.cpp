// Play legality and applying a play to the field: whether a seat may play a selection on the
// trick, and what a play does to the table. The rules themselves are the pure ones of
// match/FieldRules.h (Admit and Apply); this is where their answers reach the controller's
// state, its effect queue, the music and the sound.
#include <algorithm>
#include <array>
#include <span>

#include "match/GameManager.h"
#include "match/MatchServices.h"

namespace {

using field_rules::Effect;

GameManager::Action ActionOf(Effect e) {
    switch (e) {
        case Effect::StopOfFours:
            return &GameManager::StopOfFours;
        case Effect::SpadeThree:
            return &GameManager::ThreeOfTheSpadeRule;
        case Effect::Revolution:
            return &GameManager::RevolutionAnimation;
        case Effect::CounterRevolution:
            return &GameManager::CounterRevolutionAnimation;
        case Effect::SuitLock:
            return &GameManager::SuitLockRuleAnimation;
        case Effect::StrongLock:
            return &GameManager::StrongLockRuleAnimation;
        case Effect::NumberLock:
            return &GameManager::NumberLockRuleAnimation;
        case Effect::PassOfSevens:
            return &GameManager::PassOfSevenAnimation;
        case Effect::DiscardForTens:
            return &GameManager::DiscardForTensAnimation;
        case Effect::EightStop:
            return &GameManager::EightendersAnimation;
        case Effect::BackOfJacks:
            return &GameManager::BackOfJacksAnimation;
        case Effect::NotCounterRevolution:
            return &GameManager::NotCounterRevolution;
    }
    return nullptr;
}

}  // namespace

field_rules::TrickState GameManager::Trick() const {
    field_rules::TrickState t;
    t.outNumber = outNumber;
    t.standardNumber = standardNumber;
    t.sequenceFlag = sequenceFlag;
    t.revolution = revolution;
    t.backOfJacksCount = backOfJacksCount;
    t.counterRevolution = counterRevolution;
    t.eightEnders = eightEnders;
    t.eightsOnField = static_cast<int>(std::count_if(field.begin(), field.end(), [](const auto& c) {
        return c && c->num == field_rules::kEight;
    }));
    t.spadeHold = spadeHold;
    t.heartHold = heartHold;
    t.diamondHold = diamondHold;
    t.clubHold = clubHold;
    t.numberLock = numberLock;
    t.spadeCombo = spadeCombo;
    t.heartCombo = heartCombo;
    t.diamondCombo = diamondCombo;
    t.clubCombo = clubCombo;
    t.holdnumCombo = holdnumCombo;
    t.revolutionDeclaration = revolutionDeclaration;
    return t;
}

void GameManager::SetTrick(const field_rules::TrickState& t) {
    outNumber = t.outNumber;
    standardNumber = t.standardNumber;
    sequenceFlag = t.sequenceFlag;
    revolution = t.revolution;
    backOfJacksCount = t.backOfJacksCount;
    counterRevolution = t.counterRevolution;
    spadeHold = t.spadeHold;
    heartHold = t.heartHold;
    diamondHold = t.diamondHold;
    clubHold = t.clubHold;
    numberLock = t.numberLock;
    spadeCombo = t.spadeCombo;
    heartCombo = t.heartCombo;
    diamondCombo = t.diamondCombo;
    clubCombo = t.clubCombo;
    holdnumCombo = t.holdnumCombo;
}

field_rules::Verdict GameManager::AdmitPlay(const GamePlayer* seat, const CardList& putCard) const {
    // The values on the stack: the search asks this for every selection it tries.
    std::array<field_rules::CardValue, 54> handValues{}, playValues{};
    auto fill = [](const CardList& cards, auto& out) {
        size_t n = 0;
        for (const auto& c : cards)
            if (c && n < out.size()) out[n++] = {c->num, static_cast<int>(c->suit)};
        return std::span<const field_rules::CardValue>(out.data(), n);
    };
    const auto play = fill(putCard, playValues);
    // Without a seat the play is its own hand.
    const auto hand = seat ? fill(seat->hand, handValues) : play;
    return field_rules::Admit(hand, play, Trick(), rules_);
}

bool GameManager::CheckField(GamePlayer* seat, const CardList& putCard) {
    // Cards on the table without a shape (no play leaves this behind): a set gives the trick
    // its shape, anything else leaves it unled.
    if (outNumber > 0 && sequenceFlag == 0 && !putCard.empty()) {
        if (field_rules::IsSet(field_rules::ValuesOf(putCard)))
            sequenceFlag = -1;
        else
            outNumber = 0;
    }
    const field_rules::Verdict v = AdmitPlay(seat, putCard);
    if (!v.fits()) return false;
    if (v.kind == field_rules::PlayKind::SpadeThree && TracksSpadeThree()) threeOfTheSpade = true;
    return true;
}

bool GameManager::GetField(GamePlayer* seat, const CardList& putCard) {
    if (!seat) return false;
    const field_rules::Verdict verdict = AdmitPlay(seat, putCard);
    // A play that may not be played changes nothing: the caller keeps the cards.
    if (!verdict.fits()) return false;
    const int n = static_cast<int>(putCard.size());
    const bool keepsCards = static_cast<int>(seat->hand.size()) - n >= 1;
    const field_rules::Outcome o =
        field_rules::Apply(Trick(), field_rules::ValuesOf(putCard), verdict, rules_, keepsCards);

    endPlayerPushCard = false;
    // The cards to the table in play order (numbers up, ties by suit).
    CardList cards = putCard;
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return a->num != b->num ? a->num < b->num : a->suit < b->suit;
    });
    if (o.firstCardOnly) cards.resize(1);
    for (auto& ref : cards) {
        field.push_back(ref);
        if (o.ordinary)
            if (engine::UISprite* s = ref->sprite.get()) s->depth = static_cast<int>(field.size());
    }

    SetTrick(o.trick);
    // Remembered for the foul-finish test also when the play came without a legality test in
    // front (the drag path).
    if (verdict.kind == field_rules::PlayKind::SpadeThree && TracksSpadeThree())
        threeOfTheSpade = true;
    if (o.leadsAfterClear) eightendersplayer = seat;
    if (o.setsLeadFlag) eightendersFlag = true;
    if (o.Has(Effect::PassOfSevens)) {
        passOfSevensplayer = seat;
        passOfSevensNum = o.passOfSevensNum;
    }
    if (o.Has(Effect::DiscardForTens)) {
        discardForTensplayer = seat;
        discardForTensNum = o.discardForTensNum;
    }
    if (o.music == field_rules::Music::Revolution)
        MatchServices::SetBGM(MatchServices::BgmType::BgmRevolution);
    else if (o.music == field_rules::Music::Game)
        MatchServices::SetBGM(MatchServices::BgmType::BgmGame);
    if (o.revolted) OnRevolution();

    std::array<Action, std::tuple_size_v<decltype(o.effects)>> actions{};
    const size_t count = static_cast<size_t>(o.effectCount);
    for (size_t i = 0; i < count; ++i) actions[i] = ActionOf(o.effects[i]);
    EnqueueAndRun(std::span<const Action>(actions.data(), count));

    if (!o.ordinary) return true;
    passCount = 0;
    MatchServices::PlaySound(MatchServices::SoundType::Card);
    lastplayer = seat;
    return true;
}

void GameManager::NotCounterRevolution() {
    // A trick the passes have already ended while the logos played is not cleared again.
    if (!TrickStillOnTable()) {
        NextEffect();
        return;
    }
    DropEffect();
    RunQueueHead();
    DashField(true);
}
