#include "scenes/MatchTable.h"

#include "match/FieldView.h"
#include "match/MatchServices.h"
#include "modes/ScreenParts.h"
#include "shell/MainManager.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::Vector3;
using screen_parts::Object;

// The table's pictures come from the game's atlas; some start hidden.
UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& spriteName,
                 Vector3 localPosition, int width, int height, int depth, bool shown = true) {
    UISprite* s =
        screen_parts::Sprite(parent, name, spriteName, localPosition, width, height, depth);
    s->atlas = "Game";
    s->gameObject()->SetActive(shown);
    return s;
}

// The table's texts are outlined, in the widget's own size until a seat sets one.
UILabel* Label(GameObject* parent, const std::string& name, Vector3 localPosition, int depth) {
    UILabel* l = screen_parts::Label(parent, name, localPosition, {}, depth, UILabel{}.fontSize);
    l->effectStyle = UILabel::Effect::Outline;
    return l;
}

// Where each seat's cards lie: the hand object's local place, turn (degrees) and scale; the
// name plate's local place. The table centre is where played cards land (local y 319 of a
// hand object).
struct SeatLayout {
    Vector3 hand;
    float handTurn;
    float handScale;
    Vector3 namePlate;
};
const SeatLayout kSeatLayouts[] = {
    // The human's hand a little smaller, so that a fan of fifteen (after the exchange) stays on
    // the screen with the card at its right end raised.
    {{-30, -300, 0}, 0, 0.88f, {-150, -175, 0}},       // human
    {{-185, 40, 0}, 270, 0.5f, {-121.8f, 249.4f, 0}},  // CPU1, left
    {{20, 300, 0}, 180, 0.5f, {2, 285, 0}},            // CPU2, across
    {{185, 40, 0}, 90, 0.5f, {121.8f, 249.8f, 0}},     // CPU3, right
};

}  // namespace

MatchTableParts BuildTableBase() {
    MatchTableParts parts;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    parts.camera = cam->AddComponent<engine::Camera>();
    parts.camera->orthographicSize = 1;
    parts.uiRoot = GameObject::Create("UI Root");
    parts.uiRoot->AddComponent<engine::UIRoot>();
    parts.uiRoot->AddComponent<engine::UIPanel>();
    return parts;
}

void BuildCardTemplate(Card* card, engine::Camera* camera) {
    GameObject* go = card->gameObject();
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->size = {70, 100, 0};
    card->collider = collider;
    card->sprite = Sprite(go, "Sprite", Card::kBackSpriteName, {}, 70, 100, 0);
    card->camera = camera;
}

void BuildSeat(GamePlayer* seat, GameManager* controller, int seatNumber, match::Turn turn,
               const std::string& playerName, bool human) {
    GameObject* root = seat->gameObject();
    const SeatLayout& layout = kSeatLayouts[static_cast<int>(turn)];
    seat->gameManager = controller;
    seat->seat = seatNumber;
    seat->myTurn = turn;
    seat->playerName = playerName;

    GameObject* hand = Object(root, "Hand", layout.hand);
    hand->transform()->SetLocalEulerAngles({0, 0, layout.handTurn});
    hand->transform()->SetLocalScale({layout.handScale, layout.handScale, layout.handScale});
    seat->handobj = hand;

    GameObject* plate = Object(root, "NamePlate", layout.namePlate);
    seat->nameObj = plate;
    // Tall enough for the title of the last game over the name.
    seat->frameSprite = Sprite(plate, "Frame", "name_frame_2", {}, 150, 50, 60);
    seat->nameLabel = Label(plate, "Name", {0, -9, 0}, 61);

    const Vector3 badge = layout.namePlate + Vector3{0, -46, 0};
    // Pictures with words follow the player's language from the first frame.
    const std::string text = Language::IsJapanese(false) ? "_jp" : "_en";
    const std::string buttons = Language::IsJapanese(true) ? "_jp" : "_en";
    seat->passSprite = Sprite(root, "Pass", "tx_pass" + text, badge, 100, 40, 70, false);
    seat->skipSprite = Sprite(root, "Skip", "tx_skip" + text, badge, 100, 40, 70, false);
    seat->rankSprite = Sprite(root, "Rank", "result_num_1", badge, 60, 60, 71, false);

    if (!human) return;
    // The two buttons call the seat's handlers by name, as every button of the game does.
    auto button = [&](const char* name, const std::string& sprite, Vector3 at,
                      const char* handler) {
        TouchMessage* touch = screen_parts::Button(root, name, sprite, at,
                                                   {{seat->gameObject(), handler}}, {}, 140, 56);
        auto* b = touch->GetComponent<engine::UISprite>();
        b->atlas = "Game";
        b->depth = 80;
        return b;
    };
    seat->rightButton =
        button("RightButton", "bt_put_out" + buttons, {150, -100, 0}, "RigntButton");
    // Above the fan, clear of a card raised at its right end.
    seat->leftButton = button("LeftButton", "bt_pass" + buttons, {150, -162, 0}, "LeftButton");
    // The prompt over the middle of the table, clear of the two buttons at its lower right.
    GameObject* panel = Object(root, "MessageWindow", {0, 0, 0});
    auto* window = panel->AddComponent<MessageWindow>();
    window->openTweenType = MessageWindow::TweenType::Scale;
    window->closeTweenType = MessageWindow::TweenType::Scale;
    Sprite(panel, "Frame", "message_window", {}, 420, 120, 90);
    seat->messageLabel = Label(panel, "Label", {}, 91);
    // The prompt is written across the window, shrunk to fit it.
    seat->messageLabel->width = 390;
    seat->messageLabel->height = 100;
    seat->messageLabel->fontSize = 26;
    seat->messageLabel->overflow = UILabel::Overflow::ShrinkContent;
    window->textMesh = seat->messageLabel;
    seat->messageWindow = window;
    panel->SetActive(false);
}

