/*
 * Runs a playing card from frame to frame: its picture, its queues of local moves and turns, and
 * the flags its tweens leave behind. Update works in a fixed order (picture, touch step, queues)
 * and lets the card sleep once none of them needs it; queueing or a finished lift wakes it. Each
 * queue is a set of parallel lists whose first elements form the current entry, and its flag marks
 * that entries are waiting. Engine tweens do the lift and the trip to the discard pile, and report
 * back by method name.
 */
#include "match/Card.h"

#include <engine/Time.h>
#include <engine/Tween.h>

#include <algorithm>
#include <string_view>

#include "match/GameManager.h"
#include "match/GamePlayer.h"

// Completions arrive as text, so each name here must match the "oncomplete" string of the tween
// that sends it.
Card::Card() {
    Message("UpTweenEnd", &Card::UpTweenEnd);
    Message("DownTweenEnd", &Card::DownTweenEnd);
    Message("MoveTweenEnd", &Card::MoveTweenEnd);
    Message("MoveBraindTweenEnd", &Card::MoveBraindTweenEnd);
    Message("OnPress", &Card::OnPressMessage);
}

std::string Card::FaceSpriteName(int num, Suit suit,
                                 const std::array<std::string, 4>& suitSpriteName) {
    if (num == 15) return "jk2";
    if (num == 14) return "jk1";
    if (num > 13) return {};
    // The rank order starts at 3, so 1 gives 3 and 11 gives 13 (K); 12 and 13 wrap round to 1 (A)
    // and 2.
    const int face = num + 2 < 14 ? num + 2 : num - 11;
    return suitSpriteName[static_cast<size_t>(suit)] + std::to_string(face);
}

namespace {

// The sprite names are a few letters long: a plain loop beats a call to memcmp.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The rare change of a sprite name, out of the per-frame path.
[[gnu::noinline]] void SetText(std::string& to, std::string_view from) {
    to.assign(from.data(), from.size());
}

}  // namespace

// Out of line, so that the per-frame test stays small.
[[gnu::noinline]] void Card::RefreshFaceName() {
    // Jokers take no suit letter, so their prefix stays empty and ShowPicture does not compare it.
    const bool suited = num <= 13;
    faceName_ = FaceSpriteName();
    faceNum_ = num;
    faceSuit_ = suit;
    facePrefix_ = suited ? suitSpriteName[static_cast<size_t>(suit)] : std::string();
}

GameManager* Card::gameManager() const {
    GamePlayer* owner = player.get();
    return owner ? owner->gameManager.get() : nullptr;
}

void Card::Update() {
    GamePlayer* owner = player.get();
    if (!owner) {
        Sleep();
        return;
    }

    if (engine::UISprite* s = sprite.get()) ShowPicture(*s, *owner);

    if (!owner->selectCard.empty()) TouchStep();

    if (moveToFlag || rotateToFlag) {
        const float dt = engine::Time::deltaTime();
        if (moveToFlag) StepMoveQueue(dt);
        if (rotateToFlag) StepRotateQueue(dt);
        return;
    }
    // Only a lifted card of the human's hand has a touch step to run (see TouchStep).
    if (!chachFlag || owner->cpuLevel > 0) Sleep();
}

void Card::ShowPicture(engine::UISprite& s, const GamePlayer& owner) {
    if (openFlag || openDeckFlag) {
        // faceNum_ starts at -1, so the first open showing of a dealt card builds the name.
        if (num != faceNum_ || suit != faceSuit_ ||
            (num <= 13 && !SameText(facePrefix_, suitSpriteName[static_cast<size_t>(suit)])))
            RefreshFaceName();
        // A number without a face yields an empty name, and the sprite then keeps what it showed
        // before.
        if (!faceName_.empty() && !SameText(s.spriteName, faceName_))
            SetText(s.spriteName, faceName_);
    } else if (!SameText(s.spriteName, kBackSpriteName)) {
        SetText(s.spriteName, kBackSpriteName);
    }
    // The human seat's cards are grey unless playable; computer seats' are never grey.
    s.color = activeFlag || owner.myTurn != GamePlayer::Turn::Player ? GamePlayer::kWhite
                                                                     : GamePlayer::kGrey;
}

namespace {

// Removes the head entry from every list of a queue.
template <class... Lists>
void PopFront(Lists&... lists) {
    (lists.erase(lists.begin()), ...);
}

// A queue's completion: the method by name on the target object, when both are set.
void Deliver(const engine::Ref<engine::GameObject>& target, const std::string& method) {
    if (engine::GameObject* go = target.get(); go && !method.empty()) go->SendMessage(method);
}

}  // namespace

