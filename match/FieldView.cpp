/*
 * Each frame, the trick's cards are drawn towards their places on the table, with the newest play
 * in front and older ones dimmed behind it. LateUpdate first has Follow split the controller's
 * flat card list into plays, then asks PlaceOf for each card's place and lets Glide move the card
 * a fraction of the way. Cards that have arrived are remembered, so they are not moved again until
 * their place or placement stamp changes.
 */
#include "match/FieldView.h"

#include <engine/Time.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>

#include <algorithm>
#include <cmath>

#include "match/Card.h"
#include "match/GameManager.h"

FieldView::Place FieldView::PlaceOf(int play, int plays, int index, int count) {
    // With six plays on the table, play 0 has age 5, clamped to 3, so it lies at y = 40 + 3 * 24 =
    // 112, as do plays 1 and 2.
    const int age = std::clamp(plays - 1 - play, 0, kOlderShown);
    // Centres the row on the middle: three cards lie at x = -26, 0 and 26.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kSpread;
    return {{kCentreX + x, kCentreY + kOlderStep * static_cast<float>(age), 0}, age == 0};
}

// The field grows by whole plays; anything else (a clear, a new game) starts over.
void FieldView::Follow() {
    GameManager* gm = gameManager.get();
    const size_t count = gm ? gm->field.size() : 0;
    auto same = [&](size_t i) { return gm->field[i].get() == seen_[i]; };
    size_t common = 0;
    while (common < count && common < seen_.size() && same(common)) ++common;
    if (common == count && common == seen_.size()) return;
    // The old list is a prefix of the new one, so only cards were added; whatever was added since
    // the last call counts as one play.
    const bool grew = common == seen_.size();
    if (!grew) {
        // Cards that left the table take their own colour back.
        for (Card* c : seen_) {
            if (!c) continue;
            bool stays = false;
            for (size_t i = 0; i < count && !stays; ++i) stays = gm->field[i].get() == c;
            if (!stays)
                if (engine::UISprite* s = c->sprite.get()) s->color = engine::Color::white();
        }
        plays_.clear();
        resting_.clear();
    }
    std::vector<Card*> added;
    for (size_t i = grew ? seen_.size() : 0; i < count; ++i) added.push_back(gm->field[i].get());
    seen_.resize(grew ? seen_.size() : 0);
    seen_.insert(seen_.end(), added.begin(), added.end());
    // A cleared table adds no play; an empty one would count as the newest and dim the rest.
    if (!added.empty()) plays_.push_back(std::move(added));
}

bool FieldView::Glide(Card& card, const Place& place, float step) const {
    engine::Transform* t = card.transform();
    engine::Transform* root = t->root();
    const engine::Vector3 beforePosition = t->localPosition();
    const engine::Quaternion beforeRotation = t->localRotation();
    const engine::Vector3 beforeScale = t->localScale();
    const engine::Vector3 at = t->position();
    engine::Vector3 target = root->TransformPoint(place.at);
    // Keeps the card's own z, so the glide only moves it across the table.
    target.z = at.z;
    t->SetPosition(at + (target - at) * step);
    t->SetRotation(engine::Quaternion::identity());
    // One scale on the table, whatever the seat's hand is scaled by.
    const engine::Vector3 parent =
        t->parent() ? t->parent()->lossyScale() : engine::Vector3{1, 1, 1};
    const engine::Vector3 want = root->localScale() * kScale;
    const engine::Vector3 local = t->localScale();
    // Divides out the parent's scale: under a parent scaled 0.5, with a root scale of 1, the local
    // goal is 0.7 / 0.5 = 1.4. A zero parent scale keeps the local value instead of dividing by
    // it.
    const engine::Vector3 goal{parent.x != 0 ? want.x / parent.x : local.x,
                               parent.y != 0 ? want.y / parent.y : local.y, local.z};
    t->SetLocalScale(local + (goal - local) * step);
    const engine::Quaternion rotation = t->localRotation();
    // The comparison is exact, so the card counts as moving until a step leaves every local value
    // unchanged.
    return !(t->localPosition() == beforePosition && t->localScale() == beforeScale &&
             rotation.x == beforeRotation.x && rotation.y == beforeRotation.y &&
             rotation.z == beforeRotation.z && rotation.w == beforeRotation.w);
}

void FieldView::LateUpdate() {
    // Runs before the phase check, so cards leaving the table get their colour back outside a game
    // too.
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
                // A skipped card still uses up its depth, so the cards above it don't shift when
                // it lands.
                ++depth;
                continue;
            }
            const Place place = PlaceOf(p, plays, i, count);
            auto rest = std::find_if(resting_.begin(), resting_.end(),
                                     [&](const Rest& r) { return r.card == c; });
            // A newer play changes the place, and a move from elsewhere changes the stamp; either
            // sets the card gliding again.
            const bool still = rest != resting_.end() && rest->at == place.at &&
                               rest->stamp == c->transform()->placementStamp();
            if (!still) {
                const bool moved = Glide(*c, place, step);
                if (rest != resting_.end()) resting_.erase(rest);
                if (!moved) resting_.push_back({c, place.at, c->transform()->placementStamp()});
            }
            if (engine::UISprite* s = c->sprite.get()) {
                const float shade = place.front ? 1.0f : kOlderShade;
                s->color = engine::Color{shade, shade, shade, 1};
                // From the 39th card on, all share depth 58.
                s->depth = std::min(depth, kLastDepth);
            }
            ++depth;
        }
    }
}
