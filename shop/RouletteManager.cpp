/*
 * Opens, draws, grants, turns and closes a prize wheel. TouchStart shows the panel; CreateTarget
 * builds the segments on first use and drops them in, and a tap counts once the last falling part
 * has landed. CatStart then draws by weight, grants through GetItem(false) and raises
 * RouletteFlag, so that Update runs SpinStep each frame until the speed is used up and EnterItem
 * shows the prize. EndAnime and EndFinish close the panel, and GetItem(true) reloads the scene
 * after a stage unlock. Grant, resting angle and prize window all rest on the one index drawn
 * before the first turn.
 */
#include "shop/RouletteManager.h"

#include <engine/Check.h>
#include <engine/Random.h>
#include <engine/Tween.h>

#include <algorithm>
#include <cmath>

#include "shop/BuyDiamondWindow.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

Vell::RunStatic<bool> RouletteManager::RouletteBonusFlag{false};
Vell::RunStatic<std::vector<RouletteManager::RouletteList>> RouletteManager::roulette_list;
// While true, slices are drawn at equal size and the weights decide only the draw. Pictures,
// resting angle and highlight must all follow the same setting, or the pointer would rest on
// another prize than the one granted.
Vell::RunStatic<bool> RouletteManager::DispPercentageEqualFlag{true};
Vell::RunStatic<bool> RouletteManager::board3DFlag{true};

