#pragma once
// The daily rewards of the title screen: the login bonus panel, the roulette, the present box
// and the install rewards, with their buttons.
#include <engine/Object.h>

void BuildDailyRewards(engine::GameObject* root, engine::GameObject* screen);
