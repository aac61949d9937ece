// The stage-select world map: the screen "StageSelect000" with its ready window and play
// lock, the page scenes "StageMap1" and "StageMapDifficult1" / "StageMapDifficult2" that the
// screen loads into itself, the four icon page templates "Stage1" to "Stage4", and the stage
// scene "PyramidStage".
#include <engine/Animation.h>
#include <engine/Camera.h>
#include <engine/Prefs.h>
#include <engine/Resources.h>
#include <engine/Scene.h>
#include <engine/UITweener.h>
#include <engine/Widgets.h>

#include <cmath>
#include <string>

#include "match/GameCPU.h"
#include "modes/NoLifeWindow.h"
#include "modes/ScreenParts.h"
#include "modes/ScreenWidgets.h"
#include "modes/StageScreenBuilder.h"
#include "scenes/MatchTable.h"
#include "scenes/Registry.h"
#include "scenes/StageWorldLinks.h"
#include "scenes/TitleAdverts.h"
#include "shell/Header.h"
#include "shell/TouchMove.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/CoinShop.h"
#include "shop/Heart.h"
#include "stagemap/Dog.h"
#include "stagemap/MapParts.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageIcon.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/StarAward.h"
#include "stagemap/TalkEvent.h"
#include "stagemap/UnlockManager.h"
#include "stagemap/WorldName.h"
#include "ui/Layout.h"
#include "ui/MessageWindow.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

constexpr int kIconsPerPage = StageMapManager::NormalStageNum;
// The clock of the time attack, in seconds.
constexpr float kTimeAttackSeconds = 240;
// The map camera's range at size 1 (the ground's height below page 0; one page, the cloud
// and its offset above) and the map's width, the view's at its largest size.
constexpr float kMapLow = -200;
constexpr float kMapHigh = 800 + 300 - 10;
constexpr int kMapWidth = static_cast<int>(480 * TouchMove::InitSize + 0.5f);

// Where icon i of a page lies in the page's own space (the icon manager's, scaled by 0.6): a
// road of five rows of five, winding up the page.
Vector3 IconPlace(int i) {
    const int row = i / 5;
    const int col = row % 2 == 0 ? i % 5 : 4 - i % 5;
    return {-300 + 150.0f * static_cast<float>(col), -540 + 270.0f * static_cast<float>(row), 0};
}

engine::BoxCollider* Collider(GameObject* go, float w, float h) {
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->size = {w, h, 0};
    return c;
}

// One stage icon of a page template.
StageIcon* Icon(GameObject* parent, int i) {
    GameObject* go = Object(parent, "Icon" + std::to_string(i + 1), IconPlace(i));
    Collider(go, 120, 120);
    go->AddComponent<TouchMessage>();
    auto* icon = go->AddComponent<StageIcon>();
    icon->sprite = Sprite(go, "Frame", "frame_6_1", {}, 120, 120, 2);
    icon->num3 = Sprite(go, "Num3", "n_num_0", {-24, 4, 0}, 30, 44, 3);
    icon->num2 = Sprite(go, "Num2", "n_num_0", {0, 4, 0}, 30, 44, 3);
    icon->num1 = Sprite(go, "Num1", "n_num_0", {24, 4, 0}, 30, 44, 3);
    icon->lockIcon = Sprite(go, "Lock", "icon_stage_lock", {}, 70, 70, 4);
    icon->star1 = Sprite(go, "Star1", "star_0", {-38, -64, 0}, 36, 36, 3);
    icon->star2 = Sprite(go, "Star2", "star_0", {0, -72, 0}, 36, 36, 3);
    icon->star3 = Sprite(go, "Star3", "star_0", {38, -64, 0}, 36, 36, 3);
    // Every tenth stage holds a bonus jewel.
    if ((i + 1) % 10 == 0) {
        icon->treasureFlag = true;
        icon->treasureCategory = BuyDiamondWindow::Category::Diamond;
        icon->treasureNum = 1;
    }
    return icon;
}

GameObject* PageTemplate(int k) {
    GameObject* root = GameObject::Create("Stage" + std::to_string(k));
    auto* pack = root->AddComponent<StageIconPack>();
    pack->imageNo = k;
    for (int i = 0; i < kIconsPerPage; ++i) pack->stageIconList.push_back(Icon(root, i));
    return root;
}

[[maybe_unused]] const bool kTemplatesRegistered = [] {
    for (int k = 1; k <= 4; ++k)
        engine::Resources::RegisterTemplate("Stage" + std::to_string(k),
                                            [k] { return PageTemplate(k); });
    return true;
}();

// A small notice panel with its text and an OK button.
MessageWindow* Notice(GameObject* parent, const std::string& name, int depth) {
    MessageWindow* w = Dialog(parent, name, 380, 220, {}, {}, depth);
    GameObject* panel = w->window.get();
    w->textMesh = Label(panel, "Text", {0, 30, 0}, {}, 2, 24);
    w->textMesh->color = kInk;
    w->textMesh->width = 340;
    w->textMesh->height = 80;
    Button(panel, "OkButton", "bt_ok", {0, -60, 0}, {{w->gameObject(), "Close"}}, {}, 140, 56);
    return w;
}

engine::UILabel* InkLabel(GameObject* parent, const std::string& name, Vector3 pos, int size,
                          int width = 360) {
    engine::UILabel* l = Label(parent, name, pos, {}, 3, size);
    l->color = kInk;
    l->width = width;
    l->height = size + 8;
    return l;
}