namespace {

// fmod keeps the sign, so a negative rest needs one more turn: -20 becomes 340, 370 becomes 10.
float Wrap(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Places on the turn (0 .. 1, rising) pushed apart until neighbours, the last and the first
// included, are `gap` apart at least; places that are far enough apart stay.
void SpreadApart(std::vector<float>& at, float gap) {
    const size_t n = at.size();
    if (n < 2) return;
    // n places on one turn cannot all be more than 1/n apart, so a larger gap would never settle:
    // ten places lower 0.12 to 0.1.
    gap = std::min(gap, 1.0f / static_cast<float>(n));
    // Pushing one pair apart can crowd the next, so passes repeat until nothing moves, 64 at most.
    for (int pass = 0; pass < 64; ++pass) {
        bool moved = false;
        for (size_t j = 0; j < n; ++j) {
            float& lo = at[j];
            float& hi = at[(j + 1) % n];
            // The last place's neighbour is the first one a turn later: 0.95 and 0.02 are 0.07
            // apart, and a gap of 0.12 moves them to 0.925 and 0.045. Results may leave 0 .. 1,
            // which the sine and cosine they feed allow.
            const float span = j + 1 < n ? hi - lo : hi + 1 - lo;
            if (span >= gap - 1e-4f) continue;
            const float half = (gap - span) / 2;
            lo -= half;
            hi += half;
            moved = true;
        }
        if (!moved) break;
    }
}

}  // namespace

// Sets the world rotation, not the local one, which cancels whatever turn or tilt the parents have
// in that frame.
void RouletteTarget::Update() {
    if (auto* o = itemObject.get()) o->transform()->SetRotation(engine::Quaternion::Euler({}));
}

// Tweens call back by these names, so the "oncomplete" strings further down must match them
// exactly.
RouletteManager::RouletteManager() {
    Message("TouchStart", &RouletteManager::TouchStart);
    Message("CatStart", &RouletteManager::CatStart);
    Message("EndAnime", &RouletteManager::EndAnime);
    Message("EndFinish", &RouletteManager::EndFinish);
    Message("FallTweenEnd", &RouletteManager::FallTweenEnd);
    Message("ReturnFinger", &RouletteManager::ReturnFinger);
    Message("Change3D", &RouletteManager::Change3D);
}

// Splits a whole (1 or 100) evenly: 100 over 8 prizes gives 12.5. With unequal slices or no prizes
// the value comes back as it is, which also avoids dividing by zero.
float RouletteManager::GetEqualPercentage(float defaultValue) const {
    if (*DispPercentageEqualFlag && !categoryList.empty())
        return defaultValue / static_cast<float>(categoryList.size());
    return defaultValue;
}

// Cuts towards zero at the given decimal: 123.47 with one digit gives 123.4, and -1.27 gives -1.2.
double RouletteManager::ToRoundDown(double dValue, int iDigits) {
    const double f = std::pow(10.0, iDigits);
    return dValue > 0 ? std::floor(f * dValue) / f : std::ceil(f * dValue) / f;
}

// Replaces z alone, so a tilt about x stays while the board spins.
void RouletteManager::SetBoardAngle(float a) {
    boardAngle = a;
    if (auto* b = board.get()) {
        engine::Vector3 e = b->transform()->localEulerAngles();
        b->transform()->SetLocalEulerAngles({e.x, e.y, a});
    }
}

void RouletteManager::TouchStart() {
    if (auto* p = activeFalseObject.get()) {
        p->SetActive(true);
        // EndAnime leaves the panel squeezed to zero height, so its scale has to be restored on
        // opening.
        p->transform()->SetLocalScale({1, 1, 1});
    }
    SetActiveIf(fillterPanelObject.get(), true);
    if (auto* b = board.get()) b->transform()->SetRotation(engine::Quaternion::Euler({}));
    boardAngle = 0;
    CreateTarget(1);
}

// createFlag lets the segments be built once; later calls skip to the drop-in and reuse them. An
// empty roulette_list leaves categoryList as it was.
void RouletteManager::CreateTarget(int rouletteNum) {
    RouletteTarget* base = targetBase.get();
    if (!createFlag) {
        createFlag = true;
        if (base) base->gameObject()->SetActive(true);
        fallCount = 0;
        if (auto* f = finger.get()) fingerRotZ = f->transform()->localEulerAngles().z;
        for (auto& t : targetList)
            if (auto* o = t.get()) engine::Object::Destroy(o->gameObject());
        targetList.clear();
        if (!roulette_list->empty()) {
            categoryList.clear();
            for (const RouletteList& row : *roulette_list) {
                if (row.r_id != rouletteNum) continue;
                Category c;
                c.id = row.id;
                c.r_id = row.r_id;
                c.category = static_cast<shop::Category>(row.e_cat);
                c.itemId = row.e_id;
                c.itemNum = row.e_vol;
                c.percentage = static_cast<float>(row.weight);
                categoryList.push_back(c);
            }
        }
        const int n = static_cast<int>(categoryList.size());
        const float w = GetEqualPercentage(1);
        // Where each prize's picture goes: the middle of its slice, moved on where slices are
        // too thin for two pictures side by side (1 % beside 4 %), so that none lies on another.
        std::vector<float> turn(static_cast<size_t>(n));
        {
            float from = 0;
            for (int j = 0; j < n; ++j) {
                const float c = *DispPercentageEqualFlag ? w : categoryList[j].percentage / 100.0f;
                // The last slice always ends at a full turn, whatever the weights add up to: 50,
                // 30 and 10 give the third one 20 percent. Draw and SpinStep close the circle the
                // same way.
                const float e = j == n - 1 ? 1.0f : from + c;
                turn[static_cast<size_t>(j)] = from + (e - from) / 2;
                from = e;
            }
            SpreadApart(turn, 0.12f);
        }
        float b = 0;
        for (int j = 0; j < n && base; ++j) {
            engine::Transform* tb = base->transform();
            engine::GameObject* go =
                engine::GameObject::Instantiate(base->gameObject(), tb->parent());
            go->transform()->SetLocalPosition(tb->localPosition());
            go->transform()->SetLocalScale(tb->localScale());
            go->transform()->SetLocalRotation(tb->localRotation());
            auto* t = go->GetComponent<RouletteTarget>();
            const Category& cat = categoryList[j];
            const float c = *DispPercentageEqualFlag ? w : cat.percentage / 100.0f;
            const float e = j == n - 1 ? 1.0f : b + c;
            BuyDiamondWindow::SetSpriteName(t->itemSprite.get(), cat.category, cat.itemId);
            if (auto* l = t->itemNum.get()) l->text = "x" + std::to_string(cat.itemNum);
            if (auto* f = t->frameSprite.get()) {
                // Each frame is filled from the start of the circle to its own end and lies one
                // depth below the one before. Three equal slices fill 0.33, 0.67 and 1, and the
                // upper ones leave just the last third of each visible.
                f->fillAmount = e;
                f->depth = (base->frameSprite.get() ? base->frameSprite->depth : 0) - (j + 1);
                if (j % 2 == 1) f->color = {0.49803922f, 0.89411765f, 0.98039216f, 1};
            }
            // The added 90 degrees put place 0 at the top, and growing places run
            // counter-clockwise: 0.25 lies at 180 degrees, on the left.
            const float theta =
                (turn[static_cast<size_t>(j)] * 360.0f + 90.0f) * 3.14159265f / 180.0f;
            if (auto* o = t->itemObject.get())
                o->transform()->SetLocalPosition(
                    {distance * std::cos(theta), distance * std::sin(theta), 0});
            go->SetActive(true);
            targetList.emplace_back(t);
            b = e;
        }
        if (base) base->gameObject()->SetActive(false);
    }
    // The drop-in, every time the roulette opens.
    rouletteOkFlag = false;
    for (size_t i = 0; i < targetList.size(); ++i) {
        RouletteTarget* t = targetList[i].get();
        if (!t) continue;
        // Prizes fall one after another: the third waits 0.3 seconds.
        const float delay = static_cast<float>(i + 1) * FallDelay;
        if (t->itemSprite.get()) FallTween(t->itemSprite->gameObject(), delay, "easeOutBounce");
        if (t->itemNum.get()) FallTween(t->itemNum->gameObject(), delay, "easeOutBounce");
    }
    FallTween(board.get(), 0, "easeOutBack");
    FallTween(finger.get(), 0, "easeOutBack");
    // A spin leaves the icon under the pointer enlarged, so each opening returns all icons to the
    // base size.
    if (base && base->itemObject.get())
        for (auto& t : targetList)
            if (auto* o = t.get(); o && o->itemObject.get())
                o->itemObject->transform()->SetLocalScale(
                    base->itemObject->transform()->localScale());
    // With nothing to drop, no FallTweenEnd would come, so the board is ready at once.
    if (fallCount <= 0) rouletteOkFlag = true;
}

// Lifts the object to FallTop and tweens it back to the height read beforehand. Each call adds one
// to fallCount, which FallTweenEnd takes off again on landing.
void RouletteManager::FallTween(engine::GameObject* target, float delay, const char* ease) {
    if (!target) return;
    ++fallCount;
    engine::Vector3 p = target->transform()->localPosition();
    const float y = p.y;
    target->transform()->SetLocalPosition({p.x, FallTop, p.z});
    engine::Tween::MoveTo(target, {{"y", y},
                                   {"islocal", true},
                                   {"time", FallTime},
                                   {"delay", delay},
                                   {"easetype", ease},
                                   {"oncomplete", "FallTweenEnd"},
                                   {"oncompletetarget", gameObject()}});
}

void RouletteManager::FallTweenEnd() {
    if (--fallCount <= 0) rouletteOkFlag = true;
}

void RouletteManager::CatStart() {
    if (RouletteFlag || !rouletteOkFlag) return;  // one spin at a time, on a ready board
    rotSpeed = 20;
    RouletteFlag = true;
    // The starting speed is used up in rotFrame frames: 20 over 300 takes about 0.067 degrees per
    // frame off each frame.
    minusSpeed = -20.0f / static_cast<float>(rotFrame);
    *RouletteBonusFlag = false;
    Draw();
    // The day's spin has begun: its prize is the player's now, on disk before the board
    // turns, whatever ends the run while it does.
    if (drawnIndex >= 0) {
        pendingPrize = drawnIndex;
        GetItem(false);
    }
}

// Picks the first prize whose running total of weights exceeds r. Weights 1, 4 and 95 with r = 3
// pass over the total 1 and stop at 5, so the second prize is drawn.
void RouletteManager::Draw() {
    const float r = 100.0f * engine::Random::value();
    randomPercentage = r;
    const float W = GetEqualPercentage(100);
    float A = 0;
    drawnIndex = -1;
    const int n = static_cast<int>(categoryList.size());
    for (int i = 0; i < n; ++i) {
        A = i == n - 1 ? 100.0f : A + categoryList[i].percentage;
        if (r < A) {
            drawnIndex = i;
            // With equal slices r no longer matches a place on the board, so a random point inside
            // the drawn slice is taken: the second of three lies between 33.3 and 66.7.
            const float P = *DispPercentageEqualFlag ? W * i + W * engine::Random::value() : r;
            rotPrizeZ = P * 3.6f;
            break;
        }
    }
    // From the crossing of rotPrizeZ the board still turns 20 degrees and then brakes over about
    // 2990; with 230 that makes 3240, nine full turns. The board thus rests at -P * 3.6 degrees.
    // Changing rotSpeed's start or rotFrame means working out 230 anew.
    rotPrizeZ += boardAngle + 230;
    rotTotal = 0;
    minusStart = false;
}

// Hint and start collider are on only while a tap would be accepted, the same condition CatStart
// checks. The spin itself advances by frames, not by elapsed time.
void RouletteManager::Update() {
    const bool ready = !RouletteFlag && rouletteOkFlag;
    SetActiveIf(baloon.get(), ready);
    if (auto* c = startButtonCollider.get())
        if (auto* box = c->GetComponent<engine::BoxCollider>()) box->SetEnabled(ready);
    SetActiveIf(rouletteButtonObject.get(), *RouletteBonusFlag);
    const bool jp = Language::IsJapanese(false);
    if (auto* l = baloonLabel.get()) l->text = jp ? "タップ！" : "Tap!";
    if (auto* l = rouletteButtonLabel.get()) l->text = jp ? "1日1回" : "Once a day";
    if (auto* w = loginWindow.get())
        w->SetText(jp ? "Facebookにログインして\nルーレットに挑戦しよう！"
                      : "Please login to Facebook.\nYou can challenge roulette.");
    if (RouletteFlag) SpinStep();
}

void RouletteManager::SpinStep() {
    SetBoardAngle(Wrap(boardAngle - rotSpeed));
    rotTotal += rotSpeed;
    const float a = static_cast<float>(ToRoundDown(boardAngle, 1));
    // The angle falls as the board turns, so the share under the pointer rises: 270 degrees is
    // 0.25. Angle 0 counts as the start of the first slice, not the end of the last.
    const float d = a == 0 ? 0.0f : 1.0f - a / 360.0f;
    const int before = targetNo;
    const float W = GetEqualPercentage(100);
    float b = 0;
    const int n = static_cast<int>(categoryList.size());
    const RouletteTarget* base = targetBase.get();
    const engine::Vector3 scale = base && base->itemObject.get()
                                      ? base->itemObject->transform()->localScale()
                                      : engine::Vector3{1, 1, 1};
    for (int i = 0; i < n; ++i) {
        const float c = *DispPercentageEqualFlag ? W / 100.0f : categoryList[i].percentage / 100.0f;
        const float e = i == n - 1 ? 1.0f : b + c;
        RouletteTarget* t = i < static_cast<int>(targetList.size()) ? targetList[i].get() : nullptr;
        engine::GameObject* o = t ? t->itemObject.get() : nullptr;
        // On a shared edge both slices match: both icons grow for that frame and targetNo ends on
        // the later one.
        if (b <= d && d <= e) {
            if (o) o->transform()->SetLocalScale(scale * 1.5f);
            targetNo = i;
        } else if (o) {
            o->transform()->SetLocalScale(scale);
        }
        b = e;
    }
    // Braking starts once the planned distance is passed. In that frame the overshoot is taken
    // out, so the board has turned exactly rotPrizeZ + rotSpeed wherever the frame steps fell: 13
    // degrees too far add only 7 more.
    if (rotTotal >= rotPrizeZ) {
        if (!minusStart) {
            minusStart = true;
            SetBoardAngle(Wrap(boardAngle - (rotSpeed - (rotTotal - rotPrizeZ))));
        }
        rotSpeed += minusSpeed;
    }
    if (rotSpeed <= 0) {
        RouletteFlag = false;
        // The board stays locked after a spin until the next opening's drop-in has landed.
        rouletteOkFlag = false;
        SetBoardAngle(a == 0 ? 360.0f : a);
        boardAngle = Wrap(boardAngle);
        EnterItem();
    }
    // The pointer is knocked each time another slice comes under it.
    if (targetNo != before) Flick();
}

// Slower turning gives a wider, longer knock: speed 2 gives 12.5 degrees in 0.1 seconds, while
// speed 20 falls to the limits of 10 degrees and 0.05 seconds. Taking the speed as 1 at least
// keeps the division valid when the board stops.
void RouletteManager::Flick() {
    engine::GameObject* f = finger.get();
    if (!f) return;
    const float s = std::max(rotSpeed, 1.0f);
    engine::Tween::RotateTo(f, {{"z", fingerRotZ + std::max(fingerMove / s, moveMin)},
                                {"islocal", true},
                                {"time", std::max(fingerTime / s, timeMin)},
                                {"easetype", "easeOutBack"},
                                {"oncomplete", "ReturnFinger"},
                                {"oncompletetarget", gameObject()}});
}

void RouletteManager::ReturnFinger() {
    if (engine::GameObject* f = finger.get())
        engine::Tween::RotateTo(f,
                                {{"z", fingerRotZ},
                                 {"islocal", true},
                                 {"time", std::max(fingerTime / std::max(rotSpeed, 1.0f), timeMin)},
                                 {"easetype", "easeOutBack"}});
}

void RouletteManager::EnterItem() {
    // The prize granted when the spin began; none on an empty board.
    if (drawnIndex < 0 || drawnIndex >= static_cast<int>(categoryList.size())) return;
    // Shows drawnIndex rather than targetNo, so the window names what was granted even if the
    // board rests on a slice's edge.
    const Category& c = categoryList[drawnIndex];
    BuyDiamondWindow::SetSpriteName(getItemSprite.get(), c.category, c.itemId);
    if (auto* l = getItemNumLabel.get()) l->text = "x" + std::to_string(c.itemNum);
    if (auto* w = getItemWindow.get()) w->SetOpenFlag(true);
}

// Squeezes the panel flat before hiding it; without a panel no tween could call EndFinish, so it
// is called directly.
void RouletteManager::EndAnime() {
    engine::GameObject* p = activeFalseObject.get();
    if (!p) {
        EndFinish();
        return;
    }
    engine::Tween::ScaleTo(p, {{"y", 0.0f},
                               {"time", 0.5f},
                               {"easetype", "easeInBack"},
                               {"oncomplete", "EndFinish"},
                               {"oncompletetarget", gameObject()}});
}

void RouletteManager::EndFinish() {
    SetActiveIf(activeFalseObject.get(), false);
    SetActiveIf(fillterPanelObject.get(), false);
    GetItem(true);
}

// Two separate jobs: false grants the pending prize, true runs at closing and only reloads the
// scene when needed.
void RouletteManager::GetItem(bool sceneLoadFlag) {
    if (sceneLoadFlag) {
        // The roulette closes: a stage unlock granted at the spin shows by a new scene.
        if (reloadOnClose) {
            reloadOnClose = false;
            ShellLink::LoadScene(ShellLink::CurrentSceneName());
        }
        return;
    }
    // Only the prize of a spin that has begun, and only once.
    if (!pendingPrize) return;
    DAIFUGO_CHECK(*pendingPrize < static_cast<int>(categoryList.size()),
                  "a spin draws one of the prizes");
    if (*pendingPrize >= static_cast<int>(categoryList.size())) return;
    const Category c = categoryList[*pendingPrize];
    // Cleared before the grant, so a second call finds nothing to give.
    pendingPrize.reset();
    // Stage unlocks start at 31. Loading the scene here would cut the spin off, so it waits for
    // the close.
    reloadOnClose = static_cast<int>(c.category) > 30;
    const int after = BuyDiamondWindow::GetItem(c.category, c.itemId, c.itemNum, 0, false);
    const SaveData::Data* d = PlayerRecord();
    // The amount before the grant is worked out from the one returned: 12 after a gift of 5 is
    // reported as 7 and 12.
    BuyDiamondWindow::SendUserItemsData(static_cast<int>(c.category),
                                        static_cast<int>(BuyDiamondWindow::ItemId::Roulette),
                                        c.itemId, c.itemNum, after - c.itemNum, after, c.id,
                                        static_cast<int>(c.percentage), d ? d->diamondPoint : 0);
}

// The flag flips first, so board, pointer and balloon all take the pose of the new view.
void RouletteManager::Change3D() {
    *board3DFlag = !*board3DFlag;
    if (auto* b = board.get())
        b->transform()->SetEulerAngles(*board3DFlag ? board3DRot : engine::Vector3{});
    if (auto* f = finger.get())
        f->transform()->SetLocalPosition(*board3DFlag ? finger3DPos : finger2DPos);
    if (auto* b = baloon.get())
        b->transform()->SetLocalPosition(*board3DFlag ? baloon3DPos : baloon2DPos);
}
