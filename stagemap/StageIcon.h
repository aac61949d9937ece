#pragma once
// The stage buttons of the world map. A StageIcon shows its stage number in digit sprites, a
// frame, a lock and up to three stars; a tap on an unlocked icon opens the ready window for
// that stage. A StageIconPack numbers the icons of a page copy in one pass; a StageIconCreater
// builds a page that the map reaches while scrolling, one icon per interval; the
// StageIconManager keeps the icons by stage number. A StageItem is an item slot of the ready
// window that shows the jewel price of its item.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "stagemap/MapParts.h"

class StageIconManager;

// The map (StageMapManager) as its icon pages reach it: where the icons are kept, the camera
// that their drags scroll, the page holders, and the screen controller of the map.
class StageIconMap : public engine::Component {
public:
    // The screen controller of the map; it stores itself here before loading the map.
    static engine::Ref<StageMapScreen>& stageSelectManager();

    engine::Ref<StageIconManager> stageIconManager;
    engine::Ref<MapDragCamera> draggableCamera;
    // The paged layout's holder of each page (empty: the single-pack layout).
    std::vector<engine::Ref<engine::GameObject>> stageIconParentList;
};

class StageIcon : public engine::Component {
public:
    static constexpr float TextureChangeTime = 2.0f;

    engine::Ref<StageMapScreen> stageSelectManager;
    engine::Ref<StageIconMap> stageMapManager;
    engine::Ref<DragForward> dragCamera;
    int stageIndex = 0;
    int imageIndex = 0;
    engine::Ref<engine::UISprite> num1, num2, num3, num4;
    engine::Ref<engine::UISprite> sprite;  // the frame
    bool catFlag = false;
    bool openFlag = false;
    bool treasureFlag = false;
    std::string descriptionText;
    int catNo = 1;
    BuyDiamondWindow::Category treasureCategory = BuyDiamondWindow::Category::None;
    int treasureId = 0;
    int treasureNum = 0;
    engine::Ref<engine::UISprite> lockIcon;
    bool unlockFlag = false;
    bool clearFlag = false;
    engine::Ref<engine::UISprite> star1, star2, star3;
    int starTotal = 0;
    // Friend pictures (StageIconFriends.cpp): the picture widget, may be absent; the pictures
    // it turns through, by the names they are drawn by.
    engine::Ref<engine::UITexture> friendIcon;
    std::vector<std::string> textureList;
    float textureChangeTimer = 0;
    int textureIndex = 0;

    StageIcon();

    void Init();
    void SetStageData();
    void Num4SetActive(bool active);
    // Adds a friend's picture; the icon shows the first and turns through them every
    // TextureChangeTime seconds. No source of friend pictures exists in this game.
    void SetFriendIcon(const std::string& texture);
    void SetTextureSize(const std::string&) {}
    void Update() override { UpdateFacebookTexture(); }

    // A lock-frame stage: 35, 60 and every 15th stage after 60.
    static bool IsLockFrameStage(int n);

private:
    void LoadStage();
    void InitStageIndex();
    void InitLock();
    void InitStar();
    void UpdateFacebookTexture();
};

class StageIconPack : public engine::Component {
public:
    int startStageNo = 0;
    int imageNo = 1;
    engine::Ref<StageIconMap> stageMapManager;
    std::vector<engine::Ref<StageIcon>> stageIconList;

    void Init();
};

class StageIconManager : public engine::Component {
public:
    // Slot k - 1 holds the icon of stage k.
    std::vector<engine::Ref<StageIcon>> stageIconList;

    // Records `icon` under its stage number, growing the list as needed. Icons are kept by
    // stage number whatever order the pages are built in.
    void Record(StageIcon* icon);
};

class StageIconCreater : public engine::Component {
public:
    engine::Ref<StageIconPack> stageIconPack;  // the page template itself
    engine::Ref<StageIconMap> stageMapManager;
    engine::Ref<StageIconManager> stageIconManager;
    float createCount = 0;
    float createTime = 0.05f;
    int curIdx = 0;
    bool backFlag = false;
    // The template's start number when this page was begun: a template shared by two pages
    // gets the later page's number written into it while the earlier one is still built.
    int startStageNo = -1;

    void Update() override;
};

class StageItem : public engine::Component {
public:
    BuyDiamondButton::ItemType itemType = BuyDiamondButton::ItemType::Max;
    engine::Ref<BuyDiamondButton> buyButton;
    engine::Ref<engine::UILabel> numLabel;
    engine::Ref<engine::UISprite> itemSprite;
    engine::Ref<engine::UISprite> lockSprite, plusSprite, checkSprite;
    engine::Ref<engine::GameObject> price;
    engine::Ref<engine::UILabel> priceLabel;
    bool update = true;
    engine::Ref<engine::BoxCollider> collider;  // the slot's touch area

    void Update() override;
};

// Binds a numbered icon to its map: managers, drag camera, frame image.
void BindStageIcon(StageIcon& icon, int stageIndex, int imageIndex, StageIconMap* map);
