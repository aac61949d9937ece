#include "scenes/StartScene.h"

#include <engine/Audio.h>
#include <engine/Camera.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include "ads/BannerAds.h"
#include "data/PlayerDataObjects.h"
#include "data/StorageNotices.h"
#include "lib/Vell/DontDestroyEntity.h"
#include "modes/NoLifeWindow.h"
#include "modes/ScreenParts.h"
#include "net/JsonManager.h"
#include "net/VellWebService.h"
#include "platform/android/AndroidLink.h"
#include "platform/android/DeviceData.h"
#include "platform/android/Dialogs.h"
#include "platform/android/Keys.h"
#include "scenes/Registry.h"
#include "scenes/StageWorldLinks.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shop/RewardWindow.h"
#include "ui/MessageWindow.h"

namespace sp = screen_parts;

using engine::GameObject;

namespace {

constexpr const char* kBgmNames[] = {"bgm_map", "bgm_game", "bgm_revolution"};
constexpr const char* kSoundNames[] = {"battle_start",
                                       "buy_item",
                                       "card",
                                       "change_card",
                                       "dash_card",
                                       "deal_card",
                                       "dialog",
                                       "effect",
                                       "expel",
                                       "extreme_needy",
                                       "forbidden_last_card",
                                       "get_diamond",
                                       "grand_millionaire",
                                       "heart_sound",
                                       "millionaire",
                                       "needy",
                                       "pass",
                                       "rest_touch_bonus",
                                       "reverse_titles",
                                       "select_card",
                                       "touch_sound",
                                       "eightenders",
                                       "revolution",
                                       "gacha"};
constexpr float kSoundLength = 0.5f;

// A root with its own camera above the screens' cameras, for the persistent overlays.
GameObject* OverlayRoot(const char* name, float cameraDepth) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::UIRoot>();
    GameObject* cam = GameObject::Create("Camera", root->transform());
    cam->AddComponent<engine::Camera>()->depth = cameraDepth;
    return root;
}

engine::UISprite* FullScreenSprite(GameObject* parent, const char* name, engine::Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* s = go->AddComponent<engine::UISprite>();
    s->spriteName = name;
    s->width = 480;
    s->height = 800;
    s->color = color;
    return s;
}

void BuildInformationDialog(GameObject* root, MainManager* m);
void BuildMainAdverts(GameObject* root, MainManager* m);

void BuildMainManager() {
    GameObject* root = OverlayRoot("MainManager", 20);
    root->AddComponent<Vell::DontDestroyEntity>();
    auto* m = root->AddComponent<MainManager>();
    // The rewarded-video player sleeps until a video may be offered; the main manager wakes it.
    // Its stand-in covers the window while the phone plays a video.
    GameObject* video = sp::Object(root, "VideoAdsManager");
    video->SetActive(false);
    auto* player = video->AddComponent<VideoAdsManager>();
    GameObject* standIn = sp::Object(video, "StandIn");
    standIn->AddComponent<engine::UIPanel>()->depth = 90;
    sp::Sprite(standIn, "Video", "video_standin", {}, 480, 800, 0);
    player->standInCaption = sp::Label(standIn, "Caption", {0, 120, 0}, {}, 2, 48);
    player->standInLabel = sp::Label(standIn, "Countdown", {0, -40, 0}, "3", 2, 96);
    standIn->SetActive(false);
    player->standIn = standIn;
    m->videoAdsManager = player;

    GameObject* music = GameObject::Create("BGM", root->transform());
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create(kBgmNames[i], music->transform());
        auto* src = go->AddComponent<engine::AudioSource>();
        src->clip = kBgmNames[i];
        src->loop = true;
        m->bgmList.emplace_back(src);
    }
    GameObject* effects = GameObject::Create("SE", root->transform());
    for (int i = 0; i < static_cast<int>(MainManager::SoundType::Max); ++i) {
        GameObject* go = GameObject::Create(kSoundNames[i], effects->transform());
        auto* src = go->AddComponent<engine::AudioSource>();
        src->clip = kSoundNames[i];
        src->length = kSoundLength;
        m->soundList.emplace_back(src);
    }

    // The touch blocker swallows every touch while it is up.
    GameObject* blocker = GameObject::Create("DisplayFillter", root->transform());
    blocker->AddComponent<engine::UIPanel>()->depth = 2000;
    auto* box = blocker->AddComponent<engine::BoxCollider>();
    box->size = {480, 800, 0};
    FullScreenSprite(blocker, "fillter_clear", engine::Color::clear());
    blocker->SetActive(false);
    m->displayFillter = blocker;
    BuildInformationDialog(root, m);
    BuildMainAdverts(root, m);
}

