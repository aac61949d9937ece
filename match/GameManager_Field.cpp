// Play legality and applying a play to the field: whether a selection may be played on the
// trick, and what a play does to the table, the trick state and the rule effects.
#include <algorithm>

#include "match/GameManager.h"
#include "match/MatchServices.h"

namespace {

using field_rules::CardValue;
using field_rules::IsJoker;

// What a play counts of the cards that set off rule effects.
struct Counts {
    int sevens = 0, eights = 0, tens = 0, jacks = 0;
    // Jokers that were not counted as a 7 (or a 10) besides being jokers.
    int jokersNotSeven = 0, jokersNotTen = 0;
};

void CountAs(int num, Counts& c) {
    if (num == 5) ++c.sevens;
    if (num == 6) ++c.eights;
    if (num == 8) ++c.tens;
    if (num == 9) ++c.jacks;
}

// The numbers the jokers of a run stand for: the gaps between its natural cards from the
// lowest up, then the numbers above its highest card (above the 2 they stand for nothing).
std::vector<int> RunJokerNumbers(const field_rules::Play& sorted) {
    std::vector<int> naturals;
    int jokers = 0;
    for (CardValue c : sorted) {
        if (IsJoker(c))
            ++jokers;
        else
            naturals.push_back(c.num);
    }
    std::vector<int> out;
    for (size_t i = 1; i < naturals.size() && jokers > 0; ++i)
        for (int n = naturals[i - 1] + 1; n < naturals[i] && jokers > 0; ++n, --jokers)
            out.push_back(n);
    int top = naturals.empty() ? 0 : naturals.back();
    while (jokers-- > 0) out.push_back(++top);
    return out;
}

int LockedSuits(const GameManager& gm) {
    return gm.spadeHold + gm.heartHold + gm.diamondHold + gm.clubHold;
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
    t.eightsOnField = static_cast<int>(
        std::count_if(field.begin(), field.end(), [](const auto& c) { return c && c->num == 6; }));
    return t;
}

bool GameManager::CheckField(GamePlayer*, const CardList& putCard) {
    const field_rules::Play play = field_rules::ValuesOf(putCard);
    const field_rules::Verdict v = field_rules::Judge(play, Trick(), rules_);
    // Cards on the table without a shape (no play leaves this behind): a set gives the trick
    // its shape, anything else leaves it unled.
    if (outNumber > 0 && sequenceFlag == 0 && !play.empty()) {
        if (field_rules::IsSet(play))
            sequenceFlag = -1;
        else
            outNumber = 0;
    }
    if (!v.fits()) return false;
    if (v.kind == field_rules::PlayKind::SpadeThree && TracksSpadeThree()) threeOfTheSpade = true;
    return true;
}

bool GameManager::GetField(GamePlayer* player, const CardList& putCard) {
    if (!player) return false;
    const field_rules::Play play = field_rules::Sorted(field_rules::ValuesOf(putCard));
    const field_rules::Verdict verdict = field_rules::Judge(play, Trick(), rules_);
    // A play that does not fit changes nothing: the caller keeps the cards.
    if (!verdict.fits()) return false;
    CardList cards = putCard;
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return a->num != b->num ? a->num < b->num : a->suit < b->suit;
    });
    const int n = static_cast<int>(cards.size());
    const bool queueWasEmpty = playAnimationList.empty();

    endPlayerPushCard = false;

    // The stop of fours answers a waiting eight-stop: its player leads after the clear.
    if (verdict.kind == field_rules::PlayKind::StopOfFours) {
        eightendersplayer = player;
        if (Enqueue(&GameManager::StopOfFours)) RunQueueHead();
        for (auto& c : cards) field.push_back(c);
        return true;
    }
    // The spade 3 on a lone joker ends the trick; its player leads after the clear.
    if (verdict.kind == field_rules::PlayKind::SpadeThree) {
        // Remembered for the foul-finish test also when the play came without a legality test
        // in front (the drag path).
        if (TracksSpadeThree()) threeOfTheSpade = true;
        eightendersplayer = player;
        eightendersFlag = true;
        if (Enqueue(&GameManager::ThreeOfTheSpadeRule)) RunQueueHead();
        field.push_back(cards.front());
        return true;
    }

    if (outNumber == 0) outNumber = n;
    if (sequenceFlag == 0) sequenceFlag = verdict.kind == field_rules::PlayKind::Run ? 1 : -1;
    const bool run = sequenceFlag == 1;
    const bool reversed = field_rules::Reversed(Trick());
    const Card* first = cards.front().get();
    const Card* last = cards.back().get();

    // Plays in a row that begin one step stronger than the standard.
    if (standardNumber >= 1 && first->num == standardNumber + (reversed ? -1 : 1))
        ++holdnumCombo;
    else
        holdnumCombo = 0;

    // The number to beat.
    const bool anyCounts = rules_.counterRevolution == 3 && counterRevolution && outNumber >= 4;
    if (!anyCounts) {
        if (IsJoker(first->num)) {
            standardNumber = (n == 1 && numberLock) ? standardNumber + (reversed ? -1 : 1) : 14;
        } else if (rules_.sequenceOverlap || n == 1) {
            standardNumber = first->num;
        } else {
            standardNumber = last->num;
        }
    }

    // The cards to the table, counting what sets off rule effects.
    Counts counts;
    std::vector<int> standsFor = run ? RunJokerNumbers(play) : std::vector<int>{};
    size_t nextJoker = 0;
    bool suitPlayed[4] = {false, false, false, false};
    for (auto& ref : cards) {
        Card* c = ref.get();
        if (IsJoker(c->num)) {
            int as = -1;
            if (run && nextJoker < standsFor.size())
                as = standsFor[nextJoker++];
            else if (!run && numberLock)
                as = standardNumber;
            if (as >= 0) CountAs(as, counts);
            if (as != 5) ++counts.jokersNotSeven;
            if (as != 8) ++counts.jokersNotTen;
        } else {
            CountAs(c->num, counts);
            suitPlayed[static_cast<int>(c->suit)] = true;
        }
        field.push_back(ref);
        if (engine::UISprite* s = c->sprite.get()) s->depth = static_cast<int>(field.size());
    }

    // Suit locks: a suit held by plays in a row locks once it repeats often enough.
    bool startedSuitLock = false;
    struct SuitLock {
        int suit;
        bool* hold;
        int* combo;
    };
    const SuitLock suits[] = {{0, &spadeHold, &spadeCombo},
                              {1, &heartHold, &heartCombo},
                              {3, &clubHold, &clubCombo},
                              {2, &diamondHold, &diamondCombo}};
    auto lockTest = [&](const SuitLock& s) {
        const bool locking = (rules_.strongLockRule && numberLock) || rules_.suitLockRule;
        if (locking && !*s.hold && *s.combo > rules_.suitLockRuleNumberOfTimes) {
            *s.hold = true;
            startedSuitLock = true;
        }
    };
    for (const SuitLock& s : suits) {
        if (suitPlayed[s.suit]) {
            ++*s.combo;
            lockTest(s);
        } else {
            *s.combo = 0;
        }
    }
    auto liftSuitLocks = [&] {
        for (const SuitLock& s : suits) *s.hold = false;
        startedSuitLock = false;
    };
    // Sets of two or more cards and the plurality rule.
    if (sequenceFlag == -1 && n >= 2) {
        if (rules_.pluralityLockRule == 0) liftSuitLocks();
        if (rules_.pluralityLockRule == 2 && LockedSuits(*this) != n) liftSuitLocks();
    }

    // Revolution.
    const bool holdsJoker = IsJoker(last->num);
    if (n >= 4 && rules_.revolution &&
        (!rules_.revolutionDeclaration || revolutionDeclaration == 1) &&
        (!holdsJoker || rules_.includeJoker) && (!run || rules_.sequenceRevolution)) {
        bool before = false;
        switch (rules_.counterRevolution) {
            case 1:
                before = counterRevolution;
                counterRevolution = !counterRevolution;
                break;
            case 3:
                before = revolution;
                revolution = !revolution;
                counterRevolution = true;
                break;
            default:
                before = revolution;
                revolution = !revolution;
                break;
        }
        if (before) {
            Enqueue(&GameManager::CounterRevolutionAnimation);
            MatchServices::SetBGM(MatchServices::BgmType::BgmGame);
        } else {
            Enqueue(&GameManager::RevolutionAnimation);
            MatchServices::SetBGM(MatchServices::BgmType::BgmRevolution);
        }
        OnRevolution();
    }

    // Number and strong lock.
    const bool anyLocked = LockedSuits(*this) > 0;
    const bool numberLockStarts = ((rules_.strongLockRule && anyLocked) || rules_.numberLockRule) &&
                                  !numberLock && holdnumCombo >= rules_.suitLockRuleNumberOfTimes;
    if (!numberLockStarts) {
        if (startedSuitLock)
            Enqueue(numberLock ? &GameManager::StrongLockRuleAnimation
                               : &GameManager::SuitLockRuleAnimation);
    } else {
        numberLock = true;
        if (startedSuitLock && rules_.strongLockRule && LockedSuits(*this) > 0) {
            Enqueue(&GameManager::StrongLockRuleAnimation);
        } else if (rules_.pluralityLockRule >= 1) {
            for (const SuitLock& s : suits) lockTest(s);
            if (LockedSuits(*this) != n) {
                liftSuitLocks();
                Enqueue(&GameManager::NumberLockRuleAnimation);
            } else if (startedSuitLock && rules_.strongLockRule && LockedSuits(*this) > 0) {
                Enqueue(&GameManager::StrongLockRuleAnimation);
            } else {
                Enqueue(&GameManager::NumberLockRuleAnimation);
            }
        } else {
            Enqueue(&GameManager::NumberLockRuleAnimation);
        }
    }

    // Seven-pass and ten-discard, when the seat keeps cards after this play.
    const bool keepsCards = static_cast<int>(player->hand.size()) - n >= 1;
    if (counts.sevens >= 1 && rules_.passOfSevens && keepsCards) {
        Enqueue(&GameManager::PassOfSevenAnimation);
        passOfSevensplayer = player;
        passOfSevensNum = run ? counts.sevens : counts.sevens + counts.jokersNotSeven;
    }
    if (counts.tens >= 1 && rules_.discardForTens && keepsCards) {
        Enqueue(&GameManager::DiscardForTensAnimation);
        discardForTensplayer = player;
        discardForTensNum = run ? counts.tens : counts.tens + counts.jokersNotTen;
    }
    // Eight-stop.
    if (counts.eights >= 1 && rules_.eightEnders) {
        Enqueue(&GameManager::EightendersAnimation);
        eightendersFlag = true;
        eightendersplayer = player;
    }
    // Eleven-back.
    if (counts.jacks >= 1 && rules_.backOfJacks) {
        Enqueue(&GameManager::BackOfJacksAnimation);
        backOfJacksCount = rules_.strengBackOfJacks && counts.jacks == 3 ? 2 : 1;
    }
    // Without counter-revolution every play of four or more cards ends the trick.
    if (rules_.revolution && n >= 4 && rules_.counterRevolution == 0) {
        eightendersplayer = player;
        eightendersFlag = true;
        Enqueue(&GameManager::NotCounterRevolution);
    }
    if (queueWasEmpty && !playAnimationList.empty()) RunQueueHead();

    passCount = 0;
    MatchServices::PlaySound(MatchServices::SoundType::Card);
    lastplayer = player;
    return true;
}

void GameManager::NotCounterRevolution() {
    if (!playAnimationList.empty()) playAnimationList.erase(playAnimationList.begin());
    RunQueueHead();
    DashField(true);
}