StageItem* ItemSlot(GameObject* parent, const std::string& name, Vector3 pos,
                    const std::string& picture) {
    GameObject* go = Object(parent, name, pos);
    auto* item = go->AddComponent<StageItem>();
    Sprite(go, "Frame", "frame_item", {}, 100, 100, 2);
    item->itemSprite = Sprite(go, "Item", picture, {0, 8, 0}, 64, 64, 3);
    item->numLabel = Label(go, "Num", {24, -34, 0}, "x0", 4, 20);
    item->numLabel->color = kInk;  // on the slot's light frame
    item->lockSprite = Sprite(go, "Lock", "icon_stage_lock", {}, 50, 50, 5);
    item->lockSprite->gameObject()->SetActive(false);
    item->checkSprite = Sprite(go, "Check", "icon_check", {34, 34, 0}, 32, 32, 5);
    item->checkSprite->gameObject()->SetActive(false);
    item->plusSprite = Sprite(go, "Plus", "icon_plus", {-34, 34, 0}, 28, 28, 5);
    GameObject* price = Object(go, "Price", {0, -40, 0});
    Sprite(price, "Jewel", "diamond", {-26, 0, 0}, 24, 24, 4);
    item->priceLabel = Label(price, "PriceLabel", {12, 0, 0}, {}, 4, 20);
    item->price = price;
    price->SetActive(false);  // shown by the slot's refresh for an item with a price
    return item;
}

// A full-screen touch blocker, hidden.
GameObject* Filter(GameObject* parent, const std::string& name, int depth) {
    GameObject* go = Object(parent, name);
    go->AddComponent<engine::UIPanel>()->depth = depth;
    engine::UISprite* s = Sprite(go, "Sprite", "filter", {}, 480, 800, 0);
    s->color = engine::Color{0, 0, 0, 0.01f};
    Collider(go, 480, 800);
    go->SetActive(false);
    return go;
}

void ReadyWindow(StageSelectManager* m, GameObject* root, GameObject* screen) {
    MessageWindow* w = Dialog(root, "ReadyWindow", 420, 600, {}, {}, 30);
    GameObject* panel = w->window.get();
    m->readyWindow = w;
    m->readyWindowList.push_back(panel);
    w->endMyFillter = Filter(root, "ReadyEndFilter", 45);
    m->stageNumLabel = InkLabel(panel, "StageNum", {0, 250, 0}, 36);
    for (int k = 0; k < 3; ++k)
        m->readyStars.push_back(Sprite(
            panel, "Star" + std::to_string(k + 1), "result_star_2",
            {-120 + 120.0f * static_cast<float>(k), k == 1 ? 150.0f : 130.0f, 0}, 110, 110, 2));
    GameObject* treasure = Object(panel, "Treasure", {0, 40, 0});
    Sprite(treasure, "Frame", "frame_treasure", {}, 200, 70, 2);
    m->treasureItem = Sprite(treasure, "Item", "diamond", {-50, 0, 0}, 50, 50, 3);
    m->treasureNum = InkLabel(treasure, "Num", {20, 0, 0}, 26, 90);
    m->treasureCheck = Sprite(treasure, "Check", "icon_check", {80, 14, 0}, 36, 36, 4);
    m->treasureWindow = treasure;
    m->itemHelpLabel = InkLabel(panel, "ItemHelp", {0, -30, 0}, 22);
    m->windSkill = ItemSlot(panel, "WindSkill", {-70, -110, 0}, "icon_wind");
    m->nextSkill = ItemSlot(panel, "NextSkill", {70, -110, 0}, "icon_next");
    TouchMessage* play = Button(panel, "PlayButton", "bt_play", {0, -230, 0},
                                {{screen, "PlayWithStory"}}, {}, 220, 80);
    m->playButton = play->gameObject();
    m->playButtonCollider = play->gameObject()->GetComponent<engine::BoxCollider>();
    m->playAnalyticsButton =
        play->gameObject()->AddComponent<Vell::Android::Analytics::AnalyticsButton>();
    // In the window's corner, inside its rim.
    Button(panel, "CloseButton", "bt_close", {150, 250, 0}, {{w->gameObject(), "Close"}}, {}, 64,
           64);

    // The play lock over the play button, with the button that opens the unlock window.
    GameObject* lock = Object(panel, "PlayLock", {0, -230, 0});
    lock->AddComponent<engine::UIPanel>()->depth = 31;
    m->playLockCollider = Collider(lock, 240, 90);
    Sprite(lock, "Cover", "frame_play_lock", {}, 240, 90, 0);
    m->playLockSprite =
        Sprite(lock, "LockSprite", "icon_stage_lock", {-80, 0, 0}, 70, 70, 2)->gameObject();
    TouchMessage* open = Button(lock, "UnlockButton", "bt_unlock", {40, 0, 0}, {}, {}, 140, 60);
    m->buyLockStageButton = open->gameObject()->GetComponent<engine::BoxCollider>();
    GameObject* particle = Object(panel, "PlayLockParticle", {0, -230, 0});
    m->playLockParticle = particle->AddComponent<engine::ParticleSystem>();
    lock->SetActive(false);
    m->playLock = lock;

    MessageWindow* unlock = Dialog(root, "PlayLockWindow", 440, 560, {}, {}, 50);
    m->readyWindowList.push_back(unlock->window.get());
    open->sendObjects.push_back({unlock->gameObject(), "Open"});
    GameObject* up = unlock->window.get();
    m->playLockWindow = unlock;
    m->unlockTitleLabel = InkLabel(up, "Title", {0, 240, 0}, 30);
    auto option = [&](const std::string& name, const std::string& button,
                      const std::string& method) {
        GameObject* o = Object(up, name);
        Sprite(o, "Frame", "frame_option", {}, 400, 120, 1);
        Button(o, "Button", button, {120, -10, 0}, {{screen, method}}, {}, 130, 56);
        return o;
    };
    GameObject* jewel = option("UnlockDiamond", "bt_unlock_jewel", "StageUnlockDiamondButton");
    m->unlockDiamondTitleLabel = InkLabel(jewel, "Title", {-40, 30, 0}, 22, 300);
    Sprite(jewel, "Jewel", "diamond", {-130, -14, 0}, 36, 36, 3);
    m->unlockDiamondLabel = InkLabel(jewel, "Price", {-70, -14, 0}, 24, 100);
    GameObject* sale = Sprite(jewel, "Sale", "icon_sale", {-170, 44, 0}, 60, 30, 4)->gameObject();
    sale->SetActive(false);
    m->unlockDiamondSaleAnime = sale;
    m->unlockDiamondObject = jewel;
    GameObject* star = option("UnlockStar", "bt_unlock_star", "StageUnlockStarButton");
    m->unlockStarTitleLabel = InkLabel(star, "Title", {-40, 30, 0}, 22, 300);
    m->unlockStarLabel = InkLabel(star, "Count", {-70, -14, 0}, 26, 140);
    m->unlockStarObject = star;
    GameObject* time = option("UnlockTime", "bt_unlock_time", "StageUnlockTimeButton");
    m->unlockTimeTitleLabel = InkLabel(time, "Title", {-40, 30, 0}, 22, 300);
    m->unlockTimeLabel = InkLabel(time, "Time", {-70, -14, 0}, 22, 140);
    m->unlockStrokeObject = time;
    m->unlockFacebookObject = Object(up, "UnlockFacebook");
    Button(up, "CloseButton", "bt_close", {170, 240, 0}, {{unlock->gameObject(), "Close"}}, {}, 60,
           60);
    m->playLockAnimeFilter = Filter(root, "PlayLockAnimeFilter", 55);

    m->playLockTextWindow = Notice(root, "PlayLockTextWindow", 60);
    m->readyWindowList.push_back(m->playLockTextWindow->window.get());
    m->playLockKlondikeWindow = Notice(root, "PlayLockKlondikeWindow", 60);
    m->diamondItemInfoWindow = BuyWindow(root);
    m->readyWindowList.push_back(m->diamondItemInfoWindow->window->window.get());
}

