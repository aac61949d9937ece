/*
 * Sets the icon and object name once from the shop's item list, then rewrites the count label
 * every frame, so a changed holding shows without being announced.
 */
#include "shop/PossessionItem.h"

#include "shop/BuyDiamondButton.h"

void PossessionItem::Start() {
    const auto& items = BuyDiamondButton::itemList();
    const size_t i = static_cast<size_t>(itemType);
    if (i < items.size()) {
        if (itemSprite) itemSprite->spriteName = items[i].itemSpriteName;
        gameObject()->SetName(items[i].titleEN);
    }
    Refresh();
}

void PossessionItem::Update() {
    Refresh();
}

void PossessionItem::Refresh() {
    if (possessionLabel)
        possessionLabel->text = "x" + std::to_string(BuyDiamondButton::GetItemPossession(itemType));
}
