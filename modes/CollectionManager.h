#pragma once
// The prize collection screen: the 120 items drawn after first places in free matches, on 30
// shelves of four slots. A slot shows the item with its draw count, or a silhouette with a
// question mark for an item never drawn; items drawn since the last visit carry the new mark,
// which the visit clears in the database.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <vector>

#include "data/Records.h"

class CollectionObject : public engine::Component {
public:
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::UISprite> numFrame;
    engine::Ref<engine::UISprite> newLabel;
    engine::Ref<engine::UILabel> numLabel;
    engine::Ref<engine::UILabel> question;
    int itemId = 0;
    int itemNo = 0;  // times drawn

    void Update() override;
};

// One shelf: its four slots from left to right.
class Rack : public engine::Component {
public:
    engine::Ref<CollectionObject> item1, item2, item3, item4;
};

class CollectionManager : public engine::Component {
public:
    static constexpr int MaxCollection = 120;
    static constexpr int kShelves = 30;
    static constexpr float kShelfHeight = 113;

    std::vector<engine::Ref<CollectionObject>> collectionList;
    std::vector<Tbl_User_Item> currentCollectionList;
    engine::Ref<Rack> rackBase;

    void Start() override;
    void SetItem();
};
