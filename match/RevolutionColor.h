#pragma once
// Tints a widget of the match scene by the strength order: its revolution colour while a
// revolution is in force, its normal colour otherwise.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

class GameManager;

class RevolutionColor : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::UISprite> sprite;  // may be absent
    engine::Ref<engine::UILabel> label;    // may be absent
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color revolutionColor{1, 1, 1, 1};

    void Update() override;
};

// The same component in the daily-mission match.
class DM_RevolutionColor : public RevolutionColor {};
