// The controller's per-frame step: the end of a playing logo, and the table state shown by
// the trump light, the background and the state badges.
#include "match/GameManager.h"

namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void GameManager::Update() {
    if (animationFlag) {
        engine::Animation* anim = playAnimation.get();
        if (!anim || !anim->isPlaying()) {
            animationFlag = false;
            if (anim) anim->gameObject()->SetActive(false);
            if (Action end = playAnimationEnd) (this->*end)();
        }
    }

    Show(trumpLight.get(), !field.empty());
    if (engine::UISprite* bg = backGround.get())
        bg->spriteName = revolution ? "bg_game_2" : "bg_game_1";
    Show(revolutionLogo.get(), revolution);
    Show(numberLockRuleLogo.get(), numberLock);
    Show(backOfJacksLogo.get(), backOfJacksCount > 0);
    Show(suitLockRuleLogo.get(), spadeHold || heartHold || diamondHold || clubHold);
    Show(lockSpadeLogo.get(), spadeHold);
    Show(lockHeartLogo.get(), heartHold);
    Show(lockCloverLogo.get(), clubHold);
    Show(lockDiamondLogo.get(), diamondHold);
}
