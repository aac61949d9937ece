#pragma once
// The stage scene "PyramidStage": one Daifugō match of the stage chosen on the world map,
// against three computer seats whose level rises with the stage number (higher in the
// difficult world), under the player's house rules. It spends one life when it starts (the
// map spends none). The human's title gives the stage's stars (3, 2, 1; the last title fails
// the stage), kept through the world state; a first clear makes the next stage current and
// asks the map for its unlock motion, and the map shows the award when it comes back. In the
// time attack the match runs against a clock that starts after a countdown; when it runs out
// before the human has finished, the stage is failed.
//
// The screen is the free match's screen with its own result: the window says the stars won,
// a cleared stage goes back to the map and a failed one offers a retry and the map.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <optional>
#include <vector>

#include "match/GameManager.h"
#include "modes/StageModeManager.h"
#include "stageworld/WorldManager.h"

class CountDown;
class TimeGauge;
class TalkEvent;

// The controller of a stage match: the player's house rules with the stage's computer level
// and no titles carried in from another match.
class PyramidGameManager : public GameManager {
public:
    // The computer level of a stage (stage_levels::LevelFor): up the levels in the order of
    // their measured strength, a step every four stages in the normal, event and weekday worlds,
    // every twelve from level 8's place in the difficult world; 1 to 16.
    static int CpuLevelFor(WorldManager::Mode world, int stage);

protected:
    MatchRules LoadRules() override;
    bool RenumbersUntitled() const override { return false; }
};

class PyramidStage : public StageModeManager {
public:
    // A stage's result waiting for the map's star award.
    struct Award {
        WorldManager::Mode world;
        int stage;
        int stars;      // of this result
        int prevStars;  // held before it
        bool firstClear;
    };
    // Set by a cleared stage, taken by the next start of the map.
    static std::optional<Award>& pendingAward();

    // Stars of a title: 3, 2, 1 for the first three titles, 0 for any other.
    static int StarsForTitle(int title);
    // Keeps the result of `stage` in the current world's star list (the better of the held
    // and the new stars) and answers the award; a result of 0 stars keeps nothing. In the
    // time attack nothing is kept.
    static Award RecordResult(int stage, int stars);

    // ---- scene values ----
    std::vector<engine::Ref<engine::UISprite>> resultStars;  // three stars on the result
    engine::Ref<engine::UILabel> starLabel;                  // what the result gave
    engine::Ref<engine::UILabel> stageLabel;                 // the stage's name over the table
    engine::Ref<TalkEvent> talkEvent;                        // the story after a clear, optional
    engine::Ref<CountDown> countDown;                        // time attack only
    engine::Ref<TimeGauge> timeGauge;                        // time attack only
    engine::Ref<engine::GameObject> timeAttackObjects;       // shown in the time attack only

    // ---- state ----
    int stage = 1;
    WorldManager::Mode world = WorldManager::Mode::Normal;
    bool timeAttack = false;
    bool timeUp = false;
    int stars = 0;

    PyramidStage();
    void Start() override;
    void Update() override;

    void GameClear() override;
    void PlayStage() override;  // the retry: the stage again (its start spends the life)
    // Back to the map: the result's map button, and its main button after a clear. The menu's
    // title button leads to the title, as in the free match.
    void Map();
    // The result window's main button: the map after a clear, a retry after a failure.
    void StageResultButton();
    // The countdown's end: the clock starts.
    void StartClock();

private:
    void TimeOver();
    void ShowResult();
};
