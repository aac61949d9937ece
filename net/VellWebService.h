/*
 * Lets game code send requests without building forms. A Service call returns the started
 * operation, or null when nothing was sent; answers arrive through callbacks, and the Result forms
 * read them into a User through the chained Visit methods. The scene must hold a JsonManager
 * before a request is made. A StagePlayStatus goes through Play, then Pause and Resume as needed,
 * then Finish; its disable, destroy and quit events report the play as interrupted if Finish has
 * not come first.
 */
#pragma once
// The client of the second server application (BrimwaterCustomWeb): its endpoint paths (Url),
// field names (WebService::Post), answer records, the endpoint wrappers (WebService::Service,
// LineService, TwitterService), the start-up register-or-login (WebService::CommonService)
// and the stage play reporter (WebService::StagePlayStatus and its puzzle variant).
#include <engine/Object.h>
#include <engine/RunStatic.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/VellJsonManager.h"

namespace Vell {

// The endpoint paths carry no host: net::Resolve joins them to the root when the operation is
// created, so new server settings need no change here.
struct Url {
    static constexpr const char* Application = "BrimwaterCustomWeb";
    // The root (scheme, host and "/BrimwaterCustomWeb/rest") from the server settings.
    static std::string Main();
    // Endpoints, relative to Main().
    static constexpr const char* UserRegister = "user/register";
    static constexpr const char* UserLogin = "user/login";
    static constexpr const char* UpdateUserName = "user/updateUserName";
    // "user/updateInt01" to "user/updateInt10".
    static std::string UpdateInt(int n);
    static constexpr const char* InsertCommonHistory = "history/insertCommonHistory";
    static constexpr const char* AddStageHistoryPlay = "history/addStageHistoryPlay";
    static constexpr const char* UpdateStageHistoryContinue = "history/updateStageHistoryContinue";
    static constexpr const char* UpdateUserDailyHistory = "history/updateUserDailyHistory";
    static constexpr const char* SendMessage = "line/sendMessage";
    static constexpr const char* Tweet = "twitter/tweet";
    static constexpr const char* LoadAdTable = "ad/loadAdTable";
};

// Visit is a template and cannot be virtual, so a derived record must call its parent's Visit
// itself, or the inherited status and eof would not reach the visitor.
struct UtilityJsonObject : CommonJsonObject {
    int count = 0;
    bool result = false;
    template <class V>
    void Visit(V& v) {
        CommonJsonObject::Visit(v);
        v("count", count);
        v("result", result);
    }
};

namespace WebService {

// These texts are the field names written into the forms, so changing one changes what the server
// receives, while renaming a constant does not.
struct Post {
    static constexpr const char* DeviceId = "deviceId";
    static constexpr const char* CountryCode = "countryCode";
    static constexpr const char* UserName = "userName";
    static constexpr const char* AppVer = "appVer";
    static constexpr const char* Model = "model";
    static constexpr const char* StageId = "stageId";
    static constexpr const char* StageVer = "stageVer";
    static constexpr const char* PlayTime = "playTime";
    static constexpr const char* ResultType = "resultType";
    static constexpr const char* Type = "type";
    // "string01".."string03", "int01".."int30".
    static std::string String(int n);
    static std::string Int(int n);
};

// The record that the Result forms read from an answer. The strings given to v name its values, so
// a member can be renamed without effect on the data but its string cannot.
struct User : UtilityJsonObject {
    std::optional<std::string> deviceId, countryCode, userName;
    int int01 = 0, int02 = 0, int03 = 0, int04 = 0, int05 = 0, int06 = 0, int07 = 0, int08 = 0,
        int09 = 0, int10 = 0;
    std::optional<std::string> resisteredId;
    User() = default;
    // Leaves the counters, count and the flags at their defaults; ReadUser builds the stored
    // record with it. Inside the initialisers the names in std::move are the parameters, not the
    // members.
    User(std::optional<std::string> deviceId, std::optional<std::string> countryCode,
         std::optional<std::string> userName, std::optional<std::string> resisteredId)
        : deviceId(std::move(deviceId)),
          countryCode(std::move(countryCode)),
          userName(std::move(userName)),
          resisteredId(std::move(resisteredId)) {}
    template <class V>
    void Visit(V& v) {
        UtilityJsonObject::Visit(v);
        v("deviceId", deviceId);
        v("countryCode", countryCode);
        v("userName", userName);
        v("int01", int01);
        v("int02", int02);
        v("int03", int03);
        v("int04", int04);
        v("int05", int05);
        v("int06", int06);
        v("int07", int07);
        v("int08", int08);
        v("int09", int09);
        v("int10", int10);
        v("resisteredId", resisteredId);
    }
};

// What the device forms send: the registry's device id and country (the device bridge of a
// phone is not there), the app's version code and an empty model name.
struct Device {
    static std::string DeviceId();
    static std::string CountryCode();
    static int VersionCode();
    static std::string Model();
};

// Overloads come in up to three kinds: the full form takes each value, a shorter one fills in the
// Device values, and the Result form also stores the user record. A null return means that nothing
// was sent and no callback will run, so check it before waiting for an answer.
class Service {
public:
    using Callback = JsonOperation::Callback;
    using Result = std::function<void(const WebService::User*)>;
    // The number itself is sent as resultType, so existing values must not be renumbered.
    enum class StageResultType { None = 0, Success = 1, Failure = 2, Interruption = 3 };

