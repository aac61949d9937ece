#pragma once
// The one process-wide manager: music and sound effects, the two language choices with the
// swap of language-specific sprite names, the full-screen touch blocker, the lives timer with
// its catch-up for the time away and the lives-full notification, the play-time counter and
// the play log, pause, resume and the orderly quit, the jewel-reward message and the advert
// hooks. It sits on an object of the start scene and lives for the whole run; everything
// else reaches it through MainManager::instance().
#include <engine/Audio.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "data/ORMAccess.h"
#include "net/AnswerRecords.h"
#include "net/JsonManager.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

class MainManager : public engine::Component {
public:
    enum class BgmType { BgmMap = 0, BgmGame = 1, BgmRevolution = 2 };
    enum class SoundType {
        BattleStart = 0,
        BuyItem = 1,
        Card = 2,
        ChangeCard = 3,
        DashCard = 4,
        DealCard = 5,
        Dialog = 6,
        Effect = 7,
        Expel = 8,
        ExtremeNeedy = 9,
        ForbiddenLastCard = 10,
        GetDiamond = 11,
        GrandMillionaire = 12,
        HeartSound = 13,
        Millionaire = 14,
        Needy = 15,
        Pass = 16,
        RestTouchBonus = 17,
        ReverseTitles = 18,
        SelectCard = 19,
        TouchSound = 20,
        Eightenders = 21,
        Revolution = 22,
        Gacha = 23,
        Max = 24,
    };
    // The "disp_type" of an information-dialog request.
    enum class IncentiveParamsType {
        TitleRate = 0,
        StageStartRate = 1,
        StageResultRate = 2,
        TitleVerCheck = 3,
        Max = 4
    };

    using AdList = answers::AdList;

    static MainManager* instance();

    // ---- scene values ----
    bool catFlag = true;
    engine::Ref<engine::AudioSource> bgm;                     // the track playing now
    std::vector<engine::Ref<engine::AudioSource>> bgmList;    // by BgmType
    std::vector<engine::Ref<engine::AudioSource>> soundList;  // by SoundType (24 slots)
    engine::Ref<engine::GameObject> tapJoyMessageObject;
    engine::Ref<MessageWindow> tapJoyMessageWindow;
    engine::Ref<engine::UILabel> tapJoyMessageWindowTitle;
    std::string BGMVolumeSaveKeys = "BGMVolumeSaveKeys";
    bool appEnd = false;
    std::optional<AdList> adList;
    std::string backButtonNeutralUrl;
    engine::Ref<Vell::Android::Ad::AdController> referrerInterstitial;
    bool adReferrerFlag = false;
    bool backbuttonAdFlag = false;
    engine::Ref<engine::GameObject> displayFillter;  // the full-screen touch blocker
    float displayFillterTimer = 0;
    engine::Ref<Vell::Android::Ad::AdController> specialAd;
    bool specialAdPlay = false;
    engine::Ref<VideoAdsManager> videoAdsManager;
    engine::Ref<BannerAdCheck> bannerAdCheck;

    // ---- constants ----
    static constexpr const char* settingLanguageKey = "Setting_Language_Key";
    static constexpr const char* settingButtonLanguageKey = "Setting_Language_Button_Key";
    static constexpr int languageJapanese = 0;
    static constexpr int languageEnglish = 1;
    static constexpr const char* RewardOpenNumKey = "RewardOpenNumKey";
    static constexpr float DisplayFillterTime = 3.0f;
    static constexpr int kNotificationId = 2;
    // Language sprite names: row 0 Japanese, row 1 English.
    static const std::array<std::array<const char*, 14>, 2> spriteTable;
    static const std::array<std::array<const char*, 4>, 2> spriteButtonTable;

    MainManager();

    // ---- sound ----
    void PlaySound(SoundType soundType);
    void PlaySound(SoundType soundType, bool checkIsPlay);
    void PlayDelaydSound(SoundType soundType, float pitch, float delay);
    void StopSound(SoundType soundType);
    void StopSoundAll();
    bool CheckSoundExist(int index) const;

    // ---- music ----
    void SetBGM(BgmType bgmType);
    void SetNormalVolumeBGM();
    void SetHalfVolumeBGM();
    void StopBGM();

