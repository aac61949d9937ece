#include "scenes/DailyMissionGameScene.h"

#include <engine/Animation.h>

#include "match/DM_GameManager.h"
#include "match/GameCPU.h"
#include "modes/DM_ModeManager.h"
#include "modes/ScreenParts.h"
#include "modes/StageScreenBuilder.h"
#include "scenes/MatchTable.h"
#include "scenes/Registry.h"
#include "ui/ShellLink.h"

using engine::Color;
using engine::GameObject;
using namespace screen_parts;

namespace {

constexpr float kTitleLogoLength = 1.0f;

// The mission's own parts: the goal text over the table, the description on the human's turn,
// the title logos of the four places with their particles, the mission window and the quit
// window.
void AddMissionScreen(DM_ModeManager& s, GameObject* ui) {
    GameObject* screen = s.gameObject();
    // Right of the lives counters, above the table and clear of the name plate of the seat
    // across, under the menu button and inside the picture.
    GameObject* bar = Object(ui, "MissionBar", {78, 331, 0});
    // Over the fan of the seat across, under the windows.
    bar->AddComponent<engine::UIPanel>()->depth = 30;
    Sprite(bar, "Frame", "mission_bar", {}, 262, 34, 1);
    s.missionLabel = Label(bar, "MissionLabel", {}, {}, 2, 14);
    s.missionLabel->width = 252;
    s.missionLabel->height = 30;
    s.missionLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
    // The game of the series, under the goal.
    s.progressLabel = Label(bar, "ProgressLabel", {88, -29, 0}, {}, 2, 14);
    s.progressLabel->width = 90;
    s.progressLabel->height = 20;
    s.progressLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
    // What follows the game, on the result window above its button.
    GameObject* result = s.resultBackButton->transform()->parent()->gameObject();
    s.resultProgressLabel = Label(result, "ProgressLabel", {0, -160, 0}, {}, 2, 22);
    s.resultProgressLabel->color = kInk;
    s.resultProgressLabel->width = 380;
    s.resultProgressLabel->height = 34;
    s.resultProgressLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
    s.descriptionLabel =
        Label(ui, "DescriptionLabel", {0, -140, 0},
              Language::Pick("ミッションをクリアしよう！", "Clear the mission!"), 4, 18)
            ->gameObject();
    s.descriptionLabel->SetActive(false);

    // Over the table, under the result window (which covers the logo once it opens) and the
    // mission's window.
    GameObject* logos = Object(ui, "ResultLogos", {0, 135, 0});
    logos->AddComponent<engine::UIPanel>()->depth = 88;
    const char* names[] = {"h_grandmillionaire", "h_millionaire", "h_needy", "h_extremeneedy"};
    engine::Ref<engine::Animation>* refs[] = {&s.resultGrandMillionLogoAnimation,
                                              &s.resultMillionLogoAnimation, &s.resultNeedAnimation,
                                              &s.resultExtremeNeedAnimation};
    for (int i = 0; i < 4; ++i) {
        GameObject* logo = Sprite(logos, names[i], names[i], {}, 320, 70, 2)->gameObject();
        auto* a = logo->AddComponent<engine::Animation>();
        a->AddClip("logo", kTitleLogoLength);
        a->playOnEnable = true;
        a->SetEnabled(false);
        logo->SetActive(false);
        *refs[i] = a;
    }
    GameObject* grand = Object(logos, "GrandMillionParticle");
    grand->AddComponent<engine::ParticleSystem>();
    grand->SetActive(false);
    s.grandMillionParticle = grand;
    GameObject* million = Object(logos, "MillionParticle");
    million->AddComponent<engine::ParticleSystem>();
    million->SetActive(false);
    s.millionParticle = million;

    MessageWindow* mission = Dialog(ui, "MissionWindow", 400, 200, {}, {}, 96);
    s.missionLogo =
        Sprite(mission->window.get(), "MissionLogo", "tx_mission_1", {0, 30, 0}, 340, 90, 3);
    Button(mission->window.get(), "CloseButton", "bt_close", {0, -60, 0},
           {{mission->gameObject(), "Close"}}, {}, 150, 46);
    GameObject* particle = Object(mission->window.get(), "MissionParticle");
    particle->AddComponent<engine::ParticleSystem>();
    particle->SetActive(false);
    s.missionParticle = particle;
    s.missionWindow = mission;

    MessageWindow* exit =
        Dialog(ui, "ExitWindow", 400, 260, "ミッションをやめますか？", "Quit the mission?", 97);
    Button(exit->window.get(), "YesButton", "bt_yes", {-90, -60, 0}, {{screen, "Title"}}, {}, 150,
           56);
    Button(exit->window.get(), "NoButton", "bt_no", {90, -60, 0}, {{exit->gameObject(), "Close"}},
           {}, 150, 56);
    s.exitWindow = exit;
}

}  // namespace

namespace scenes {

void BuildDailyMissionGameScene(engine::Scene&) {
    DM_GameManager* gm = BuildMatchTable<DM_GameManager, DM_ModeManager, DM_GamePlayer, DM_GameCPU,
                                         DM_GameCPU2, DM_Card>(
        "DM_ModeManager", static_cast<int>(DM_GameManager::AnimationName::MAX));
    auto* screen = static_cast<DM_ModeManager*>(gm->stageModeManager.get());
    StageScreenLayout layout;
    layout.counterLayers = 3;
    layout.mainButton = "Play";
    layout.resultLives = false;
    GameObject* ui = AddStageScreen(*screen, screen->gameObject(), layout);
    AddMissionScreen(*screen, ui);
    // The title logo has no tween of its own here: the mission window follows at once.
    screen->grandMillionLogoTweenEndFlag = true;
    // The player's row of the result stands out in a colour that reads on the window's light
    // ground.
    screen->resultYouLabelColor = engine::Color{0.72f, 0.2f, 0.0f, 1};
}

}  // namespace scenes

DAIFUGO_SCENE("DailyMissionGame", scenes::BuildDailyMissionGameScene)
