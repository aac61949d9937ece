/*
 * Ties the app's life cycle to the player record: start and resume credit the lives regenerated
 * while away and cancel notifications, while pause and quit save the visit, upload the status and
 * schedule the lives-full notification. One registered instance does this. Awake hooks it into
 * ShellLink, SaveData and AdLink so that other code can reach it through them, and OnDestroy
 * unhooks it. It also holds the sound and music sources, the sprite translation, the touch blocker
 * and the advert slots. Callbacks look the instance up again when they run, since it may be gone
 * by then.
 */
#include "shell/MainManager.h"

#include <engine/Log.h>
#include <engine/Prefs.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>
#include <engine/UrlOpener.h>

#include "data/ClampedMath.h"
#include "data/SaveData.h"
#include "data/TextFormat.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "lib/Vell/RunStatic.h"
#include "net/Service.h"
#include "platform/android/DeviceData.h"
#include "platform/android/LocalNotification.h"
#include "shell/LivesClock.h"
#include "shop/DiamondShop.h"
#include "ui/ShellLink.h"

using engine::Prefs;

namespace {

// A function-local static is built on the first call, so the reference is ready however early
// another file's start-up code asks for it.
engine::Ref<MainManager>& Instance() {
    static engine::RunStatic<engine::Ref<MainManager>> ref;
    return *ref;
}

// Null while no save object exists; callers test for it and then skip their work or fall back to a
// default.
SaveData::Data* Record() {
    SaveData* s = SaveData::instance.get();
    return s ? &s->data : nullptr;
}

bool MuteSE() {
    SaveData::Data* r = Record();
    return r && r->muteSEFlag;
}

int MaxLives(const SaveData::Data& r) {
    return LivesClock::MaxLives(r.addChance);
}

// The notification service may fail on the device; that must never stop start-up, resume,
// pause or quit, so a failure is only logged.
template <class F>
void GuardNotification(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + ": " + e.what());
    } catch (...) {
        Debug::LogError(std::string(what) + ": unknown failure");
    }
}

}  // namespace

// The first row is Japanese and the second English, and entries pair up by column, such as
// "logo_30_jp" and "logo_30". A new picture needs an entry in both rows at the same place. The
// names cannot be derived from each other, as some English ones carry no suffix.
const std::array<std::array<const char*, 14>, 2> MainManager::spriteTable{{
    {"logo_30_jp", "h_extremeneedy_jp", "h_grandmillionaire_jp", "h_millionaire_jp", "h_needy_jp",
     "tx_help_jp", "tx_rule_setting_jp", "tx_setting_jp", "tx_life_point_jp", "tx_jewel_jp",
     "tx_collection_jp", "tx_ranking_jp", "title_logo_jp", "login_bonus_tx_jp"},
    {"logo_30", "h_extremeneedy_en", "h_grandmillionaire_en", "h_millionaire_en", "h_needy_en",
     "tx_help_en", "tx_rule_setting_en", "tx_setting_en", "tx_life_point_en", "tx_jewel_en",
     "tx_collection_en", "tx_ranking_en", "title_logo_en", "login_bonus_tx"},
}};

// Kept apart from the table above because the buttons follow a language setting of their own.
const std::array<std::array<const char*, 4>, 2> MainManager::spriteButtonTable{{
    {"bt_pass_jp", "bt_put_out_jp", "tx_pass_jp", "tx_skip_jp"},
    {"bt_pass_en", "bt_put_out_en", "tx_pass_en", "tx_skip_en"},
}};

MainManager* MainManager::instance() {
    return Instance().get();
}

MainManager::MainManager() {
    Message("ApplicationQuit", &MainManager::ApplicationQuit);
    Message("Finish", &MainManager::Finish);
    Message("FinishTapJoyMessage", &MainManager::FinishTapJoyMessage);
    Message("AndroidBackButtonNeutral", &MainManager::AndroidBackButtonNeutral);
    Message("InformationDialogPositive", &MainManager::InformationDialogPositive);
    Message("InformationDialogNeutral", &MainManager::InformationDialogNeutral);
    Message("InformationDialogNegative", &MainManager::InformationDialogNegative);
    Message("OpenStorePage", &MainManager::OpenStorePage);
    // A scene may bind the out-of-lives window's reset to a button.
    Message("InitFirstLogin", &MainManager::InitFirstLogin);
}

