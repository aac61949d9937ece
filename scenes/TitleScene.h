#pragma once
// The title scene "Title": the home screen with the lives, timer and jewel counters, the play
// button, the buttons to the other screens, the quit confirmation and, in development
// builds, the stage-jump inputs.
#include <engine/Scene.h>

void BuildTitleScene(engine::Scene& scene);
