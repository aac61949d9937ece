#include "scenes/TestStageScene.h"

#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include "data/SaveData.h"
#include "match/DM_GameManager.h"
#include "match/GameCPU.h"
#include "match/MatchEvents.h"
#include "match/MatchServices.h"
#include "match/TestMaster.h"
#include "scenes/MatchTable.h"
#include "scenes/Registry.h"

namespace scenes {

namespace {

engine::RunStatic<TestStageOptions> g_options;

// The screen of the auto-play table: the phase and logo timer that the match writes, with a
// match screen's return from a logo to Game after 8 s; the harness handles the end of a game.
template <class Base>
class TestStageScreen : public Base {
public:
    engine::Ref<GameManager> gameManager;
    void Update() override {
        if (this->gameMode == GameMode::LogoAnimation) {
            this->animationtimer += engine::Time::deltaTime();
            if (this->animationtimer > 8.0f) this->gameMode = GameMode::Game;
        } else if (this->gameMode == GameMode::Game) {
            this->animationtimer = 0;
        }
    }
};

// The computer seat in the human's place needs none of the human's buttons and panel.
void StripHumanControls(GamePlayer* seat, int level) {
    seat->cpuLevel = level;
    for (engine::Component* part : {static_cast<engine::Component*>(seat->messageWindow.get()),
                                    static_cast<engine::Component*>(seat->rightButton.get()),
                                    static_cast<engine::Component*>(seat->leftButton.get())})
        if (part) engine::Object::Destroy(part->gameObject());
    seat->messageWindow = nullptr;
    seat->messageLabel = nullptr;
    seat->rightButton = nullptr;
    seat->leftButton = nullptr;
}

// The match's sounds reach the match observer too (the clear of the table is heard by its
// sound).
void ForwardSoundsToObserver() {
    MatchServices::Hooks hooks = MatchServices::hooks();
    auto play = hooks.playSound;
    hooks.playSound = [play](int soundType) {
        if (play) play(soundType);
        if (match::MatchObserver* o = match::Observer()) o->OnSound(soundType);
    };
    MatchServices::Install(std::move(hooks));
}

template <class Controller, class Screen, class PlayerSeat, class PlainCpu, class SearchCpu,
          class CardT>
void BuildTable(int clipCount, int playerLevel) {
    Controller* gm = BuildMatchTable<Controller, Screen, PlayerSeat, PlainCpu, SearchCpu, CardT>(
        "TestStageScreen", clipCount);
    StripHumanControls(gm->player.get(), playerLevel);
}

}  // namespace

TestStageOptions& TestStageSettings() {
    return *g_options;
}

void BuildTestStageScene(engine::Scene&) {
    const TestStageOptions& options = *g_options;
    if (options.mission) {
        DM_GameManager::mission = *options.mission;
        BuildTable<DM_GameManager, TestStageScreen<MissionMatchScreen>, DM_GameCPU2, DM_GameCPU,
                   DM_GameCPU2, DM_Card>(static_cast<int>(DM_GameManager::AnimationName::MAX),
                                         MatchRules::kMissionCpuLevel);
    } else {
        const SaveData* save = SaveData::instance.get();
        const int cpuLevel = save ? save->data.cpu1Level : SaveData::Data{}.cpu1Level;
        const int level = options.playerLevel > 0 ? options.playerLevel : cpuLevel;
        const int clips = static_cast<int>(GameManager::AnimationName::MAX);
        if (level > 12)
            BuildTable<GameManager, TestStageScreen<MatchScreen>, GameCPU2, GameCPU, GameCPU2,
                       Card>(clips, level);
        else
            BuildTable<GameManager, TestStageScreen<MatchScreen>, GameCPU, GameCPU, GameCPU2, Card>(
                clips, level);
    }
    ForwardSoundsToObserver();
    engine::GameObject::Create("TestMaster")->AddComponent<TestMaster>();
}

}  // namespace scenes

DAIFUGO_SCENE("TestStage", scenes::BuildTestStageScene)
