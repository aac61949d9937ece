/*
 * Turns game events into form requests to the second server application. The shorter Service
 * overloads fill in the device values and end in the full ones, which build a key and value list
 * and hand it to Send; the Result forms also pass ReadUser as the finally callback, which stores
 * the record that Service::User returns. CommonService::Start picks registration or login from a
 * saved flag. StagePlayStatus adds up play time frame by frame from Play on, and its puzzle
 * variant rearranges the numbers before the base class reports them.
 */
#include "net/VellWebService.h"

#include <engine/Prefs.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include <algorithm>
#include <cstdio>

#include "lib/Global.h"

namespace Vell {

namespace {

// Pads n to two digits, so "int" with 3 gives "int03" and with 10 gives "int10". The longest
// prefix used, "user/updateInt", fits the 32 bytes with any int.
std::string Numbered(const char* prefix, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
    return buf;
}

// An index past the end reads as absent, so callers may pass lists shorter than the request's
// numbered fields.
std::optional<int> At(const std::vector<std::optional<int>>& v, size_t i) {
    return i < v.size() ? v[i] : std::nullopt;
}

}  // namespace

std::string Url::Main() {
    return net::ServerHosts::SecondRoot();
}
std::string Url::UpdateInt(int n) {
    return Numbered("user/updateInt", n);
}

namespace WebService {

std::string Post::String(int n) {
    return Numbered("string", n);
}
std::string Post::Int(int n) {
    return Numbered("int", n);
}

std::string Device::DeviceId() {
    return Global::deviceId;
}
std::string Device::CountryCode() {
    return Global::country;
}
int Device::VersionCode() {
    return 41;
}
std::string Device::Model() {
    return {};
}

// ---- Service ----

namespace {

std::optional<User>& LastUser() {
    static engine::RunStatic<std::optional<User>> u;
    return *u;
}

}  // namespace

std::optional<User>& Service::User() {
    return LastUser();
}

// Creates the operation with its callbacks in place and then starts it; a transport may answer at
// once, so callbacks added after Start could come too late. The result is null, with nothing sent,
// when Create finds no manager.
Operation Service::Send(const std::string& path, const std::vector<FormValue>& fields,
                        Callback success, Callback failure, Callback finally) {
    Operation op = JsonManager::Create(path, std::move(success), std::move(failure),
                                       std::move(finally), fields);
    if (op) op->Start();
    return op;
}

// Makes the callback of the Result forms. The record is stored before result runs, so result may
// already use Service::User. If GetJson gives null, the stored record stays as it was and result
// still gets the null.
Service::Callback Service::ReadUser(Result result) {
    return [result = std::move(result)](JsonOperation& op) {
        const WebService::User* read = op.GetJson<WebService::User>();
        // Four texts are copied and no more: in the stored record int01 to int10, count, result,
        // status and eof keep their defaults. The full record is seen only through the pointer
        // given to result.
        if (read)
            LastUser() = WebService::User(read->deviceId, read->countryCode, read->userName,
                                          read->resisteredId);
        if (result) result(read);
    };
}

Operation Service::UserRegister(const std::string& deviceId, const std::string& countryCode,
                                const std::string& userName, int appVer, const std::string& model,
                                Callback success, Callback failure, Callback finally) {
    // The braces alternate key and value, which ValuesToWebForm relies on; a forgotten value makes
    // the count odd and drops the whole form.
    return Send(Url::UserRegister,
                {Post::DeviceId, deviceId, Post::CountryCode, countryCode, Post::UserName, userName,
                 Post::AppVer, appVer, Post::Model, model},
                std::move(success), std::move(failure), std::move(finally));
}
Operation Service::UserRegister(Callback success, Callback failure, Callback finally) {
    return UserRegister(Device::DeviceId(), Device::CountryCode(), "", Device::VersionCode(),
                        Device::Model(), std::move(success), std::move(failure),
                        std::move(finally));
}
Operation Service::UserRegister(Result result) {
    return UserRegister(nullptr, nullptr, ReadUser(std::move(result)));
}

Operation Service::UserLogin(const std::string& deviceId, int appVer, Callback success,
                             Callback failure, Callback finally) {
    return Send(Url::UserLogin, {Post::DeviceId, deviceId, Post::AppVer, appVer},
                std::move(success), std::move(failure), std::move(finally));
}
Operation Service::UserLogin(Callback success, Callback failure, Callback finally) {
    return UserLogin(Device::DeviceId(), Device::VersionCode(), std::move(success),
                     std::move(failure), std::move(finally));
}
Operation Service::UserLogin(Result result) {
    return UserLogin(nullptr, nullptr, ReadUser(std::move(result)));
}

Operation Service::UpdateUserName(const std::string& deviceId, const std::string& userName,
                                  Callback success, Callback failure, Callback finally) {
    return Send(Url::UpdateUserName, {Post::DeviceId, deviceId, Post::UserName, userName},
                std::move(success), std::move(failure), std::move(finally));
}
Operation Service::UpdateUserName(const std::string& userName, Callback success, Callback failure,
                                  Callback finally) {
    return UpdateUserName(Device::DeviceId(), userName, std::move(success), std::move(failure),
                          std::move(finally));
}
Operation Service::UpdateUserName(const std::string& userName, Result result) {
    return UpdateUserName(userName, nullptr, nullptr, ReadUser(std::move(result)));
}

Operation Service::UpdateInt(int n, const std::string& deviceId, int value, Callback success,
                             Callback failure, Callback finally) {
    // The counters run from 1 to 10; for another n nothing is sent and no callback runs.
    // UpdateInt(3, 250) posts int03=250 to user/updateInt03.
    if (n < 1 || n > 10) return nullptr;
    return Send(Url::UpdateInt(n), {Post::DeviceId, deviceId, Post::Int(n), value},
                std::move(success), std::move(failure), std::move(finally));
}
Operation Service::UpdateInt(int n, int value, Callback success, Callback failure,
                             Callback finally) {
    return UpdateInt(n, Device::DeviceId(), value, std::move(success), std::move(failure),
                     std::move(finally));
}
Operation Service::UpdateInt(int n, int value, Result result) {
    return UpdateInt(n, value, nullptr, nullptr, ReadUser(std::move(result)));
}

Operation Service::UpdateUserDailyHistory(Callback success, Callback failure, Callback finally) {
    return UpdateUserDailyHistory(Device::DeviceId(), std::move(success), std::move(failure),
                                  std::move(finally));
}
Operation Service::UpdateUserDailyHistory(const std::string& deviceId, Callback success,
                                          Callback failure, Callback finally) {
    return Send(Url::UpdateUserDailyHistory, {Post::DeviceId, deviceId}, std::move(success),
                std::move(failure), std::move(finally));
}

// Builds 34 pairs: the type, three strings and thirty ints. Absent ones enter the list as
// FormValues without text, and ValuesToWebForm leaves them out of the form. Entries beyond the
// third string or the thirtieth int are ignored.
Operation Service::InsertCommonHistory(std::optional<int> type,
                                       const std::vector<std::optional<std::string>>& strings,
                                       const std::vector<std::optional<int>>& ints,
                                       Callback success, Callback failure, Callback finally) {
    std::vector<FormValue> f{Post::Type, type};
    for (int i = 0; i < 3; ++i) {
        f.emplace_back(Post::String(i + 1));
        f.emplace_back(static_cast<size_t>(i) < strings.size() ? FormValue(strings[i])
                                                               : FormValue(std::nullopt));
    }
    for (int i = 0; i < 30; ++i) {
        f.emplace_back(Post::Int(i + 1));
        f.emplace_back(At(ints, i));
    }
    return Send(Url::InsertCommonHistory, f, std::move(success), std::move(failure),
                std::move(finally));
}

Operation Service::AddStageHistoryPlay(int stageId, int stageVer, int playTime,
                                       StageResultType resultType,
                                       const std::vector<std::optional<int>>& ints,
                                       Callback success, Callback failure, Callback finally) {
    // The result type goes out as its number, so Interruption is sent as 3. The device id is not a
    // field of this request.
    std::vector<FormValue> f{
        Post::StageId,  stageId,  Post::StageVer,   stageVer,
        Post::PlayTime, playTime, Post::ResultType, static_cast<int>(resultType)};
    for (int i = 0; i < 5; ++i) {
        f.emplace_back(Post::Int(i + 1));
        std::optional<int> v = At(ints, i);
        // Passing v itself would drop the pair of an absent int; the explicit empty text keeps all
        // five fields in the form.
        f.emplace_back(v ? FormValue(*v) : FormValue(std::string()));
    }
    return Send(Url::AddStageHistoryPlay, f, std::move(success), std::move(failure),
                std::move(finally));
}

Operation Service::UpdateStageHistoryContinue(int stageId, int stageVer, Callback success,
                                              Callback failure, Callback finally) {
    return Send(Url::UpdateStageHistoryContinue, {Post::StageId, stageId, Post::StageVer, stageVer},
                std::move(success), std::move(failure), std::move(finally));
}

// ---- CommonService ----

bool CommonService::Registered() {
    return engine::Prefs::GetInt(RegisteredKey, 0) == 1;
}

// Saved at once, because a lost flag reads as 0 and the next process would register the device
// again.
void CommonService::SetRegistered(bool value) {
    engine::Prefs::SetInt(RegisteredKey, value ? 1 : 0);
    engine::Prefs::Save();
}

void CommonService::Start() {
    // A component created again with a new scene stops here. The flag is cleared before anything
    // is sent, so the JsonManager must already exist: if Create returns null now, no later Start
    // of the run tries again.
    if (!*init) return;
    *init = false;
    if (Registered()) {
        // The empty Result picks the overload that stores the user record. The daily report below
        // goes out without waiting for the login's answer.
        Service::UserLogin(Service::Result{});
        Service::UpdateUserDailyHistory();
        return;
    }
    // Here the daily report waits for the registration's answer. Without a readable record the
    // flag stays unset, so the next process run registers again.
    Service::UserRegister([](const User* user) {
        if (!user) return;
        SetRegistered(true);
        Service::UpdateUserDailyHistory();
    });
}

// ---- StagePlayStatus ----

void StagePlayStatus::Timer(StagePlayStatus& s) {
    s.time += engine::Time::deltaTime();
}

// Erasing first keeps the timer in the list once. Otherwise two Resume calls in a row would make a
// frame of 0.02 seconds count as 0.04.
void StagePlayStatus::StartClock() {
    std::erase(update, &StagePlayStatus::Timer);
    update.push_back(&StagePlayStatus::Timer);
}

void StagePlayStatus::Play(int id, int ver) {
    stageId = id;
    stageVer = ver;
    time = 0;
    interruption = false;
    StartClock();
    play = true;
}

void StagePlayStatus::Pause() {
    std::erase(update, &StagePlayStatus::Timer);
}
void StagePlayStatus::Resume() {
    StartClock();
}

void StagePlayStatus::Update() {
    // Loops over a copy because an action may pause or finish the play, and changing the vector
    // would invalidate the loop's iterators. An action removed during a frame can therefore still
    // run in that frame.
    auto actions = update;
    for (auto* a : actions) a(*this);
}

void StagePlayStatus::AddStageHistoryPlay(Service::StageResultType resultType,
                                          const Ints& int01to05, Service::Callback success,
                                          Service::Callback failure, Service::Callback finally) {
    // The cast drops the fraction, so 83.9 seconds is sent as 83.
    Service::AddStageHistoryPlay(stageId, stageVer, static_cast<int>(time), resultType, int01to05,
                                 std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatus::InsertCommonHistory(const std::optional<std::string>& string02,
                                          const std::optional<std::string>& string03,
                                          const Ints& int03to30, Service::Callback success,
                                          Service::Callback failure, Service::Callback finally) {
    // The stage takes int01 and int02, so entry i of int03to30 is sent as number i + 3: entry 0 as
    // int03, entry 27 as int30.
    Ints ints{stageId, stageVer};
    ints.insert(ints.end(), int03to30.begin(), int03to30.end());
    Service::InsertCommonHistory(1, {Device::DeviceId(), string02, string03}, ints,
                                 std::move(success), std::move(failure), std::move(finally));
}

void StagePlayStatus::Finish(Service::StageResultType resultType,
                             const std::optional<std::string>& string02,
                             const std::optional<std::string>& string03, const Ints& int03to30,
                             Service::Callback success, Service::Callback failure,
                             Service::Callback finally) {
    if (!play) return;
    // Cleared before the reports, so that a hook or callback which disables the component does not
    // add an interruption report.
    play = false;
    update.clear();
    // The hook gets copies of the callbacks, since the originals are moved into
    // InsertCommonHistory right after.
    FinishExecute(resultType, string02, string03, int03to30, success, failure, finally);
    InsertCommonHistory(string02, string03, int03to30, std::move(success), std::move(failure),
                        std::move(finally));
}

// Reports an open play that ended without Finish. It writes the stage history but no common
// history, and sends the five ints as 0 rather than empty. It calls Service directly, so an
// override of AddStageHistoryPlay does not see it.
void StagePlayStatus::Interruption() {
    if (!play) return;
    play = false;
    if (interruption) return;
    interruption = true;
    Service::AddStageHistoryPlay(stageId, stageVer, static_cast<int>(time),
                                 Service::StageResultType::Interruption, {0, 0, 0, 0, 0});
}

// ---- StagePlayStatusPuzzle ----

void StagePlayStatusPuzzle::Finish(Service::StageResultType resultType, std::optional<int> score,
                                   std::optional<int> achievement, std::optional<int> usableMove,
                                   std::optional<int> usedMove, bool retry,
                                   Service::Callback success, Service::Callback failure,
                                   Service::Callback finally) {
    Ints ints{score, achievement, usableMove, usedMove, retry ? 1 : 0};
    ints.resize(28);  // int08 to int30 absent
    Finish(resultType, std::nullopt, std::nullopt, ints, std::move(success), std::move(failure),
           std::move(finally));
}

// Turns the caller's five values into the report's slots, where out[i] is number i + 3. A Success
// after 83.9 seconds with score 5200, achievement 2, 20 usable moves, 14 used and no retry gives
// int03=1, int06=83, int07=83, int10=5200, int12=1, int15=20 and int16=14; the other slots up to
// int16 are 0. The caller's own int08 to int16 are not passed on.
void StagePlayStatusPuzzle::Finish(Service::StageResultType resultType,
                                   const std::optional<std::string>& string02,
                                   const std::optional<std::string>& string03,
                                   const Ints& int03to30, Service::Callback success,
                                   Service::Callback failure, Service::Callback finally) {
    using R = Service::StageResultType;
    const int t = static_cast<int>(time);
    // This variant's int03..int07 are score, achievement, usableMove, usedMove and retry.
    auto arg = [&](size_t i) { return At(int03to30, i); };
    std::optional<int> score = arg(0), achievement = arg(1), usableMove = arg(2), usedMove = arg(3),
                       retry = arg(4);
    Ints out(28);
    out[0] = resultType == R::Success ? 1 : 0;       // int03
    out[1] = resultType == R::Failure ? 1 : 0;       // int04
    out[2] = resultType == R::Interruption ? 1 : 0;  // int05
    out[3] = t;                                      // int06
    out[4] = resultType == R::Success ? t : 0;
    out[5] = resultType == R::Failure ? t : 0;
    out[6] = resultType == R::Interruption ? t : 0;
    // An absent score stays absent and its field is left out, unlike the flags around it, which
    // are 0 or 1.
    out[7] = score;                                     // int10
    // At most one of the three flags is set: achievement 3 sets int13 but not int11 or int12, and
    // an absent or other value sets none.
    out[8] = achievement && *achievement == 1 ? 1 : 0;  // int11
    out[9] = achievement && *achievement == 2 ? 1 : 0;
    out[10] = achievement && *achievement == 3 ? 1 : 0;
    out[11] = retry;  // int14
    out[12] = usableMove;
    out[13] = usedMove;                                // int16
    for (size_t i = 14; i < 28; ++i) out[i] = arg(i);  // int17..int30 unchanged
    StagePlayStatus::Finish(resultType, string02, string03, out, std::move(success),
                            std::move(failure), std::move(finally));
}

// Receives the list as this class's Finish rearranged it. The three flags go out as int01 to int03
// of the stage history, and int04 and int05 are sent empty. The caller's callbacks are not used
// here; they belong to the common history request that follows.
void StagePlayStatusPuzzle::FinishExecute(Service::StageResultType resultType,
                                          const std::optional<std::string>&,
                                          const std::optional<std::string>&, const Ints& int03to30,
                                          Service::Callback, Service::Callback, Service::Callback) {
    // The achievement flags, this variant's int11..int13.
    AddStageHistoryPlay(resultType, {At(int03to30, 8), At(int03to30, 9), At(int03to30, 10)});
}

}  // namespace WebService

// Creates and starts the request itself, as Service::Send is private to Service. Without a
// JsonManager the result is null and no callback runs.
Operation LineService::SendMessage(const std::string& deviceId, int type,
                                   JsonOperation::Callback success, JsonOperation::Callback failure,
                                   JsonOperation::Callback finally) {
    Operation op = JsonManager::Create(Url::SendMessage, std::move(success), std::move(failure),
                                       std::move(finally), {"generate_id", deviceId, "type", type});
    if (op) op->Start();
    return op;
}

Operation TwitterService::Tweet(const std::string& deviceId, int type,
                                JsonOperation::Callback success, JsonOperation::Callback failure,
                                JsonOperation::Callback finally) {
    Operation op = JsonManager::Create(Url::Tweet, std::move(success), std::move(failure),
                                       std::move(finally), {"generate_id", deviceId, "type", type});
    if (op) op->Start();
    return op;
}

}  // namespace Vell
