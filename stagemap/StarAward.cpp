/*
 * InitStar clones the scene's templates into three slots and sets up their tweens; each Update
 * then counts frame time and switches on the stars of the result. The flying copies wait for the
 * StartNewStarTween message, which switches on the ones marked new. The end of a flight sends
 * FinishNewStarTween back to the same star, which turns and shrinks. Only a star marked last
 * passes a completion message on, so that mark has to be set before the code that reads it runs.
 */
#include "stagemap/StarAward.h"

#include <engine/Time.h>
#include <engine/Tween.h>

#include <string>

using engine::GameObject;
using engine::Vector3;

StarBase::StarBase() {
    Message("FinishNewStarTween", &StarBase::FinishNewStarTween);
}

void StarBase::SetParticle(bool center) {
    if (!star) return;
    const float s = center ? defaultScaleCenter : defaultScale;
    engine::Hashtable args{
        {"x", s}, {"y", s}, {"islocal", true}, {"time", 1.2f}, {"easetype", "easeOutBounce"}};
    // The message goes out when this 1.2 second bounce ends, and only for the last star with both
    // a target and a method name; the others pop in silently.
    if (HasCompletion()) {
        args.Set("oncompletetarget", onCompleteTarget.get());
        args.Set("oncomplete", onComplete);
    }
    engine::Tween::ScaleTo(star->gameObject(), args);
}

void StarBase::SetNewStartParticle() {
    if (!moveTarget) return;
    const Vector3 target = moveTarget->transform()->localPosition();
    // The flight runs in the copy's local space, so the manager's position is taken off the
    // target's: target x 300 with the manager at 100 gives 200. This fits while target and manager
    // share a parent and the copy sits directly under an unscaled, unrotated manager.
    const Vector3 manager = starManager ? starManager->transform()->localPosition() : Vector3{};
    engine::Tween::MoveTo(gameObject(), {{"x", target.x - manager.x},
                                         {"y", target.y - manager.y},
                                         {"time", 0.75f},
                                         {"islocal", true},
                                         {"easetype", "easeInOutCubic"},
                                         {"oncompletetarget", gameObject()},
                                         {"oncomplete", "FinishNewStarTween"}});
}

void StarBase::FinishNewStarTween() {
    if (bonusParticle) bonusParticle->gameObject()->SetActive(false);
    if (GameObject* r = rotateObject.get()) {
        // The completion rides on the turn, so it is sent after 0.3 seconds while the 1.5 second
        // shrink still runs. Without a rotateObject none is sent from here.
        engine::Hashtable spin{{"z", 720}, {"time", 0.3f}};
        if (HasCompletion()) {
            spin.Set("oncompletetarget", onCompleteTarget.get());
            spin.Set("oncomplete", onComplete);
        }
        engine::Tween::RotateTo(r, spin);
    }
    if (HasCompletion() && heartParticle) {
        heartParticle->gameObject()->SetActive(true);
        heartParticle->Play();
    }
    if (GameObject* s = scaleObject.get())
        engine::Tween::ScaleTo(s, {{"x", 0}, {"y", 0}, {"z", 0}, {"time", 1.5f}});
}

StarManager::StarManager() {
    Message("StartNewStarTween", &StarManager::StartNewStarTween);
}