// The unlock announcements: a dialog with the feature's icon, name and description.
UnlockManager* UnlockDialog(GameObject* root, StageSelectManager* m) {
    MessageWindow* w = Dialog(root, "UnlockWindow", 420, 440, {}, {}, 70);
    GameObject* panel = w->window.get();
    m->readyWindowList.push_back(panel);
    auto* u = Object(root, "UnlockManager")->AddComponent<UnlockManager>();
    u->unlockWindow = w;
    u->unlockTitleSprite = Sprite(panel, "Title", "tx_unlock", {0, 170, 0}, 300, 60, 2);
    u->unlockItemSprite = Sprite(panel, "Item", "klondike", {0, 70, 0}, 120, 120, 2);
    u->unlockItemName = InkLabel(panel, "Name", {0, -20, 0}, 30);
    u->unlockPowerText = InkLabel(panel, "Text", {0, -85, 0}, 22, 395);
    u->unlockPowerText->height = 70;
    u->okButton =
        Button(panel, "OkButton", "bt_ok", {0, -170, 0}, {{w->gameObject(), "Close"}}, {}, 140, 56)
            ->gameObject();
    u->strokeButton = Button(panel, "StrokeButton", "bt_stroke", {100, -170, 0},
                             {{w->gameObject(), "Close"}}, "Cage", 140, 56)
                          ->gameObject();
    u->strokeButton->SetActive(false);
    return u;
}

// The story dialogue player, hidden until a scene binding opens it: a column of chat bubbles
// copied from one template.
TalkEvent* StoryDialogue(GameObject* root) {
    GameObject* talk = Object(root, "TalkEvent");
    talk->AddComponent<engine::UIPanel>()->depth = 90;
    auto* event = talk->AddComponent<TalkEvent>();
    GameObject* column = Object(talk, "Bubbles");
    GameObject* tmpl = Object(column, "Bubble", {-40, 280, 0});
    auto* bubble = tmpl->AddComponent<TalkEventIndex>();
    Sprite(tmpl, "Frame", "frame_talk", {}, 320, 110, 0);
    // A bubble takes every tap on it: nothing under it answers.
    Collider(tmpl, 320, 110);
    bubble->faceSprite = Sprite(tmpl, "Face", "chara_user", {-115, 0, 0}, 70, 70, 1);
    bubble->talkLabel = InkLabel(tmpl, "Talk", {30, 6, 0}, 16, 220);
    bubble->talkLabel->height = 80;
    bubble->okButton =
        Button(tmpl, "OkButton", "bt_ok", {120, -38, 0}, {{talk, "Next"}}, {}, 70, 34);
    event->indexOriginal = bubble;
    talk->SetActive(false);
    return event;
}

// The star award of a stage just cleared: three slots over a plate in the upper half of the
// map; the new stars fly to the star total of the top bar.
void StarAwardPanel(GameObject* root, GameObject* screen, StageSelectManager* m) {
    GameObject* award = Object(root, "StarAward");
    award->AddComponent<engine::UIPanel>()->depth = 85;
    Sprite(award, "Filter", "filter", {}, 480, 800, 0)->color = engine::Color{0, 0, 0, 0.4f};
    GameObject* plate = Object(award, "Plate", {0, 120, 0});
    Sprite(plate, "Frame", "window_frame", {}, 420, 300, 1);
    m->starAwardLabel = InkLabel(plate, "Title", {0, 100, 0}, 30);
    auto* stars = plate->AddComponent<StarManager>();
    GameObject* frames = Object(plate, "StarFrame");
    frames->transform()->SetLocalScale({0.01f, 0.01f, 1});
    stars->starFrame = frames;
    stars->starFrameBase = Sprite(frames, "StarFrameBase", "star_0", {-120, -20, 0}, 100, 100, 2);
    // A star object: the sprite that pops in, inside the parts that spin and shrink.
    auto star = [&](const std::string& name, int depth) {
        GameObject* go = Object(plate, name, {-120, -20, 0});
        auto* base = go->AddComponent<StarBase>();
        base->starManager = stars;
        GameObject* spin = Object(go, "Rotate");
        GameObject* shrink = Object(spin, "Scale");
        base->rotateObject = spin;
        base->scaleObject = shrink;
        base->star = Sprite(shrink, "Star", "star_1", {}, 250, 250, depth);
        base->star->transform()->SetLocalScale({0.01f, 0.01f, 1});
        base->bonusParticle = Object(go, "Bonus")->AddComponent<engine::ParticleSystem>();
        base->heartParticle = Object(go, "Heart")->AddComponent<engine::ParticleSystem>();
        base->heartParticle->gameObject()->SetActive(false);
        return base;
    };
    stars->starBase = star("StarBase", 3);
    StarBase* flying = star("NewStarBase", 4);
    flying->star->transform()->SetLocalScale({0.4f, 0.4f, 1});
    flying->gameObject()->SetActive(false);
    stars->newStarBase = flying;
    // Where the top bar's star total stands, in the plate's parent space.
    GameObject* target = Object(award, "StarTarget", {-203, 318, 0});
    flying->moveTarget = target;
    m->starManager = stars;
    m->starAward = award;
    award->SetActive(false);
    (void)screen;
}

