/*
 * Builds the widgets around the match table in code and stores references to them in
 * MatchScreenParts, where the screen's logic finds them. The buy window comes first because the
 * header and the result window both link to it; the header then returns its menu button, which is
 * wired once the menu exists. Buttons name their handlers as strings, so the receiving screen must
 * have registered those names. The dimming filter, the prize panel and the effect start hidden and
 * are switched on by the screen or its result window.
 */
#include "modes/StageScreenBuilder.h"

#include <engine/Animation.h>

#include <tuple>

#include "modes/MatchScreenParts.h"
#include "modes/ScreenParts.h"
#include "modes/StageModeManager.h"
#include "platform/android/Share.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// StageModeManager waits for this animation to play through, so without a skip the prize window
// opens after 2 seconds.
constexpr float kPrizeAnimationLength = 2.0f;

// Answers the menu button.
// The first `n` of four layers.
std::vector<engine::Ref<engine::UILabel>*> Layers(std::vector<engine::Ref<engine::UILabel>*> all,
                                                  int n) {
    // Expects n from 0 to 4. With 2, the first two references are filled and the others stay
    // empty; a larger n would add null pointers to the list.
    all.resize(static_cast<size_t>(n));
    return all;
}

TouchMessage* BuildHud(MatchScreenParts& s, GameObject* screen, GameObject* parent,
                       BuyDiamondWindow* buyWindow, int layers) {
    // The y axis points up and the result filter covers 480 by 800 around the centre, so 375 lies
    // 25 below the top edge.
    GameObject* hud = Object(parent, "StageHeader", {0, 375, 0});
    s.heart = LivesWidget(hud, {-195, 0, 0});
    LayeredLabel(hud, "heartLabel", {-165, -30, 0},
                 Layers({&s.heartLabel1, &s.heartLabel2, &s.heartLabel3, &s.heartLabel4}, layers));
    LayeredLabel(hud, "timerLabel", {-110, -30, 0},
                 Layers({&s.timerLabel1, &s.timerLabel2, &s.timerLabel3, &s.timerLabel4}, layers));
    Sprite(hud, "JewelIcon", "icon_jewel", {85, 0, 0}, 32, 32, 3);
    LayeredLabel(
        hud, "diamondLabel", {130, 0, 0},
        Layers({&s.diamondLabel1, &s.diamondLabel2, &s.diamondLabel3, &s.diamondLabel4}, layers));
    s.lifePointBuyButton = LifeBuyButton(hud, "LifePointBuyButton", {35, 0, 0}, buyWindow, screen);
    // Has no receivers yet, because the menu it opens is built afterwards. BuildMenu fills them
    // in.
    return Button(hud, "MenuButton", "bt_menu", {190, 0, 0}, {}, {}, 60, 50);
}

void BuildMenu(MatchScreenParts& s, GameObject* screen, GameObject* root,
               TouchMessage* menuButton) {
    MessageWindow* menu = Dialog(root, "MenuWindow", 400, 300, "メニュー", "Menu", 95);
    GameObject* panel = menu->window.get();
    Button(panel, "TitleButton", "bt_title", {0, 20, 0}, {{screen, "Title"}});
    // Closing is sent to the dialog itself, whereas the title button above talks to the screen.
    Button(panel, "CloseButton", "bt_close", {0, -80, 0}, {{menu->gameObject(), "Close"}});
    s.menuWindow = menu;
    // Possible only now that the dialog exists. The assignment replaces the button's whole
    // receiver list.
    menuButton->sendObjects = {{menu->gameObject(), "Open"}};
}

// The result's share button under the window: a prepared text by Twitter (or by LINE when the
// shop settings say so); it pays nothing. Its message window tells of an app not installed
// and of a share that went out.
void ResultShareButton(GameObject* root, GameObject* panel) {
    MessageWindow* error = Dialog(root, "ResultShareErrorWindow", 320, 200, {}, {}, 96);
    engine::UILabel* errorLabel = FittedLabel(error->window.get(), "Text", {0, 30, 0}, 280, 40, 24);
    Button(error->window.get(), "OkButton", "bt_ok", {0, -55, 0}, {{error->gameObject(), "Close"}},
           {}, 140, 56);
    // The receiver list is empty because the share component added below is what gives this button
    // its work.
    TouchMessage* share =
        Button(panel, "ResultTweetButton", "bt_tweet", {0, -300, 0}, {}, {}, 190, 50);
    auto* tweet = share->gameObject()->AddComponent<NormalTweetButton>();
    tweet->InputFlag = false;
    // The language is picked once, while the screen is being built.
    tweet->text = Language::Pick("大富豪で遊んでいます！", "I'm playing Daifugo!");
    tweet->errorWindow = error;
    tweet->errorLabel = errorLabel;
}

