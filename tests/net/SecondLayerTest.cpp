// The second server application's client over real HTTP: the start-up register-or-login, the
// wrappers' fields, absent values, the time limit (the main layer's unless one is given) and
// the stage play reporter.
#include <engine/Prefs.h>

#include "NetTestSupport.h"
#include "net/VellWebService.h"

namespace nettest {
namespace {

using Vell::WebService::CommonService;
using Vell::WebService::Service;
using R = Service::StageResultType;

// An empty subclass, so the tests attach a type of their own while all the behaviour they check is
// inherited.
class Puzzle : public Vell::WebService::StagePlayStatusPuzzle {};

class SecondLayerTest : public NetTest {
protected:
    void SetUp() override {
        // The base fixture is set up first; the frame after it runs before a test adds its
        // objects.
        NetTest::SetUp();
        Frames(1);
    }
    // A scene object with the second layer's manager and, when asked, the start-up component.
    void Bring(bool commonService) {
        // The manager is added before CommonService, so it is already on the object when that
        // component is added. Another call makes another object, which is how a second start-up
        // component is brought in.
        auto* go = engine::GameObject::Create("Second");
        go->AddComponent<Vell::JsonManager>();
        if (commonService) go->AddComponent<CommonService>();
        Frames(1);
    }
    // Field names alone, in the order sent and with repeats kept, for checks where the order
    // matters and the values do not.
    static std::vector<std::string> Keys(const localserver::Recorded& r) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : r.fields) keys.push_back(k);
        return keys;
    }
    // Waits for at least `n` recorded requests, counted since the records were last cleared. A
    // path's tail is enough: "user/register" finds "/BrimwaterCustomWeb/rest/user/register".
    bool WaitForPath(const std::string& path, size_t n = 1) {
        return WaitFor([&] { return server.RequestsTo(path).size() >= n; });
    }
};

TEST_F(SecondLayerTest, FirstRunRegistersThenReportsTheDay) {
    Bring(true);
    ASSERT_TRUE(WaitForPath("history/updateUserDailyHistory"));
    auto sent = server.Requests();
    // The day report was waited for, so exactly two requests, with registration at index 0, shows
    // that the report followed it.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/BrimwaterCustomWeb/rest/user/register");
    // The comparison covers order as well as content: a value that is empty, such as userName,
    // must still be sent under its key.
    EXPECT_EQ(sent[0].fields, (localserver::Fields{{"deviceId", "device-1"},
                                                   {"countryCode", "JP"},
                                                   {"userName", ""},
                                                   {"appVer", "41"},
                                                   {"model", ""}}));
    EXPECT_EQ(sent[1].fields, (localserver::Fields{{"deviceId", "device-1"}}));
    EXPECT_TRUE(CommonService::Registered());
    ASSERT_TRUE(Service::User().has_value());
    EXPECT_EQ(Service::User()->deviceId, "device-1");

    // The next run logs in and reports the day at once; a second component sends nothing.
    Restart();
    // Cleared after the restart, so the counts below belong to the second run alone.
    server.ClearRequests();
    Bring(true);
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() >= 2; }));
    auto later = server.Requests();
    std::vector<std::string> paths{later[0].path, later[1].path};
    // The login and the day report may arrive in either order, so the paths are sorted before they
    // are compared.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/BrimwaterCustomWeb/rest/history/updateUserDailyHistory",
                                        "/BrimwaterCustomWeb/rest/user/login"}));
    Bring(true);
    Frames(20);  // nothing more is sent meanwhile
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(SecondLayerTest, FailedRegistrationIsTriedAgainNextRun) {
    // This answer is not taken as a registration, so the device stays unregistered and no day
    // report follows.
    server.Answer("user/register", "maintenance");
    Bring(true);
    ASSERT_TRUE(WaitForPath("user/register"));
    // Without this wait the two negative checks could pass merely because the answer had not been
    // handled yet.
    ASSERT_TRUE(AllAnswered());
    EXPECT_FALSE(CommonService::Registered());
    EXPECT_TRUE(server.RequestsTo("updateUserDailyHistory").empty());
    Restart();
    Bring(true);
    // The records are not cleared here, so the first run's attempt counts as one and the second
    // proves a new attempt.
    ASSERT_TRUE(WaitForPath("user/register", 2));
}

TEST_F(SecondLayerTest, WrappersSendTheirFieldsInOrder) {
    Bring(false);
    // The first argument picks both the path and the key: 5 gives updateInt05 and int05, and 7 is
    // the value.
    Service::UpdateInt(5, 7, Service::Result{});
    // An absent string is left out without moving the others: "b" stays string02 and no string01
    // is sent.
    Service::InsertCommonHistory(3, {std::nullopt, "b"}, {});
    // Here absent numbers behave differently: int01 to int05 keep their keys, and the value
    // checked, int03, is empty.
    Service::AddStageHistoryPlay(12, 2, 30, R::Failure, {});
    Vell::LineService::SendMessage("device-1", 4);
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 4; }));
    // Looked up by path because the four may arrive in any order; at(0) throws if a path was never
    // requested.
    auto f = [&](const char* path) { return server.RequestsTo(path).at(0); };
    EXPECT_EQ(f("user/updateInt05").fields,
              (localserver::Fields{{"deviceId", "device-1"}, {"int05", "7"}}));
    EXPECT_EQ(f("history/insertCommonHistory").fields,
              (localserver::Fields{{"type", "3"}, {"string02", "b"}}));
    EXPECT_EQ(Keys(f("history/addStageHistoryPlay")),
              (std::vector<std::string>{"stageId", "stageVer", "playTime", "resultType", "int01",
                                        "int02", "int03", "int04", "int05"}));
    EXPECT_EQ(f("history/addStageHistoryPlay").Field("int03"), "");
    EXPECT_EQ(f("history/addStageHistoryPlay").Field("resultType"), "2");
    EXPECT_EQ(f("line/sendMessage").fields,
              (localserver::Fields{{"generate_id", "device-1"}, {"type", "4"}}));
}

