/*
 * Builds the object tree of the title screen and wires it to its TitleManager. That component is
 * added first, because the widgets made afterwards are stored in its fields, or the addresses of
 * its fields are passed to the helper that makes them. Buttons are wired by data: a target object
 * with a message name, a scene name to lead to, or both. Windows and dialogs hang on the root,
 * ordinary widgets on the screen object.
 */
#include "scenes/TitleScene.h"

#include <engine/Object.h>
#include <engine/Widgets.h>

#include "modes/ScreenParts.h"
#include "modes/TitleLinks.h"
#include "scenes/DailyRewardParts.h"
#include "scenes/Registry.h"
#include "scenes/SettingDialog.h"
#include "scenes/StageWorldLinks.h"
#include "scenes/TitleAdverts.h"
#include "shell/Setting.h"
#include "shell/TitleManager.h"
#include "shop/BuyDiamondButton.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

using engine::GameObject;
using engine::Vector3;
namespace sp = screen_parts;

namespace {

// A short text field for the developer row. The collider has the size of the frame, so the whole
// frame takes the tap, and the label lies one depth above the frame's 6. UpdateLabel comes last,
// once the label and the limit it works with are set.
engine::UIInput* Input(GameObject* parent, const char* name, Vector3 pos) {
    engine::UISprite* frame = sp::Sprite(parent, name, "input_frame", pos, 100, 44, 6);
    GameObject* go = frame->gameObject();
    go->AddComponent<engine::BoxCollider>()->size = {100, 44, 0};
    auto* in = go->AddComponent<engine::UIInput>();
    in->label = sp::Label(go, "Label", {}, {}, 7);
    // Four characters, so the largest number that fits is 9999; nothing here restricts the entry
    // to digits.
    in->characterLimit = 4;
    in->UpdateLabel();
    return in;
}

// The quit confirmation: "Yes" quits in order, "No" closes the panel.
MessageWindow* QuitDialog(GameObject* root, GameObject* title) {
    MessageWindow* w =
        sp::Dialog(root, "ExitDialog", 400, 260, "ゲームを終了しますか？", "Quit the game?", 50);
    // The buttons sit on the inner window, while "Close" is sent to the outer object that owns it.
    GameObject* panel = w->window.get();
    sp::Button(panel, "Yes", "bt_yes", {-100, -60, 0}, {{title, "Positive"}});
    sp::Button(panel, "No", "bt_no", {100, -60, 0}, {{w->gameObject(), "Close"}});
    return w;
}

}  // namespace

