#pragma once
// Install rewards: jewels for installing other apps that the install-reward server lists for
// this device. At start the window asks whether rewards are on offer and claims every waiting
// one; on request it lists the apps (names, icons and store links all come from the server),
// sends the player to an app's store page and claims a single reward from a row's button.
// Each reward adds 3 or 5 jewels, shows a thank-you dialog, is reported to the main server and
// counted in a preference. An app once granted is kept as claimed, so its row offers no second
// claim.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/Vell/RunStatic.h"
#include "net/AnswerRecords.h"
#include "net/JsonManager.h"
#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

class RewardWindow;

// One row of the list; the template row also shows the thank-you dialog of a claim-all.
class RewardBox : public engine::Component {
public:
    static constexpr const char* RewardTitle_jp[] = {"ジュエル", "ジュエル"};
    static constexpr const char* RewardTitle_en[] = {"Jewel", "Jewel"};
    static constexpr const char* RewardLabel_jp[] = {"3", "5"};
    static constexpr const char* RewardLabel_en[] = {"3", "5"};
    static constexpr const char* MessageTitle_jp[] = {"インストール\nありがとうございました",
                                                      "インストール\nありがとうございました"};
    static constexpr const char* MessageTitle_en[] = {"Thankyou Install", "Thankyou Install"};
    static constexpr const char* MessageLabel_jp[] = {"ジュエルを3つプレゼント",
                                                      "ジュエルを5つプレゼント"};
    static constexpr const char* MessageLabel_en[] = {"Presents three Jewel",
                                                      "Presents five Jewel"};
    static constexpr const char* MessageSpriteName[] = {"diamond", "diamond"};

    engine::Ref<engine::UILabel> name, description, install_Data, buttonTitle, rewardNumLabel,
        rewardTitleLabel;
    std::string market_URL, package_name;
    int push_type = 1, app_id = 0;
    engine::Ref<TouchMessage> touchMessage;
    engine::Ref<engine::UITexture> renderer;
    engine::Ref<RewardWindow> rewardWindow;
    engine::Ref<MessageWindow> window;
    engine::Ref<MessageWindow> massageWindow;
    engine::Ref<engine::UILabel> massageWindowTitle, massageWindowLabel;
    engine::Ref<engine::UISprite> massageWindowSprite;
    Vellora::Components::Web::Json::Operation operation;
    std::string RewardCountKey = "RewardCount";

    RewardBox();
    void GoMarket();
    void GetReword();
    // A single claim's answer / one reward of a claim-all.
    void RewordSuccess(Vellora::Components::Web::Json::JsonOperation& op);
    void RewordSuccess(int pushType, int appId);

    // push_type within the text tables: above 2 counts as 2; none below 1 (nothing granted).
    static std::optional<int> RewardIndex(int pushType);
    // Store pages and https links only: the list comes over plain http.
    static bool SafeMarketUrl(const std::string& url);

private:
    bool Grant(int pushType, int appId, bool japanese);
    void SetRewardCount();
};

class RewardWindow : public engine::Component {
public:
    // Advert-flag lookup of the main manager (entry 19 offers install rewards); filled by the
    // screen that shows the window, empty means not offered.
    static Vell::RunStatic<std::function<const answers::AdList::Ad*(int)>> adFlag;
    static constexpr int kAdFlagId = 19;
    static constexpr const char* claimedKey = "RewardClaimedApps";
    // Icon downloads longer than this fail.
    static constexpr size_t kMaxIconBytes = 512u << 10;

    engine::Ref<engine::GameObject> uiCamera;
    engine::Ref<RewardBox> rewardBox;
    engine::Ref<engine::GameObject> rewardBoxZero;
    engine::Ref<MessageWindow> rewardWindow, messageWindow;
    engine::Ref<engine::UILabel> title, description, rewardZerotext;
    std::vector<engine::Ref<engine::GameObject>> newLogoList, rewardButtonList;
    std::vector<engine::Ref<RewardBox>> rewardBoxList;
    std::optional<answers::RewardList> rewardList;
    Vellora::Components::Web::Json::Operation operation, newoperation, submitreward;

    RewardWindow();
    void Start() override;
    void Update() override;

    void InitReward();
    void NewFlgSuccess(Vellora::Components::Web::Json::JsonOperation& op);
    void RewardSuccess2(Vellora::Components::Web::Json::JsonOperation& op);
    void RewardSuccess(Vellora::Components::Web::Json::JsonOperation& op);
    // Builds the rows from the list answer held.
    void BuildList();
    // The line shown without rows: no app to offer, or no server to ask.
    void SetZeroText(bool unreachable);
    void GetIcon(const std::string& url, engine::UITexture* target);

    static std::set<int> Claimed();
    static void MarkClaimed(int appId);
    // "device_id" of the install-reward requests: the bridge's id, else the MAC address.
    static std::string DeviceIdOrMac();
};

// The first-start report of an app that the install rewards promote: the reward server's path
// such an app posts its first start to, and the preference that would mark it sent. This game
// is no promoted app, so nothing sends the report or reads the key.
class RewardFirstThrow : public engine::Component {
public:
    static constexpr const char* InsertInstallInfo = "user/insert_install_info";
    static constexpr const char* FirstThrowKey = "RewardFirstThrow";
};

// A marker of the install-reward list: a label, a picture and an id, which nothing reads.
class RewardIndex : public engine::Component {
public:
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::UISprite> sprite;
    int id = 0;
};
