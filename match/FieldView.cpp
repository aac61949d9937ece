#include "match/FieldView.h"

#include <engine/Time.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>

#include <algorithm>
#include <cmath>

#include "match/Card.h"
#include "match/GameManager.h"

FieldView::Place FieldView::PlaceOf(int play, int plays, int index, int count) {
    const int age = std::clamp(plays - 1 - play, 0, kOlderShown);
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kSpread;
    return {{kCentreX + x, kCentreY + kOlderStep * static_cast<float>(age), 0}, age == 0};
}

// The field grows by whole plays; anything else (a clear, a new game) starts over.
void FieldView::Follow() {
    GameManager* gm = gameManager.get();
    std::vector<Card*> now;
    if (gm)
        for (const auto& c : gm->field) now.push_back(c.get());
    const bool grew =
        now.size() > seen_.size() && std::equal(seen_.begin(), seen_.end(), now.begin());
    if (!grew && now != seen_) {
        // Cards that left the table take their own colour back.
        for (Card* c : seen_)
            if (c && std::find(now.begin(), now.end(), c) == now.end())
                if (engine::UISprite* s = c->sprite.get()) s->color = engine::Color::white();
        plays_.clear();
        if (!now.empty()) plays_.push_back(now);
    } else if (grew) {
        plays_.emplace_back(now.begin() + static_cast<std::ptrdiff_t>(seen_.size()), now.end());
    }
    seen_ = std::move(now);
}

void FieldView::LateUpdate() {
    Follow();
    // Only the plays of a game under way; the deal's blind cards and the end of a game keep
    // their own moves.
    GameManager* gm = gameManager.get();
    if (!gm || gm->phase() != GameMode::Game) return;
    // Cards glide to their places: most of the way within a tenth of a second.
    const float step = 1.0f - std::exp(-engine::Time::deltaTime() * 30.0f);
    const int plays = static_cast<int>(plays_.size());
    int depth = kFirstDepth;
    for (int p = 0; p < plays; ++p) {
        const auto& cards = plays_[static_cast<size_t>(p)];
        const int count = static_cast<int>(cards.size());
        for (int i = 0; i < count; ++i) {
            Card* c = cards[static_cast<size_t>(i)];
            // A card still in flight lands first.
            if (!c || engine::Tween::IsRunning(c->gameObject())) {
                ++depth;
                continue;
            }
            engine::Transform* t = c->transform();
            engine::Transform* root = t->root();
            const Place place = PlaceOf(p, plays, i, count);
            const engine::Vector3 at = t->position();
            engine::Vector3 target = root->TransformPoint(place.at);
            target.z = at.z;
            t->SetPosition(at + (target - at) * step);
            t->SetRotation(engine::Quaternion::identity());
            // One scale on the table, whatever the seat's hand is scaled by.
            const engine::Vector3 parent =
                t->parent() ? t->parent()->lossyScale() : engine::Vector3{1, 1, 1};
            const engine::Vector3 want = root->localScale() * kScale;
            const engine::Vector3 local = t->localScale();
            const engine::Vector3 goal{parent.x != 0 ? want.x / parent.x : local.x,
                                       parent.y != 0 ? want.y / parent.y : local.y, local.z};
            t->SetLocalScale(local + (goal - local) * step);
            if (engine::UISprite* s = c->sprite.get()) {
                const float shade = place.front ? 1.0f : kOlderShade;
                s->color = engine::Color{shade, shade, shade, 1};
                s->depth = std::min(depth, kLastDepth);
            }
            ++depth;
        }
    }
}
