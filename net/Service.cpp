/*
 * Builds the requests for player status, device transfer and Facebook, and joins endpoint paths to
 * the server roots. Each wrapper lays out its fields as a flat list in which a name is followed by
 * its value, then hands them to Send, which creates the operation, starts it and returns it.
 * Results come back through the callbacks. The roots are fetched from net::ServerHosts on each
 * call and not kept here, so a reload of the settings applies to the next address built.
 */
#include "net/Service.h"

#include "data/SaveData.h"

namespace Vellora::Components::Web::Json {

std::string URL::Main() {
    return net::ServerHosts::MainRoot();
}
std::string URL::Reward() {
    return net::ServerHosts::RewardRoot();
}
// Resolve adds the slash between root and path, so the endpoint constants have none in front.
std::string URL::Of(const char* path) {
    return net::Resolve(Main(), path);
}
std::string URL::RewardOf(const char* path) {
    return net::Resolve(Reward(), path);
}

Operation Service::Send(const std::string& path, const std::vector<std::string>& fields,
                        Callback success, Callback failure, Callback finally) {
    // Create takes the fields last, after the callbacks, unlike this method.
    Operation op = JsonManager::Create(path, std::move(success), std::move(failure),
                                       std::move(finally), fields);
    // A null operation is not started but is returned as it is, so a caller that uses the result
    // has to test it.
    if (op) op->Start();
    return op;
}

Operation Service::UpdateUserStatus(Callback success, Callback failure, Callback finally,
                                    const std::string& appVer, const std::string& deviceId,
                                    const std::string& country, const std::string& userName,
                                    int stage, double playTime, int eventstar, int star, int level,
                                    int tapPoints, int eventId, int diamondNum, int coinNum,
                                    const std::string& userAchieve, const std::string& userEvent,
                                    const std::string& userDifficult, const std::string& userItems,
                                    bool notificationFlag, const std::string& comment, int catId,
                                    int bedId) {
    // Stays 0 when there is no save data or no database access, and the field is sent all the
    // same.
    int collection = 0;
    if (SaveData* s = SaveData::instance.get(); s && s->oRMAccess)
        collection = s->oRMAccess->GetCollectionNum();
    // Names and values must be added in pairs; a single missing string would shift every pair
    // after it.
    std::vector<std::string> f{"app_ver", appVer, "device_id", deviceId, "country_code", country};
    // Left out rather than sent empty, so an upload without a name carries no "user_name" at all.
    if (!userName.empty()) f.insert(f.end(), {"user_name", userName});
    // The numbered fields do not say what they hold, so the order here is the mapping: eventstar
    // goes to 03 and star to 04. The cast drops the fraction of the play time, 125.9 becoming
    // "125".
    f.insert(f.end(), {"user_state01", std::to_string(stage), "user_state02",
                       std::to_string(static_cast<long long>(playTime)), "user_state03",
                       std::to_string(eventstar), "user_state04", std::to_string(star),
                       "user_state05", std::to_string(level), "user_state06",
                       std::to_string(collection), "user_state07", std::to_string(tapPoints)});
    // An id of 0 or below counts as no event.
    if (eventId > 0) f.insert(f.end(), {"user_state08", std::to_string(eventId)});
    // These are sent even when empty or 0, unlike the optional fields around them.
    f.insert(f.end(), {"user_state10", std::to_string(diamondNum), "user_state11",
                       std::to_string(coinNum), "user_achieve", userAchieve, "user_event",
                       userEvent, "user_difficult", userDifficult, "user_items", userItems,
                       "push_flag", notificationFlag ? "1" : "0", "comment", comment});
    if (catId > 0) f.insert(f.end(), {"icon_id", std::to_string(catId)});
    // "user_level" carries bedId; the level argument travels in "user_state05".
    if (bedId > 0) f.insert(f.end(), {"user_level", std::to_string(bedId)});
    return Send(URL::updateUserStatus, f, std::move(success), std::move(failure),
                std::move(finally));
}

// Uses the same endpoint as the full upload but sends just the device id and the flag, which is
// fixed at "0".
Operation Service::UpdateUserStatusDeleteFlg(Callback success, Callback failure, Callback finally,
                                             const std::string& deviceId) {
    return Send(URL::updateUserStatus, {"device_id", deviceId, "delete_flg", "0"},
                std::move(success), std::move(failure), std::move(finally));
}

Operation Service::LoadUserStatusJewel12(Callback success, Callback failure, Callback finally,
                                         const std::string& deviceId) {
    return Send(URL::loadUserStatusJewel12, {"device_id", deviceId}, std::move(success),
                std::move(failure), std::move(finally));
}

// The code is not in the return value; it arrives with the answer passed to the success callback.
Operation Service::DeviceLoadChangeCode(Callback success, Callback failure, Callback finally,
                                        const std::string& deviceId) {
    return Send(URL::loadChangeCode, {"device_id", deviceId}, std::move(success),
                std::move(failure), std::move(finally));
}

Operation Service::DeviceExecuteDeviceChange(Callback success, Callback failure, Callback finally,
                                             const std::string& deviceId,
                                             const std::string& invitationCode,
                                             const std::string& changeCode) {
    // net::IsSecretKey masks "invitation_code" and "change_code" by these exact names, so renaming
    // a field here means changing that list too, or DescribeRequest will print the code.
    return Send(
        URL::executeDeviceChange,
        {"device_id", deviceId, "invitation_code", invitationCode, "change_code", changeCode},
        std::move(success), std::move(failure), std::move(finally));
}

// Takes no callbacks, so the returned operation is the caller's only hold on the outcome. All
// twelve fields are sent, zeros and empty strings included.
Operation Service::InsertFacebook(const std::string& facebookId, const std::string& requestId,
                                  int int01, int int02, int int03, int int04, int int05,
                                  const std::string& string01, const std::string& string02,
                                  const std::string& string03, const std::string& string04,
                                  const std::string& string05) {
    return Send(URL::insertFacebook, {"facebook_id", facebookId,
                                      "request_id",  requestId,
                                      "int01",       std::to_string(int01),
                                      "int02",       std::to_string(int02),
                                      "int03",       std::to_string(int03),
                                      "int04",       std::to_string(int04),
                                      "int05",       std::to_string(int05),
                                      "string01",    string01,
                                      "string02",    string02,
                                      "string03",    string03,
                                      "string04",    string04,
                                      "string05",    string05});
}

}  // namespace Vellora::Components::Web::Json
