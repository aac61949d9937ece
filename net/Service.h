#pragma once
// The endpoints of the main server application and of the install-reward server application:
// their paths (URL), the field names (Post) and the wrappers of the player-status and
// device-transfer endpoints (Service). Every other caller builds its fields itself and calls
// the request layer (JsonManager) with the path; the layer resolves it against the main root.
#include <string>

#include "net/JsonManager.h"

namespace Vellora::Components::Web::Json {

struct URL {
    // The roots (scheme, host and application path) from the server settings.
    static std::string Main();
    static std::string Reward();  // the install-reward application, plain http on port 8080
    // The full address of a main-server endpoint / an install-reward endpoint.
    static std::string Of(const char* path);
    static std::string RewardOf(const char* path);

    static std::string GetMst_Mission() { return Of(getMst_Mission); }
    static std::string GetDailyGameNum() { return Of(getDailyGameNum); }
    static std::string GetSaverDate() { return Of(getSaverDate); }

    // Main server endpoints, relative to Main().
    static constexpr const char* updateUserStatus = "user/updateUserStatus";
    static constexpr const char* loadUserStatusJewel12 = "user/loadUserStatusJewel12d";
    static constexpr const char* loadChangeCode = "device/loadChangeCode";
    static constexpr const char* executeDeviceChange = "device/executeDeviceChange";
    static constexpr const char* getSaverDate = "user/GetSaverDate";
    static constexpr const char* getMst_Mission = "user/GetMst_Mission";
    static constexpr const char* getDailyGameNum = "user/GetDailyGameNum";
    static constexpr const char* checkUtil = "user/checkUtil";
    static constexpr const char* loadProductInfo = "user/loadProductInfo";
    static constexpr const char* loadIncentiveFlgResource = "user/loadIncentiveFlgResource";
    static constexpr const char* loadAdReferrerType = "referrer/loadAdReferrerType";
    static constexpr const char* requestPresentList = "user/requestPresentList";
    static constexpr const char* requestPresentHistory = "user/requestPresentHistory";
    static constexpr const char* requestPresentItem = "user/requestPresentItem";
    static constexpr const char* insertUserLogin = "history/insertUserLogin";
    static constexpr const char* insertUserItems = "history/insertUserItems";
    static constexpr const char* insertUserAction = "history/insertUserAction";
    static constexpr const char* insertUserAction2 = "history/insertUserAction2";
    static constexpr const char* insertUserAction2_2 = "history/insertUserAction2_2";
    static constexpr const char* insertUserScore = "battle/insertUserScore";
    static constexpr const char* loadRankingList = "battle/loadRankingList";
    static constexpr const char* loadStarRankingList = "battle/loadStarRankingList";
    static constexpr const char* loadUserRank2 = "battle/loadUserRank2";
    static constexpr const char* loadNadeEsaRank = "battle/loadNadeEsaRank";
    static constexpr const char* updateUserScore2 = "battle/updateUserScore2";
    static constexpr const char* updateCatStatus3 = "user/updateCatStatus3";
    static constexpr const char* updateUserOuchiInfo = "friend/updateUserOuchiInfo";
    static constexpr const char* insertFacebook = "facebook/insertFacebook";

    // Install-reward endpoints, relative to Reward().
    static constexpr const char* get_appli_list = "get_appli_list";
    static constexpr const char* check_new_status = "check_new_status";
    static constexpr const char* submit_reward_all = "submit_reward_all";
    static constexpr const char* submit_reward = "submit_reward";
};

// Field names of the main server's requests.
struct Post {
    static constexpr const char* AppVer = "2";
    static constexpr const char* AppVerCode = "41";
    static constexpr const char* DeviceId = "device_id";
    static constexpr const char* CountryCode = "country_code";
    static constexpr const char* UserName = "user_name";
};

// Wrappers: each builds the fields, creates the request with the callbacks given, starts it
// and returns it (none when no request could be created).
struct Service {
    using Callback = JsonOperation::Callback;

    // The full player-status upload. "user_state06" is the size of the local prize
    // collection, read now; "user_name", "user_state08", "icon_id" and "user_level" are left
    // out when empty or not above 0.
    static Operation UpdateUserStatus(
        Callback success, Callback failure, Callback finally, const std::string& appVer,
        const std::string& deviceId, const std::string& country, const std::string& userName,
        int stage, double playTime, int eventstar, int star, int level, int tapPoints, int eventId,
        int diamondNum, int coinNum, const std::string& userAchieve, const std::string& userEvent,
        const std::string& userDifficult, const std::string& userItems, bool notificationFlag,
        const std::string& comment, int catId, int bedId);
    static Operation UpdateUserStatusDeleteFlg(Callback success, Callback failure, Callback finally,
                                               const std::string& deviceId);
    static Operation LoadUserStatusJewel12(Callback success, Callback failure, Callback finally,
                                           const std::string& deviceId);
    static Operation DeviceLoadChangeCode(Callback success, Callback failure, Callback finally,
                                          const std::string& deviceId);
    static Operation DeviceExecuteDeviceChange(Callback success, Callback failure, Callback finally,
                                               const std::string& deviceId,
                                               const std::string& invitationCode,
                                               const std::string& changeCode);
    static Operation InsertFacebook(const std::string& facebookId, const std::string& requestId,
                                    int int01, int int02, int int03, int int04, int int05,
                                    const std::string& string01, const std::string& string02,
                                    const std::string& string03, const std::string& string04,
                                    const std::string& string05);

    // A request to `path` with `fields`, started at once; the shared road of every report.
    static Operation Send(const std::string& path, const std::vector<std::string>& fields,
                          Callback success = nullptr, Callback failure = nullptr,
                          Callback finally = nullptr);
};

}  // namespace Vellora::Components::Web::Json