// The world switches: one button per world whose stage table exists. Each switch writes the
// world and the button then loads the map again. The difficult switch leads from the normal
// world to the difficult one and from any other world back to the normal one, so the normal
// and difficult buttons pass through the event world first.
MessageWindow* WorldWindow(GameObject* root, GameObject* screen) {
    MessageWindow* w = Dialog(root, "WorldWindow", 440, 470, "ワールド", "Worlds", 50);
    GameObject* panel = w->window.get();
    struct Entry {
        const char* name;
        const char* sprite;
        std::vector<const char*> switches;
    };
    const Entry entries[] = {
        {"NormalButton", "bt_world_normal", {"SetEvent1World", "SetDifficultWorld"}},
        {"DifficultButton",
         "bt_difficult",
         {"SetEvent1World", "SetDifficultWorld", "SetDifficultWorld"}},
        {"EventButton", "bt_world_event", {"SetEvent1World"}},
        {"SundayButton", "bt_world_sunday", {"SetSundayWorld"}},
        {"MondayButton", "bt_world_monday", {"SetMondayWorld"}},
        {"TuesdayButton", "bt_world_tuesday", {"SetTuesdayWorld"}},
        {"WednesdayButton", "bt_world_wednesday", {"SetWednesdayWorld"}},
        {"ThursdayButton", "bt_world_thursday", {"SetThursdayWorld"}},
        {"FridayButton", "bt_world_friday", {"SetFridayWorld"}},
    };
    int k = 0;
    for (const Entry& e : entries) {
        std::vector<TouchMessage::SendObject> sends;
        for (const char* method : e.switches) sends.push_back({screen, method});
        // Three to a row, clear of the window's rim.
        const float x = -132 + 132.0f * static_cast<float>(k % 3);
        const float y = 120 - 90.0f * static_cast<float>(k / 3);
        Button(panel, e.name, e.sprite, {x, y, 0}, sends, "StageSelect000", 120, 64);
        ++k;
    }
    Button(panel, "CloseButton", "bt_close", {0, -185, 0}, {{w->gameObject(), "Close"}}, {}, 160,
           56);
    return w;
}

// The top bar of the map, two rows on one plate. Row one: the lives (hearts, count, time to
// the next one), buy-lives, the jewels (with the count-down display after a spend). Row two
// (the screen adds the star total): the rankings, the switch to the room and the switch that
// hides both.
Header* TopBar(GameObject* screen, BuyDiamondWindow* buy) {
    GameObject* top = Object(screen, "Header", {0, 345, 0});
    top->AddComponent<engine::UIPanel>()->depth = 10;
    auto* h = top->AddComponent<Header>();
    // The bar takes the taps on it: the map drawn under it is not there to touch.
    Collider(Sprite(top, "Bar", "frame_header", {}, 450, 110, 0)->gameObject(), 450, 110);
    // Five hearts a little smaller than the title's, so that the row fits the picture.
    LivesWidget(top, {-205, 27, 0})->transform()->SetLocalScale({0.8f, 0.8f, 1});
    h->heartLabel = Label(top, "HeartLabel", {-27, 27, 0}, "0", 3, 24);
    h->heartLabel->width = 30;
    h->timerLabel = Label(top, "TimerLabel", {25, 27, 0}, {}, 3, 22);
    h->timerLabel->width = 66;
    h->lifePointBuyButton =
        LifeBuyButton(top, "LifeBuyButton", {88, 27, 0}, buy, top, "OpenLifePointBuyWindow")
            ->gameObject();
    Sprite(top, "JewelIcon", "icon_jewel", {134, 27, 0}, 28, 28, 2);
    h->diamondNum = Label(top, "DiamondNum", {185, 27, 0}, "0", 3, 22);
    h->diamondNumDummy = Label(top, "DiamondNumDummy", {185, 27, 0}, "0", 3, 22);
    for (engine::UILabel* l : {h->diamondNum.get(), h->diamondNumDummy.get()}) {
        l->width = 66;
        l->overflow = engine::UILabel::Overflow::ShrinkContent;
    }
    h->diamondNumDummy->gameObject()->SetActive(false);

    // The ranking opened from here returns to the map.
    TouchMessage* ranking = Button(top, "RankingButton", "bt_ranking", {-50, -27, 0},
                                   {{top, "SetRankingToStage"}}, "Ranking", 124, 44);
    GameObject* move = Object(top, "SceneMoveButton", {80, -27, 0});
    TouchMessage* room = Button(move, "Button", "go_home", {}, {}, "Cage", 110, 44);
    h->sceneMoveButton = move;
    h->sceneMoveButtonSprite = room->gameObject()->GetComponent<engine::UISprite>();
    h->SceneMoveButtonMessage = room;
    h->sceneMoveAnalyticsButton =
        room->gameObject()->AddComponent<Vell::Android::Analytics::AnalyticsButton>();
    h->sceneMoveAnalyticsButton->category = "StageSelect";
    h->hideHeaderObjectList = {ranking->gameObject(), room->gameObject()};
    h->hideButton = Button(top, "HideButton", "bt_header_hide", {193, -27, 0},
                           {{top, "SetHideHeaderObject"}}, {}, 56, 44)
                        ->gameObject();
    // The hint over the rankings, where the name is entered, until a name has been given.
    h->fingerSprite = Sprite(top, "Finger", "finger", {-50, 8, 0}, 30, 30, 6);
    h->fingerSprite->gameObject()->SetActive(false);
    return h;
}

