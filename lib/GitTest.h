#pragma once
// An empty debug component: its start and per-frame steps do nothing.
#include <engine/Object.h>

class GitTest : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
