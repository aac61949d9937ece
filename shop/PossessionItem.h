#pragma once
// A small label showing how many of an item the player holds ("x5" lives, "x8" life limit),
// with the item's icon; it names its scene object after the item.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include "shop/ShopTypes.h"

class PossessionItem : public engine::Component {
public:
    shop::ItemType itemType = shop::ItemType::LifeUp;
    engine::Ref<engine::UISprite> itemSprite;
    engine::Ref<engine::UILabel> possessionLabel;

    void Start() override;
    void Update() override;

private:
    void Refresh();
};