// A label in ink that shows `jp` or `en` by the text language.
engine::UILabel* TextLabel(GameObject* parent, const std::string& name, Vector3 pos, int width,
                           int height, int size, const std::string& jp, const std::string& en) {
    engine::UILabel* l = FittedLabel(parent, name, pos, width, height, size, 3);
    auto* loc = l->gameObject()->AddComponent<Vell::WidgetLabelLocalization>();
    loc->label = l;
    loc->jp = jp;
    loc->us = en;
    loc->Set();
    return l;
}

// A shop panel of the top bar: its frame and title, the close button at its foot.
MessageWindow* ShopPanel(GameObject* root, const std::string& name, int height,
                         const std::string& titleJp, const std::string& titleEn, int depth) {
    MessageWindow* w = Dialog(root, name, 440, height, titleJp, titleEn, depth);
    Button(w->window.get(), "CloseButton", "bt_close", {0, 60 - height / 2.0f, 0},
           {{w->gameObject(), "Close"}}, {}, 160, 56);
    return w;
}

// The coin list: one row per coin pack, copied 90 units apart from the row template.
void CoinList(GameObject* panel) {
    GameObject* list = Object(panel, "CoinShop");
    auto* shop = list->AddComponent<CoinShop>();
    GameObject* row = Object(list, "CoinShopItem", {0, 220, 0});
    auto* item = row->AddComponent<DiamondShopItem>();
    Sprite(row, "Frame", "frame_option", {}, 400, 84, 1);
    item->iconSprite = Sprite(row, "Icon", "coin", {-165, 0, 0}, 56, 56, 2);
    GameObject* sale = Sprite(row, "Sale", "icon_sale", {-165, 28, 0}, 60, 30, 4)->gameObject();
    sale->SetActive(false);
    item->saleObject = sale;
    item->coinLabel = FittedLabel(row, "Coin", {-55, 14, 0}, 140, 34, 26, 3);
    item->descriptionLabel = FittedLabel(row, "Description", {-55, -22, 0}, 140, 26, 18, 3);
    Sprite(row, "Jewel", "diamond", {40, 0, 0}, 28, 28, 3);
    item->priceLabel = FittedLabel(row, "Price", {80, 0, 0}, 56, 34, 24, 3);
    Button(row, "BuyButton", "bt_buy", {155, 0, 0}, {{row, "BuyCoin"}}, {}, 80, 48);
    shop->itemOriginal = item;
    shop->tapJoyObject = OfferWallEntry(panel, {0, -215, 0});
}

// The top bar's shop panels and the buttons under the bar that open them: the shop and the
// coin list, and in the room the furniture shop, whose panel takes the coin button in.
void ShopPanels(GameObject* root, Header* h, bool room) {
    GameObject* top = h->gameObject();
    MessageWindow* coins =
        ShopPanel(root, "CoinShopWindow", 680, "コインショップ", "Coin Shop", 55);
    CoinList(coins->window.get());
    h->coinShopWindow = coins;

    MessageWindow* shop = ShopPanel(root, "ShopWindow", 420, "ショップ", "Shop", 50);
    GameObject* sp = shop->window.get();
    Button(sp, "CoinShopButton", "bt_coin_shop", {0, 80, 0},
           {{shop->gameObject(), "Close"}, {top, "OpenCoinShopWindow"}}, {}, 220, 70);
    h->normalShopTapJoyObject = OfferWallEntry(sp, {0, -10, 0});
    h->shopWindow = shop;
    Button(top, "ShopButton", "bt_shop", {-165, -83, 0}, {{top, "OpenShopWindow"}}, {}, 110, 44);

    TouchMessage* coin = Button(top, "CoinButton", "bt_coin_shop", {165, -83, 0},
                                {{top, "OpenCoinShopWindow"}}, {}, 110, 44);
    h->coinButton = coin->gameObject();
    GameObject* badge =
        Sprite(coin->gameObject(), "Sale", "icon_sale", {-40, 18, 0}, 50, 24, 4)->gameObject();
    badge->SetActive(false);
    h->coinSaleSprite = badge->GetComponent<engine::UISprite>();
    if (!room) return;

    MessageWindow* furniture =
        ShopPanel(root, "FurnitureShopWindow", 460, "家具ショップ", "Furniture Shop", 50);
    GameObject* fp = furniture->window.get();
    GameObject* help = Object(fp, "Help", {0, 70, 0});
    TextLabel(help, "Text", {}, 380, 110, 22, "コインで家具を買って\nお部屋をかざろう！",
              "Buy furniture with coins\nand decorate your room!");
    h->furnitureHelpObject = help;
    h->furnitureShopTapJoyObject = OfferWallEntry(fp, {0, 70, 0});
    h->furnitureShopWindow = furniture;
    h->coinButtonPos = {0, -50, 0};
    h->furnitureShopButton = Button(top, "FurnitureShopButton", "bt_furniture_shop", {165, -83, 0},
                                    {{top, "OpenFurnitureShopWindow"}}, {}, 110, 44)
                                 ->gameObject();
}

