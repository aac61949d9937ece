#pragma once
// Scene "RuleSetting": the house rules of the free match, grouped under their ten headings in
// a scrolling list, each with its help button; the help pop-up; the lives widget with the
// lives, timer and jewel counters; the play, buy-lives and back buttons.
#include <engine/Scene.h>

void BuildRuleSettingScene(engine::Scene& scene);
