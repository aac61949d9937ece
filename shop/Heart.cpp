/*
 * Draws the player's lives as hearts and plays the animations for spending and buying lives.
 * Update reads the lives on each frame, so the hearts follow the record without being told of a
 * change. A spend animation works on a copy of one heart and remembers the caller's object and
 * method name until Spin passes them to a tween as its completion. The purchase animation is
 * requested through a static flag, which a widget takes up in its refresh, and a static count
 * tracks the hearts that have not landed yet.
 */
#include "shop/Heart.h"

#include <engine/Runtime.h>
#include <engine/Tween.h>

#include <algorithm>

#include "lib/Vell/RunStatic.h"
#include "shop/BuyDiamondButton.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Hashtable;
using engine::Tween;
using engine::UISprite;
using engine::Vector3;

namespace {

constexpr int kHeartSound = 13;  // MainManager.SoundType.HeartSound

// Shared by all widgets and by code outside them, so a count left over from one widget affects the
// next until InitBuyHeart clears it.
Vell::RunStatic<int> heartAnimeNum;
Vell::RunStatic<bool> buyHeartAnimeFlag;

// Without a player record this gives 0, so the widget shows no lives.
int Lives() {
    const SaveData::Data* d = PlayerRecord();
    return d ? d->chancePoint : 0;
}

// A copy of `source` with the parent and placement of `placement`.
UISprite* CopySprite(const UISprite* source, const UISprite* placement, const std::string& name) {
    const engine::Transform* t = placement->transform();
    GameObject* go = GameObject::Instantiate(source->gameObject(), t->parent(), false);
    go->SetName(name);
    engine::Transform* ct = go->transform();
    ct->SetLocalScale(t->localScale());
    ct->SetLocalRotation(t->localRotation());
    ct->SetLocalPosition(t->localPosition());
    return go->GetComponent<UISprite>();
}

}  // namespace

int Heart::HeartAnimeNum() {
    return *heartAnimeNum;
}
void Heart::SetHeartAnimeNum(int n) {
    *heartAnimeNum = n;
}
bool Heart::BuyHeartAnimeFlag() {
    return *buyHeartAnimeFlag;
}

// Clearing works in any scene. A request made in a scene other than the two named is ignored and
// leaves the flag's present value untouched.
void Heart::SetBuyHeartAnimeFlag(bool value) {
    if (!value) {
        *buyHeartAnimeFlag = false;
        return;
    }
    std::string scene = ShellLink::CurrentSceneName();
    if (scene == "Cage" || scene == "StageSelect000") *buyHeartAnimeFlag = true;
}

Heart::Heart() {
    // Tweens call these methods by name when they end, so the strings must match those given as
    // "oncomplete" below. The cast picks the overload without arguments, the one that follows the
    // flight.
    Message("PlayParticle", static_cast<void (Heart::*)()>(&Heart::PlayParticle));
    Message("PlaySound", &Heart::PlaySound);
    Message("Free", &Heart::Free);
}

// Gives the position of the last lit heart, clamped to the list: 3 lives of 5 hearts give 2, 8
// lives give 4, and 0 lives give 0. An empty list also gives 0, which CopyHeart has to catch.
int Heart::AnimatedIndex(int chancePoint, int hearts) {
    int index = chancePoint - 1;
    if (index < 0) return 0;
    return std::min(index, std::max(hearts - 1, 0));
}

void Heart::Start() {
    UISprite* base = heartBase.get();
    UISprite* frame = heartFrame.get();
    int lives = Lives();
    for (int k = 1; k <= kHearts; ++k) {
        if (base) {
            UISprite* h = CopySprite(base, base, "heart_" + std::to_string(k));
            heartList.emplace_back(h);
            SetActiveIf(h->gameObject(), k - 1 < lives);
        }
        if (frame) {
            // Frames stand at the heart template's place, as the hearts do.
            heartFrameTemp =
                CopySprite(frame, base ? base : frame, "heart_frame_" + std::to_string(k));
        }
    }
    // The templates are hidden only after copying, since the frame copies are not switched on
    // separately.
    if (base) SetActiveIf(base->gameObject(), false);
    if (frame) SetActiveIf(frame->gameObject(), false);
    InitBuyHeart();
}

