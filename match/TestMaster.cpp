/*
 * Runs a loop over whole games. Update looks for a controller while it has none, waits until the
 * game is over, then hands over to EndOfGame. That tallies the titles, stores them for the next
 * game, tells the listener and reloads the scene. The tallies live in this component, which is
 * kept across scene loads, so they add up over all games.
 */
#include "match/TestMaster.h"

#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <engine/Time.h>

#include <cstdio>

#include "data/SaveData.h"
#include "match/DM_GameManager.h"
#include "match/MatchEvents.h"

namespace {

void Log(const std::string& line) {
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull())
        rt->log().Write(engine::LogLevel::Info, line);
}

}  // namespace

void TestMaster::Awake() {
    // Only the copy that Instance() returns goes on to be kept across loads.
    if (Instance() != this) {
        engine::Object::Destroy(this);
        return;
    }
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) rt->DontDestroyOnLoad(gameObject());
}

void TestMaster::Start() {
    FindMatch();
}

void TestMaster::FindMatch() {
    engine::GameObject* go = engine::GameObject::Find("GameManager");
    GameManager* gm = go ? go->GetComponent<GameManager>() : nullptr;
    // Stored even when null, so Update searches again on the next frame; the seats are taken only
    // from a controller that was found.
    gameManager = gm;
    if (!gm) return;
    players = {gm->player, gm->cpu1, gm->cpu2, gm->cpu3};
}

bool TestMaster::GameOver() const {
    const GameManager* gm = gameManager.get();
    if (!gm) return false;
    if (gm->grandMillionaire && gm->millionaire && gm->needy && gm->extremeNeedy) return true;
    // A title reversal ends the game before every title has had its animation.
    return gm->phase() == GameMode::Result;
}

void TestMaster::Update() {
    // Set again every frame, so a change to `timeScale` takes effect at the next Update.
    engine::Time::SetTimeScale(timeScale);
    // After a scene load the new table's controller is taken up.
    if (!gameManager) FindMatch();
    if (!gameManager || !GameOver()) return;
    EndOfGame();
}

std::string TestMaster::CountLine(int seatIndex) const {
    const GamePlayer* s = players[static_cast<size_t>(seatIndex)].get();
    std::string line = "seat" + std::to_string(s ? s->seat : seatIndex + 1) + ":";
    for (int count : rankCount[static_cast<size_t>(seatIndex)]) {
        char buf[16];
        // Two digits are a minimum: 7 prints as 07 and 120 in full. The buffer has room for any
        // int.
        std::snprintf(buf, sizeof buf, " %02d", count);
        line += buf;
    }
    return line;
}

void TestMaster::EndOfGame() {
    GameManager* gm = gameManager.get();
    std::array<int, 4> ranks{};
    for (size_t i = 0; i < players.size(); ++i) {
        const GamePlayer* s = players[i].get();
        ranks[i] = s ? s->rank : -1;
        Log("rank: " + std::to_string(ranks[i]));
        // A missing seat (-1) or a rank outside 1 to 4 is logged and carried over but not counted.
        // Rank 1 goes to column 0.
        if (ranks[i] >= 1 && ranks[i] <= 4) ++rankCount[i][static_cast<size_t>(ranks[i] - 1)];
    }
    for (int i = 0; i < 4; ++i) Log(CountLine(i));
    // The titles seed the next game's previous titles.
    if (gm->IsDailyMission()) {
        DM_GameManager::playerRank = ranks[0];
        DM_GameManager::cpu_1Rank = ranks[1];
        DM_GameManager::cpu_2Rank = ranks[2];
        DM_GameManager::cpu_3Rank = ranks[3];
        ++DM_GameManager::gameCount;
    } else if (SaveData* save = SaveData::instance.get()) {
        save->data.playerRank = ranks[0];
        save->data.cpu1Rank = ranks[1];
        save->data.cpu2Rank = ranks[2];
        save->data.cpu3Rank = ranks[3];
    }
    // The listener is told while the finished game's controller is still referenced, and before
    // the scene load is requested.
    if (match::MatchObserver* o = match::Observer()) o->OnGameEnd(*gm);
    // Clearing the reference sends the next Update back to FindMatch, which also refreshes the
    // four seats.
    gameManager = nullptr;
    engine::SceneManager::LoadScene(kSceneName);
}
