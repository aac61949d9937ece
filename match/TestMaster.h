#pragma once
// The auto-play harness of the scene "TestStage": four computer seats play match after match.
// Once a game has handed out its titles the harness counts each seat's title, writes the
// counts to the engine's log, carries the titles over as the next game's previous titles and
// loads the scene again. It survives the scene loads; a second copy removes itself.
#include <array>

#include "lib/SingletonComponent.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"

class TestMaster : public SingletonComponent<TestMaster> {
public:
    static constexpr const char* kSceneName = "TestStage";

    // Titles 1..4 counted per seat (human's place, CPU1, CPU2, CPU3).
    std::array<std::array<int, 4>, 4> rankCount{};
    engine::Ref<GameManager> gameManager;
    std::array<engine::Ref<GamePlayer>, 4> players;
    float timeScale = 2;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The text of the counts of one seat: "seat" N ":" and " " + each count as two digits.
    std::string CountLine(int seatIndex) const;

private:
    // Takes the controller of the loaded scene and its four seats.
    void FindMatch();
    // The game is over: all four titles given, or the table has reached its result.
    bool GameOver() const;
    void EndOfGame();
};
