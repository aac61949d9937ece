/*
 * Shows the player's collected items on shelves of four slots. Start reads the owned rows, clones
 * the shelves from a template and calls SetItem, which matches rows to slots by item id. Each slot
 * then draws itself every frame from the id and count it was given, so SetItem only sets numbers
 * and switches objects on or off.
 */
#include "modes/CollectionManager.h"

#include "data/SaveData.h"
#include "shell/MainManager.h"

void CollectionObject::Update() {
    if (sprite) {
        sprite->spriteName = "c_" + std::to_string(itemId);
        sprite->color = engine::Color::white();
    }
    if (numLabel) numLabel->text = std::to_string(itemNo);
    // A count of 0 means the item is not owned: the picture turns into a black shape under the
    // question mark, and the badge and count frame are hidden.
    if (itemNo > 0) return;
    if (sprite) sprite->color = engine::Color::black();
    if (newLabel) newLabel->gameObject()->SetActive(false);
    if (question) question->gameObject()->SetActive(true);
    if (numFrame) numFrame->gameObject()->SetActive(false);
}

void CollectionManager::Start() {
    if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
    SaveData* save = SaveData::instance.get();
    ORMAccess* orm = save ? save->oRMAccess.get() : nullptr;
    currentCollectionList = orm ? orm->GetCollection() : std::vector<Tbl_User_Item>{};
    // Shelves are built only when no slots were assigned beforehand; an existing list is used as
    // it stands.
    if (collectionList.empty() && rackBase) {
        engine::Transform* base = rackBase->transform();
        for (int i = 0; i < kShelves; ++i) {
            engine::GameObject* copy =
                engine::GameObject::Instantiate(rackBase->gameObject(), base->parent(), false);
            copy->transform()->SetLocalScale(base->localScale());
            // Shelf i hangs i shelf heights below the template. The first one takes the template's
            // own x and y, which is why the template is hidden afterwards.
            copy->transform()->SetLocalPosition(
                {base->localPosition().x,
                 base->localPosition().y - kShelfHeight * static_cast<float>(i), 1.0f});
            copy->SetName("Rack" + std::to_string(i + 1));
            Rack* rack = copy->GetComponent<Rack>();
            int k = 1;
            for (CollectionObject* slot :
                 {rack->item1.get(), rack->item2.get(), rack->item3.get(), rack->item4.get()}) {
                if (slot)
                    slot->gameObject()->SetName("c_" + std::to_string(i + 1) + "_" +
                                                std::to_string(k));
                // Empty slots are added too, because the position in the list decides the item id.
                // The third slot of the second shelf has index 6 and so shows item 7, although its
                // object is named c_2_3.
                collectionList.emplace_back(slot);
                ++k;
            }
        }
        rackBase->gameObject()->SetActive(false);
    }
    SetItem();
}

void CollectionManager::SetItem() {
    SaveData* save = SaveData::instance.get();
    ORMAccess* orm = save ? save->oRMAccess.get() : nullptr;
    for (size_t i = 0; i < collectionList.size(); ++i) {
        CollectionObject* slot = collectionList[i].get();
        if (!slot) continue;
        // Slots beyond the last item, such as the rest of a partly filled shelf, are hidden.
        if (i >= static_cast<size_t>(MaxCollection)) {
            slot->gameObject()->SetActive(false);
            continue;
        }
        slot->gameObject()->SetActive(true);
        slot->itemId = static_cast<int>(i) + 1;
        slot->itemNo = 0;
        for (auto it = currentCollectionList.begin(); it != currentCollectionList.end(); ++it) {
            if (it->item_id != slot->itemId) continue;
            slot->itemNo = it->state01;
            // The badge is set from the row already in memory, so the database call that follows
            // cannot change what this visit shows.
            if (slot->newLabel) slot->newLabel->gameObject()->SetActive(it->state02 == 1);
            if (orm) orm->UpdateNewCollection(slot->itemId);
            // Removing a matched row shortens later searches, but it uses the list up: it must be
            // loaded again before another SetItem. The erase invalidates `it`, so the loop has to
            // end here.
            currentCollectionList.erase(it);
            break;
        }
    }
}