void BuildEffects(GameManager* controller, GameObject* uiRoot, int clipCount) {
    GameObject* root = uiRoot;
    controller->backGround = Sprite(root, "Background", "bg_game_1", {}, 480, 800, -10);
    // The trick on the table: every play at one scale, the one to beat in front.
    controller->gameObject()->AddComponent<FieldView>()->gameManager = controller;
    controller->trumpLight =
        Sprite(root, "TrumpLight", "trump_light", {0, 20, 0}, 300, 200, -5, false)->gameObject();
    // The controller places the turn light in a space two thirds the table's (its seat
    // positions reach y 447 for the seat across); the holder scales that onto this table.
    GameObject* lights = Object(root, "TurnLightHolder");
    lights->transform()->SetLocalScale({2.0f / 3, 2.0f / 3, 1});
    controller->turnLight =
        Sprite(lights, "TurnLight", "turn_light", {0, -296, 0}, 240, 240, -4, false)->gameObject();

    GameObject* fx = Object(root, "Effects");
    // Badges with words follow the player's language.
    const std::string lang = Language::IsJapanese(false) ? "_jp" : "_en";
    auto badge = [&](const char* name, const std::string& sprite, Vector3 at) {
        return Sprite(fx, name, sprite, at, 38, 38, 40, false)->gameObject();
    };
    // The table's state in one row across the top of the table, clear of the header, of the
    // side seats' pass badges above it and of the tops of their hands beside it.
    constexpr float kRow = 160;
    controller->revolutionLogo = badge("RevolutionLogo", "logo_revolution" + lang, {-133, kRow, 0});
    controller->numberLockRuleLogo =
        badge("NumberLockRuleLogo", "logo_number_lock" + lang, {-95, kRow, 0});
    controller->backOfJacksLogo =
        badge("BackOfJacksLogo", "logo_back_of_jacks" + lang, {-57, kRow, 0});
    controller->suitLockRuleLogo =
        badge("SuitLockRuleLogo", "logo_suit_lock" + lang, {-19, kRow, 0});
    controller->lockSpadeLogo = badge("LockSpadeLogo", "lock_spade", {19, kRow, 0});
    controller->lockHeartLogo = badge("LockHeartLogo", "lock_heart", {57, kRow, 0});
    controller->lockCloverLogo = badge("LockCloverLogo", "lock_clover", {95, kRow, 0});
    controller->lockDiamondLogo = badge("LockDiamondLogo", "lock_diamond", {133, kRow, 0});

    const int logoClip = static_cast<int>(GameManager::AnimationName::LogoEffectAnimation);
    const int switchClip = static_cast<int>(GameManager::AnimationName::SwitchingSwatsAnimation);
    for (int i = 0; i < clipCount; ++i) {
        const std::string clip = GameManager::AnimationClipName(i);
        GameObject* go = Object(fx, clip, {0, 0, 0});
        auto* anim = go->AddComponent<engine::Animation>();
        const bool logo = i == logoClip || i == switchClip ||
                          i >= static_cast<int>(GameManager::AnimationName::MAX);
        anim->AddClip(clip, logo ? kLogoClipLength : kTitleClipLength);
        UISprite* picture = Sprite(go, "Sprite", clip, {}, 400, 160, 100);
        if (i == logoClip) controller->SwitchingSwatsSprite = picture;
        if (i == switchClip) controller->switchingSeatsLogo = picture;
        go->SetActive(false);
        controller->animationList.emplace_back(anim);
    }
}

void InstallMatchServices() {
    MatchServices::Hooks hooks;
    hooks.playSound = [](int soundType) {
        if (MainManager* mm = MainManager::instance())
            mm->PlaySound(static_cast<MainManager::SoundType>(soundType));
    };
    hooks.setBGM = [](int bgmType) {
        if (MainManager* mm = MainManager::instance())
            mm->SetBGM(static_cast<MainManager::BgmType>(bgmType));
    };
    hooks.setPanelOpen = [](engine::Component* panel, bool open) {
        if (auto* window = dynamic_cast<MessageWindow*>(panel))
            window->SetOpenFlag(open);
        else
            panel->gameObject()->SetActive(open);
    };
    hooks.isPanelOpen = [](engine::Component* panel) {
        if (auto* window = dynamic_cast<MessageWindow*>(panel)) return window->openFlag();
        return panel->gameObject()->activeSelf();
    };
    MatchServices::Install(std::move(hooks));
}

}  // namespace scenes
