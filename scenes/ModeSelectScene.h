#pragma once
// Scene "ModeSelect": the mode-select window that opens 0.2 s after the screen starts, leading
// to the free match's rule settings, the daily missions and the ranking; the prize collection
// and the image help open from it as pop-ups.
#include <engine/Scene.h>

void BuildModeSelectScene(engine::Scene& scene);
