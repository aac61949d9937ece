/*
 * Builds the daily reward features as trees of game objects under `root`, with the buttons that
 * open three of them on `screen`. Each builder adds the component that runs its feature, then
 * fills that component's pointer fields with the widgets it makes, so a widget left unassigned is
 * one the component cannot reach. Lists and grids get one template cell, row or segment, which is
 * handed to the component. Control flows by name: a button holds a target object and a handler's
 * name as text, so renaming a handler means changing the string here too. Draw order rests on the
 * explicit depth numbers.
 */
#include "scenes/DailyRewardParts.h"

#include <engine/Widgets.h>

#include <string>
#include <tuple>

#include "modes/ScreenParts.h"
#include "shell/MainManager.h"
#include "shop/GiftWindow.h"
#include "shop/LoginBonus.h"
#include "shop/RewardWindow.h"
#include "shop/RouletteManager.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

using engine::GameObject;
using engine::Vector3;
namespace sp = screen_parts;

namespace {

// Darkens the 480 x 800 area behind a window. The sprite only dims; the collider of the same size
// gives touches something to land on there, so change both sizes together.
engine::UISprite* Filter(GameObject* parent, int depth) {
    engine::UISprite* f = sp::Sprite(parent, "Filter", "login_bonus_filter", {}, 480, 800, depth);
    f->color = {0, 0, 0, 0.6f};
    f->gameObject()->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    return f;
}

// A button drawn over the row ground it sits on.
TouchMessage* Raised(TouchMessage* button, int depth) {
    // Only the button's own sprite is moved. Labels on the button keep their depth, so they must
    // be given a higher one than this. The button must carry a UISprite, as the result is used
    // unchecked.
    button->gameObject()->GetComponent<engine::UISprite>()->depth = depth;
    return button;
}

// The default depth 52 suits texts written straight on the login bonus dialog, which is built at
// 50. The other windows lie at higher depths and pass their own.
engine::UILabel* Ink(GameObject* parent, const char* name, Vector3 pos, int w, int h, int size,
                     int depth = 52) {
    return sp::FittedLabel(parent, name, pos, w, h, size, depth);
}

// The login bonus: a grid of eight days in two rows under the fading logo.
void LoginBonusPanel(GameObject* root) {
    GameObject* holder = sp::Object(root, "LoginBonus");
    GameObject* panel = sp::Object(holder, "Panel");
    // The filter hangs on the holder, not on the panel, so the bonus component can switch the two
    // separately through `dispFilter` and `loginBonusPanel`. Its depth 48 keeps it under the
    // dialog at 50.
    engine::UISprite* filter = Filter(holder, 48);
    // The fading logo is the window's heading: it comes first, the window opens around it
    // (above it the lives bar of the screen stays clear).
    MessageWindow* dialog = sp::Dialog(panel, "LoginBonusDialog", 440, 520, {}, {}, 50);
    GameObject* window = dialog->window.get();
    auto* bonus = holder->AddComponent<LoginBonus>();
    bonus->loginBonusPanel = panel;
    bonus->dispFilter = filter->gameObject();
    bonus->messageWindow = dialog;
    GameObject* heading = sp::Object(panel, "BonusLogoPanel", {0, 222, 0});
    // The logo gets a panel of its own, one depth above the 50 given to the dialog, because it is
    // a sibling of the dialog and not part of its window.
    heading->AddComponent<engine::UIPanel>()->depth = 51;
    bonus->loginBonusLogo = sp::Sprite(heading, "BonusLogo", "login_bonus_tx", {}, 320, 52, 60);
    bonus->continueLabel = Ink(window, "ContinueLabel", {0, 184, 0}, 380, 28, 22);
    bonus->totalLabel = Ink(window, "TotalLabel", {0, 158, 0}, 380, 24, 18);
    bonus->itemLabel = Ink(window, "ItemLabel", {0, -160, 0}, 380, 34, 22);

    // The one cell that serves as the pattern for the grid. Its layers matter: frame 51, icon and
    // day text 53, then the dark filter 54 over all of them, and the check mark 55 on top so that
    // it stays bright on a dimmed day.
    GameObject* cellGo = sp::Object(window, "Cell", {0, 0, 0});
    auto* cell = cellGo->AddComponent<LoginBonusBase>();
    cell->frame = sp::Sprite(cellGo, "Frame", "login_bonus_frame_1", {}, 90, 110, 51);
    cell->icon = sp::Sprite(cellGo, "Icon", "diamond_1", {0, 8, 0}, 56, 56, 53);
    cell->filter = sp::Sprite(cellGo, "Filter", "login_bonus_filter", {}, 90, 110, 54);
    cell->filter->color = {0, 0, 0, 0.45f};
    cell->check = sp::Sprite(cellGo, "Check", "login_bonus_check", {24, 30, 0}, 40, 40, 55);
    cell->desLabel = Ink(cellGo, "Day", {0, -40, 0}, 84, 24, 16, 53);
    bonus->bonusBase = cell;
    // The step from cell to cell. A cell is 90 x 110, so steps of 96 and 120 leave gaps of 6 and
    // 10. Eight items in two rows make four columns, and the template's x of 48 further down is
    // half of the 96 step; change these together.
    bonus->offsetPos = {96, 120, 0};
    bonus->bonusTotalY = 2;
    using I = LoginBonus::Items;
    // Entry 0 is day 1. Hearts fall on days 2, 4 and 6, Diamond2 on days 5 and 8, Diamond1 on the
    // rest.
    bonus->items = {I::Diamond1, I::Heart, I::Diamond1, I::Heart,
                    I::Diamond2, I::Heart, I::Diamond1, I::Diamond2};
    // Both text lists line up with `items` by index: d = 1 lands at index 0 as "Day 1". The bound
    // 8 has to follow the length of `items`.
    for (int d = 1; d <= 8; ++d) {
        bonus->desList.push_back(std::to_string(d) + "日目");
        bonus->desEnList.push_back("Day " + std::to_string(d));
    }
    // The grid sits a half cell left of the middle with four columns: shift the template.
    cellGo->transform()->SetLocalPosition({48, -30, 0});
    sp::Button(window, "CloseButton", "bt_close", {0, -215, 0}, {{holder, "close"}}, {}, 180, 56);
    // Closing takes two steps: the button sends "close" to the holder, and the dialog is given
    // "FinishClose" on the same holder to call once its own closing is over.
    dialog->closeFinishMethodList.emplace_back(holder, "FinishClose", "");
    holder->transform()->SetLocalPosition({0, 0, -10});
}

// The roulette: the board of segments under the pointer, the prize dialog.
void Roulette(GameObject* root, GameObject* screen) {
    GameObject* holder = sp::Object(root, "Roulette");
    // The manager sits on the holder, while only the panel and the filter below it are switched
    // off. Its own object therefore stays active and can take the "TouchStart" of the button on
    // the screen.
    auto* r = holder->AddComponent<RouletteManager>();
    GameObject* filter = Filter(holder, 60)->gameObject();
    filter->SetActive(false);
    GameObject* panel = sp::Object(holder, "Panel");
    panel->AddComponent<engine::UIPanel>()->depth = 61;
    sp::Sprite(panel, "Ground", "window_frame", {0, 20, 0}, 440, 600, 61);
    GameObject* board = sp::Object(panel, "Board", {0, 40, 0});
    sp::Sprite(board, "Disc", "roulette_board", {}, 330, 330, 62);
    GameObject* segment = sp::Object(board, "Segment");
    // One segment serves as the pattern, handed over below as `targetBase`. Its depths start at
    // 100, well above the disc at 62, and end below the finger at 120.
    auto* target = segment->AddComponent<RouletteTarget>();
    engine::UISprite* fill = segment->AddComponent<engine::UISprite>();
    fill->spriteName = "roulette_segment";
    fill->width = fill->height = 300;
    // A radial fill draws a wedge of the round picture, so one sprite can stand for a segment of
    // whatever share. The share itself is not set here.
    fill->type = engine::UISprite::Type::Filled;
    fill->fillDirection = engine::UISprite::FillDirection::Radial360;
    fill->invert = true;  // counter-clockwise from the top, as the pointer reads the board
    fill->color = {1.0f, 0.93f, 0.55f, 1};
    fill->depth = 100;
    target->frameSprite = fill;
    // Icon and number hang under one object, so that moving or turning `itemObject` carries both.
    GameObject* item = sp::Object(segment, "Item");
    target->itemObject = item;
    target->itemSprite = sp::Sprite(item, "Icon", "diamond", {0, 10, 0}, 40, 40, 110);
    target->itemNum = sp::Label(item, "Num", {0, -24, 0}, {}, 111, 20);
    target->itemNum->color = sp::kInk;
    r->board = board;
    r->targetBase = target;
    r->distance = 100;
    r->finger =
        sp::Sprite(panel, "Finger", "roulette_finger", {0, 215, 0}, 50, 50, 120)->gameObject();
    // Repeats the place the finger sprite was just given; a change to one needs the same change to
    // the other.
    r->finger2DPos = {0, 215, 0};
    r->baloon =
        sp::Sprite(panel, "Baloon", "roulette_baloon", {0, -185, 0}, 140, 56, 121)->gameObject();
    r->baloonLabel = sp::Label(r->baloon.get(), "Label", {}, {}, 122, 24);
    // This is the board object itself; its collider is added in the loop that follows.
    r->startButtonCollider = board;
    // The board and the balloon that says "Tap!" both spin it; the balloon shows only while
    // the board is ready for a spin, so its tap comes only then.
    for (auto [go, w, h] :
         {std::tuple{board, 330.0f, 330.0f}, std::tuple{r->baloon.get(), 140.0f, 56.0f}}) {
        // The sizes are written by hand to match the pictures: the board object has no sprite of
        // its own, only the 330 x 330 disc as a child, and the balloon is 140 x 56.
        go->AddComponent<engine::BoxCollider>()->size = {w, h, 0};
        go->AddComponent<TouchMessage>()->sendObjects = {{holder, "CatStart"}};
    }
    // Drawn over the ground it sits on, before the spin and after the prize alike.
    Raised(sp::Button(panel, "CloseButton", "bt_close", {0, -250, 0}, {{holder, "EndAnime"}}, {},
                      180, 56),
           123);
    r->activeFalseObject = panel;
    r->fillterPanelObject = filter;
    // Hidden only after everything in it is built and wired; the roulette starts closed.
    panel->SetActive(false);

    // The prize dialog is a child of `root`, not of the roulette panel, so switching that panel
    // off does not take the prize away with it.
    MessageWindow* got = sp::Dialog(root, "RouletteGetItem", 320, 260, "ゲット！", "You got", 70);
    r->getItemWindow = got;
    r->getItemSprite = sp::Sprite(got->window.get(), "Icon", "diamond", {-40, -10, 0}, 70, 70, 72);
    r->getItemNumLabel = sp::Label(got->window.get(), "Num", {50, -10, 0}, {}, 72, 30);
    r->getItemNumLabel->color = sp::kInk;
    sp::Button(got->window.get(), "OK", "bt_decision", {0, -90, 0}, {{got->gameObject(), "Close"}},
               {}, 150, 50);

    TouchMessage* open = sp::Button(screen, "RouletteButton", "bt_roulette", {-60, -310, 0},
                                    {{holder, "TouchStart"}}, {}, 100, 44);
    r->rouletteButtonObject = open->gameObject();
    r->rouletteButtonLabel = sp::Label(open->gameObject(), "Once", {0, -32, 0}, {}, 12, 16);
    holder->transform()->SetLocalPosition({0, 0, -20});
}

// The present box: two tabs over a list of rows, each with its receive button.
void PresentBox(GameObject* root, GameObject* screen) {
    MessageWindow* w = sp::Dialog(root, "GiftWindow", 440, 640, "プレゼント", "Gifts", 80);
    GameObject* panel = w->window.get();
    // Shares the object of its MessageWindow. That one object is the target of the tabs, the close
    // button and the opening button alike.
    auto* box = w->gameObject()->AddComponent<GiftWinodw>();
    box->messageWindow = w;
    box->giftTabSprite = sp::Sprite(panel, "GiftTab", "present_tab", {-100, 230, 0}, 180, 50, 81);
    box->giftTabLabel = sp::Label(box->giftTabSprite->gameObject(), "Label", {}, {}, 82, 22);
    box->recordTabSprite =
        sp::Sprite(panel, "RecordTab", "present_tab", {100, 230, 0}, 180, 50, 81);
    box->recordTabLabel = sp::Label(box->recordTabSprite->gameObject(), "Label", {}, {}, 82, 22);
    // The tabs are plain sprites, so each needs its collider and touch message added by hand; the
    // collider repeats the sprite's 180 x 50.
    box->giftTabSprite->gameObject()->AddComponent<engine::BoxCollider>()->size = {180, 50, 0};
    box->giftTabSprite->gameObject()->AddComponent<TouchMessage>()->sendObjects = {
        {w->gameObject(), "GetList"}};
    box->recordTabSprite->gameObject()->AddComponent<engine::BoxCollider>()->size = {180, 50, 0};
    box->recordTabSprite->gameObject()->AddComponent<TouchMessage>()->sendObjects = {
        {w->gameObject(), "GetHistory"}};
    GameObject* list = sp::Object(panel, "List", {0, -20, 0});
    auto* clip = list->AddComponent<engine::UIPanel>();
    clip->clipping = engine::UIPanel::Clipping::SoftClip;
    clip->clipSize = {420, 420};
    clip->depth = 83;
    auto* scroll = list->AddComponent<sp::ScrollList>();
    GameObject* content = sp::Object(list, "Contents");
    scroll->content = content;
    // Must equal the height of the clip area above, or the scroll range and the visible part
    // disagree.
    scroll->viewHeight = 420;
    // Eight row steps of 105, 840 in all and so twice the view. A row's ground is 96 high, which
    // leaves 9 between rows.
    scroll->contentHeight = 105 * 8;
    box->draggablePanel = content;

    // The first row's place: at y 160 its 96 high ground reaches up to 208, just inside the clip
    // edge at 210, half of 420.
    GameObject* rowGo = sp::Object(content, "Row", {0, 160, 0});
    auto* row = rowGo->AddComponent<GiftIndex>();
    row->background = sp::Sprite(rowGo, "Ground", "present_row", {}, 400, 96, 84);
    row->icon = sp::Sprite(rowGo, "Icon", "diamond", {-160, 8, 0}, 56, 56, 85);
    row->getCountLabel = Ink(rowGo, "Count", {-160, -32, 0}, 70, 22, 18, 85);
    row->textLabel = Ink(rowGo, "Message", {-10, 18, 0}, 220, 30, 18, 85);
    row->insertTimeLabel = Ink(rowGo, "Sent", {-10, -18, 0}, 220, 22, 14, 85);
    row->getTimeLabel = Ink(rowGo, "Got", {-10, -34, 0}, 220, 20, 14, 85);
    // The press goes to the row and not to the window, so the handler knows which present was
    // meant. Depth 86 lifts the button over the ground at 84 and the texts at 85.
    TouchMessage* get = Raised(
        sp::Button(rowGo, "GetButton", "bt_get", {145, 0, 0}, {{rowGo, "OnClick"}}, {}, 100, 50),
        86);
    row->getButton = get->gameObject();
    box->indexOriginal = row;
    box->errorLabel = Ink(panel, "ErrorText", {0, 20, 0}, 380, 80, 20, 86);
    box->errorLabel->gameObject()->SetActive(false);
    // Lies on the screen, not in the window, over the upper right corner of the present button:
    // that button ends at x -120 and y -288, and the badge is centred at -130, -285.
    box->newLabel = sp::Sprite(screen, "PresentNew", "icon_new", {-130, -285, 0}, 44, 24, 13);
    box->newLabel->gameObject()->SetActive(false);
    sp::Button(panel, "CloseButton", "bt_close", {0, -275, 0}, {{w->gameObject(), "Close"}}, {},
               180, 56);
    sp::Button(screen, "PresentButton", "bt_present", {-170, -310, 0},
               {{w->gameObject(), "ClickOpenButton"}}, {}, 100, 44);
}

// The install rewards: the list of promoted apps and the thank-you dialog.
void InstallRewards(GameObject* root, GameObject* screen) {
    *RewardWindow::adFlag = [](int id) -> const answers::AdList::Ad* {
        // The manager is looked up at each call and not captured, so the hook may be set before a
        // manager exists. Without one the answer is null, which callers must be ready for.
        MainManager* m = MainManager::instance();
        return m ? m->GetAdFlag(id) : nullptr;
    };
    GameObject* holder = sp::Object(root, "RewardWindow");
    auto* rw = holder->AddComponent<RewardWindow>();
    MessageWindow* list =
        sp::Dialog(holder, "RewardList", 440, 640, "アプリで報酬", "App rewards", 90);
    GameObject* panel = list->window.get();
    rw->rewardWindow = list;
    rw->title = Ink(panel, "HowTo", {0, 230, 0}, 380, 30, 22, 92);
    rw->title->text = "報酬のもらい方";
    rw->description = Ink(panel, "Description", {0, 160, 0}, 400, 96, 16, 92);
    rw->description->text =
        "アプリを初めて起動したあと\nこの画面の「Get」を押すと\n報酬を受け取れます。";
    rw->rewardZerotext = Ink(panel, "Zero", {0, 0, 0}, 380, 30, 20, 92);
    rw->rewardZerotext->text = "現在利用できるアプリはありません。";
    // The same object as the text above, kept in a second field so the empty-list notice can be
    // shown or hidden as a whole.
    rw->rewardBoxZero = rw->rewardZerotext->gameObject();
    rw->rewardBoxZero->SetActive(false);
    GameObject* rowGo = sp::Object(panel, "Row", {0, 50, 0});
    auto* row = rowGo->AddComponent<RewardBox>();
    sp::Sprite(rowGo, "Ground", "reward_row", {}, 400, 92, 93);
    GameObject* iconGo = sp::Object(rowGo, "Icon", {-160, 0, 0});
    // A UITexture shows a texture of its own instead of a picture named in an atlas. None is set
    // here; only the 64 x 64 space is reserved.
    row->renderer = iconGo->AddComponent<engine::UITexture>();
    row->renderer->width = row->renderer->height = 64;
    row->renderer->depth = 94;
    row->name = Ink(rowGo, "Name", {-20, 20, 0}, 200, 28, 20, 94);
    row->description = Ink(rowGo, "Description", {-20, -8, 0}, 200, 22, 14, 94);
    row->install_Data = Ink(rowGo, "Installed", {-20, -30, 0}, 200, 20, 13, 94);
    TouchMessage* button = Raised(sp::Button(rowGo, "Button", "reward_button", {145, 0, 0},
                                             {{rowGo, "GoMarket"}}, {}, 100, 50),
                                  95);
    row->touchMessage = button;
    // Three texts share the button's face: this one in the middle, the reward title and number
    // above and below it. They overlap if all are filled at once.
    row->buttonTitle = sp::Label(button->gameObject(), "Title", {}, {}, 96, 20);
    row->buttonTitle->color = sp::kInk;  // on the light button
    row->rewardTitleLabel = Ink(button->gameObject(), "RewardTitle", {0, 10, 0}, 90, 20, 14, 96);
    row->rewardNumLabel = Ink(button->gameObject(), "RewardNum", {0, -12, 0}, 90, 22, 18, 96);
    // Row and window point at each other: the row needs the reward window and its dialog, and the
    // window takes the row as its pattern.
    row->rewardWindow = rw;
    row->window = list;
    rw->rewardBox = row;
    sp::Button(panel, "CloseButton", "bt_close", {0, -275, 0}, {{list->gameObject(), "Close"}}, {},
               180, 56);

    // Built without a title, since the row holds its own title label for it. The dialog goes to
    // both the row and the reward window, and its depth 95 puts it over the list at 90.
    MessageWindow* thanks = sp::Dialog(holder, "RewardThanks", 360, 280, {}, {}, 95);
    row->massageWindow = thanks;
    row->massageWindowTitle = Ink(thanks->window.get(), "Title", {0, 80, 0}, 320, 60, 22, 96);
    row->massageWindowLabel = Ink(thanks->window.get(), "Label", {40, -10, 0}, 240, 30, 20, 96);
    row->massageWindowSprite =
        sp::Sprite(thanks->window.get(), "Icon", "diamond", {-110, -10, 0}, 56, 56, 96);
    sp::Button(thanks->window.get(), "OK", "bt_decision", {0, -95, 0},
               {{thanks->gameObject(), "Close"}}, {}, 150, 50);
    rw->messageWindow = thanks;
    rw->uiCamera = sp::Object(holder, "UICamera");
    // The three opening buttons stand in one line at y -310, at x -170, -60 and 50: each is 100
    // wide in steps of 110, so 10 stays free between them.
    TouchMessage* open = sp::Button(screen, "RewardButton", "bt_reward", {50, -310, 0},
                                    {{holder, "InitReward"}}, {}, 100, 44);
    rw->rewardButtonList = {open->gameObject()};
}

}  // namespace

// No builder uses what another one made. The login bonus takes no `screen` because it adds no
// button there.
void BuildDailyRewards(GameObject* root, GameObject* screen) {
    PresentBox(root, screen);
    InstallRewards(root, screen);
    Roulette(root, screen);
    LoginBonusPanel(root);
}