// The touch point and the trail of particles under the finger, over everything, taking no
// touch.
void TouchTrail(GameObject* root) {
    GameObject* holder = Object(root, "TouchParticle");
    holder->AddComponent<engine::UIPanel>()->depth = 95;
    auto* trail = holder->AddComponent<TouchParticle>();
    trail->touchCamera =
        root->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>();
    GameObject* active = Object(holder, "Active");
    trail->activeFalse = active;
    GameObject* move = Object(active, "Move");
    trail->move = move;
    engine::UISprite* point = Sprite(move, "TouchPoint", "touch_point", {}, 60, 60, 0);
    point->SetAlpha(0);
    trail->sprite = point;
    auto* grow = point->gameObject()->AddComponent<engine::TweenScale>();
    grow->from = {0.5f, 0.5f, 1};
    grow->to = {1.2f, 1.2f, 1};
    grow->duration = 0.3f;
    grow->SetEnabled(false);
    trail->tweenScale = grow;
    auto* burst = Object(move, "Particle")->AddComponent<engine::ParticleSystem>();
    burst->duration = 0.5f;
    trail->particle = burst;
    auto* base = Object(active, "ParticleBase")->AddComponent<engine::ParticleSystem>();
    base->duration = 0.5f;
    trail->particleBase = base;
    active->SetActive(false);
}

void BuildStageSelectScene(engine::Scene&) {
    InstallStageWorldLinks();
    Screen s = ScreenRoot("StageSelect000");
    s.root->transform()->Find("Camera")->gameObject()->GetComponent<engine::Camera>()->depth = 1;
    GameObject* screen = s.screen;
    auto* m = screen->AddComponent<StageSelectManager>();
    GameObject* ground = Object(screen, "WorldGround");
    ground->AddComponent<WorldGround>()->sprite =
        Sprite(ground, "Sprite", "bg_3", {}, 480, 800, -1);

    // The top bar: lives with the time to the next one, buy-lives, jewels; the world's star
    // total, the rankings and the switch to the room (locked until a first stage is played).
    BuyDiamondWindow* buy = BuyWindow(s.root);
    Header* header = TopBar(screen, buy);
    Header::readyActive = &StageSelectManager::ReadyActive;
    m->header = header;
    GameObject* top = header->gameObject();
    m->heart = top->transform()->Find("Heart")->gameObject()->GetComponent<Heart>();
    m->lifePointBuyButton = header->lifePointBuyButton->GetComponent<BuyDiamondButton>();
    m->rankingStarSprite = Sprite(top, "StarIcon", "star_1", {-203, -27, 0}, 36, 36, 2);
    m->stageStarNum = Label(top, "StarNum", {-155, -27, 0}, "0", 3, 24);
    m->stageStarNum->width = 56;
    m->klondileLock =
        Sprite(top, "KlondikeLock", "icon_klondike_lock", {80, -27, 0}, 40, 40, 4)->gameObject();

    // Under the top bar: the name of the world shown.
    GameObject* worldName = Object(screen, "WorldName", {0, 268, 0});
    worldName->AddComponent<engine::UIPanel>()->depth = 10;
    Sprite(worldName, "Plate", "frame_1", {}, 200, 38, 0);
    auto* nameLabel = worldName->AddComponent<WorldNameLabel>();
    nameLabel->label = FittedLabel(worldName, "Label", {}, 184, 32, 22, 1);
    nameLabel->label->color = engine::Color::white();

    // Bottom bar: world buttons and the way back.
    GameObject* bottom = Object(screen, "BottomBar", {0, -362, 0});
    bottom->AddComponent<engine::UIPanel>()->depth = 10;
    Collider(Sprite(bottom, "Bar", "frame_footer", {}, 450, 76, 0)->gameObject(), 450, 76);
    TouchMessage* back =
        Button(bottom, "BackButton", "bt_back", {-150, 0, 0}, {}, "ModeSelect", 140, 56);
    MessageWindow* worlds = WorldWindow(s.root, screen);
    m->readyWindowList.push_back(worlds->window.get());
    Button(bottom, "WorldsButton", "bt_worlds", {0, 0, 0}, {{worlds->gameObject(), "Open"}}, {},
           140, 56);
    Button(bottom, "TimeAttackButton", "bt_time_attack", {150, 0, 0},
           {{screen, "PlayEndlessEvent"}}, {}, 140, 56);
    m->prevWorldButton = Button(screen, "PrevWorldButton", "bt_prev", {-190, -290, 0},
                                {{screen, "SetPrevWorld"}}, "StageSelect000", 60, 60)
                             ->gameObject();
    m->nextWorldButton = Button(screen, "NextWorldButton", "bt_next", {190, -290, 0},
                                {{screen, "SetNextWorld"}}, "StageSelect000", 60, 60)
                             ->gameObject();

    ShopPanels(s.root, header, false);
    // The out-of-lives pop-up; the event windows wait while it is up.
    NoLifeWindow* noLife = scenes::BuildNoLifeWindow(s.root, buy);
    header->noLifeWindowPanel = noLife->noLifeWindow->window.get();
    // The stage icons take no tap under these panels.
    for (MessageWindow* w :
         {header->shopWindow.get(), header->coinShopWindow.get(), noLife->noLifeWindow.get()})
        m->readyWindowList.push_back(w->window.get());

    ReadyWindow(m, s.root, screen);
    m->klondikeWindow = Notice(s.root, "KlondikeWindow", 60);
    m->unlockManager = UnlockDialog(s.root, m)->gameObject();
    m->animeFilter = Filter(s.root, "AnimeFilter", 80);
    StarAwardPanel(s.root, screen, m);
    // The story before a stage is told when its play button is tapped.
    m->talkEvent = StoryDialogue(s.root);
    // The offer wall's entry of the map, hidden until the shop's settings switch it on: in the
    // map's shop panel, under the shop's own entry, where it covers no stage icon (above the
    // bottom bar it hid the lowest row of a page; the row under the top bar names the world).
    GameObject* offerWall = OfferWallEntry(header->shopWindow->window.get(), {0, -80, 0});
    offerWall->transform()->SetLocalScale({0.8f, 0.8f, 1});
    m->offerWallButton = offerWall;
    TouchTrail(s.root);
    auto* key = screen->AddComponent<BackKey>();
    key->backButton = back->gameObject();
    key->windows = {noLife->noLifeWindow,
                    m->readyWindow,
                    m->playLockWindow,
                    buy->window,
                    m->diamondItemInfoWindow->window,
                    m->playLockTextWindow,
                    m->playLockKlondikeWindow,
                    m->klondikeWindow,
                    m->unlockManager->GetComponent<UnlockManager>()->unlockWindow,
                    header->shopWindow,
                    header->coinShopWindow,
                    worlds};
}