    // The last user record a result form read; empty at start.
    static std::optional<WebService::User>& User();

    static Operation UserRegister(const std::string& deviceId, const std::string& countryCode,
                                  const std::string& userName, int appVer, const std::string& model,
                                  Callback success = nullptr, Callback failure = nullptr,
                                  Callback finally = nullptr);
    // Without default arguments here, a call with a single nullptr can only mean the Result form;
    // with them it would be ambiguous.
    static Operation UserRegister(Callback success, Callback failure, Callback finally);
    // The callback gets the record read, or null when GetJson gives none. It may itself be empty,
    // and the record is still stored.
    static Operation UserRegister(Result result);

    static Operation UserLogin(const std::string& deviceId, int appVer, Callback success = nullptr,
                               Callback failure = nullptr, Callback finally = nullptr);
    static Operation UserLogin(Callback success, Callback failure, Callback finally);
    static Operation UserLogin(Result result);

    static Operation UpdateUserName(const std::string& deviceId, const std::string& userName,
                                    Callback success, Callback failure, Callback finally);
    static Operation UpdateUserName(const std::string& userName, Callback success, Callback failure,
                                    Callback finally);
    static Operation UpdateUserName(const std::string& userName, Result result);

    // UpdateInt01 to UpdateInt10 as one operation with the counter's number n.
    static Operation UpdateInt(int n, const std::string& deviceId, int value, Callback success,
                               Callback failure, Callback finally);
    static Operation UpdateInt(int n, int value, Callback success, Callback failure,
                               Callback finally);
    static Operation UpdateInt(int n, int value, Result result);

    static Operation UpdateUserDailyHistory(Callback success = nullptr, Callback failure = nullptr,
                                            Callback finally = nullptr);
    static Operation UpdateUserDailyHistory(const std::string& deviceId, Callback success,
                                            Callback failure, Callback finally);

    // string01..03 and int01..int30; an absent value leaves its field out.
    static Operation InsertCommonHistory(std::optional<int> type,
                                         const std::vector<std::optional<std::string>>& strings,
                                         const std::vector<std::optional<int>>& ints,
                                         Callback success = nullptr, Callback failure = nullptr,
                                         Callback finally = nullptr);
    // int01..int05; an absent value is sent empty.
    static Operation AddStageHistoryPlay(int stageId, int stageVer, int playTime,
                                         StageResultType resultType,
                                         const std::vector<std::optional<int>>& ints,
                                         Callback success = nullptr, Callback failure = nullptr,
                                         Callback finally = nullptr);
    // Sends just the stage's id and version; like AddStageHistoryPlay, it posts no device id.
    static Operation UpdateStageHistoryContinue(int stageId, int stageVer,
                                                Callback success = nullptr,
                                                Callback failure = nullptr,
                                                Callback finally = nullptr);

private:
    // Every request of this class passes through here, so a change applies to all of them.
    static Operation Send(const std::string& path, const std::vector<FormValue>& fields,
                          Callback success, Callback failure, Callback finally);
    static Callback ReadUser(Result result);
};

// The start-up component: registers the device on the first run and logs in on every later
// one, once per process, and reports the day's history.
class CommonService : public Singleton<CommonService> {
public:
    // Changing this text makes registered devices look new, and they register once more at their
    // next start.
    static constexpr const char* RegisteredKey = "Vell.WebService.CommonService.RegisteredKey";
    static inline engine::RunStatic<bool> init{true};  // the first start of the run
    static bool Registered();
    static void SetRegistered(bool value);