void BuildTitleScene(engine::Scene&) {
    // The lives widget, the buy window, the calendar's date and the stage worlds reach the
    // title through these.
    InstallTitleLinks();
    InstallStageWorldLinks();

    sp::Screen s = sp::ScreenRoot("Title");
    GameObject* root = s.root;
    GameObject* screen = s.screen;
    // Must sit on the screen object: the buttons below send "Play", "MoveRanking" and the like
    // there by name, and the compiler does not check those strings.
    auto* title = screen->AddComponent<TitleManager>();

    sp::Sprite(screen, "Background", "title_bg", {}, 480, 800, 0);
    sp::Sprite(screen, "Logo", "title_logo_jp", {0, 190, 0}, 380, 130);

    // Lives, timer and jewels.
    sp::LivesWidget(screen, {-200, 330, 0});
    sp::LayeredLabel(screen, "HeartLabel", {-130, 370, 0},
                     {&title->heartLabel1, &title->heartLabel2, &title->heartLabel3});
    sp::LayeredLabel(screen, "TimerLabel", {-40, 370, 0},
                     {&title->timerLabel1, &title->timerLabel2, &title->timerLabel3});
    sp::Sprite(screen, "JewelIcon", "icon_jewel", {80, 370, 0}, 40, 40);
    sp::LayeredLabel(screen, "DiamondLabel", {140, 370, 0},
                     {&title->diamondLabel1, &title->diamondLabel2, &title->diamondLabel3});
    title->heartSale =
        sp::Sprite(screen, "HeartSale", "icon_sale", {-170, 300, 0}, 60, 30, 8)->gameObject();
    // One buy window serves both the life button on the screen and the out-of-lives window, so it
    // has to exist before either is built.
    BuyDiamondWindow* buyWindow = sp::BuyWindow(root);
    BuyDiamondButton* buy =
        sp::LifeBuyButton(screen, "LifePointBuyButton", {60, 300, 0}, buyWindow, screen);
    scenes::BuildNoLifeWindow(root, buyWindow);
    scenes::BuildTitleAdverts(screen);
    title->lifePointBuyButton = buy->gameObject();

    // Play and the screens the title leads to.
    sp::Button(screen, "PlayButton", "bt_play", {0, 40, 0}, {{screen, "Play"}});
    sp::Button(screen, "DailyMissionButton", "bt_daily_mission", {-110, -50, 0}, {},
               "DailyMission");
    // The mode select leads on to the stage map.
    sp::Button(screen, "ModeSelectButton", "bt_mode_select", {110, -50, 0}, {}, "ModeSelect");
    sp::Button(screen, "RuleSettingButton", "bt_rule_setting", {-110, -140, 0}, {}, "RuleSetting");
    sp::Button(screen, "RuleButton", "bt_help", {110, -140, 0}, {}, "Rule");
    // Ranking and Record carry a message to the screen as well as a scene name; the buttons above
    // them that lead to a scene carry the name alone.
    sp::Button(screen, "RankingButton", "bt_ranking", {-110, -230, 0}, {{screen, "MoveRanking"}},
               "Ranking");
    sp::Button(screen, "RecordButton", "bt_record", {110, -230, 0}, {{screen, "MoveRecord"}},
               "Record");
    title->oldGameButton =
        sp::Button(screen, "OldGameButton", "bt_old_game", {0, -320, 0}, {}, "Title_old")
            ->gameObject();
    // MORE opens the settings dialog.
    GameObject* settings = BuildSettingDialog(root)->gameObject();
    // This button and the next share position, size and action. The title keeps them in separate
    // fields, so that either can be hidden without the other.
    title->androidMoreButton = sp::Button(screen, "AndroidMoreButton", "bt_more", {170, -310, 0},
                                          {{settings, "Open"}}, {}, 90, 44)
                                   ->gameObject();
    title->iOSMoreButton = sp::Button(screen, "IOSMoreButton", "bt_more", {170, -310, 0},
                                      {{settings, "Open"}}, {}, 90, 44)
                               ->gameObject();

    // Quit confirmation and the advert exit dialogs.
    title->adExitDialog = QuitDialog(root, screen)->gameObject();
    GameObject* referrerExit = sp::Object(root, "AdExitDialogReferrer");
    referrerExit->SetActive(false);
    title->adExitDialogReferrer = referrerExit;

    // Stage jumps for the developers.
    GameObject* dev = sp::Object(screen, "DeveloperShortcuts");
    // The row fits side by side without overlap: with centred widgets, this field spans x -220 to
    // -120, its button -115 to -25, the second field -10 to 90 and its button 95 to 185.
    title->stageInput = Input(dev, "StageInput", {-170, -375, 0});
    sp::Button(dev, "PlayStageNumber", "bt_dev", {-70, -375, 0}, {{screen, "PlayStageNumber"}}, {},
               90, 44);
    title->inputNumber = Input(dev, "InputNumber", {40, -375, 0});
    sp::Button(dev, "GoNewStageNumber", "bt_dev", {140, -375, 0}, {{screen, "GoNewStageNumber"}},
               {}, 90, 44);
    // One entry is enough for the whole row, since its fields and buttons are children of this
    // object and go inactive with it.
    title->developerObjects.emplace_back(dev);

    // The login bonus, the roulette, the present box and the install rewards.
    BuildDailyRewards(root, screen);
}

DAIFUGO_SCENE("Title", BuildTitleScene)
