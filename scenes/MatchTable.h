#pragma once
// The table of a match scene, shared by "Stage" and "DailyMissionGame": camera and UI root,
// background, the template card, the four seats (the human and both sets of computer seats)
// with their hands, name plates, badges and the human's buttons and dialog panel, the turn
// light, the state badges, the logo and title animations with their clips, the match screen
// and the controller, all wired together.
//
// Seat numbers: human 1, CPU1 2, CPU2 3, CPU3 4. Object names: "GameManager", the screen's
// name, "Player", "CPU1".."CPU3" (plain seats), "CPU1High".."CPU3High" (search-based seats,
// renamed "CPU1".."CPU3" when they play), and for each seat the children "Hand", "NamePlate"
// (with "Frame" and "Name"), "Pass", "Skip", "Rank"; the human also has "RightButton",
// "LeftButton" and "MessageWindow" (with "Label"). The template card is "CardBase" under
// "Deck", the logos and animations are under "Effects".
#include <engine/Animation.h>
#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>

#include "match/Card.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/MatchScreen.h"

namespace scenes {

// Clip lengths of the match's animations, in seconds.
inline constexpr float kLogoClipLength = 1.5f;
inline constexpr float kTitleClipLength = 2.0f;

// Builds the parts that do not depend on the kind of match and wires the controller. The
// caller has created `controller` and `screen` on their own objects.
struct MatchTableParts {
    engine::GameObject* uiRoot = nullptr;
    engine::Camera* camera = nullptr;
};
MatchTableParts BuildTableBase();

// One seat with its hand, name plate and badges; the human's buttons and panel when `human`.
void BuildSeat(GamePlayer* seat, GameManager* controller, int seatNumber, match::Turn turn,
               const std::string& playerName, bool human);

// The template card (hidden once the deck is built).
void BuildCardTemplate(Card* card, engine::Camera* camera);

// Background, the view of the trick on the table, trump and turn lights, state badges, and
// `clipCount` animations named by the controller's clip names, with the logo sprites of the generic
// and the seat-switching logo.
void BuildEffects(GameManager* controller, engine::GameObject* uiRoot, int clipCount);

// Installs the match's hooks into the main manager (sounds, music) and the dialog panels.
void InstallMatchServices();

// The whole table for one kind of match.
template <class Controller, class Screen, class HumanSeat, class PlainCpu, class SearchCpu,
          class CardT>
Controller* BuildMatchTable(const std::string& screenName, int clipCount) {
    InstallMatchServices();
    MatchTableParts parts = BuildTableBase();

    auto* screen =
        engine::GameObject::Create(screenName, parts.uiRoot->transform())->AddComponent<Screen>();
    // Out of Game until the start logo has ended: no seat acts during the deal.
    screen->gameMode = GameMode::Ready;
    auto* controller = engine::GameObject::Create("GameManager", parts.uiRoot->transform())
                           ->AddComponent<Controller>();
    screen->gameManager = controller;
    controller->stageModeManager = screen;

    auto* deck = engine::GameObject::Create("Deck", parts.uiRoot->transform());
    auto* cardBase =
        engine::GameObject::Create("CardBase", deck->transform())->AddComponent<CardT>();
    BuildCardTemplate(cardBase, parts.camera);
    controller->cardBase = cardBase;

    using Turn = match::Turn;
    auto seatObject = [&](const char* name) {
        return engine::GameObject::Create(name, parts.uiRoot->transform());
    };
    auto* human = seatObject("Player")->template AddComponent<HumanSeat>();
    BuildSeat(human, controller, 1, Turn::Player, "YOU", true);
    controller->player = human;
    const char* names[] = {"CPU1", "CPU2", "CPU3"};
    const char* highNames[] = {"CPU1High", "CPU2High", "CPU3High"};
    engine::Ref<GamePlayer>* plain[] = {&controller->cpu1, &controller->cpu2, &controller->cpu3};
    engine::Ref<GamePlayer>* high[] = {&controller->cpu1high, &controller->cpu2high,
                                       &controller->cpu3high};
    for (int i = 0; i < 3; ++i) {
        const Turn turn = static_cast<Turn>(i + 1);
        auto* cpu = seatObject(names[i])->template AddComponent<PlainCpu>();
        BuildSeat(cpu, controller, i + 2, turn, names[i], false);
        *plain[i] = cpu;
        auto* strong = seatObject(highNames[i])->template AddComponent<SearchCpu>();
        BuildSeat(strong, controller, i + 2, turn, names[i], false);
        *high[i] = strong;
    }

    BuildEffects(controller, parts.uiRoot, clipCount);
    return controller;
}

}  // namespace scenes
