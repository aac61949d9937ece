#pragma once
// The lives, life-timer and jewel counters that the screens around a match show. Each counter
// is drawn in layers: the first label gets the text, the others copy it.
#include <engine/Widgets.h>

#include <vector>

namespace lives_counter {

// Lives ("0" at none, else the lives less the bought hearts still dropping), the time to the
// next life ("FULL" from five lives on, whatever the life-limit bonus, else mm:ss), the timer
// drawn yellow while the regeneration time is on sale.
void UpdateLife(const std::vector<engine::UILabel*>& heartLabels,
                const std::vector<engine::UILabel*>& timerLabels, bool saleColours = true);
// Jewels in decimal.
void UpdateDiamond(const std::vector<engine::UILabel*>& diamondLabels);

}  // namespace lives_counter
