#pragma once
// The out-of-lives window of the title screen and the stage map with its rewarded-video gauge.
#include <engine/Object.h>

class BuyDiamondWindow;
class NoLifeWindow;

namespace scenes {
NoLifeWindow* BuildNoLifeWindow(engine::GameObject* root, BuyDiamondWindow* buyWindow);
// The title's advert opener and the object that has the banner follow the setting.
void BuildTitleAdverts(engine::GameObject* screen);
}  // namespace scenes
