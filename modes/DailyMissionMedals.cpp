// The medal sequence of the daily-mission calendar: after a cleared mission the cleared
// mission's stamp plays, the next medal gauge fills, the medal plays and, for gold, a present
// box waits for a touch; then the medal's reward is paid. Bronze and silver give a life, gold
// a life and three jewels; a medal of today's date also earns ranking points, reported at
// once and kept pending until a report goes through.
#include <engine/Input.h>
#include <engine/Time.h>

#include "lib/Global.h"
#include "modes/DailyMissionManager.h"
#include "net/Service.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::URL;

namespace {

constexpr int kMedalPoints[] = {0, 5, 10, 15};

}  // namespace

void DailyMissionManager::ClearAnimation(DailyButton*, bool) {
    const size_t k = static_cast<size_t>(selectMissionNum - 1);
    if (k < 3) {
        if (missionAnimations[k]) missionAnimations[k]->SetEnabled(true);
        if (missionColliders[k]) missionColliders[k]->SetEnabled(false);
        SetActiveIf(missionFilters[k].get(), true);
        if (missionLifeSprites[k]) SetActiveIf(missionLifeSprites[k]->gameObject(), false);
    }
    dailyClearFlag = true;
    animationFlag = true;
    medalOwed = animationMedalNum >= 1 && animationMedalNum <= 3;
}

void DailyMissionManager::PayMedal(int medal) {
    if (!medalOwed || medal < 1 || medal > 3) return;
    medalOwed = false;
    SaveData::Data* d = PlayerRecord();
    if (!d) return;
    d->chancePoint += 1;
    if (medal == 3) d->diamondPoint += 3;
    if (!SelectedIsToday()) return;
    d->dailyGetPoint += kMedalPoints[medal];
    const int sent = d->dailyGetPoint;
    // Not bound to the screen: the answer may come after the calendar has gone.
    if (auto op = JsonManager::Create(
            URL::insertUserScore, [sent](JsonOperation&) { PushPointSuccess(sent); },
            [](JsonOperation&) {}, nullptr,
            {"device_id", Global::deviceId, "battle_category", "1", "user_value01",
             std::to_string(sent), "user_value03", std::to_string(medal)}))
        op->Start();
}

void DailyMissionManager::PushPointSuccess(int sent) {
    // Points added while the report was on its way stay pending for the next one.
    if (SaveData::Data* d = PlayerRecord()) d->dailyGetPoint = std::max(d->dailyGetPoint - sent, 0);
}

void DailyMissionManager::UpdateMedalSequence() {
    const bool bronzeOrSilver = animationMedalNum == 1 || animationMedalNum == 2;
    if (animationFlag && animationNo == 1) {
        for (auto& s : stampAnimationstatus)
            if (s && s->animationEnd) {
                animationNo = 2;
                break;
            }
    }
    if (animationFlag && animationNo == 2) {
        engine::UISprite* gauge = GaugeOf(animationMedalNum);
        if (gauge && gauge->fillAmount < 1) {
            gauge->fillAmount += engine::Time::deltaTime();
            if (gauge->fillAmount >= 1) {
                static const char* icons[] = {"medal_3_2", "medal_2_2", "medal_1_2"};
                if (selectDayIcon) {
                    selectDayIcon->spriteName = icons[animationMedalNum - 1];
                    selectDayIcon->color = engine::Color::white();
                }
                if (medalAnimation) medalAnimation->SetEnabled(true);
                gauge->fillAmount = 1;
            }
        }
        if (medalAnimationstatus && medalAnimationstatus->animationEnd) {
            animationNo = 3;
            if (bronzeOrSilver) {
                PayMedal(animationMedalNum);
                if (lifeGetWindow) lifeGetWindow->Open();
            }
        }
    }
    if (animationFlag && animationNo == 3) {
        if (bronzeOrSilver) {
            if (medalAnimation) medalAnimation->SetEnabled(false);
            animationFlag = false;
        } else if (!presentBoxAnimator) {
            // A calendar without the present box pays gold at once.
            PayMedal(3);
            if (medalAnimation) medalAnimation->SetEnabled(false);
            animationFlag = false;
            animationNo = 6;
            if (life_DiamondGetWindow) life_DiamondGetWindow->Open();
        } else {
            SetActiveIf(presentBoxAnimator->gameObject(), true);
            presentBoxAnimator->SetTrigger("present");
            animationNo = 4;
        }
    }
    if (animationFlag && animationNo == 4 && presentBoxAnimator &&
        presentBoxAnimator->IsInState("present2") && engine::Input::GetMouseButtonDown(0)) {
        presentBoxAnimator->SetTrigger("present3");
        animationNo = 5;
    }
    if (animationFlag && animationNo == 5 && presentBoxAnimator &&
        presentBoxAnimator->IsInState("stay_4")) {
        PayMedal(3);
        if (medalAnimation) medalAnimation->SetEnabled(false);
        animationFlag = false;
        animationNo = 6;
        if (life_DiamondGetWindow) life_DiamondGetWindow->Open();
    }
}

void DailyMissionManager::OnDestroy() {
    // Leaving with the sequence cut short (back key, quit): the clear is stored already, so
    // the medal it earned is paid now.
    PayMedal(animationMedalNum);
}
