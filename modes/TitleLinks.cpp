/*
 * Fills the title screen's link table with functions that look up widgets at the moment of the
 * call, so no pointer to them is held across scene loads.
 */
#include "modes/TitleLinks.h"

#include <engine/Runtime.h>

#include "modes/DailyMissionManager.h"
#include "shell/TitleManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/Heart.h"

void InstallTitleLinks() {
    TitleManager::Links& l = TitleManager::links();
    l.playParticle = [](engine::GameObject* target, const std::string& method) {
        if (Heart* heart = engine::FindObjectOfType<Heart>()) {
            heart->PlayParticle(target, method);
        } else if (target) {
            // Without a heart there is no animation, and the message goes straight to the target
            // so the action still happens.
            target->SendMessage(method);
        }
    };
    l.heartsInFlight = [] { return Heart::HeartAnimeNum(); };
    l.openBuyWindow = [] {
        for (BuyDiamondButton* b : engine::FindObjectsOfType<BuyDiamondButton>()) {
            // Returns after the first match, so one buy window opens even with several such
            // buttons.
            if (b->itemType == shop::ItemType::LifeUp) {
                b->OpenBuyWindow();
                return;
            }
        }
    };
    l.saverDate = [](const TitleManager::SaverDate& d) {
        TitleManager::ApplySaverDate(
            d, DailyMissionManager::todayYearNum, DailyMissionManager::todayMonthNum,
            DailyMissionManager::todayDateNum, DailyMissionManager::selectYearNum,
            DailyMissionManager::selectMonthNum, DailyMissionManager::selectDateNum);
    };
}
