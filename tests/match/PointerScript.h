#pragma once
// Scripted pointer input for the match tests: presses, moves and releases in screen
// coordinates, each followed by a frame, aimed at a card's own visible part or at a place in
// a seat's hand space.
#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "match/Card.h"
#include "match/GamePlayer.h"

namespace matchtest {

class PointerScript {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    // `frames` runs n frames of the test's current runtime.
    explicit PointerScript(std::function<void(int)> frames) : frames_(std::move(frames)) {}

    // The seat whose hand space InHand and Drag use, and the camera of its cards.
    void Aim(const GamePlayer* seat) {
        seat_ = seat;
        camera_ = nullptr;
        for (const auto& c : seat->hand)
            if (c && c->camera) camera_ = c->camera.get();
        ASSERT_NE(camera_, nullptr);
    }

    // A screen point on the card where a touch reaches this card.
    std::optional<Vector2> FindOn(const Card* card) const {
        const engine::BoxCollider* own = card->collider.get();
        const engine::UIEventSystem& ui = engine::Runtime::Current().ui();
        for (float fy : {0.35f, 0.2f, 0.0f, -0.2f, -0.35f}) {
            for (float fx = -0.45f; fx <= 0.45f; fx += 0.05f) {
                const Vector2 p = ToScreen(
                    card->transform()->TransformPoint({own->size.x * fx, own->size.y * fy, 0}));
                if (ui.Raycast(p) == card->gameObject()) return p;
            }
        }
        return std::nullopt;
    }
    Vector2 On(const Card* card) const {
        if (auto p = FindOn(card)) return *p;
        ADD_FAILURE() << "no point of " << card->gameObject()->name() << " takes a touch";
        return {};
    }
    // The screen point of a place in the seat's hand space.
    Vector2 InHand(float x, float y) const {
        return ToScreen(seat_->handobj->transform()->TransformPoint({x, y, 0}));
    }
    // A point beside the hand, low enough to start no drag, that no collider covers.
    Vector2 Nowhere() const {
        for (float x : {-190.0f, -180.0f, 230.0f, 260.0f}) {
            for (float y : {60.0f, 40.0f, 80.0f}) {
                const Vector2 p = InHand(x, y);
                if (!engine::Runtime::Current().ui().Raycast(p)) return p;
            }
        }
        ADD_FAILURE() << "no free point beside the hand";
        return {};
    }

    void Press(Vector2 p) {
        engine::Input::PointerDown(p);
        frames_(1);
    }
    void MoveTo(Vector2 p) {
        engine::Input::PointerMove(p);
        frames_(1);
    }
    void Release(Vector2 p) {
        engine::Input::PointerUp(p);
        frames_(1);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Taps the card and waits for its lift to finish.
    void Select(const Card* card) {
        TapCard(card);
        frames_(10);
    }
    // Taps the card. In a full hand the box of a card can lie wholly under its neighbours'
    // boxes, which the event system ranks alike whatever is drawn on top; such a card gets
    // its press and release as the toolkit delivers them, straight to its object.
    void TapCard(const Card* card) {
        if (auto p = FindOn(card)) {
            Tap(*p);
            return;
        }
        ++unreachable;
        card->gameObject()->SendMessage("OnPress", true);
        frames_(1);
        card->gameObject()->SendMessage("OnPress", false);
        frames_(1);
    }
    int unreachable = 0;
    // Presses on `from`, rises to the hand-space point in a few steps, and lets go there.
    void Drag(Vector2 from, float x, float y, int steps = 4) {
        Press(from);
        const Vector2 to = InHand(x, y);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        frames_(2);
        Release(to);
    }

private:
    Vector2 ToScreen(Vector3 world) const {
        const Vector3 s = camera_->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    std::function<void(int)> frames_;
    const GamePlayer* seat_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

}  // namespace matchtest