// The clock runs from the start of the queue and is not reset between entries. With a first entry
// of time 0.2 and a second of delay 0.1 and time 0.3, the second ends at 0.4 on that clock, so it
// has only about 0.2 seconds to itself. One call finishes at most one entry.
void Card::StepMoveQueue(float dt) {
    movetimeTotal += dt;
    engine::Transform* tr = transform();
    if (movetimeTotal >= movedelay.front()) {
        // Each frame covers the fraction dt / time of the distance still left.
        const float time = movetime.front();
        // Guards the division; an entry of time 0 jumps to its target below once its delay is
        // over. Otherwise the move slows as it nears: with 100 units left, time 0.2 and dt 0.02,
        // this frame covers 10 and the next 9.
        if (time > 0) {
            engine::Vector3 p = tr->localPosition();
            p.x += (moveTargetPositionX.front() - p.x) / time * dt;
            p.y += (moveTargetPositionY.front() - p.y) / time * dt;
            p.z += (moveTargetPositionZ.front() - p.z) / time * dt;
            tr->SetLocalPosition(p);
        }
    }
    if (movetimeTotal >= movetime.front() + movedelay.front()) {
        // The shrinking steps do not land exactly on the target, so the end position is set
        // outright.
        tr->SetLocalPosition({moveTargetPositionX.front(), moveTargetPositionY.front(),
                              moveTargetPositionZ.front()});
        // All five lists must lose their head together, or the next target would run with another
        // entry's time or delay.
        PopFront(moveTargetPositionX, moveTargetPositionY, moveTargetPositionZ, movetime,
                 movedelay);
        if (moveTargetPositionX.empty()) {
            // The flag drops before the completion goes out, so a move queued by that method
            // counts as a new start with its own clock and completion.
            moveToFlag = false;
            Deliver(onCompleteTargetMove, onCompleteMove);
        }
    }
}

void Card::StepRotateQueue(float dt) {
    rotatetimeTotal += dt;
    engine::Transform* tr = transform();
    if (rotatetimeTotal >= rotatedelay.front()) {
        // Only a target above the current angle (as reported, 0 to 360) is turned towards;
        // any other is reached by the final setting alone.
        const float time = rotatetime.front();
        // From 10 to 350 the difference is 340 and the card turns gradually; from 350 to 10 it is
        // -340 and the card waits for the final setting.
        const float diff = rotateTargetPositionZ.front() - tr->localEulerAngles().z;
        if (diff > 0 && time > 0) {
            const float step = diff / time * dt;
            tr->SetLocalRotation(tr->localRotation() * engine::Quaternion::Euler({0, 0, step}));
        }
    }
    if (rotatetimeTotal >= rotatetime.front() + rotatedelay.front()) {
        // Only z turns gradually; x and y take their target values here.
        tr->SetLocalEulerAngles({rotateTargetPositionX.front(), rotateTargetPositionY.front(),
                                 rotateTargetPositionZ.front()});
        PopFront(rotateTargetPositionX, rotateTargetPositionY, rotateTargetPositionZ, rotatetime,
                 rotatedelay);
        if (rotateTargetPositionX.empty()) {
            rotateToFlag = false;
            Deliver(onCompleteTargetRotate, onCompleteRotate);
        }
    }
}

namespace {

// The completion method of a move or rotation table; empty when it has none.
std::string CompletionMethod(const engine::Hashtable& args) {
    const engine::Value* m = args.Find("oncomplete");
    return m && m->IsText() ? m->AsText() : std::string();
}

}  // namespace

void Card::MoveTo(const engine::Hashtable& args) {
    const engine::Vector3 to{args.Get("x").AsFloat(), args.Get("y").AsFloat(),
                             args.Get("z").AsFloat()};
    QueueMove(to, args.Get("time").AsFloat(), args.Get("delay").AsFloat(),
              args.Get("oncompletetarget").AsObject(), CompletionMethod(args));
}

