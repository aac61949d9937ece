#pragma once
// The settings dialog of a screen, closed; a button of the screen sends it "Open".
#include <engine/Object.h>

class Setting;

Setting* BuildSettingDialog(engine::GameObject* root);
