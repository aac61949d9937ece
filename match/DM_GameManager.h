#pragma once
// The daily-mission controller: the match controller with the computer seats at level 13, the
// rules and previous titles of the running mission, the mission's deal conditions, no seat
// switching and no blind cards.
#include <engine/RunStatic.h>

#include "data/Records.h"
#include "match/GameManager.h"

class DM_GameManager : public GameManager {
public:
    // The daily-mission enum adds three clips after the free match's.
    enum class AnimationName {
        StartEffectAnimation = 20,
        backOfJacks = 21,
        EightEnders = 22,
        MAX = 23,
    };
    static constexpr int cpuLevel = 13;
    static constexpr int suitLockRuleNumberOfTimes = 1;

    // ---- statics, kept for the whole run ----
    struct Run {
        // The running mission, set by the calendar before the scene loads.
        Mst_Mission mission;
        // The game of the mission's series (1 for the first) and the titles the daily-mission
        // screen carries from game to game.
        int gameCount = 1;
        int playerRank = 1, cpu_1Rank = 2, cpu_2Rank = 3, cpu_3Rank = 4;
    };
    static inline engine::RunStatic<Run> run;
    static inline Mst_Mission& mission = run->mission;
    static inline int& gameCount = run->gameCount;
    static inline int &playerRank = run->playerRank, &cpu_1Rank = run->cpu_1Rank,
                      &cpu_2Rank = run->cpu_2Rank, &cpu_3Rank = run->cpu_3Rank;

    bool IsDailyMission() const override { return true; }

protected:
    MatchRules LoadRules() override;
    bool UsesSearchSeats() const override { return true; }
    bool RenumbersUntitled() const override { return false; }
    bool DeckAccepted() const override;
    bool WantsSeatSwitching() const override { return false; }
    engine::Vector3 TurnLightPosition(Turn t) const override;

    // ---- the referee in the daily-mission match ----
    // The foul finish there never looks at the spade 3, so it is not remembered.
    bool TracksSpadeThree() const override { return false; }
    bool ClearForgetsSpadeThree() const override { return false; }
    // Sets the screen's revolution condition.
    void OnRevolution() override;
    // Sets the screen's card condition when the card meets the mission's card goal.
    void OnFinishingCard(const Card& card) override;
    MissionMatchScreen* missionScreen() const;
};
