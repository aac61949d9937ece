#pragma once
// The unlock announcements of the world map: a dialog with an icon, a name line and a short
// description. The unlock check runs when the next-stage motion has ended and announces the
// feature that the current normal-world stage opens; the new-dog and achievement
// announcements and the jump to "Cage" are reached only through scene bindings.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>

#include "shop/BuyDiamondWindow.h"
#include "ui/MessageWindow.h"

class UnlockManager : public engine::Component {
public:
    engine::Vector3 vecTemp{};
    engine::Ref<MessageWindow> unlockWindow;
    engine::Ref<engine::UISprite> unlockTitleSprite;  // optional
    engine::Ref<engine::UISprite> unlockItemSprite;
    engine::Ref<engine::UILabel> unlockItemName;
    engine::Ref<engine::UILabel> unlockPowerText;
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::GameObject> strokeButton;

    UnlockManager();

    void CheckUnlockItem();
    void OpenUnlockWindow(const std::string& unlockItemSpriteName,
                          const std::string& unlockItemItemName, const std::string& unlockPowerText,
                          int maxLine);
    void UnlockCat(int catNo);
    void UnlockAchieve(BuyDiamondWindow::Category category, int itemId, int itemNum);
    void CheckUnlockCat() {}

private:
    void ChangeUnlockItemSpriteAtlas(int catNo);
    void GoCage();
};