void Heart::Update() {
    Refresh();
}

void Heart::Refresh() {
    int lives = Lives();
    for (int i = 0; i < static_cast<int>(heartList.size()) && i < kHearts; ++i) {
        UISprite* h = heartList[static_cast<size_t>(i)].get();
        if (!h) continue;
        if (i < lives) {
            SetActiveIf(h->gameObject(), true);
            // Each lit heart moves the marker to its own x, so it ends at the last lit one: with 3
            // lives, at the third heart. With no lives it keeps its place.
            if (heartFree) {
                Vector3 p = heartFree->transform()->localPosition();
                p.x = h->transform()->localPosition().x;
                heartFree->transform()->SetLocalPosition(p);
            }
        } else {
            SetActiveIf(h->gameObject(), false);
        }
    }
    // Has to follow the loop, which hides the first heart when there are no lives.
    if (free && !heartList.empty() && heartList[0]) SetActiveIf(heartList[0]->gameObject(), true);
    if (heartFree) SetActiveIf(heartFree->gameObject(), free);
    UpdateBuyHeart();
}

// Copies a heart for an animation and remembers it in moveHeart for the second half of the flight.
// Apart from the empty list the index is not checked, so it must come from AnimatedIndex.
UISprite* Heart::CopyHeart(int index) {
    if (heartList.empty()) return nullptr;
    UISprite* source = heartList[static_cast<size_t>(index)].get();
    if (!source) return nullptr;
    UISprite* copy = CopySprite(source, source, "heart_" + std::to_string(index + 1) + "_copy");
    // At 0 lives the source heart is hidden, so the copy is switched on explicitly.
    SetActiveIf(copy->gameObject(), true);
    moveHeart = copy;
    return copy;
}

void Heart::StartParticle(GameObject* target) {
    engine::ParticleSystem* p = heartParticle.get();
    if (!p || !target) return;
    engine::Transform* t = p->transform();
    // The parent is changed first because the position set next is the target's local one and
    // holds only under the same parent.
    t->SetParent(target->transform()->parent(), true);
    Vector3 at = target->transform()->localPosition();
    t->SetLocalPosition({at.x, at.y, -500});
    p->Play();
}

// Ends both spend animations. The caller's method is tied to the 0.3 s rotation, not to the 1.5 s
// shrink, so it runs while the copy is still shrinking.
void Heart::Spin(GameObject* copy) {
    StartParticle(copy);
    ShellLink::PlaySound(kHeartSound);
    Tween::RotateTo(copy, Hashtable{{"z", 720},
                                    {"time", 0.3f},
                                    {"oncomplete", targetFunc},
                                    {"oncompletetarget", targetObject.get()}});
    Tween::ScaleTo(copy, Hashtable{{"x", 0}, {"y", 0}, {"z", 0}, {"time", 1.5f}});
}

void Heart::PlayParticle(GameObject* target, const std::string& func) {
    targetObject = target;
    targetFunc = func;
    UISprite* copy = CopyHeart(AnimatedIndex(Lives(), static_cast<int>(heartList.size())));
    if (!copy) {
        // No hearts to spin (an empty widget): the caller still gets its completion.
        if (target) target->SendMessage(func);
        return;
    }
    Spin(copy->gameObject());
}