void BuildResultWindow(MatchScreenParts& s, GameObject* screen, GameObject* root,
                       BuyDiamondWindow* buyWindow, const StageScreenLayout& layout) {
    GameObject* holder = Object(root, "ResultWindow");
    auto* rw = holder->AddComponent<ResultWindow>();
    // Above the whole table: the dimming filter, then the window.
    holder->AddComponent<engine::UIPanel>()->depth = 90;
    // The filter has its own panel beside the window, so hiding the window object does not hide
    // it. ResultWindow switches it through its Filter reference.
    GameObject* dimPanel = Object(root, "ResultFilterPanel");
    dimPanel->AddComponent<engine::UIPanel>()->depth = 89;
    engine::UISprite* dim = Sprite(dimPanel, "ResultFilter", "filter", {}, 480, 800, 0);
    dim->color = engine::Color{0, 0, 0, 0.5f};
    GameObject* filter = dim->gameObject();
    filter->SetActive(false);
    rw->Filter = filter;
    rw->resultLogo = Sprite(holder, "ResultLogo", "logo_result", {0, 320, 0}, 360, 90, 41);
    // Kept a second time because GameEnd overwrites the window's own logo reference with this one
    // or the game-over logo.
    s.resultLogo = rw->resultLogo;
    // Shares the place and size of the result logo, since one of the two takes the fade.
    s.gameOverLogo = Sprite(holder, "GameOverLogo", "logo_game_over", {0, 320, 0}, 360, 90, 41);
    s.gameOverLogo->gameObject()->SetActive(false);

    GameObject* panel = Object(holder, "Panel", {0, -30, 0});
    // Depths 89, 90 and 91 stack the filter, the logo holder and this panel in that order.
    panel->AddComponent<engine::UIPanel>()->depth = 91;
    rw->window = panel->AddComponent<Window>();
    rw->window->openCloseTime = 0.3f;
    Sprite(panel, "Frame", "window_frame", {}, 440, 540, 0);
    // Colours the label and hands it back, so creation and assignment fit in one expression.
    auto inked = [](engine::UILabel* l) {
        l->color = kInk;
        return l;
    };
    rw->score = Object(panel, "Score")->AddComponent<Score>();
    // Score writes to this label itself. The window's optional scoreLabel stays unset here, so the
    // step after the fade leaves the text to Score.
    rw->score->numberLabel = inked(Label(panel, "ScoreLabel", {140, 210, 0}, {}, 2, 28));
    const char* places[] = {"1st", "2nd", "3rd", "4th"};
    const char* placesJp[] = {"1位", "2位", "3位", "4位"};
    // Addresses of the references, so the loop can assign them. The order is that of titles 1 to
    // 4, which SetPlaceLabels relies on.
    engine::Ref<engine::UILabel>* placeLabels[] = {&s.result1th, &s.result2nd, &s.result3rd,
                                                   &s.result4th};
    for (int p = 0; p < 4; ++p) {
        // Rows go down by 60: 140, 80, 20 and -40. The time row at -100 continues the same
        // spacing.
        float y = 140 - 60 * static_cast<float>(p);
        inked(Label(panel, std::string("Place") + places[p], {-120, y, 0},
                    Language::Pick(placesJp[p], places[p]), 2, 26));
        *placeLabels[p] =
            inked(Label(panel, std::string("result") + places[p], {60, y, 0}, {}, 2, 26));
    }
    s.timeLabel = inked(Label(panel, "TimeLabel", {60, -100, 0}, {}, 2, 24));
    // What the two numbers are: the points of the match and its playing time.
    for (auto [name, y, jp, en] : {std::tuple{"ScoreCaption", 210.0f, "スコア", "Score"},
                                   std::tuple{"TimeCaption", -100.0f, "プレイ時間", "Time"}}) {
        engine::UILabel* l = inked(Label(panel, name, {-120, y, 0}, Language::Pick(jp, en), 2, 24));
        l->width = 150;
        l->height = 34;
        // Captions differ in length between the languages, so the text shrinks to fit 150 by 34.
        l->overflow = engine::UILabel::Overflow::ShrinkContent;
    }
    // GameClear hides this logo when it fills in the result.
    s.newRecoredLogo =
        Sprite(panel, "NewRecordLogo", "logo_new_record", {150, -100, 0}, 80, 40, 3)->gameObject();
    // The handler name comes from the layout, "Gacha" by default, so another screen can give the
    // same button another action. Its caption is left empty here and written with the result.
    TouchMessage* main = Button(panel, "ResultButton", "frame_1_on", {70, -220, 0},
                                {{screen, layout.mainButton}}, {}, 200, 70);
    s.resultbuttonLabel = Label(main->gameObject(), "Label", {}, {}, 7, 26);
    // One line across the button ("カレンダーへ" broke in two in a narrower box).
    s.resultbuttonLabel->width = 180;
    s.resultbuttonLabel->height = 50;
    s.resultbuttonLabel->overflow = engine::UILabel::Overflow::ShrinkContent;
    // In the window's corner, inside its rounded rim and under the lives row.
    s.resultBackButton = Button(panel, "ResultBackButton", "bt_back", {-134, -214, 0},
                                {{screen, "Title"}}, {}, 110, 64)
                             ->gameObject();
    ResultShareButton(root, panel);
    // Without these, heart2 and lifePointBuyButton2 stay null. Play copes with that: it skips a
    // missing buy button and starts directly when it finds no heart.
    if (layout.resultLives) {
        // Lives on the result window: the replay spends one here.
        s.heart2 = LivesWidget(panel, {-110, -160, 0});
        s.lifePointBuyButton2 =
            LifeBuyButton(panel, "LifePointBuyButton2", {130, -160, 0}, buyWindow, screen);
    }
    s.resultWindow = rw;
}

