#pragma once
// The settings dialog: music, sound effects and the lives-full notification on or off, the two
// language choices, the name-display switch, the computer opponents' strength in a fold-out
// list, their automatic level-up, the player-name dialog, the contact id, the device-change
// texts and the privacy-policy page. The record fields it changes reach the database at the
// next save point; the language choices and the name-display switch are stored at once.
#include <engine/Curve.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

// The fold-out list that opens from a turning gear.
class GearSetting : public engine::Component {
public:
    struct GearComponent {
        bool activeChange = true;  // hidden while folded
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::UIWidget> sprite, spriteSub, label;
        engine::AnimationCurve posCurve, sclXCurve, sclYCurve;
        engine::Vector3 pos{};  // open position, read at start
    };

    std::vector<GearComponent> gearComponentList;
    float gearTime = 0.25f;
    engine::Ref<engine::UISprite> gearSprite;  // optional
    engine::Vector3 gearSpriteRot{};
    engine::Ref<engine::UISprite> frame;
    engine::Vector2 frameSize{};
    engine::Vector3 framepos{};
    engine::Ref<engine::UISprite> frame2;     // optional
    engine::Ref<engine::GameObject> fillter;  // optional
    float alpha = 1;
    bool openFlag = false;

    GearSetting();
    bool Open();
    void Close() { openFlag = false; }
    void OpenMessage() { Open(); }

    void Start() override;
    void Update() override;

    void InitSetting();
    void SetInitSprite();
    void UpdateSpriteOpen();
    void UpdateSpriteClose();
    void SetAlphaAndPos();
};

// One row of the strength list.
class LevelBase : public engine::Component {
public:
    engine::Ref<engine::UISprite> sprite;
    engine::Ref<engine::UILabel> label;
    engine::Ref<TouchMessage> touchmessage;  // the second entry carries the strength
};

class Setting : public engine::Component {
public:
    struct Contents {
        engine::Ref<engine::GameObject> col;
        bool catOnly = false;
        bool androidOnly = false;
        bool deleteRow = false;  // "delete"
        engine::Vector3 distance{};
    };

    static constexpr int CPULevelMAX = 16;
    static constexpr float DiscriptionY = 45;
    static constexpr const char* SpriteName = "frame_1";
    static constexpr const char* SelectSpriteName = "frame_1_on";
    static constexpr const char* SettingNameDispKey = "SettingNameDispKey";
    // The page's name under the configured address (DAIFUGO_PRIVACY_URL).
    static constexpr const char* PolicyPage = "policy.html";

    engine::Ref<MessageWindow> window;  // optional
    std::vector<Contents> contentsList;
    bool create = false;
    bool settingLogoFade = false;
    engine::Ref<engine::UISprite> SoundCheckSprite, SoundOffCheckSprite;
    engine::Ref<engine::UISprite> SECheckSprite, SEOffCheckSprite;
    engine::Ref<engine::UISprite> lifeNotificationCheckSprite, lifeNotificationOffCheckSprite;
    engine::Ref<engine::UISprite> lifeNotificationLabel, babyNotificationLabel,
        pushNotificationLabel;                          // optional
    engine::Ref<engine::UISprite> nameDispCheckSprite;  // optional
    engine::Ref<engine::UISprite> LanguageJpCheckSprite, LanguageEnCheckSprite;
    engine::Ref<engine::UISprite> ButtonLanguageJpCheckSprite, ButtonLanguageEnCheckSprite;
    engine::Ref<engine::UISprite> CPUAutoLevelUpCheckSprite;
    engine::Ref<engine::UILabel> nameInputButtonLabel;
    engine::Ref<engine::GameObject> nameInputWindow;  // receives "Open"
    engine::Ref<engine::UILabel> deviceChangeCodeTitleLabel, deviceChangeCodeDesLabel;  // optional
    engine::Ref<engine::UILabel> desLabel, contactIDLabel;
    engine::Ref<engine::UILabel> cpuLevelLabel;
    engine::Ref<LevelBase> Levelbase;
    std::vector<engine::Ref<LevelBase>> cpuLevelList;
    engine::Ref<GearSetting> gear;
    engine::Color TextColor = engine::Color::white();
    engine::Color OutlineColor = engine::Color::black();
    engine::Color SelectTextColor{1, 0.85f, 0.2f, 1};
    engine::Color SelectOutlineColor = engine::Color::black();

    Setting();

    static bool SettingNameDispFlag();
    static void SetSettingNameDispFlag(bool on);

    void Open();
    void Close();
    void ToggleMute(const std::string& text);
    void ToggleMuteSE(const std::string& text);
    void ToggleNotification(const std::string& text);
    void ToggleNameDisp();
    void SetJpLanguage() { SetLanguage(false, true); }
    void SetEnLanguage() { SetLanguage(false, false); }
    void SetJpButtonLanguage() { SetLanguage(true, true); }
    void SetEnButtonLanguage() { SetLanguage(true, false); }
    void InitLanguage() { LanguageSpriteUpdate(); }
    void InitButtonLanguage() { ButtonLanguageSpriteUpdate(); }
    void NumberOfCPULevel(const std::string& text);
    void SetCPULevel();
    void CPUAutoLevelUp();
    void OpenNameInputWindow();
    void OpenPlivacyPolicy();
    void InitSetting();
    void InitChangeDeviceCodeText();
    void LanguageSpriteUpdate();
    void ButtonLanguageSpriteUpdate();

    void Start() override;
    void Update() override;

private:
    void SetLanguage(bool button, bool japanese);
    void InitCPULevel();
    void UpdateContactID();
};