// A page scene of the map: backgrounds, decorations, the icon pages and the map camera.
void BuildMapScene(const std::string& name, int pages, const std::string& bgName) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::UIRoot>();
    GameObject* camera = Object(root, "MapCamera");
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->depth = 0;
    auto* drag = camera->AddComponent<MapDragCamera>();
    drag->minY = kMapLow;
    drag->maxY = kMapHigh;
    // The finger drags and pinches the map inside the area the camera may show: from the
    // ground under the first page to the cloud over the last page that may be shown (the
    // built-in table shows two pages), as wide as the view at its largest.
    GameObject* area = Object(root, "MapArea", {0, (kMapLow + kMapHigh) / 2, 0});
    area->transform()->SetLocalScale({kMapWidth, kMapHigh - kMapLow + 800, 1});
    auto* touch = camera->AddComponent<TouchMove>();
    touch->camera = lens;
    touch->background = area;

    GameObject* holder = Object(root, "StageMapManager");
    auto* map = holder->AddComponent<StageMapManager>();
    map->mapNum = pages;
    map->bgCamera = camera;
    map->touchMoveCamera = camera;
    map->draggableCamera = drag;
    for (int i = 0; i < 3; ++i) {
        GameObject* bg =
            Object(root, "Bg" + std::to_string(i), {0, 800.0f * static_cast<float>(i), 0});
        auto* page = bg->AddComponent<StageSelectMapBg>();
        page->sprite = Sprite(bg, "Sprite", bgName + "1", {}, kMapWidth, 800, 0);
        page->mapAtlasList = {"MapAtlas1", "MapAtlas2"};
        map->stageSelectMapBgList.push_back(page);
    }
    map->underSprite = Sprite(root, "Under", bgName + "under", {0, -500, 0}, kMapWidth, 200, 0);
    map->cloudSprite = Sprite(root, "Cloud", "map_cloud", {}, kMapWidth, 300, 5);
    // Over the cloud bank the sky of its colour, so that a view reaching past the bank (zoomed
    // out on a short world) shows sky, not black.
    engine::UISprite* sky = Sprite(map->cloudSprite->gameObject(), "Sky", "map_sky",
                                   {0, 149 + 600, 0}, kMapWidth, 1200, 5);
    sky->color = engine::Color{0.957f, 0.973f, 1, 1};
    GameObject* deco = Object(root, "Objects");
    auto* objects = deco->AddComponent<StageSelectObjects>();
    objects->cloud1 = Sprite(deco, "Cloud1", "object_1", {-150, 250, 0}, 150, 80, 1);
    objects->cloud2 = Sprite(deco, "Cloud2", "object_2", {160, 700, 0}, 150, 80, 1);

    GameObject* icons = Object(root, "StageIconManager");
    icons->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    map->stageIconManager = icons->AddComponent<StageIconManager>();
    GameObject* creator = Object(icons, "StageIconCreater");
    auto* base = creator->AddComponent<StageIconCreater>();
    base->stageMapManager = map;
    base->stageIconManager = map->stageIconManager;
    creator->SetActive(false);
    map->stageIconCreaterBase = base;
    for (int p = 0; p < pages; ++p)
        for (int i = 0; i < kIconsPerPage; ++i) {
            Vector3 at = IconPlace(i);
            at.y += static_cast<float>(p) * StageMapManager::IconPageSpan + 110;
            map->fingerList.push_back(Sprite(icons,
                                             "Finger" + std::to_string(p * kIconsPerPage + i + 1),
                                             "finger", at, 60, 60, 6));
        }
    map->stageIconParentList.resize(static_cast<size_t>(pages));
    map->stageIconTemplateList.resize(static_cast<size_t>(pages));
    map->stageParticle = Object(root, "StageParticle")->AddComponent<engine::ParticleSystem>();

    // The mascot walks over the icons to the current stage.
    GameObject* dogObject = Object(root, "Dog");
    auto* dog = dogObject->AddComponent<Dog>();
    // It rests up and to the right of its icon; its picture stands over the icon, so that it
    // stays inside the picture at the icons of the rightmost column too.
    GameObject* layer = Object(dogObject, "AnimationLayer", {-60, 12, 0});
    dog->animationLayer = layer;
    dog->sprite = Sprite(layer, "Sprite", "dog_1", {}, 70, 70, 8);
    dog->stageIconCamera = camera->GetComponent<engine::Camera>();
}

// The room ("Cage"): its ground, the top bar (whose switch leads back to the map, with the
// hide switch applied from the start) and the way back.
void BuildCageScene(engine::Scene&) {
    Screen s = ScreenRoot("Cage");
    GameObject* screen = s.screen;
    Sprite(screen, "Room", "bg_cage", {}, 480, 800, -1);
    BuyDiamondWindow* buy = BuyWindow(s.root);
    Header* header = TopBar(screen, buy);
    GameObject* top = header->gameObject();
    Sprite(top, "StarIcon", "star_1", {-203, -27, 0}, 36, 36, 2);
    header->starNum = Label(top, "StarNum", {-155, -27, 0}, "0", 3, 24);
    header->starNum->width = 56;
    GameObject* bottom = Object(screen, "BottomBar", {0, -362, 0});
    bottom->AddComponent<engine::UIPanel>()->depth = 10;
    Collider(Sprite(bottom, "Bar", "frame_footer", {}, 450, 76, 0)->gameObject(), 450, 76);
    TouchMessage* back =
        Button(bottom, "BackButton", "bt_back", {-150, 0, 0}, {}, "StageSelect000", 140, 56);
    ShopPanels(s.root, header, true);
    auto* key = screen->AddComponent<BackKey>();
    key->backButton = back->gameObject();
    key->windows = {header->furnitureShopWindow, header->shopWindow, header->coinShopWindow,
                    buy->window};
}