// The main manager's advert pieces: its advert flags (entry 19 offers the install rewards,
// entry 22 the out-of-lives window to every player without lives, once a run), the slot
// played on request, the install-
// referrer interstitial and the banner at the foot of the picture, which lives for the whole
// run and is shown or hidden by the shop's banner setting.
void BuildMainAdverts(GameObject* root, MainManager* m) {
    using Vell::Android::Ad::AdController;
    MainManager::AdList flags;
    for (int id : {RewardWindow::kAdFlagId, NoLifeWindow::kAdFlagId}) {
        MainManager::AdList::Ad flag;
        flag.id = id;
        flag.percentage = 100;
        flags.adList.push_back(flag);
    }
    m->adList = flags;

    GameObject* adverts = sp::Object(root, "Adverts");
    m->specialAd = sp::AdSlot(adverts, "SpecialAd", Vell::AdSetting::None,
                              AdController::AdType::Interstitial, true);
    AdController* referrer =
        sp::AdSlot(adverts, "ReferrerInterstitial", Vell::AdSetting::ReferrerInterstitialTitle,
                   AdController::AdType::Interstitial, true);
    referrer->gameObject()->SetActive(false);
    m->referrerInterstitial = referrer;

    constexpr float kBannerHeight = 50;
    GameObject* banner = sp::Object(adverts, "Banner");
    banner->SetActive(false);
    AdController* slot =
        sp::AdSlot(banner, "BannerSlot", Vell::AdSetting::Mediation, AdController::AdType::Banner,
                   true, {0, -400 + kBannerHeight / 2, 0});
    // The network's view covers this rectangle of the screen.
    GameObject* place = sp::Object(slot->gameObject(), "Place");
    place->transform()->SetLocalScale({480, kBannerHeight, 1});
    slot->target = place;
    slot->gameObject()->AddComponent<BannerObject>();
    banner->SetActive(true);
    auto* check = adverts->AddComponent<BannerAdCheck>();
    check->banner = banner;
    m->bannerAdCheck = check;
}

// The server's information dialog (rate requests, reward offers, the new-version notice): a
// title, the message, and OK and NG buttons whose captions come from the server.
void BuildInformationDialog(GameObject* root, MainManager* m) {
    MessageWindow* w = screen_parts::Dialog(root, "InformationDialog", 440, 420, {}, {}, 1500);
    GameObject* panel = w->window.get();
    panel->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    engine::UILabel* title = screen_parts::FittedLabel(panel, "Title", {0, 170, 0}, 400, 40, 26);
    engine::UILabel* text = screen_parts::FittedLabel(panel, "Text", {0, 20, 0}, 380, 230, 20);
    w->textMesh = text;
    GameObject* holder = w->gameObject();
    GameObject* self = m->gameObject();
    TouchMessage* ok =
        screen_parts::Button(panel, "OK", "frame_1", {-100, -150, 0},
                             {{self, "InformationDialogPositive"}, {holder, "Close"}}, {}, 160, 60);
    // The notice of a newer version opens the store page of the game.
    auto* verCheck = ok->gameObject()->AddComponent<TouchMessage>();
    verCheck->sendObjects = {{self, "OpenStorePage"}, {holder, "Close"}};
    verCheck->onClickFlag = false;
    TouchMessage* ng =
        screen_parts::Button(panel, "NG", "frame_1", {100, -150, 0},
                             {{self, "InformationDialogNegative"}, {holder, "Close"}}, {}, 160, 60);
    auto caption = [](GameObject* button) {
        engine::UILabel* l = screen_parts::FittedLabel(button, "Label", {}, 150, 50, 22, 8);
        l->color = engine::Color::white();
        return l;
    };
    m->informationDialog = w;
    m->informationDialogTitle = title;
    m->positiveMessage = ok;
    m->positiveMessageVerCheck = verCheck;
    m->informationDialogPositiveObject = ok->gameObject();
    m->informationDialogNegativeObject = ng->gameObject();
    m->informationDialogPositiveLabel = caption(ok->gameObject());
    m->informationDialogNegativeLabel = caption(ng->gameObject());
}