void Card::QueueMove(engine::Vector3 to, float time, float delay, engine::GameObject* target,
                     std::string_view method) {
    // Comes before the repeat test, since a sleeping card would not step its queue.
    WakeUp();
    // The hand layout sends the same target every frame, and without this test the queue would
    // grow by an entry each time. Only the last entry counts, so A, B, A is queued in full, while
    // a repeat's time and delay are dropped.
    const bool repeat = !moveTargetPositionX.empty() && moveTargetPositionX.back() == to.x &&
                        moveTargetPositionY.back() == to.y && moveTargetPositionZ.back() == to.z;
    if (!repeat) {
        moveTargetPositionX.push_back(to.x);
        moveTargetPositionY.push_back(to.y);
        moveTargetPositionZ.push_back(to.z);
        movedelay.push_back(delay);
        movetime.push_back(time);
    }
    // A running queue keeps the completion and clock of the call that started it; a later caller's
    // target and method are discarded.
    if (moveToFlag) return;
    onCompleteTargetMove = target;
    onCompleteMove = method;
    movetimeTotal = 0;
    moveToFlag = true;
}

void Card::RotateTo(const engine::Hashtable& args) {
    const engine::Vector3 to{args.Get("x").AsFloat(), args.Get("y").AsFloat(),
                             args.Get("z").AsFloat()};
    QueueRotate(to, args.Get("time").AsFloat(), args.Get("delay").AsFloat(),
                args.Get("oncompletetarget").AsObject(), CompletionMethod(args));
}

void Card::QueueRotate(engine::Vector3 to, float time, float delay, engine::GameObject* target,
                       std::string_view method) {
    WakeUp();
    rotateTargetPositionX.push_back(to.x);
    rotateTargetPositionY.push_back(to.y);
    rotateTargetPositionZ.push_back(to.z);
    rotatedelay.push_back(delay);
    rotatetime.push_back(time);
    // Same start rule as in QueueMove, but with no repeat test: every call adds an entry.
    if (rotateToFlag) return;
    onCompleteTargetRotate = target;
    onCompleteRotate = method;
    rotatetimeTotal = 0;
    rotateToFlag = true;
}

void Card::AutoSelect() {
    oldPosition = transform()->localPosition();
    if (GamePlayer* owner = player.get()) {
        auto& sel = owner->selectCard;
        // The search keeps a card from entering the selection twice.
        if (std::find(sel.begin(), sel.end(), this) == sel.end()) sel.emplace_back(this);
    }
    if (engine::UISprite* s = sprite.get()) {
        // The tween lifts the sprite child, so the card's own position stays free for the hand
        // layout; the completion still goes to the card's object, where the handlers are
        // registered.
        engine::Tween::MoveTo(s->gameObject(), {{"y", kLiftY},
                                                {"z", 0.0f},
                                                {"islocal", true},
                                                {"time", 0.1f},
                                                {"easeType", "linear"},
                                                {"oncomplete", "UpTweenEnd"},
                                                {"oncompletetarget", gameObject()}});
    }
}

// Raising chachFlag opens the card to dragging and to its release. The card may have gone to sleep
// during the lift, so it must be woken for the touch step to run.
void Card::UpTweenEnd() {
    animationFlag = false;
    chachFlag = true;
    WakeUp();
}

void Card::DownTweenEnd() {
    animationFlag = false;
    GamePlayer* owner = player.get();
    if (owner) {
        auto& sel = owner->selectCard;
        sel.erase(std::remove(sel.begin(), sel.end(), this), sel.end());
    }
    chachFlag = false;
    // Called last, when the card has left the selection and is no longer marked as lifted.
    if (owner) owner->ChangeDepth();
}

void Card::MoveTweenEnd() {
    if (lastDeal) {
        // Cleared before the controller is called, so one deal sets off its next stage once.
        lastDeal = false;
        GamePlayer* owner = player.get();
        if (GameManager* gm = gameManager()) {
            // The end of the deal: the card exchange by the last game's titles, or the game.
            if (gm->rules().CardExchange <= 0 || owner->oldrank <= 0)
                gm->PlayGameStartAnimation();
            else
                gm->CardChangeAnimation();
        }
    }
    animationFlag = false;
}

// The card rests for half a second before it leaves. MoveTweenEnd then clears animationFlag, which
// stays untouched here because the card is still under way.
void Card::MoveBraindTweenEnd() {
    // Second leg of a blind card: from above the table to the discard pile.
    engine::Tween::MoveTo(gameObject(), {{"x", kDiscardPileX},
                                         {"y", kDiscardPileY},
                                         {"time", 0.2f},
                                         {"delay", 0.5f},
                                         {"easeType", "linear"},
                                         {"oncomplete", "MoveTweenEnd"},
                                         {"oncompletetarget", gameObject()}});
}