    // ---- language ----
    bool GetLanguageIsJapanese(bool buttonCheckFlag) const;
    static bool Japanese(bool buttonCheckFlag);
    void AllSpriteTranslationInit();
    void AllSpriteTranslationJapanese(bool buttonFlag);
    void AllSpriteTranslationEnglish(bool buttonFlag);
    std::string GetFacebookButtonLabel() const;
    std::string GetTweetButtonLabel() const;
    static void InitPrefs();
    static void CheckAndChangeSpriteTable(int language, bool buttonFlag);
    // Renames each sprite whose name is in the other language's row of `table` to the
    // `language` row's name of the same column.
    template <size_t N>
    static void ChangeSprite(const std::vector<engine::UISprite*>& spriteList,
                             const std::array<std::array<const char*, N>, 2>& table, int language);

    // ---- touch blocker ----
    void SetDisplayFillter(bool value);

    // ---- lives, play time, notification ----
    void InitChancePoint();
    void UpdateChancePoint();
    void InitPlayTime();
    void UpdatePlayTime();
    // The out-of-lives window may be offered again (once a run, from the start; a scene may
    // call it too).
    void InitFirstLogin();
    void InitUserLogin();
    void SaveUserLogin();
    void SetNotification();
    void CancelNotifications();
    double playTimeTotal() const { return playTimeTotal_; }
    void SetPlayTimeTotal(double v) { playTimeTotal_ = v; }
    int startTime() const { return startTime_; }
    void SetStartTime(int v) { startTime_ = v; }

    // ---- quit ----
    void ApplicationQuit();
    void Finish() { ApplicationQuit(); }

    // ---- adverts ----
    void PlaySpecialAd(Vell::AdSetting adSetting);
    void PlaySpecialAd(int index) { PlaySpecialAd(static_cast<Vell::AdSetting>(index)); }
    void ReferrerInterstitialResult(bool result);
    // The install-referrer interstitial: asked of the server once the referrer's type is known
    // (at once when the bridge has one stored, else when it reports one); played when the
    // server lists that type.
    void InitReferrerAd();
    void LoadAdReffereType(int referrerType);
    void LoadAdReffereTypeSuccess(Vellora::Components::Web::Json::JsonOperation& op);
    const AdList::Ad* GetAdFlag(int id) const;
    void LoadAdvertisementFlagSuccess(const AdList& list) { adList = list; }
    void SetBannerAdCheck();
    void SetVideoAdsManager();
    void UpdateSpecialAd();
    void UpdateVideoAdsManager();

    // ---- jewel-reward message ----
    void OpenTapJoyMessage(int tapPoints);
    void FinishTapJoyMessage();
    void AndroidBackButtonNeutral();

    // ---- status sync with the main server ----
    using Request = Vellora::Components::Web::Json::JsonOperation;
    using RequestCallback = std::function<void(Request&)>;
    using UserStatusItems = answers::UserStatusItems;
    using UserStatus = answers::UserStatus;
    using IncentiveFlag = answers::IncentiveFlag;
    // This build's version number, against which the new-version notice is compared.
    static constexpr int kVersionNumber = 41;

    bool save = false;       // the merge changed something
    bool overwrite = false;  // the next download replaces the local progress
    bool updateUserOuchiInfo = false;

    // True while the server copy has never been merged.
    static bool LoadUserStatusFirst();
    static void SetLoadUserStatusFirst(bool value);

    // Download and merge while a download is owed, else upload.
    void InitUserStatus();
    // Uploads the status; nothing while a download is owed. Answers whether the upload was
    // sent (only then does one of the two callbacks run later).
    bool SaveUserStatus();
    bool SaveUserStatus(RequestCallback success, RequestCallback failure);
    void SaveUserStatusFinish(Request& request);
    void SaveUserStatusFailure(Request& request);
    // Forces a full restore from the server copy.
    void LoadDataForcing();
    void InitData();
    // Applies a download answer (also the restore); public for the tests of the merge.
    void ApplyUserStatusItems(const UserStatusItems* items);

