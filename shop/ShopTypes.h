#pragma once
// Kinds shared by the jewel items, the buy window and every grant of the shop.

namespace shop {

// What an item grants; shared by spending, roulette prizes, presents and advert rewards.
enum class Category {
    None = -1,
    AdFree = 0,
    Coin = 1,
    LifeUp = 5,
    LifeLimitPlus = 13,
    Diamond = 21,
    StageUnlock = 31,
};

// What a price is paid in.
enum class CurrencyType { Diamond = 0, Coin = 1 };

// Row of the item table.
enum class ItemType { LifeUp = 0, LifeLimitPlus = 1, StagePlayUnlock = 2, Max = 3 };

}  // namespace shop