void BuildSceneLoader() {
    GameObject* root = OverlayRoot("SceneManager2", 10);
    auto* loader = root->AddComponent<SceneManager2>();
    GameObject* fade = GameObject::Create("Fade", root->transform());
    auto* panel = fade->AddComponent<engine::UIPanel>();
    panel->depth = 1000;
    panel->alpha = 1;
    FullScreenSprite(fade, "fade_black", engine::Color::black());
    loader->fadeSprite = panel;

    GameObject* loading = GameObject::Create("Loading", fade->transform());
    auto* s = loading->AddComponent<engine::UISprite>();
    s->spriteName = "loading";
    s->width = 64;
    s->height = 64;
    loading->SetActive(false);
    loader->loading = loading;
    loader->fadeTime = 0.5f;
}

// Tells the player, once, what the start-up checks of the save files found, and later what
// became of a record that was set aside (restored from the server): the notices wait in
// storage_notices until this dialog takes them.
class StorageNoticeWindow : public engine::Component {
public:
    engine::Ref<MessageWindow> window;
    engine::Ref<engine::UILabel> text;

    // Opened in the first frame's update, and again whenever a notice comes; one that comes
    // while it is up joins the text. The text follows the text language while the dialog is
    // up, as its title does.
    void Update() override {
        MessageWindow* w = window.get();
        if (!w) return;
        if (storage_notices::Pending()) {
            if (!w->openFlag()) notices_.clear();  // the ones shown before have been read
            for (storage_notices::Notice& n : storage_notices::Take())
                notices_.push_back(std::move(n));
            if (!w->openFlag()) w->Open();
        }
        if (!w->openFlag()) return;
        if (engine::UILabel* label = text.get()) {
            const bool jp = MainManager::Japanese(false);
            std::string body;
            for (const auto& n : notices_)
                body += (body.empty() ? "" : "\n\n") + (jp ? n.jp : n.en);
            label->text = body;
        }
    }

private:
    std::vector<storage_notices::Notice> notices_;
};

void BuildStorageNotice() {
    GameObject* root = OverlayRoot("StorageNotice", 30);
    root->AddComponent<Vell::DontDestroyEntity>();
    MessageWindow* w =
        screen_parts::Dialog(root, "NoticeDialog", 440, 420, "お知らせ", "Notice", 3000);
    GameObject* panel = w->window.get();
    // The panel swallows the touches meant for the screen below while it is open.
    panel->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    engine::UILabel* label = screen_parts::FittedLabel(panel, "Text", {0, 10, 0}, 380, 250, 20);
    w->textMesh = label;
    screen_parts::Button(panel, "OK", "bt_decision", {0, -150, 0}, {{w->gameObject(), "Close"}});
    auto* notice = root->AddComponent<StorageNoticeWindow>();
    notice->window = w;
    notice->text = label;
}

}  // namespace

std::string BgmClipName(int bgmType) {
    return bgmType >= 0 && bgmType < 3 ? kBgmNames[bgmType] : "";
}

