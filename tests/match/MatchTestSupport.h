#pragma once
#include <algorithm>
// Helpers of the match tests: seats and cards made by hand on a live runtime, a player record
// without databases, and the real match scenes loaded with a fixed seed.
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <string>
#include <utility>
#include <vector>

#include "data/SaveData.h"
#include "match/Card.h"
#include "match/DM_GameManager.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/MatchServices.h"
#include "support/TestSupport.h"

namespace matchtest {

using Suit = Card::Suit;

// A card value, for building hands and comparing them (objects are compared by value only,
// since sorting exchanges values between card objects).
struct Face {
    int num;
    Suit suit;
    bool operator==(const Face&) const = default;
    bool operator<(const Face& o) const {
        return num != o.num ? num < o.num : static_cast<int>(suit) < static_cast<int>(o.suit);
    }
};
inline Face S(int num) {
    return {num, Suit::Spade};
}
inline Face H(int num) {
    return {num, Suit::Heart};
}
inline Face D(int num) {
    return {num, Suit::Diamond};
}
inline Face C(int num) {
    return {num, Suit::Club};
}
inline Face Joker(int n = 14) {
    return {n, Suit::Spade};
}

inline std::vector<Face> Faces(const GamePlayer::CardList& cards) {
    std::vector<Face> out;
    for (const auto& c : cards) out.push_back({c->num, c->suit});
    return out;
}

class MatchTest : public testsupport::RuntimeTest {
protected:
    // A seat on its own object with a hand object; human (turn Player) unless given a turn.
    template <class Seat = GamePlayer>
    Seat* MakeSeat(const std::string& name = "Seat", match::Turn turn = match::Turn::Player) {
        auto* go = engine::GameObject::Create(name);
        auto* seat = go->AddComponent<Seat>();
        seat->myTurn = turn;
        seat->handobj = engine::GameObject::Create("Hand", go->transform());
        return seat;
    }

    // A card with its picture child, appended to the seat's hand when `owner` is given.
    Card* MakeCard(Face f, GamePlayer* owner = nullptr) {
        auto* go =
            engine::GameObject::Create("Card", owner ? owner->handobj->transform() : nullptr);
        auto* card = go->AddComponent<Card>();
        card->sprite =
            engine::GameObject::Create("Sprite", go->transform())->AddComponent<engine::UISprite>();
        card->collider = go->AddComponent<engine::BoxCollider>();
        card->num = f.num;
        card->suit = f.suit;
        if (owner) {
            card->player = owner;
            owner->hand.emplace_back(card);
        }
        return card;
    }

    std::vector<Card*> Deal(GamePlayer* seat, const std::vector<Face>& faces) {
        std::vector<Card*> out;
        for (const Face& f : faces) out.push_back(MakeCard(f, seat));
        return out;
    }

    // A player record without databases that survives scene loads.
    SaveData::Data& Record() {
        if (!SaveData::instance) {
            auto* go = engine::GameObject::Create("SaveData");
            go->AddComponent<SaveData>();
            rt->DontDestroyOnLoad(go);
        }
        return SaveData::instance->data;
    }

    // A new runtime (and so a fresh process state) for the next case of a table.
    void FreshRuntime() {
        gm = nullptr;
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
    }

    // Loads a match scene with a fixed shuffle seed and runs the frame that builds it.
    void LoadMatch(const std::string& scene, int seed) {
        Record();
        GameManager::seed = seed;
        GameManager::random = false;
        ASSERT_TRUE(rt->LoadScene(scene, engine::LoadSceneMode::Single));
        Frames(1);
        gm = engine::FindObjectOfType<GameManager>();
        ASSERT_NE(gm, nullptr);
    }
    void LoadStage(int seed = 1234) { LoadMatch("Stage", seed); }

    // Runs the opening to the first play. When the card exchange asks the human to choose,
    // the first cards of the hand are given, as a player pressing the decision button would.
    bool RunToPlay(int maxFrames = 4000) {
        return RunUntil(
            [&] {
                GamePlayer* human = gm->player.get();
                if (gm->phase() == GameMode::ChangeCard && human &&
                    human->messageMode == GamePlayer::MessageMode::CardChange) {
                    const size_t want = std::min(
                        static_cast<size_t>(std::max(human->selectCardNum, 0)), human->hand.size());
                    human->selectCard.assign(human->hand.begin(),
                                             human->hand.begin() + static_cast<long>(want));
                    human->RigntButton();
                }
                return gm->phase() == GameMode::Game && !gm->animationFlag && gm->turnLight &&
                       gm->turnLight->activeSelf();
            },
            maxFrames);
    }

    GameManager* gm = nullptr;
};

// Records the sounds and music the match asks for.
struct ServiceRecorder {
    std::vector<int> sounds, music;
    void Install() {
        MatchServices::Hooks hooks;
        hooks.playSound = [this](int s) { sounds.push_back(s); };
        hooks.setBGM = [this](int b) { music.push_back(b); };
        MatchServices::Install(std::move(hooks));
    }
    int Count(MatchServices::SoundType s) const {
        int n = 0;
        for (int v : sounds) n += v == static_cast<int>(s);
        return n;
    }
};

}  // namespace matchtest
