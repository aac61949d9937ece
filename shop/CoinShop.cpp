/*
 * Builds the rows of the coin list once, in Start, by copying a template for each pack of
 * DiamondShop::CoinList and letting the copy show its pack through Set. The rows reflect the list
 * as it stands at that moment; nothing here rebuilds them when the list is replaced later.
 */
#include "shop/CoinShop.h"

#include "platform/android/DeviceData.h"
#include "shop/ObjectState.h"

DiamondShopItem::DiamondShopItem() {
    Message("BuyCoin", &DiamondShopItem::BuyCoin);
}

void DiamondShopItem::Set(const DiamondShop::CoinPack& pack, bool japanese) {
    if (engine::UISprite* s = iconSprite.get()) s->spriteName = pack.spriteName;
    SetActiveIf(saleObject.get(), pack.sale);
    if (engine::UILabel* l = coinLabel.get()) l->text = "x" + std::to_string(pack.coins);
    if (engine::UILabel* l = priceLabel.get()) l->text = std::to_string(pack.price);
    if (engine::UILabel* l = descriptionLabel.get()) {
        const std::string& text = japanese ? pack.descriptionJp : pack.description;
        l->text = text;
        // An empty description hides the whole label object, and a filled one shows it again.
        SetActiveIf(l->gameObject(), !text.empty());
    }
}

bool CoinShop::JapaneseCountry() {
    return Vell::Android::UserData::CountryCode() == "JP";
}

void CoinShop::Start() {
    DiamondShopItem* original = itemOriginal.get();
    if (!original) return;
    engine::GameObject* tmpl = original->gameObject();
    const engine::Vector3 at = tmpl->transform()->localPosition();
    const bool japanese = JapaneseCountry();
    const auto& packs = DiamondShop::CoinList();
    for (size_t i = 0; i < packs.size(); ++i) {
        engine::GameObject* row =
            engine::GameObject::Instantiate(tmpl, tmpl->transform()->parent(), false);
        row->SetName(ItemName + std::to_string(i + 1));
        engine::Vector3 pos = at;
        // Rows step down from the template's place: the first sits on it, the third 180 units
        // lower.
        pos.y += static_cast<float>(DiamondShop::DistanceY * static_cast<double>(i));
        row->transform()->SetLocalPosition(pos);
        auto* item = row->GetComponent<DiamondShopItem>();
        // No null check is needed as long as copies keep the template's components, since the
        // template was itself reached through its DiamondShopItem.
        item->Set(packs[i], japanese);
        itemList.push_back(item);
    }
    tmpl->SetActive(false);
    SetActiveIf(tapJoyObject.get(),
                DiamondShop::OfferWallShown(DiamondShop::TapjoyPlace::CoinShop));
}
