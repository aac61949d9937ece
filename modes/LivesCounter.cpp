/*
 * Copies lives, life timer and jewels from the player record into layered labels, leaving the
 * labels as they were when there is no record.
 */
#include "modes/LivesCounter.h"

#include <string>

#include "shell/LivesClock.h"
#include "shell/TitleManager.h"
#include "shop/DiamondShop.h"
#include "shop/Heart.h"
#include "shop/PlayerRecord.h"

namespace lives_counter {

namespace {

// A null first label stops the whole counter, since the other layers take their text from it;
// later null layers are just skipped.
void ShowLayers(const std::vector<engine::UILabel*>& labels, const std::string& text) {
    if (labels.empty() || !labels[0]) return;
    labels[0]->text = text;
    for (size_t i = 1; i < labels.size(); ++i)
        if (labels[i]) labels[i]->text = labels[0]->text;
}

}  // namespace

void UpdateLife(const std::vector<engine::UILabel*>& heartLabels,
                const std::vector<engine::UILabel*>& timerLabels, bool saleColours) {
    const SaveData::Data* d = PlayerRecord();
    if (!d) return;
    ShowLayers(heartLabels, LivesClock::LivesText(d->chancePoint, Heart::HeartAnimeNum()));
    ShowLayers(timerLabels, LivesClock::TimerText(d->chancePoint, d->addChanceTimer));
    // White is assigned as well as the sale colour, so a timer tinted during a sale turns white
    // again at the first update after it.
    engine::Color c = saleColours && DiamondShop::HeartRecoverSale() ? TitleManager::kSaleColor
                                                                     : engine::Color::white();
    for (engine::UILabel* l : timerLabels)
        if (l) l->color = c;
}

void UpdateDiamond(const std::vector<engine::UILabel*>& diamondLabels) {
    if (const SaveData::Data* d = PlayerRecord())
        ShowLayers(diamondLabels, std::to_string(d->diamondPoint));
}

}  // namespace lives_counter