TEST_F(SecondLayerTest, WithoutAGivenLimitTheMainLayersTimeOutHolds) {
    Bring(false);
    // With both answers held back, only the moved clock can end the operations.
    server.Hold("", 2);
    std::vector<std::string> seen;
    auto failure = [&](const char* name) {
        // `name` is captured by value because the callback runs after the outer lambda has
        // returned; `seen` outlives both operations' time-outs.
        return [&seen, name](Vell::JsonOperation& op) {
            seen.push_back(std::string(name) +
                           (op.CurrentStatus() == Status::TimeOut ? " timeout" : " other"));
        };
    };
    auto waiting = Vell::JsonManager::Create("user/login", nullptr, failure("unlimited"), nullptr,
                                             {"deviceId", "d"});
    // The number is this operation's own limit; the one above passes none and so falls back to
    // JsonOperation::TimeLimit.
    auto limited = Vell::JsonManager::Create("user/login", 5.0, nullptr, failure("limited"),
                                             nullptr, {"deviceId", "d"});
    waiting->Start();
    limited->Start();
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 2; }));
    // Six seconds is past the limit of 5 but must be short of the main layer's, so just one
    // operation ends.
    clock += 6;
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"limited timeout"}));
    EXPECT_EQ(waiting->CurrentMode(), Mode::Connect);
    // The total is now TimeLimit plus 6, past the main limit whatever its value.
    clock += JsonOperation::TimeLimit;
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"limited timeout", "unlimited timeout"}));
    EXPECT_TRUE(waiting->IsComplete());
    server.ReleaseHeld();
}

TEST_F(SecondLayerTest, PuzzlePlayReportsStageThenCommonHistory) {
    Bring(false);
    auto* play = engine::GameObject::Create("Play")->AddComponent<Puzzle>();
    Frames(1);
    play->Play(7, 3);
    // Set directly instead of letting frames pass; 45.6 must be reported as 45, so the fraction is
    // cut off, not rounded.
    play->time = 45.6f;
    play->Finish(R::Success, 1200, 2, 30, 18, false);
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 2; }));
    auto stage = server.RequestsTo("history/addStageHistoryPlay").at(0);
    // Success is sent as 1, and int04 and int05 are present but empty after a finished play.
    EXPECT_EQ(stage.fields, (localserver::Fields{{"stageId", "7"},
                                                 {"stageVer", "3"},
                                                 {"playTime", "45"},
                                                 {"resultType", "1"},
                                                 {"int01", "0"},
                                                 {"int02", "1"},
                                                 {"int03", "0"},
                                                 {"int04", ""},
                                                 {"int05", ""}}));
    auto common = server.RequestsTo("history/insertCommonHistory").at(0);
    localserver::Fields expected{
        {"type", "1"}, {"string01", "device-1"}, {"int01", "7"}, {"int02", "3"}};
    // Index i belongs to key int(i+3): the 45s at 3 and 4 are int06 and int07, 1200 at 7 is int10,
    // and the last two are int15 and int16.
    const int ints[] = {1, 0, 0, 45, 45, 0, 0, 1200, 0, 1, 0, 0, 30, 18};
    for (int i = 0; i < 14; ++i) {
        char key[8];
        // Two-digit padding gives int03 up to int16, five characters and a terminator, which fit
        // in the buffer.
        std::snprintf(key, sizeof key, "int%02d", i + 3);
        expected.emplace_back(key, std::to_string(ints[i]));
    }
    EXPECT_EQ(common.fields, expected);
    // A finished play is not reported again, neither by Finish nor as an interruption.
    play->Finish(R::Failure, 1, 1, 1, 1, true);
    play->SetEnabled(false);
    Frames(10);  // nothing more is sent meanwhile
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(SecondLayerTest, DisabledPlayIsReportedOnceAsInterrupted) {
    Bring(false);
    auto* play = engine::GameObject::Create("Play")->AddComponent<Puzzle>();
    Frames(1);
    play->Play(9, 1);
    play->time = 12.9f;
    play->SetEnabled(false);
    // Destroying the object after disabling it gives a second occasion to report, which must send
    // nothing.
    engine::Object::Destroy(play->gameObject());
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 1; }));
    Frames(10);  // nothing more is sent meanwhile
    ASSERT_TRUE(AllAnswered());
    // Counted again after the extra frames, since a repeated report could come late. An
    // interrupted play sends no common history either.
    ASSERT_EQ(server.RequestCount(), 1u);
    auto r = server.Requests()[0];
    EXPECT_EQ(r.Field("playTime"), "12");
    EXPECT_EQ(r.Field("resultType"), "3");
    // Unlike a finished play, which leaves int04 and int05 empty, an interrupted one sends zero in
    // all five.
    for (const char* k : {"int01", "int02", "int03", "int04", "int05"}) EXPECT_EQ(r.Field(k), "0");
}

}  // namespace
}  // namespace nettest