// The stage scene: the free match's table and screen parts around a stage match, its own
// result line of stars, the story after a clear and, in the time attack, the countdown and
// the clock.
void BuildPyramidStageScene(engine::Scene&) {
    InstallStageWorldLinks();
    GameManager* gm = scenes::BuildMatchTable<PyramidGameManager, PyramidStage, GamePlayer, GameCPU,
                                              GameCPU2, Card>(
        "PyramidStage", static_cast<int>(GameManager::AnimationName::MAX));
    auto* stage = static_cast<PyramidStage*>(gm->stageModeManager.get());
    StageScreenLayout layout;
    layout.mainButton = "StageResultButton";
    GameObject* ui = AddStageScreen(*stage, stage->gameObject(), layout);
    GameObject* root = ui->transform()->parent()->gameObject();

    // The result says the stars in place of the free match's points.
    GameObject* panel = ui->transform()->Find("ResultWindow/Panel")->gameObject();
    for (const char* name : {"ScoreLabel", "ScoreCaption"})
        panel->transform()->Find(name)->gameObject()->SetActive(false);
    for (int k = 0; k < 3; ++k)
        stage->resultStars.push_back(
            Sprite(panel, "ResultStar" + std::to_string(k + 1), "result_star_2",
                   {-70 + 70.0f * static_cast<float>(k), 190, 0}, 60, 60, 3));
    stage->starLabel = FittedLabel(panel, "StarLabel", {0, 240, 0}, 400, 36, 26, 3);
    // A failed stage's way back leads to the map.
    stage->resultBackButton->GetComponent<engine::UISprite>()->spriteName = "bt_map";
    stage->resultBackButton->GetComponent<TouchMessage>()->sendObjects = {
        {stage->gameObject(), "Map"}};

    // The stage's name over the table.
    GameObject* caption = Object(ui, "StageCaption", {-168, 302, 0});
    caption->AddComponent<engine::UIPanel>()->depth = 20;
    stage->stageLabel = Label(caption, "StageLabel", {}, "STAGE", 2, 22);
    stage->stageLabel->width = 110;
    stage->stageLabel->height = 32;
    stage->stageLabel->overflow = engine::UILabel::Overflow::ShrinkContent;

    stage->talkEvent = StoryDialogue(root);

    // The time attack: a countdown before the clock, then the time gauge under the counters.
    GameObject* clock = Object(ui, "TimeAttack");
    clock->AddComponent<engine::UIPanel>()->depth = 60;
    stage->timeAttackObjects = clock;
    // The gauge runs along the foot of the picture, under the hand.
    GameObject* gauge = Object(clock, "TimeGauge", {0, -382, 0});
    auto* tg = gauge->AddComponent<TimeGauge>();
    tg->maxTime = kTimeAttackSeconds;
    tg->speed = 1;
    tg->stop = true;
    // The clock and its countdown hold while the match menu is up.
    GameObject* menu = stage->menuWindow ? stage->menuWindow->window.get() : nullptr;
    tg->frontObject = menu;
    tg->bgTemplate = Sprite(gauge, "Bg", "frame_time_gauge", {-10, 0, 0}, 300, 24, 0)->gameObject();
    GameObject* bar = Object(gauge, "Bar", {-150, 0, 0});
    Sprite(bar, "Sprite", "time_gauge", {140, 0, 0}, 280, 16, 1)->color =
        engine::Color{0.25f, 0.75f, 0.45f, 1};
    tg->timeGaugeTemplate = bar;
    tg->timeLogoTemplate =
        Sprite(gauge, "Logo", "icon_time", {-190, 0, 0}, 30, 30, 2)->gameObject();
    tg->restTimeLabel = Label(gauge, "RestTime", {178, 0, 0}, {}, 3, 22);
    tg->restTimeLabel->width = 56;
    tg->restTimeLabel->height = 26;
    tg->addTimeLabel = Label(gauge, "AddTime", {178, 28, 0}, {}, 3, 20);
    tg->addTimeLabel->width = 56;
    tg->addTimeLabel->height = 24;
    stage->timeGauge = tg;

    // Above the band of the match's logos (the start logo plays during the count), below the
    // name plates.
    GameObject* count = Object(clock, "CountDown", {0, 150, 0});
    count->AddComponent<engine::UIPanel>()->depth = 70;
    auto* cd = count->AddComponent<CountDown>();
    cd->backSprite = Sprite(count, "Back", "frame_countdown", {}, 140, 140, 0);
    cd->backSprite->fillAmount = 1;
    cd->numberSprite = Sprite(count, "Number", "num_3", {}, 78, 100, 1);
    cd->numberStart = 3;
    cd->frontObject = menu;
    cd->sendObjects.push_back({stage->gameObject(), "StartClock", ""});
    count->SetActive(false);
    stage->countDown = cd;
    clock->SetActive(false);
}

}  // namespace

DAIFUGO_SCENE("StageSelect000", BuildStageSelectScene)
DAIFUGO_SCENE("StageMap1", [](engine::Scene&) { BuildMapScene("StageMap1", 5, "map_"); })
DAIFUGO_SCENE("StageMapDifficult1",
              [](engine::Scene&) { BuildMapScene("StageMapDifficult1", 5, "bg_d_"); })
DAIFUGO_SCENE("StageMapDifficult2",
              [](engine::Scene&) { BuildMapScene("StageMapDifficult2", 5, "bg_d_"); })
DAIFUGO_SCENE("PyramidStage", BuildPyramidStageScene)
DAIFUGO_SCENE("Cage", BuildCageScene)
