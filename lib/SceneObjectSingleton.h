#pragma once
// Remembers the last of its components to wake. Nothing is removed and nothing survives scene
// loads; once the remembered component is destroyed, GetInstance answers none.
#include <engine/Object.h>

class SceneObjectSingleton : public engine::Component {
public:
    static engine::Object* GetInstance();
    void Awake() override;
};