void BuildPrize(MatchScreenParts& s, GameObject* screen, GameObject* root) {
    GameObject* gacha = Object(root, "GachaPanel");
    auto* animator = gacha->AddComponent<engine::Animator>();
    // The state is added before Play names it, and both strings must match.
    animator->AddState("GachaAnimation", kPrizeAnimationLength);
    animator->Play("GachaAnimation");
    s.gachaAnimation = animator;
    s.animationItemSprite = Sprite(gacha, "AnimationItemSprite", "c_1", {}, 200, 200, 45);
    // As large as the whole screen, so a tap anywhere skips the animation.
    Button(gacha, "SkipButton", "filter", {}, {{screen, "GachaSkip"}}, {}, 480, 800);
    // Hidden until Gacha shows the panel.
    gacha->SetActive(false);
    s.gachaPanel = gacha;

    MessageWindow* get =
        Dialog(root, "GetWindow", 420, 460, "アイテムをゲット！", "You got an item!", 95);
    GameObject* panel = get->window.get();
    // The sprite "c_1" is a starting value; Gacha puts in the drawn item before the window opens.
    s.ItemSprite = Sprite(panel, "ItemSprite", "c_1", {0, 40, 0}, 180, 180, 2);
    s.newLabel = Sprite(panel, "NewLabel", "icon_new", {90, 120, 0}, 70, 35, 3)->gameObject();
    engine::UILabel* newText = Label(panel, "NewLabel2", {90, 80, 0}, "NEW", 3, 22);
    newText->color = engine::Color{0.85f, 0.2f, 0.1f, 1};
    // Follows the visibility of newLabel, which Gacha sets from whether the item was new.
    s.newLabel2 = newText->gameObject();
    // Goes on to a replay, which costs a life. The title button beside it leaves without spending
    // one.
    Button(panel, "NextButton", "bt_next", {80, -160, 0}, {{screen, "Play"}}, {}, 160, 60);
    Button(panel, "TitleButton", "bt_title", {-100, -160, 0}, {{screen, "Title"}}, {}, 160, 60);
    s.getWindow = get;
}

}  // namespace

GameObject* AddStageScreen(MatchScreenParts& s, GameObject* screen,
                           const StageScreenLayout& layout) {
    // The parts become siblings of the screen object when it has a parent, and its children
    // otherwise.
    GameObject* root =
        screen->transform()->parent() ? screen->transform()->parent()->gameObject() : screen;
    GameObject* ui = Object(root, "StageScreen");
    BuyDiamondWindow* buyWindow = BuyWindow(ui);
    // BuildHud runs first, as an argument, and its result is the menu button that BuildMenu
    // connects.
    BuildMenu(s, screen, ui, BuildHud(s, screen, ui, buyWindow, layout.counterLayers));
    BuildResultWindow(s, screen, ui, buyWindow, layout);
    BuildPrize(s, screen, ui);
    GameObject* clear = Object(ui, "ClearAnimation");
    s.clearAnimation = clear;
    GameObject* sakura = Object(ui, "Sakura");
    sakura->AddComponent<engine::ParticleSystem>();
    // Stays off until PlaySakura turns it on.
    sakura->SetActive(false);
    s.sakura = sakura;
    return ui;
}

void AddStageScreen(StageModeManager& s) {
    GameObject* ui = AddStageScreen(s, s.gameObject(), StageScreenLayout{});
    // The first slot is shown with the result and the second when the screen is left early, so
    // they are loaded and kept apart.
    s.adResultInterstitial =
        AdSlot(ui, "AdResultInterstitial", Vell::AdSetting::ResultInterstitical);
    s.adEndInterstitial = AdSlot(ui, "AdEndInterstitial", Vell::AdSetting::GameEnd);
}
