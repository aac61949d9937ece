#pragma once
// The top bar of the stage map and of the "Cage" scene: lives with the countdown to the next
// life, jewels (with a count-down display after a spend), the star total and the sale badge,
// and the bar's buttons: buy lives, the shop panels, the rankings, the level gate, a special
// advert, the normal / difficult world switch, the hide switch and the stage map / "Cage"
// switch. It only reads the player record.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/RunStatic.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "platform/android/Analytics.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

class Header : public engine::Component {
public:
    static constexpr const char* HideHeaderFlagKey = "HideHeaderFlagKey";
    struct Run {
        bool EventWindowStartOpen = false;
        bool WeeklyEventWindowStartOpen = false;
        // The stage map's ready-window guard (the stage map fills it).
        bool* readyActive = nullptr;
    };
    static inline engine::RunStatic<Run> run;
    static inline bool& EventWindowStartOpen = run->EventWindowStartOpen;
    static inline bool& WeeklyEventWindowStartOpen = run->WeeklyEventWindowStartOpen;
    static inline bool*& readyActive = run->readyActive;

    engine::Ref<engine::UILabel> heartLabel, timerLabel, diamondNum, diamondNumDummy;
    int diamondDummy = 0;
    int diamondDummyNow = 0;
    engine::Ref<engine::UILabel> starNum;                // optional
    engine::Ref<engine::UISprite> coinSaleSprite;        // optional
    engine::Ref<engine::GameObject> lifeSaleAnimation;   // optional
    engine::Ref<engine::GameObject> lifePointBuyButton;  // receives "OpenBuyWindow"
    engine::Ref<MessageWindow> shopWindow, coinShopWindow, furnitureShopWindow;
    engine::Ref<engine::GameObject> furnitureHelpObject, furnitureShopTapJoyObject,
        normalShopTapJoyObject;
    bool helpDispFlag = true;
    engine::Ref<engine::GameObject> catHousePanel, eventButton, weeklyEventButton,
        eventSwitchButton, eventMapBackButton, achieveButton, difficultButton, furnitureShopButton;
    engine::Ref<engine::UILabel> eventMapBackButtonLabel, difficultBaloonLabel;
    engine::Ref<engine::GameObject> sceneMoveButton;
    engine::Ref<engine::UISprite> sceneMoveButtonSprite;
    engine::Ref<TouchMessage> SceneMoveButtonMessage;
    engine::Ref<Vell::Android::Analytics::AnalyticsButton> sceneMoveAnalyticsButton;
    engine::Ref<engine::UISprite> fingerSprite;
    engine::Ref<engine::GameObject> coinButton;
    engine::Vector3 coinButtonPos{};
    std::vector<engine::Ref<engine::GameObject>> hideHeaderObjectList;
    // The hide switch (optional): its arrow points up while the row shows and is turned half
    // round, pointing down, while the row is hidden.
    engine::Ref<engine::GameObject> hideButton;
    engine::Ref<MessageWindow> levelShortageWindow;     // optional
    engine::Ref<engine::GameObject> noLifeWindowPanel;  // optional: the out-of-lives panel

    Header();

    static bool HideHeaderFlag();
    static void SetHideHeaderFlag(bool on);
    // "09:05" for 545 s: minutes and seconds with at least two digits each.
    static std::string LifeTimerText(float seconds);

    void UpdateLife(engine::UILabel* label);
    void UpdateDiamond();
    void UpdateEventWindow();
    void UpdateWeeklyEventWindow();
    void UpdateDifficultButton();
    void OpenLifePointBuyWindow();
    void OpenShopWindow();
    void OpenCoinShopWindow();
    void OpenFurnitureShopWindow();
    void SetHideHeaderObject();
    void InitHideHeaderObject();
    void SetRankingToStage();
    void CheckLevelText(const std::string& text);
    bool CheckLevel(int level, bool window);
    void PlaySpecialAd(const std::string& indexString);
    void SetDifficultWorld();
    void OpenEventWindow();
    void OpenWeeklyEventWindow();
    void InitSceneObject();
    // Kept for the scenes that name them; they have nothing to do.
    void UpdateShop() {}
    void UpdateCatNum() {}
    void InitLife() {}

    void Start() override;
    void Update() override;

private:
    bool cage_ = false;
    bool buttonJp_ = true;
};
