/*
 * Polls the controller's revolution flag every frame; without a controller the widgets keep their
 * present colour.
 */
#include "match/RevolutionColor.h"

#include "match/GameManager.h"

void RevolutionColor::Update() {
    const GameManager* gm = gameManager.get();
    if (!gm) return;
    const engine::Color c = gm->revolution ? revolutionColor : normalColor;
    if (engine::UISprite* s = sprite.get()) s->color = c;
    if (engine::UILabel* l = label.get()) l->color = c;
}