// Stores the completion now, although it is used only after the flight, when the PlayParticle
// without arguments starts the spin. A second call during the flight would replace it.
void Heart::PlayAnimation(GameObject* target, const std::string& func, GameObject* fall,
                          bool freePlay) {
    targetObject = target;
    targetFunc = func;
    fallTarget = fall;
    if (animeFilter) SetActiveIf(animeFilter.get(), true);
    int index = AnimatedIndex(Lives(), static_cast<int>(heartList.size()));
    UISprite* copy = CopyHeart(index);
    if (!copy) {
        if (target) target->SendMessage(func);
        return;
    }
    // A free play costs no heart, so the copy gets another picture and the source stays visible.
    // Otherwise the source turns transparent, after copying, so that the copy itself stays
    // visible.
    if (freePlay) {
        copy->spriteName = "life_0";
    } else if (UISprite* source = heartList[static_cast<size_t>(index)].get()) {
        source->SetAlpha(0);
    }
    Vector3 at = copy->transform()->localPosition();
    if (engine::ParticleSystem* loop = heartLoopParticle.get()) {
        // Placed at the heart first and then attached to the copy, so the effect travels along
        // with the flight.
        loop->transform()->SetLocalPosition({at.x, at.y, -500});
        loop->transform()->SetParent(copy->transform(), true);
        loop->Play();
    }
    copy->depth = 30;
    // Without a fall target the copy flies to its own position: it only grows for 1.25 s, and the
    // spin and completion still follow.
    Vector3 to = fall ? fall->transform()->position() : copy->transform()->position();
    Vector3 scale = copy->transform()->localScale() * 3.0f;
    Tween::MoveTo(copy->gameObject(), Hashtable{{"x", to.x},
                                                {"y", to.y},
                                                {"time", 1.25f},
                                                {"easetype", "easeInOutCubic"},
                                                {"oncomplete", "PlayParticle"},
                                                {"oncompletetarget", gameObject()}});
    Tween::ScaleTo(copy->gameObject(), Hashtable{{"x", scale.x},
                                                 {"y", scale.y},
                                                 {"z", scale.z},
                                                 {"time", 1.25f},
                                                 {"easetype", "easeInCubic"}});
}

void Heart::PlayParticle() {
    if (UISprite* copy = moveHeart.get()) Spin(copy->gameObject());
}

// Resets the count so that drops which never landed do not hold the lives counters down. The
// request flag is left alone, so a drop asked for before this widget started still plays.
void Heart::InitBuyHeart() {
    SetHeartAnimeNum(0);
    for (auto& h : buyHeartList)
        if (h) SetActiveIf(h->gameObject(), false);
}

void Heart::UpdateBuyHeart() {
    if (!BuyHeartAnimeFlag()) return;
    // Cleared before playing, so one request gives one drop, in the first widget that refreshes.
    SetBuyHeartAnimeFlag(false);
    BuyHeartAnime();
}

void Heart::BuyHeartAnime() {
    int n = BuyDiamondButton::itemList()[static_cast<size_t>(shop::ItemType::LifeUp)].addNum;
    UISprite* base = heartBase.get();
    // Only hearts that really drop are counted: each landing takes one off, so a count of
    // hearts that never drop would hold the lives counters down for good.
    int dropping = 0;
    for (int a = 0; a < n; ++a) {
        if (a >= static_cast<int>(buyHeartList.size())) continue;
        UISprite* h = buyHeartList[static_cast<size_t>(a)].get();
        if (!h) continue;
        SetActiveIf(h->gameObject(), true);
        Vector3 p = base ? base->transform()->localPosition() : Vector3{};
        // The hearts start stacked below the template, heart a by a + 1 heart heights, and all
        // move to local y 0. Starts are 0.2 s apart, so the third sets off at 0.4 s and lands at
        // 0.9 s.
        p.y -= static_cast<float>(base ? base->height : 0) * static_cast<float>(a + 1);
        h->transform()->SetLocalPosition(p);
        Tween::MoveTo(h->gameObject(), Hashtable{{"y", 0},
                                                 {"islocal", true},
                                                 {"time", 0.5f},
                                                 {"delay", 0.2f * static_cast<float>(a)},
                                                 {"easetype", "easeInCirc"},
                                                 {"oncomplete", "PlaySound"},
                                                 {"oncompletetarget", gameObject()}});
        ++dropping;
    }
    // If the item adds 5 lives but only 3 drop hearts exist, the count is 3, matching the three
    // PlaySound calls to come.
    SetHeartAnimeNum(dropping);
}

void Heart::PlaySound() {
    ShellLink::PlaySound(kHeartSound);
    if (engine::ParticleSystem* p = buyHeartParticle.get()) {
        p->Clear();
        p->Play();
    }
    // The floor at 0 covers a landing that arrives after InitBuyHeart has already reset the count.
    SetHeartAnimeNum(std::max(HeartAnimeNum() - 1, 0));
}
