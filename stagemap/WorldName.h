#pragma once
// The name of the world the map shows ("月曜ワールド" / "Monday World"), written on a plate
// under the map's top bar in the text language.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>

#include "stageworld/WorldManager.h"

class WorldNameLabel : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;

    static std::string Name(WorldManager::Mode world, bool japanese);
    void Update() override;
};
