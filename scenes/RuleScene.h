#pragma once
// Scene "Rule": the rule explanation screen: a main menu leading to the basic rules, the
// controls and the 21 local-rule pages, paged with wrap-around; its back button leads to
// "Title".
#include <engine/Scene.h>

void BuildRuleScene(engine::Scene& scene);
