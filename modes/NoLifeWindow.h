#pragma once
// The out-of-lives pop-up, offered at most once per run on the first start of a screen that
// holds it while the player has no lives and the advert flag's draw lets it. It offers lives
// for jewels through the buy window and sets the captions and visibility of the share, more-
// apps and offer-wall entries of its scene. It changes nothing in the player record.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <optional>

#include "shell/MainManager.h"
#include "ui/MessageWindow.h"

class BuyDiamondButton;

class NoLifeWindow : public engine::Component {
public:
    static constexpr const char* NoLifeFlagKey = "NoLifeFlagKey";
    static constexpr int kAdFlagId = 22;

    engine::Ref<BuyDiamondButton> lifePointBuyButton;
    engine::Ref<MessageWindow> noLifeWindow;
    engine::Ref<engine::UILabel> titleLabel;
    engine::Ref<engine::UILabel> facebookButtonLabel;
    engine::Ref<engine::UILabel> tweetButtonLabel;
    engine::Ref<engine::GameObject> moreObject;
    engine::Ref<engine::GameObject> tapJoyObject;
    engine::Ref<engine::GameObject> appButton;  // optional
    bool tapJoyFlag = false;
    std::optional<MainManager::AdList::Ad> adFlag;  // the advert-flag entry 22, or none
    engine::Ref<engine::GameObject> adIcon;

    // The window has been offered in this run (kept in the preferences).
    static bool NoLifeFlag();
    static void SetNoLifeFlag(bool value);

    NoLifeWindow();
    // The buy-lives button of the pop-up.
    void Life();
    void InitAdIcon();
    void FinishAdIcon();

    void Start() override;
    void Update() override;
};
