// The human player's touch on a card: press, lift, release, hold and drag of a selection.
//
// A press on a playable card lifts its picture and adds it to the seat's selection; a press
// or release on a card that may not be played lowers the whole selection. On the seat's turn
// the selection follows the pointer as a fan once the pointer rises above the hand, and
// letting go above the drop line plays it when the controller accepts it; otherwise the cards
// go back where they were. Plays happen only in the phase Game.
#include <engine/Input.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include <algorithm>

#include "match/Card.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "match/MatchServices.h"

namespace {

// Distances in the local units of the seat's hand object (its row of cards lies at y about
// 0, the table at y 319).
constexpr float kDragStartY = 100;       // the pointer starts a drag above this height
constexpr float kBelowPointer = 30;      // a dragged card is drawn this far below the pointer
constexpr float kFanStepX = 20;          // the dragged selection fans out by this in x ...
constexpr float kFanStepZ = -10;         // ... and this in z per place
constexpr int kDragDepth = 50;           // sprite depth of the first dragged card
constexpr float kDropLineStep = 165;     // a release seen by the per-frame step plays above it
constexpr float kDropLineRelease = 120;  // a release notification plays above it
constexpr float kHoldTime = 0.2f;        // a longer hold lets the release lower or drop
constexpr float kLiftTime = 0.1f;

// The seat's turn in the phase Game: the only time a drop may play.
bool MayPlay(const GamePlayer* owner) {
    return owner->phase() == GameMode::Game && owner->IsOnTurn();
}

// The controller accepts the selection and the seat plays it. The dropped cards then go to
// the table where the play button sends them, not left wherever the pointer let go.
bool Play(GamePlayer* owner) {
    GameManager* gm = owner->gameManager.get();
    if (!gm || !MayPlay(owner) || !gm->CheckField(owner, owner->selectCard)) return false;
    const GamePlayer::CardList dropped = owner->selectCard;
    if (!owner->PutsField()) return false;
    for (size_t i = 0; i < dropped.size(); ++i)
        if (Card* c = dropped[i].get())
            engine::Tween::MoveTo(c->gameObject(), {{"x", 20.0f * static_cast<float>(i) - 20.0f},
                                                    {"y", 319.0f},
                                                    {"islocal", true},
                                                    {"time", 0.2f},
                                                    {"easeType", "linear"}});
    return true;
}

}  // namespace

void Card::LowerSelection() {
    GamePlayer* owner = player.get();
    for (auto& ref : owner->selectCard) {
        if (Card* c = ref.get()) {
            GamePlayer::LowerCard(c);
            c->stopTime = 0;
        }
    }
    owner->selectCard.clear();
}

void Card::SendBackSelection() {
    // The card whose release sends the selection back stays out of the hand layout's way.
    animationFlag = true;
    player->ReturnSelection();
}

void Card::OnPress(bool isDown) {
    GamePlayer* owner = player.get();
    if (!owner || !openFlag || owner->cpuLevel > 0) return;
    if (!activeFlag) {
        LowerSelection();
        return;
    }
    // A card on its way somewhere takes no touch.
    if (engine::Tween::IsRunning(gameObject())) return;

    auto& selection = owner->selectCard;
    if (isDown) {
        if (chachFlag) return;
        MatchServices::PlaySound(MatchServices::SoundType::SelectCard);
        oldPosition = transform()->localPosition();
        if (std::find(selection.begin(), selection.end(), this) == selection.end())
            selection.emplace_back(this);
        if (owner->CheckOpen()) {
            owner->SortSelect();
            clickFlag = true;
            if (engine::UISprite* s = sprite.get()) {
                engine::Tween::MoveTo(s->gameObject(), {{"y", kLiftY},
                                                        {"z", 0.0f},
                                                        {"islocal", true},
                                                        {"time", kLiftTime},
                                                        {"easeType", "linear"},
                                                        {"oncomplete", "UpTweenEnd"},
                                                        {"oncompletetarget", gameObject()}});
            }
        } else {
            // The card cannot join the others: they go down, it stays selected unlifted.
            GamePlayer::CardList others;
            others.swap(selection);
            for (auto& ref : others) {
                Card* c = ref.get();
                if (c == this) {
                    selection.push_back(ref);
                } else if (c) {
                    GamePlayer::LowerCard(c);
                }
            }
        }
        return;
    }

    move = false;
    if (clickFlag) {
        // The release of the press that selected the card.
        clickFlag = false;
        return;
    }
    if (!openFlag || !chachFlag) return;
    if (transform()->localPosition().y > kDropLineRelease && MayPlay(owner)) {
        // The revolution question, when it opens, takes the play over.
        if (!owner->MessageEvolution()) return;
        if (Play(owner)) return;
    }
    SendBackSelection();
}

// Nothing happens here unless the card is lifted (chachFlag): the card sleeps otherwise.
void Card::TouchStep() {
    GamePlayer* owner = player.get();
    // The pointer is the human's: it never moves a computer seat's cards.
    if (owner->cpuLevel > 0) return;
    if (engine::Input::GetMouseButton(0) && chachFlag && MayPlay(owner)) {
        animationFlag = true;
        stopTime += engine::Time::deltaTime();
        engine::Camera* cam = camera.get();
        if (!cam) return;
        const engine::Vector3 pointer = engine::Input::mousePosition();
        const engine::Vector3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
        const engine::Transform* hand = transform()->parent();
        engine::Vector3 p = hand ? hand->InverseTransformPoint(world) : world;
        if (!move && p.y <= kDragStartY) return;
        move = true;
        p.y -= kBelowPointer;
        // The selection follows the pointer as one fan whose first card lies at p.
        int place = 0;
        for (auto& ref : owner->selectCard) {
            Card* c = ref.get();
            if (!c) continue;
            if (engine::UISprite* s = c->sprite.get()) s->depth = kDragDepth + place;
            c->transform()->SetLocalPosition({p.x + kFanStepX * static_cast<float>(place), p.y,
                                              p.z + kFanStepZ * static_cast<float>(place)});
            ++place;
        }
        return;
    }
    if (!engine::Input::GetMouseButtonUp(0) || !chachFlag) return;
    if (transform()->localPosition().y > kDropLineStep && Play(owner)) return;
    if (stopTime > kHoldTime)
        OnPress(false);
    else
        stopTime = 0;
}
