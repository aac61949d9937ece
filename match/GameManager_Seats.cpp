// Seat switching by the last game's titles, before the deal: the computer seats trade
// places so that the turn order runs through the titles from the grand millionaire down (rule
// 1) or from the extreme needy up (rule 2). Only identities move: each computer seat keeps its
// hand and place and takes over the title, name and level of the seat that moves in, while
// the name plates fly over the table.
#include <engine/Tween.h>

#include "match/GameManager.h"
#include "match/MatchServices.h"

namespace {

// Where each computer seat's name plate rests (local), by place 1..3.
constexpr engine::Vector3 kNamePlates[] = {{-121.8f, 249.4f, 0}, {2, 285, 0}, {121.8f, 249.8f, 0}};

}  // namespace

bool GameManager::RegisterSeatMessages() {
    Message("SwitchingSeatsEnd", &GameManager::SwitchingSeatsEnd);
    return true;
}

void GameManager::SwitchingSeatsAnimation() {
    if (MatchScreen* screen = stageModeManager.get()) screen->animationtimer = 0;
    SetPhase(GameMode::LogoAnimation);
    if (engine::UISprite* logo = switchingSeatsLogo.get())
        logo->spriteName = LogoSpriteName(SwitchingSwatsSpriteName::SwithingSeats);
    MatchServices::PlaySound(MatchServices::SoundType::Effect);
    RunAnimation(static_cast<int>(AnimationName::SwitchingSwatsAnimation),
                 &GameManager::SwitchingSeats);
}

void GameManager::SwitchingSeats() {
    GamePlayer* places[] = {cpu1.get(), cpu2.get(), cpu3.get()};
    const int P = player ? player->oldrank : 0;
    // Every target is read before any plate moves.
    engine::Vector3 targets[3];
    for (int k = 0; k < 3; ++k)
        if (places[k] && places[k]->nameObj)
            targets[k] = places[k]->nameObj->transform()->position();
    if (rules_.switchingSeats == 1 || rules_.switchingSeats == 2) {
        for (int k = 1; k <= 3; ++k) {
            const int step = rules_.switchingSeats == 1 ? k : -k;
            const int wanted = (((P - 1 + step) % 4) + 4) % 4 + 1;
            GamePlayer* here = places[k - 1];
            if (!here || here->oldrank == wanted) continue;
            for (int other = 0; other < 3; ++other) {
                GamePlayer* s = places[other];
                if (other == k - 1 || !s || s->oldrank != wanted) continue;
                s->movesheat = k;
                // A seat without a plate has nothing to fly: its move is complete at once.
                if (engine::GameObject* plate = s->nameObj.get()) {
                    ++countswitchingseats;
                    const engine::Vector3 to = targets[k - 1];
                    engine::Tween::MoveTo(plate, {{"x", to.x},
                                                  {"y", to.y},
                                                  {"time", 0.5f},
                                                  {"easeType", "linear"},
                                                  {"oncomplete", "SwitchingSeatsEnd"},
                                                  {"oncompletetarget", gameObject()}});
                }
                break;
            }
        }
    }
    if (countswitchingseats == 0) SwitchingSeatsEnd();
}

void GameManager::SwitchingSeatsEnd() {
    --countswitchingseats;
    if (countswitchingseats > 0) return;
    GamePlayer* places[] = {cpu1.get(), cpu2.get(), cpu3.get()};
    struct Identity {
        int oldrank = -1;
        std::string name;
        int cpuLevel = 0;
        bool given = false;
    };
    Identity incoming[3];
    for (int k = 1; k <= 3; ++k) {
        // The seat that moves to place k, or the one already there when none does.
        GamePlayer* from = nullptr;
        for (GamePlayer* s : places)
            if (s && s->movesheat == k) from = s;
        if (!from && places[k - 1] && places[k - 1]->movesheat == -1) from = places[k - 1];
        if (!from) continue;
        incoming[k - 1] = {from->oldrank, from->gameObject()->name(), from->cpuLevel, true};
    }
    for (int k = 0; k < 3; ++k) {
        GamePlayer* s = places[k];
        if (!s || !incoming[k].given) continue;
        s->oldrank = incoming[k].oldrank;
        s->playerName = incoming[k].name;
        s->cpuLevel = incoming[k].cpuLevel;
    }
    for (int k = 0; k < 3; ++k) {
        GamePlayer* s = places[k];
        if (!s) continue;
        if (engine::GameObject* plate = s->nameObj.get())
            plate->transform()->SetLocalPosition(kNamePlates[k]);
        s->ShowNamePlate();
    }
    dealCard();
    StartTurn();
}