    // ---- information dialogs ----
    std::optional<IncentiveFlag> incentiveFlag;
    std::array<bool, 4> incentiveMessageEndFlags{};
    int incentiveDispType = 0;
    int attributeIndex = -1;
    float dialogOpenTimer = 0;
    engine::Ref<MessageWindow> informationDialog;
    engine::Ref<engine::UILabel> informationDialogTitle;
    engine::Ref<TouchMessage> positiveMessage;
    engine::Ref<TouchMessage> positiveMessageVerCheck;
    engine::Ref<engine::GameObject> informationDialogPositiveObject;
    engine::Ref<engine::GameObject> informationDialogNegativeObject;
    engine::Ref<engine::UILabel> informationDialogPositiveLabel;
    engine::Ref<engine::UILabel> informationDialogNegativeLabel;
    engine::Vector3 positivePos{}, negativePos{};

    void InitInformationDailog();
    // Requests the dialogs of one kind (IncentiveParamsType), at most once per kind per run.
    void OpenInformationDialog(int dispType);
    void UpdateInformationDialog();
    void LoadIncentiveFlagSuccess(Request& request);
    void LoadIncentiveFlagFailure(Request& request);
    // Applies an information-dialog answer; public for the tests of the display rules.
    void ApplyIncentiveFlag(const IncentiveFlag* flag);
    void InformationDialogPositive();
    void InformationDialogNeutral() {}
    void InformationDialogNegative();
    void CheckLatestVersion(bool verCheck);
    // The OK of the new-version notice: the game's store page.
    void OpenStorePage();
    // Links from the server open only when they are web or store links.
    static bool OpenableUrl(const std::string& url);

    // ---- the room's reporters (the room has no furniture or cats of its own yet) ----
    // The owned cats ("cat_state" rows) to user/updateCatStatus3, when there are any.
    void UpdateCatStatus();
    static void SaveCatStatusFinish(Request&) {}
    static void SaveCatStatusFailure(Request&) {}
    // The room's cats and furniture to friend/updateUserOuchiInfo, once while
    // updateUserOuchiInfo is set (it is cleared); the outcome is not looked at.
    void UpdateUserOuchiInfo();
    // The furniture of a category that stands in the room: the first owned item of it in use
    // (use flag 0), its number, with `position` followed by "_x_y" ("_-9999_-9999" when it was
    // never placed); "-1" (with "_-9999_-9999") when none stands there.
    static std::string SetUseFurnitureData(ORMAccess::CategoryType category, bool position);

    // ---- steps this game leaves empty: no advert flags, no stage-lock timer on the manager,
    // no tweet from it, and the login and referrer answers need nothing ----
    void InitAdvertisement() {}
    void InitStagePlayLockTimer() {}
    void UpdateStagePlayLockTimer() {}
    void OpenTwitter() {}
    static void SaveUserLoginSuccess(Request&) {}
    static void SaveUserLoginFailure(Request&) {}
    static void LoadAdvertisementFlagFailure(Request&) {}
    static void LoadAdReffereTypeFailure(Request&) {}
    static void InsertReffereTypeSuccses(Request&) {}
    static void InsertReffereTypeFailure(Request&) {}

    // ---- engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadUserStatus();
    void LoadUserStatusSuccess(Request& request);
    void LoadUserStatusFailure(Request& request);
    void InitDeleteFlg();
    void SaveUserData(const UserStatus& status);
    void SaveDeviceId(const UserStatus& status);
    // An upload's answer; `afterRestore` for the upload that follows a restore.
    void FinishUpload(Request& request, bool afterRestore);
    const IncentiveFlag::Attribute* ShownAttribute() const;
    void UpdateDisplayFillter();
    int SecondsSinceStart() const;

    double playTimeTotal_ = 0;
    int startTime_ = 0;
};

template <size_t N>
void MainManager::ChangeSprite(const std::vector<engine::UISprite*>& spriteList,
                               const std::array<std::array<const char*, N>, 2>& table,
                               int language) {
    const auto& other = table[language == languageEnglish ? 0 : 1];
    const auto& target = table[language == languageEnglish ? 1 : 0];
    for (engine::UISprite* sprite : spriteList) {
        if (!sprite) continue;
        for (size_t col = 0; col < N; ++col) {
            if (sprite->spriteName == other[col]) {
                sprite->spriteName = target[col];
                break;
            }
        }
    }
}