void StarManager::InitStar(int total, int prev) {
    starTotal = total;
    prevStarTotal = prev;
    starCount = 0;
    starDiray = 1.0f;
    starTimer = 0;
    // Hidden before cloning, because the copies take over the active state and must stay hidden
    // until UpdateStar shows them.
    if (starBase) starBase->gameObject()->SetActive(false);
    if (starFrame) starFrame->SetActive(false);
    // Parent and scale come from each copy's own template, but position and rotation come from pos
    // and rot, which the loop derives from starBase alone. Moving the other two templates in the
    // scene therefore does not move their copies.
    auto place = [this](GameObject* copy, const engine::Transform* tmpl, const std::string& name) {
        copy->transform()->SetParent(tmpl->parent(), false);
        copy->transform()->SetLocalScale(tmpl->localScale());
        copy->transform()->SetLocalEulerAngles(rot);
        copy->transform()->SetLocalPosition(pos);
        copy->SetName(name);
    };
    for (int i = 0; i < 3; ++i) {
        if (!starBase) break;
        const engine::Transform* t = starBase->transform();
        const Vector3 p = t->localPosition(), a = t->localEulerAngles();
        // Runs 1, 0, -1 and mirrors the template: x -100, y -20 and z angle 15 put the slots at x
        // -100, 0 and 100, y -20, 0 and -20, turned by 15, 0 and -15.
        const float side = static_cast<float>(1 - i);
        pos = {p.x * side, i == 1 ? 0 : p.y, p.z};
        rot = {a.x, a.y, a.z * side};
        const std::string n = std::to_string(i + 1);
        GameObject* s = GameObject::Instantiate(starBase->gameObject(), nullptr, false);
        place(s, t, "Star_" + n);
        starList.push_back(s->GetComponent<StarBase>());
        if (newStarBase) {
            GameObject* c = GameObject::Instantiate(newStarBase->gameObject(), nullptr, false);
            place(c, newStarBase->transform(), "NewStar_" + n);
            newStarList.push_back(c->GetComponent<StarBase>());
        }
        if (starFrameBase) {
            GameObject* f = GameObject::Instantiate(starFrameBase->gameObject(), nullptr, false);
            place(f, starFrameBase->transform(), "StarFrame_" + n);
            starLFrameist.push_back(f->GetComponent<engine::UISprite>());
        }
    }
    if (starFrameBase) starFrameBase->gameObject()->SetActive(false);
    SetStarParticle();
}

void StarManager::SetStarParticle() {
    const size_t stars = starList.size();
    for (size_t k = 0; k < stars; ++k) {
        StarBase* s = starList[k].get();
        if (!s) continue;
        // SetParticle reads this mark, so it is set first. A total of 2 marks index 1; a total of
        // 0 marks none.
        if (static_cast<int>(k) == starTotal - 1) s->last = true;
        s->SetParticle(k == 1);
    }
    const size_t copies = newStarList.size();
    for (size_t k = 0; k < copies; ++k) {
        StarBase* s = newStarList[k].get();
        if (!s) continue;
        const int i = static_cast<int>(k);
        if (i == starTotal - 1) s->last = true;
        // The slots between the old and the new total are new: 1 before and 3 now marks indexes 1
        // and 2. An equal or lower total marks none.
        if (prevStarTotal <= i && i < starTotal) {
            s->newStar = true;
            if (s->star) s->star->color = engine::Color{0, 1, 1, 1};
            newStarFlag = true;
        }
        s->SetNewStartParticle();
    }
    SetStarWakuTween();
}

void StarManager::SetStarWakuTween() {
    if (starFrame)
        engine::Tween::ScaleTo(
            starFrame.get(),
            {{"x", 1}, {"y", 1}, {"islocal", true}, {"time", 0.5f}, {"easetype", "easeOutBounce"}});
}

void StarManager::UpdateStar() {
    const float dt = engine::Time::deltaTime();
    if (starCount < starTotal) {
        starTimer += dt;
        if (starTimer > starDiray) {
            if (static_cast<size_t>(starCount) < starList.size() && starList[starCount])
                starList[starCount]->gameObject()->SetActive(true);
            // Starting again from 0 drops the excess, so one long frame still shows a single star.
            // The count rises even when the slot is empty, so a total above 3 also runs out.
            starTimer = 0;
            ++starCount;
        }
    }
    if (starFrame && !starFrame->activeSelf()) {
        wakuTimer += dt;
        if (wakuTimer > starDiray) starFrame->SetActive(true);
    }
}

void StarManager::StartNewStarTween() {
    for (const auto& s : newStarList)
        if (s && s->newStar) s->gameObject()->SetActive(true);
}