    void Start() override;
};

// Times a stage play and reports its end or its interruption.
class StagePlayStatus : public engine::Component {
public:
    using Ints = std::vector<std::optional<int>>;  // int03..int30 (28 entries) or fewer
    int stageId = 0;
    int stageVer = 0;
    // Seconds played, without the paused ones; the reports cut it to whole seconds.
    float time = 0;
    // Run once every frame; holds the play timer while the clock runs.
    std::vector<void (*)(StagePlayStatus&)> update;
    bool interruption = false;
    // True from Play until Finish or Interruption; both do nothing while it is false, so a play is
    // closed once.
    bool play = false;

    // Starts a play with the clock at 0. A play still open is overwritten and gets no report, so
    // finish it first if it should count.
    virtual void Play(int stageId, int stageVer);
    // Takes out the timer and nothing else: play stays true, so a paused play can still be
    // finished or interrupted.
    void Pause();
    // Goes on from the time already counted; a second call in a row changes nothing.
    void Resume();
    virtual void AddStageHistoryPlay(Service::StageResultType resultType, const Ints& int01to05,
                                     Service::Callback success = nullptr,
                                     Service::Callback failure = nullptr,
                                     Service::Callback finally = nullptr);
    // The list begins at int03 because int01 and int02 carry the stage's id and version.
    virtual void InsertCommonHistory(const std::optional<std::string>& string02,
                                     const std::optional<std::string>& string03,
                                     const Ints& int03to30, Service::Callback success = nullptr,
                                     Service::Callback failure = nullptr,
                                     Service::Callback finally = nullptr);
    // Stops the clock, runs FinishExecute and then sends the common history with the given
    // callbacks. Without an open play it sends nothing and runs no callback.
    virtual void Finish(Service::StageResultType resultType,
                        const std::optional<std::string>& string02,
                        const std::optional<std::string>& string03, const Ints& int03to30,
                        Service::Callback success = nullptr, Service::Callback failure = nullptr,
                        Service::Callback finally = nullptr);
    // The variant's own step of Finish, run with the clock stopped and play already false. If it
    // passes the callbacks to a request of its own, they serve both that request and the common
    // history after it.
    virtual void FinishExecute(Service::StageResultType resultType,
                               const std::optional<std::string>& string02,
                               const std::optional<std::string>& string03, const Ints& int03to30,
                               Service::Callback success, Service::Callback failure,
                               Service::Callback finally) = 0;
    virtual void Interruption();

    void Update() override;
    // Disabling, destroying and quitting can follow one another; the first clears play, so the
    // later ones report nothing.
    void OnDisable() override { Interruption(); }
    void OnDestroy() override { Interruption(); }
    void OnApplicationQuit() override { Interruption(); }

private:
    // Static, so that its address fits the plain function pointers in update and can be found
    // there again by comparison when the clock stops.
    static void Timer(StagePlayStatus& s);
    void StartClock();
};

// The slots of the list change meaning inside Finish: the caller passes score, achievement, both
// move counts and retry as int03 to int07, while FinishExecute and the report get flags, times and
// moves in int03 to int16.
class StagePlayStatusPuzzle : public StagePlayStatus {
public:
    using StagePlayStatus::Finish;
    // Packs the five values for the list form below. An absent score or move count leaves its
    // field out of the report, while retry is sent as 1 or 0.
    void Finish(Service::StageResultType resultType, std::optional<int> score,
                std::optional<int> achievement, std::optional<int> usableMove,
                std::optional<int> usedMove, bool retry, Service::Callback success = nullptr,
                Service::Callback failure = nullptr, Service::Callback finally = nullptr);
    // Overrides the base method, so a Finish called through a StagePlayStatus reference is
    // rearranged as well.
    void Finish(Service::StageResultType resultType, const std::optional<std::string>& string02,
                const std::optional<std::string>& string03, const Ints& int03to30,
                Service::Callback success = nullptr, Service::Callback failure = nullptr,
                Service::Callback finally = nullptr) override;
    void FinishExecute(Service::StageResultType resultType,
                       const std::optional<std::string>& string02,
                       const std::optional<std::string>& string03, const Ints& int03to30,
                       Service::Callback success, Service::Callback failure,
                       Service::Callback finally) override;
};

}  // namespace WebService

// Share reports of the LINE and Twitter buttons.
struct LineService {
    // The device id is posted under the field name generate_id, and type goes out as the number
    // given.
    static Operation SendMessage(const std::string& deviceId, int type,
                                 JsonOperation::Callback success = nullptr,
                                 JsonOperation::Callback failure = nullptr,
                                 JsonOperation::Callback finally = nullptr);
};
struct TwitterService {
    static Operation Tweet(const std::string& deviceId, int type,
                           JsonOperation::Callback success = nullptr,
                           JsonOperation::Callback failure = nullptr,
                           JsonOperation::Callback finally = nullptr);
};

}  // namespace Vell
