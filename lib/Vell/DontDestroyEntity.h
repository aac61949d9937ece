#pragma once
// Keeps its scene object through every later scene load.
#include <engine/Object.h>
#include <engine/Runtime.h>

namespace Vell {

class DontDestroyEntity : public engine::Component {
public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

}  // namespace Vell