// ---- lifetime -------------------------------------------------------------------------

void MainManager::Awake() {
    // A second manager, for instance one placed in another scene, switches itself off and leaves
    // before touching any link, so the first one stays in charge.
    MainManager* registered = instance();
    if (registered && registered != this) {
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    Instance() = this;
    ShellLink& link = ShellLink::Get();
    link.mainManagerPresent = true;
    // The lambdas capture nothing and ask for the instance at each call, so a stored copy of one
    // does nothing once the manager is gone.
    link.displayFillter = [](bool on) {
        if (MainManager* m = instance()) m->SetDisplayFillter(on);
    };
    link.playSound = [](int type) {
        if (MainManager* m = instance()) m->PlaySound(static_cast<SoundType>(type));
    };
    SaveData::hooks.stopMusic = [] {
        if (MainManager* m = instance())
            if (engine::AudioSource* b = m->bgm.get()) b->Stop();
    };
    SaveData::hooks.stopAllSounds = [] {
        if (MainManager* m = instance()) m->StopSoundAll();
    };
    Vell::Android::Ad::AdLink::Get().applicationQuit = [] {
        if (MainManager* m = instance()) m->ApplicationQuit();
    };
    Vell::Android::Ad::AdLink::Get().setBannerAdCheck = [] {
        if (MainManager* m = instance()) m->SetBannerAdCheck();
    };
}

void MainManager::OnDestroy() {
    // A rejected duplicate is destroyed too. Without this test its end would unregister the
    // working manager and clear the links that one still needs.
    if (Instance().get() != this) return;
    Instance().reset();
    ShellLink& link = ShellLink::Get();
    link.mainManagerPresent = false;
    link.displayFillter = nullptr;
    link.playSound = nullptr;
    SaveData::hooks.stopMusic = nullptr;
    SaveData::hooks.stopAllSounds = nullptr;
    Vell::Android::Ad::AdLink::Get().applicationQuit = nullptr;
    Vell::Android::Ad::AdLink::Get().setBannerAdCheck = nullptr;
}

// The lives are settled from the stored logout time before anything else here deals with the
// record. InitUserLogin then marks the start of the visit that SaveUserLogin measures, and pending
// notifications are cancelled because the player is back.
void MainManager::Start() {
    SetBGM(BgmType::BgmMap);
    InitChancePoint();
    InitPlayTime();
    InitUserStatus();
    InitInformationDailog();
    OpenInformationDialog(static_cast<int>(IncentiveParamsType::TitleVerCheck));
    InitFirstLogin();
    InitUserLogin();
    CancelNotifications();
    DiamondShop::LoadProductInfo();
    InitReferrerAd();
}

void MainManager::Update() {
    UpdateChancePoint();
    UpdatePlayTime();
    UpdateInformationDialog();
    UpdateDisplayFillter();
    UpdateSpecialAd();
    UpdateVideoAdsManager();
}

void MainManager::OnApplicationPause(bool paused) {
    if (paused) {
        // SaveUserLogin comes first: it writes the play time and logout time into the record, so
        // the status upload that follows starts from current values.
        SaveUserLogin();
        SaveUserStatus();
        SetNotification();
    } else {
        // The visit starts anew on resume, so time in the background does not count as play. The
        // lives, in contrast, are credited for that time, measured from the logout time stored at
        // the pause.
        startTime_ = SecondsSinceStart();
        InitPlayTime();
        InitChancePoint();
        CancelNotifications();
    }
}

void MainManager::ApplicationQuit() {
    // Goes through the same three steps as a pause and asks the engine to quit only after them, so
    // the record is saved and the requests are issued first.
    appEnd = true;
    SaveUserLogin();
    SaveUserStatus();
    SetNotification();
    engine::Application::Quit();
}

// ---- sound ----------------------------------------------------------------------------

bool MainManager::CheckSoundExist(int index) const {
    // An index outside the list and an empty slot both count as missing, so a caller may use the
    // entry directly once this returns true.
    return index >= 0 && index < static_cast<int>(soundList.size()) &&
           soundList[static_cast<size_t>(index)];
}

void MainManager::PlaySound(SoundType soundType) {
    int i = static_cast<int>(soundType);
    // This form also stays silent while the game runs faster than normal speed; the overload with
    // checkIsPlay has no such test.
    if (!CheckSoundExist(i) || engine::Time::timeScale() > 1 || MuteSE()) return;
    soundList[static_cast<size_t>(i)]->Play();
}

void MainManager::PlaySound(SoundType soundType, bool checkIsPlay) {
    int i = static_cast<int>(soundType);
    if (!CheckSoundExist(i) || MuteSE()) return;
    engine::AudioSource* s = soundList[static_cast<size_t>(i)].get();
    // With checkIsPlay set, a sound that is still running is left to finish instead of being
    // started again.
    if (checkIsPlay && s->isPlaying()) return;
    s->Play();
}

void MainManager::PlayDelaydSound(SoundType soundType, float pitch, float delay) {
    int i = static_cast<int>(soundType);
    if (!CheckSoundExist(i) || MuteSE()) return;
    engine::AudioSource* s = soundList[static_cast<size_t>(i)].get();
    s->SetPitch(pitch);
    s->PlayDelayed(delay);
}

void MainManager::StopSound(SoundType soundType) {
    int i = static_cast<int>(soundType);
    if (CheckSoundExist(i)) soundList[static_cast<size_t>(i)]->Stop();
}

void MainManager::StopSoundAll() {
    // Walks the whole enum, not the list; StopSound skips the types that have no source.
    for (int i = 0; i < static_cast<int>(SoundType::Max); ++i) StopSound(static_cast<SoundType>(i));
}

// ---- music ----------------------------------------------------------------------------

void MainManager::SetBGM(BgmType bgmType) {
    int i = static_cast<int>(bgmType);
    if (i < 0 || i >= static_cast<int>(bgmList.size())) return;
    engine::AudioSource* track = bgmList[static_cast<size_t>(i)].get();
    if (!track) return;
    // Asking for the current track does not restart it and only brings its volume back to normal.
    // A new track stops the old one first, so two never overlap.
    if (bgm.get() != track) {
        if (engine::AudioSource* current = bgm.get()) current->Stop();
        bgm = track;
        SaveData::Data* r = Record();
        // With music muted the track is still remembered as the current one but not started, and
        // the volume call below then leaves it alone because it is not playing.
        if (!(r && r->muteFlag)) track->Play();
    }
    SetNormalVolumeBGM();
}

void MainManager::SetNormalVolumeBGM() {
    engine::AudioSource* track = bgm.get();
    if (!track || !track->isPlaying()) return;
    // The normal volume is taken from the track once, the first time it is needed, and kept in the
    // preferences. It has to be read before any SetVolume, or a lowered volume would be stored as
    // the normal one.
    if (!Prefs::HasKey(BGMVolumeSaveKeys)) Prefs::SetFloat(BGMVolumeSaveKeys, track->volume());
    track->SetVolume(Prefs::GetFloat(BGMVolumeSaveKeys));
}

void MainManager::SetHalfVolumeBGM() {
    engine::AudioSource* track = bgm.get();
    if (!track || !track->isPlaying()) return;
    if (!Prefs::HasKey(BGMVolumeSaveKeys)) Prefs::SetFloat(BGMVolumeSaveKeys, track->volume());
    // The factor is a quarter: a stored volume of 0.8 plays at 0.2. It applies to the stored
    // value, not the current one, so repeated calls do not make the music fade further.
    track->SetVolume(Prefs::GetFloat(BGMVolumeSaveKeys) * 0.25f);
}

void MainManager::StopBGM() {
    engine::AudioSource* track = bgm.get();
    if (track && track->isPlaying()) track->Stop();
}

// ---- language -------------------------------------------------------------------------

bool MainManager::GetLanguageIsJapanese(bool buttonCheckFlag) const {
    return Japanese(buttonCheckFlag);
}

bool MainManager::Japanese(bool buttonCheckFlag) {
    return Language::IsJapanese(buttonCheckFlag);
}

void MainManager::InitPrefs() {
    // The country only supplies the first value. A key that already exists, and with it the
    // player's own choice, is left as it is.
    int first = Global::country == "JP" ? languageJapanese : languageEnglish;
    for (const char* key : {settingLanguageKey, settingButtonLanguageKey})
        if (!Prefs::HasKey(key)) Prefs::SetInt(key, first);
}

void MainManager::CheckAndChangeSpriteTable(int language, bool buttonFlag) {
    // The sprites are collected at the moment of the call, so one created later is not translated
    // until this runs again.
    std::vector<engine::UISprite*> sprites = engine::FindObjectsOfType<engine::UISprite>(true);
    if (sprites.empty()) return;
    if (buttonFlag) {
        ChangeSprite(sprites, spriteButtonTable, language);
    } else {
        ChangeSprite(sprites, spriteTable, language);
    }
}

void MainManager::AllSpriteTranslationInit() {
    // Must come before the two reads below, so that both keys exist when they are read.
    InitPrefs();
    CheckAndChangeSpriteTable(Prefs::GetInt(settingLanguageKey), false);
    CheckAndChangeSpriteTable(Prefs::GetInt(settingButtonLanguageKey), true);
}

// Changes the pictures only: the language setting itself is not stored here, nor in the English
// counterpart.
void MainManager::AllSpriteTranslationJapanese(bool buttonFlag) {
    InitPrefs();
    CheckAndChangeSpriteTable(languageJapanese, buttonFlag);
}

void MainManager::AllSpriteTranslationEnglish(bool buttonFlag) {
    InitPrefs();
    CheckAndChangeSpriteTable(languageEnglish, buttonFlag);
}

std::string MainManager::GetFacebookButtonLabel() const {
    return Japanese(true) ? "無料" : "Free";
}

std::string MainManager::GetTweetButtonLabel() const {
    return Japanese(true) ? "つぶやく" : "Tweet";
}

// ---- touch blocker --------------------------------------------------------------------

void MainManager::SetDisplayFillter(bool value) {
    engine::GameObject* blocker = displayFillter.get();
    if (!blocker) return;
    blocker->SetActive(value);
    // Each switch-on starts the full time again. UpdateDisplayFillter lifts the blocker when it
    // runs out, so touches come back even if nobody switches it off. Without a blocker object the
    // timer is left alone.
    displayFillterTimer = value ? DisplayFillterTime : 0;
}

void MainManager::UpdateDisplayFillter() {
    if (displayFillterTimer <= 0) return;
    displayFillterTimer -= engine::Time::deltaTime();
    if (displayFillterTimer <= 0) SetDisplayFillter(false);
}

// ---- lives, play time, notification ---------------------------------------------------

int MainManager::SecondsSinceStart() const {
    return static_cast<int>(engine::Time::realtimeSinceStartup());
}

void MainManager::InitChancePoint() {
    SaveData::Data* r = Record();
    if (!r) return;
    // Both times are local ticks, the unit CatchUp expects; it changes the lives and the timer
    // directly in the record.
    int64_t elapsed = textformat::LocalTicksNow() - r->logoutTime;
    LivesClock::CatchUp(r->chancePoint, r->addChanceTimer, MaxLives(*r),
                        DiamondShop::HeartRecoverNum(), elapsed);
}

void MainManager::UpdateChancePoint() {
    SaveData::Data* r = Record();
    if (!r) return;
    LivesClock::Tick(r->chancePoint, r->addChanceTimer, MaxLives(*r),
                     DiamondShop::HeartRecoverNum(), engine::Time::deltaTime());
}

void MainManager::InitPlayTime() {
    // This total runs in memory only, starting from the stored play time. The record's own value
    // grows in SaveUserLogin, by whole visits.
    if (SaveData::Data* r = Record()) playTimeTotal_ = r->playTime;
}

void MainManager::UpdatePlayTime() {
    playTimeTotal_ += engine::Time::deltaTime();
}

void MainManager::InitFirstLogin() {
    // The out-of-lives window's flag (its key in the preferences): it opens once a run.
    Prefs::SetInt("NoLifeFlagKey", 0);
}

void MainManager::InitUserLogin() {
    // Start calls this and resume does not, so loginTotal counts starts of the app, not returns
    // from the background.
    if (SaveData::Data* r = Record()) r->loginTotal = clamped::Add(r->loginTotal, 1);
    startTime_ = SecondsSinceStart();
}

void MainManager::SaveUserLogin() {
    SaveData* save = SaveData::instance.get();
    int now = SecondsSinceStart();
    // Whole seconds since the last mark: a visit begun at second 120 and saved at second 300
    // counts 180.
    int visit = now - startTime_;
    // The visit is counted here; a later pause or quit counts only what came after it.
    startTime_ = now;
    if (save) {
        save->data.playTime += visit;
        // The next catch-up of the lives measures the absence from this moment, so it is written
        // at each pause and quit.
        save->data.logoutTime = textformat::LocalTicksNow();
        save->Save();
    }
    // The counts are turned into text here, before they are set back to 0 at the end. Without a
    // save object the visit is still reported, with "0" for both.
    std::string stroke = save ? std::to_string(save->loginStrokeNum) : "0";
    std::string eat = save ? std::to_string(save->loginEatNum) : "0";
    using Vellora::Components::Web::Json::JsonOperation;
    Vellora::Components::Web::Json::Service::Send(
        Vellora::Components::Web::Json::URL::insertUserLogin,
        {"device_id", Global::deviceId, "total_playtime", std::to_string(visit), "user_value01",
         stroke, "user_value02", eat, "app_ver", "2"},
        SaveUserLoginSuccess, SaveUserLoginFailure);
    if (save) {
        // Cleared as soon as the request is issued, without waiting for the answer, so the next
        // report starts counting from zero.
        save->loginStrokeNum = 0;
        save->loginEatNum = 0;
    }
}

void MainManager::SetNotification() {
    SaveData::Data* r = Record();
    // A set notificationFlag turns the notice off, and with full lives there is nothing to
    // announce.
    if (!r || r->notificationFlag || r->chancePoint >= MaxLives(*r)) return;
    bool jp = Japanese(false);
    int delay = LivesClock::FullDelaySeconds(r->addChance, r->chancePoint,
                                             DiamondShop::HeartRecoverNum(), r->addChanceTimer);
    // The lambda borrows the local values by reference, which works because GuardNotification runs
    // it before returning.
    GuardNotification("SetNotification", [&] {
        VL::LocalNotification::SetNotificationAndroid(
            kNotificationId, jp ? "daz" : "Brimwater",
            jp ? "体力が全回復したよ" : "Life was all recovered.", "", "", delay, true);
    });
}

void MainManager::CancelNotifications() {
    GuardNotification("CancelAllLocalNotifications",
                      [] { VL::LocalNotification::CancelAllLocalNotifications(); });
}

// ---- adverts --------------------------------------------------------------------------

void MainManager::PlaySpecialAd(Vell::AdSetting adSetting) {
    Vell::Android::Ad::AdController* ad = specialAd.get();
    if (!ad) return;
    // Only notes the wish: the advert starts from UpdateSpecialAd, in the first frame in which the
    // advert manager reports that it is loaded.
    ad->adSetting = adSetting;
    specialAdPlay = true;
}

void MainManager::UpdateSpecialAd() {
    Vell::Android::Ad::AdController* ad = specialAd.get();
    if (!Vell::Android::Ad::AdManager::IsLoaded() || !ad || !specialAdPlay) return;
    // Cleared before playing, so one request leads to one advert, not to one in every following
    // frame.
    specialAdPlay = false;
    ad->Play();
}

namespace {

// The subscription of the referrer step to the bridge's event: added once a run, listening
// until the server has answered.
Vell::RunStatic<bool> referrerHandlerAdded, referrerListening;

}  // namespace

void MainManager::InitReferrerAd() {
    using Vell::Android::InstallReferrer;
    const int stored = InstallReferrer::LoadType();
    // A value of -1 means no referrer type is stored yet, so the request waits for the bridge's
    // event. Any other value lets the server be asked at once.
    if (stored != -1) {
        LoadAdReffereType(stored);
        return;
    }
    *referrerListening = true;
    // The handler is appended to a list that outlasts this object, so a manager created later in
    // the same run must not add it again. The handler finds the current instance by itself.
    if (*referrerHandlerAdded) return;
    *referrerHandlerAdded = true;
    InstallReferrer::SaveEvent().push_back([](int type) {
        if (MainManager* m = instance(); m && *referrerListening) m->LoadAdReffereType(type);
    });
}

// The type is not used: the server is asked by device id alone, and its list is compared with the
// device's referrer type when the answer arrives.
void MainManager::LoadAdReffereType(int) {
    Vellora::Components::Web::Json::Service::Send(
        Vellora::Components::Web::Json::URL::loadAdReferrerType, {"device_id", Global::deviceId},
        [](Vellora::Components::Web::Json::JsonOperation& op) {
            if (MainManager* m = instance()) m->LoadAdReffereTypeSuccess(op);
        },
        LoadAdReffereTypeFailure);
}

void MainManager::LoadAdReffereTypeSuccess(Vellora::Components::Web::Json::JsonOperation& op) {
    using Vell::Android::InstallReferrer;
    *referrerListening = false;
    InstallReferrer::ResetType();
    // An unreadable answer or one without a list ends the step; listening has already stopped by
    // then.
    const answers::AdReferrerType* types = op.GetJson<answers::AdReferrerType>();
    if (!types || !types->referrerTypeList) return;
    for (const auto& t : *types->referrerTypeList) {
        if (t.referrerType != InstallReferrer::ReferrerType()) continue;
        adReferrerFlag = true;
        // n is the count from before this time: with 0 or 1 the flag stays set, from 2 on it is
        // taken back. The counter rises either way, and the advert below is tried regardless.
        const int n = Prefs::GetInt(RewardOpenNumKey, 0);
        if (n >= 2) adReferrerFlag = false;
        Prefs::SetInt(RewardOpenNumKey, n + 1);
        Vell::Android::Ad::AdController* slot = referrerInterstitial.get();
        // Returns instead of going on, so the first matching entry settles the matter even when no
        // advert slot is present.
        if (!slot) return;
        slot->gameObject()->SetActive(true);
        // The result may come later, so the manager is looked up again inside the callback.
        // Success also sets the flag for the back button's advert, while failure withdraws both
        // flags.
        slot->Play([](bool result) {
            MainManager* m = instance();
            if (!m) return;
            if (result) {
                m->backbuttonAdFlag = true;
            } else {
                m->adReferrerFlag = false;
                m->backbuttonAdFlag = false;
            }
        });
        return;
    }
}

void MainManager::ReferrerInterstitialResult(bool result) {
    if (result) return;
    adReferrerFlag = false;
    backbuttonAdFlag = false;
}

const MainManager::AdList::Ad* MainManager::GetAdFlag(int id) const {
    // Null stands both for a list that has not arrived and for an unknown id. Otherwise the
    // pointer leads into the list itself and must not be kept beyond a change of it.
    if (!adList) return nullptr;
    for (const auto& ad : adList->adList)
        if (ad.id == id) return &ad;
    return nullptr;
}

void MainManager::SetBannerAdCheck() {
    if (BannerAdCheck* b = bannerAdCheck.get()) b->Set();
}

void MainManager::SetVideoAdsManager() {
    VideoAdsManager* v = videoAdsManager.get();
    // Called each frame while video adverts are active, so an object that is already on is left
    // alone. Nothing here switches it off again.
    if (v && !v->gameObject()->activeSelf()) v->gameObject()->SetActive(true);
}

void MainManager::UpdateVideoAdsManager() {
    if (DiamondShop::VideoAdsActive()) SetVideoAdsManager();
}

// ---- jewel-reward message -------------------------------------------------------------

void MainManager::OpenTapJoyMessage(int tapPoints) {
    // The object stays on until FinishTapJoyMessage hides it. A reward of 30 is shown as "x30",
    // with the title in the text language.
    if (engine::GameObject* o = tapJoyMessageObject.get()) o->SetActive(true);
    if (engine::UILabel* title = tapJoyMessageWindowTitle.get())
        title->text = Japanese(false) ? "ジュエルをゲットしました！" : "You got Jewel!";
    if (MessageWindow* w = tapJoyMessageWindow.get()) {
        w->SetText("x" + std::to_string(tapPoints));
        w->Open();
    }
}

void MainManager::FinishTapJoyMessage() {
    if (engine::GameObject* o = tapJoyMessageObject.get()) o->SetActive(false);
}

void MainManager::AndroidBackButtonNeutral() {
    engine::UrlOpener::Open(backButtonNeutralUrl);
}