std::string SoundClipName(int soundType) {
    return soundType >= 0 && soundType < static_cast<int>(MainManager::SoundType::Max)
               ? kSoundNames[soundType]
               : "";
}

const std::vector<std::string>& ScreenSceneNames() {
    static const std::vector<std::string> names{
        "RuleSetting", "Rule",       "Stage",          "DailyMission", "DailyMissionGame",
        "Ranking",     "ModeSelect", "StageSelect000", "PyramidStage", "Cage",
        "NewStage",    "TestStage",  "Title_old"};
    return names;
}

void RegisterPlaceholderScenes() {
    for (const std::string& name : ScreenSceneNames()) {
        if (engine::SceneManager::IsRegistered(name)) continue;
        engine::SceneManager::Register(
            name, scenes::WithHardwareKeys(name, [name](engine::Scene&) {
                GameObject* root = GameObject::Create(name);
                root->AddComponent<engine::UIRoot>();
                GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
            }));
    }
}

namespace {

// The bridges to the phone's side, kept for the whole run; the install-referrer receiver
// answers the object named "InstallReferrer".
void BuildAndroidBridges() {
    GameObject* bridges = GameObject::Create("AndroidBridges");
    bridges->AddComponent<Vell::DontDestroyEntity>();
    bridges->AddComponent<Vell::Android::UserData>();
    bridges->AddComponent<Vell::Android::UrlScheme>();
    bridges->AddComponent<Vell::Android::AlertDialog>();
    bridges->AddComponent<Vell::Android::ProgressDialog>();
    GameObject* referrer = GameObject::Create("InstallReferrer");
    referrer->AddComponent<Vell::DontDestroyEntity>();
    referrer->AddComponent<Vell::Android::InstallReferrer>();
    GameObject::Create("AndroidManager")->AddComponent<Vell::Android::AndroidManager>();
    GameObject::Create("DialogManager")->AddComponent<Vellora::Android::Dialog::DialogManager>();
    GameObject::Create("AndroidCommandManager")
        ->AddComponent<Vellora::Android::AndroidCommandManager>();

    auto& link = Vell::Android::AndroidLink::Get();
    link.applicationQuit = [] {
        if (MainManager* m = MainManager::instance())
            m->ApplicationQuit();
        else
            engine::Application::Quit();
    };
}

}  // namespace

void BuildStartScene(engine::Scene&) {
    RegisterPlaceholderScenes();
    // The files first: leftovers of interrupted saves go, a damaged preferences file is kept
    // aside and an unwritable data directory is noted before anything reads or saves.
    storage_notices::CheckDataDirectory();
    // The record loads the stage stars through the world state.
    InstallStageWorldLinks();
    BuildAndroidBridges();
    // The record holder next: every wake step of the scene runs before any start step, so
    // the record is in memory before the main manager starts.
    BuildPlayerDataObjects();
    BuildMainManager();
    BuildSceneLoader();
    BuildStorageNotice();
    // The main server's request manager keeps itself alive for the whole run.
    GameObject::Create("JsonManager")->AddComponent<Vellora::Components::Web::Json::JsonManager>();
    // The second server application's request manager with the register-or-login, kept for
    // the whole run so the answers of the first requests are not lost with the start scene.
    GameObject* second = GameObject::Create("VellJsonManager");
    second->AddComponent<Vell::DontDestroyEntity>();
    second->AddComponent<Vell::JsonManager>();
    second->AddComponent<Vell::WebService::CommonService>();
    // The advert manager fetches the advert table once and receives the networks' answers.
    GameObject* adverts = GameObject::Create("AdManager");
    adverts->AddComponent<Vell::DontDestroyEntity>();
    adverts->AddComponent<Vell::Android::Ad::AdManager>();
    GameObject::Create("StartManager")->AddComponent<StartManager>();
}

DAIFUGO_SCENE("Start", BuildStartScene)
