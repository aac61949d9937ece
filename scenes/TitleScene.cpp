#include "scenes/TitleScene.h"

#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include "scenes/Registry.h"
#include "shell/TitleManager.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Sprite(GameObject* parent, const char* name, const char* sprite, Vector3 pos, int w,
                   int h, int depth = 1) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(pos);
    auto* s = go->AddComponent<engine::UISprite>();
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return go;
}

engine::UILabel* Label(GameObject* parent, const char* name, Vector3 pos, int depth) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(pos);
    auto* l = go->AddComponent<engine::UILabel>();
    l->depth = depth;
    l->fontSize = 24;
    return l;
}

// A label with its two shadow copies behind it.
void ShadowedLabel(GameObject* parent, const char* name, Vector3 pos,
                   engine::Ref<engine::UILabel>& l1, engine::Ref<engine::UILabel>& l2,
                   engine::Ref<engine::UILabel>& l3) {
    l3 = Label(parent, (std::string(name) + "3").c_str(), pos + Vector3{2, -2, 0}, 3);
    l3->color = engine::Color::black();
    l2 = Label(parent, (std::string(name) + "2").c_str(), pos + Vector3{1, -1, 0}, 4);
    l2->color = engine::Color::black();
    l1 = Label(parent, (std::string(name) + "1").c_str(), pos, 5);
}

TouchMessage* Button(GameObject* parent, const char* name, const char* sprite, Vector3 pos,
                     std::vector<TouchMessage::SendObject> entries, const char* scene = "") {
    GameObject* go = Sprite(parent, name, sprite, pos, 200, 70, 6);
    go->AddComponent<engine::BoxCollider>()->size = {200, 70, 0};
    auto* t = go->AddComponent<TouchMessage>();
    t->sendObjects = std::move(entries);
    t->nextSceneName = scene;
    return t;
}

engine::UIInput* Input(GameObject* parent, const char* name, Vector3 pos) {
    GameObject* go = Sprite(parent, name, "input_frame", pos, 120, 50, 6);
    go->AddComponent<engine::BoxCollider>()->size = {120, 50, 0};
    auto* in = go->AddComponent<engine::UIInput>();
    in->label = Label(go, "Label", {}, 7);
    in->characterLimit = 4;
    return in;
}

MessageWindow* QuitDialog(GameObject* root, GameObject* title) {
    GameObject* holder = GameObject::Create("ExitDialog", root->transform());
    GameObject* panel = GameObject::Create("ExitWindow", holder->transform());
    panel->AddComponent<engine::UIPanel>()->depth = 50;
    Sprite(panel, "Frame", "window_frame", {}, 400, 260);
    auto* w = holder->AddComponent<MessageWindow>();
    w->window = panel;
    w->openTweenType = MessageWindow::TweenType::Scale;
    w->closeTweenType = MessageWindow::TweenType::Scale;
    w->titleLabel = Label(panel, "Title", {0, 80, 0}, 2);
    w->titleJp = "ゲームを終了しますか？";
    w->titleEn = "Quit the game?";
    Button(panel, "Yes", "bt_yes", {-100, -60, 0}, {{title, "Positive"}});
    Button(panel, "No", "bt_no", {100, -60, 0}, {{holder, "Close"}});
    panel->SetActive(false);
    return w;
}

}  // namespace

void BuildTitleScene(engine::Scene&) {
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
    GameObject* screen = GameObject::Create("Title", root->transform());
    auto* title = screen->AddComponent<TitleManager>();

    Sprite(screen, "Background", "title_bg", {}, 480, 800, 0);
    Sprite(screen, "Logo", "title_logo_jp", {0, 220, 0}, 400, 160);

    // Lives, timer and jewels.
    Sprite(screen, "HeartIcon", "icon_heart", {-170, 360, 0}, 40, 40);
    ShadowedLabel(screen, "HeartLabel", {-130, 360, 0}, title->heartLabel1, title->heartLabel2,
                  title->heartLabel3);
    ShadowedLabel(screen, "TimerLabel", {-40, 360, 0}, title->timerLabel1, title->timerLabel2,
                  title->timerLabel3);
    Sprite(screen, "JewelIcon", "icon_jewel", {80, 360, 0}, 40, 40);
    ShadowedLabel(screen, "DiamondLabel", {140, 360, 0}, title->diamondLabel1, title->diamondLabel2,
                  title->diamondLabel3);
    title->heartSale = Sprite(screen, "HeartSale", "icon_sale", {-170, 320, 0}, 60, 30, 8);
    title->lifePointBuyButton = Button(screen, "LifePointBuyButton", "bt_plus", {0, 310, 0},
                                       {{screen, "OpenLifePointBuyWindow"}})
                                    ->gameObject();

    // Play and the screens the title leads to.
    Button(screen, "PlayButton", "bt_play", {0, 40, 0}, {{screen, "Play"}});
    Button(screen, "DailyMissionButton", "bt_daily_mission", {0, -50, 0}, {}, "DailyMission");
    Button(screen, "RuleSettingButton", "tx_rule_setting_jp", {-110, -140, 0}, {}, "RuleSetting");
    Button(screen, "RuleButton", "tx_help_jp", {110, -140, 0}, {}, "Rule");
    Button(screen, "RankingButton", "tx_ranking_jp", {-110, -230, 0}, {{screen, "MoveRanking"}},
           "Ranking");
    Button(screen, "RecordButton", "bt_record", {110, -230, 0}, {{screen, "MoveRecord"}});
    title->oldGameButton =
        Button(screen, "OldGameButton", "bt_old_game", {0, -320, 0}, {}, "Title_old")->gameObject();
    title->androidMoreButton =
        Button(screen, "AndroidMoreButton", "bt_more", {180, -360, 0}, {})->gameObject();
    title->iOSMoreButton =
        Button(screen, "IOSMoreButton", "bt_more", {180, -360, 0}, {})->gameObject();

    // Quit confirmation and the advert exit dialogs.
    MessageWindow* quit = QuitDialog(root, screen);
    title->adExitDialog = quit->gameObject();
    GameObject* referrerExit = GameObject::Create("AdExitDialogReferrer", root->transform());
    referrerExit->SetActive(false);
    title->adExitDialogReferrer = referrerExit;

    // Stage jumps for the developers.
    GameObject* dev = GameObject::Create("DeveloperShortcuts", screen->transform());
    title->stageInput = Input(dev, "StageInput", {-150, -390, 0});
    Button(dev, "PlayStageNumber", "bt_dev", {-40, -390, 0}, {{screen, "PlayStageNumber"}});
    title->inputNumber = Input(dev, "InputNumber", {60, -390, 0});
    Button(dev, "GoNewStageNumber", "bt_dev", {170, -390, 0}, {{screen, "GoNewStageNumber"}});
    title->developerObjects.emplace_back(dev);
}

DAIFUGO_SCENE("Title", BuildTitleScene)
