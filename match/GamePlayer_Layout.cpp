// The hand's re-layout pass: every card that is out of place in the fan for the hand's size,
// and not busy with an animation of its own, is sent to its slot by its own move and rotation
// queues.
#include "match/GamePlayer.h"
#include "match/HandLayout.h"

namespace {

// Two vectors count as the same when the single-precision sum of the squared differences is
// below the square of 0.00001 (a NaN never is).
bool SameSpot(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    const float s = (dx * dx + dy * dy) + dz * dz;
    return s < 9.99999944e-11f;
}

}  // namespace

void GamePlayer::UpdateHandPosition(float delay) {
    const int n = static_cast<int>(hand.size());
    if (n < 1 || n > 20) return;
    // The slots of a hand of n cards follow each other in the tables (what Find reads).
    const size_t first = static_cast<size_t>(n * (n - 1) / 2);
    for (int k = 1; k <= n; ++k) {
        Card* card = hand[static_cast<size_t>(k - 1)].get();
        if (!card) continue;
        const size_t at = first + static_cast<size_t>(k - 1);
        const engine::Vector3 slot = HandPosition::entries[at];
        const engine::Vector3 turn = HandRotation::entries[at];
        const engine::Transform* tr = card->transform();
        if (SameSpot(tr->localPosition(), slot)) {
            // Only the first card is also tested on its turn.
            if (k >= 2 || SameSpot(tr->localEulerAngles(), turn)) continue;
        }
        if (card->animationFlag) continue;
        card->QueueMove(slot, 0.1f, delay, card->gameObject(), "MoveTweenEnd");
        card->QueueRotate(turn, 0.1f, delay, nullptr, {});
    }
}
