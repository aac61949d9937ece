// The main server's request layer over real HTTP against the local server: what goes out,
// the outcome lists and their order, the time-out, faulty answers and the callbacks' owner.
#include <engine/Log.h>

#include <stdexcept>

#include "NetTestSupport.h"
#include "shell/TitleManager.h"

namespace nettest {
namespace {

// Each test builds an operation with Make, whose three callbacks append their names to order,
// starts it and runs frames until it completes. It then compares the operation's mode and status,
// the order list, the requests the local server recorded and, in places, the log. The server
// answers by itself unless a test first scripts an answer, a delay, a hold or a dropped
// connection. The HTTP clock stands still unless a test moves it, so waiting on a real transfer
// uses up no time-out. Screen is an empty component that serves as the owner of callbacks.
class Screen : public engine::Component {};

class MainLayerTest : public NetTest {
protected:
    // The base set-up comes first: it starts the server and points the hosts at it, and an
    // operation's URL is built from that origin.
    void SetUp() override {
        NetTest::SetUp();
        MakeManager();
        Frames(1);
    }
};

TEST_F(MainLayerTest, DateRequestGoesOutAsAFormPostAndReadsAsItsRecord) {
    Operation op = Make("user/GetSaverDate", {"device_id", Global::deviceId});
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->url, server.origin() + "/BrimwaterWeb/rest/user/GetSaverDate");
    op->Start();
    EXPECT_EQ(op->mode, Mode::Connect);
    ASSERT_TRUE(WaitDone(op));
    EXPECT_EQ(op->mode, Mode::Success);
    // Success shows in the mode alone; the status stays Pending even when the operation is over,
    // so it can't be used to tell whether one has finished.
    EXPECT_EQ(op->status, Status::Pending);
    // Note adds "+" once isComplete is set: the success list runs before the operation counts as
    // complete, the final list after.
    EXPECT_EQ(order, (std::vector<std::string>{"success", "finally+"}));

    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, "/BrimwaterWeb/rest/user/GetSaverDate");
    // Make takes names and values in one flat list, so its two strings arrive as a single field.
    EXPECT_EQ(sent[0].fields, (localserver::Fields{{"device_id", "device-1"}}));

    auto* date = op->GetJson<TitleManager::SaverDate>();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(std::tie(date->year, date->month, date->day), std::make_tuple(2026, 2, 14));
    EXPECT_EQ(op->GetJson<TitleManager::SaverDate>(), date);  // parsed once
}

TEST_F(MainLayerTest, PlayerTypedTextArrivesWhole) {
    // The name holds the form encoding's own characters: a bare & would split the field, and a
    // bare + would be read as a space.
    const std::string name = "太郎 & 花子 = 100% + \"ok\"?#";
    Operation op = Make("user/updateUserStatus", {"app_ver", "2", "device_id", Global::deviceId,
                                                  "user_name", name, "comment", ""});
    op->Start();
    ASSERT_TRUE(WaitDone(op));
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0].fields,
        (localserver::Fields{
            {"app_ver", "2"}, {"device_id", "device-1"}, {"user_name", name}, {"comment", ""}}));
}

TEST_F(MainLayerTest, RequestWithoutFieldsIsAGet) {
    Operation op = Make("user/GetSaverDate", {});
    op->Start();
    ASSERT_TRUE(WaitDone(op));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_TRUE(server.Requests()[0].fields.empty());
}

TEST_F(MainLayerTest, FaultyAnswersFailCleanly) {
    struct Case {
        const char* name;
        std::function<void()> script;
        Mode mode;
        Status status;
        const char* list;
    };
    // Well-formed JSON of 5 * 1,048,576 = 5,242,880 x's plus 8 characters around them, so its size
    // and not its syntax makes it fail.
    const std::string huge = "{\"a\":\"" + std::string(5u << 20, 'x') + "\"}";
    // An answer that arrives but isn't enclosed in braces fails with the status still Pending, and
    // even a trailing newline is enough for that. A broken transfer or an HTTP error fails with
    // WebError. What stands between the braces isn't judged here, so "{not json}" counts as a
    // success.
    Case cases[] = {
        {"valid", [] {}, Mode::Success, Status::Pending, "success"},
        {"empty object", [&] { server.Answer("", "{}"); }, Mode::Success, Status::Pending,
         "success"},
        {"braces around no JSON", [&] { server.Answer("", "{not json}"); }, Mode::Success,
         Status::Pending, "success"},
        {"malformed", [&] { server.Answer("", "{\"year\":"); }, Mode::Failure, Status::Pending,
         "failure"},
        {"trailing newline", [&] { server.Answer("", "{}\n"); }, Mode::Failure, Status::Pending,
         "failure"},
        {"array", [&] { server.Answer("", "[1,2]"); }, Mode::Failure, Status::Pending, "failure"},
        {"empty", [&] { server.Answer("", ""); }, Mode::Failure, Status::Pending, "failure"},
        {"server error", [&] { server.Answer("", "{}", 500); }, Mode::Failure, Status::WebError,
         "failure"},
        {"truncated", [&] { server.Truncate("", "{\"year\":2026,\"month\":2}"); }, Mode::Failure,
         Status::WebError, "failure"},
        {"dropped", [&] { server.Drop(""); }, Mode::Failure, Status::WebError, "failure"},
        {"several megabytes", [&] { server.Answer("", huge); }, Mode::Failure, Status::WebError,
         "failure"},
        {"slow", [&] { server.Delay("", 300); }, Mode::Success, Status::Pending, "success"},
        {"unknown endpoint", [] {}, Mode::Failure, Status::WebError, "failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        // Scripts and notes would otherwise carry over from the previous case; "valid" and
        // "unknown endpoint" script nothing and need the server's own behaviour.
        server.ClearScripts();
        c.script();
        // The path hangs on the case's name: if that row is renamed, it asks the known endpoint
        // instead.
        std::string path =
            std::string(c.name) == "unknown endpoint" ? "user/NoSuchThing" : "user/GetSaverDate";
        Operation op = Make(path, {"device_id", Global::deviceId});
        op->Start();
        ASSERT_TRUE(WaitDone(op));
        EXPECT_EQ(op->mode, c.mode);
        EXPECT_EQ(op->status, c.status);
        EXPECT_EQ(order, (std::vector<std::string>{c.list, "finally+"}));
        if (c.mode == Mode::Failure) {
            EXPECT_EQ(op->GetJson<TitleManager::SaverDate>(), nullptr);
        }
    }
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), 0u);
}

TEST_F(MainLayerTest, UnreadableRecordIsNoneAfterSuccess) {
    server.Answer("", "{not json}");
    Operation op = Make("user/GetSaverDate", {"device_id", "d"});
    op->Start();
    ASSERT_TRUE(WaitDone(op));
    // A successful mode doesn't promise a record, so callers of GetJson must be ready for null.
    EXPECT_EQ(op->GetJson<TitleManager::SaverDate>(), nullptr);
    EXPECT_TRUE(rt->log().Contains("FormatException: Input string was not in the correct format"));
    EXPECT_TRUE(rt->log().Contains("JSONキャスト失敗 : SaverDate"));
}

TEST_F(MainLayerTest, ThirtySecondsOnTheHttpClockTimeOutAndAbortTheTransfer) {
    server.Hold("");
    Operation op = Make("user/GetSaverDate", {"device_id", "d"});
    op->Start();
    // The clock may move only once the request has reached the server, so that the time-out hits a
    // transfer under way.
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    // The clock goes from 1000 to 1029.99, just short of the limit, and the later 0.01 completes
    // the 30 seconds.
    clock += 29.99;
    Frames(3);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(op->web->isDone()) << op->web->error();
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), 1u);
    clock += 0.01;
    Frames(1);
    EXPECT_EQ(op->status, Status::TimeOut);
    EXPECT_EQ(op->mode, Mode::Failure);
    EXPECT_EQ(order, (std::vector<std::string>{"failure", "finally+"}));
    EXPECT_TRUE(rt->log().Contains("タイムアウトしました。"));
    // The transfer was given up and its connection freed; the late answer changes nothing.
    EXPECT_EQ(engine::HttpClient::Current().inFlight(), 0u);
    server.ReleaseHeld();
    Frames(5);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(op->status, Status::TimeOut);
}

TEST_F(MainLayerTest, ThrowingCallbackIsLoggedAndTheListsGoOn) {
    // Created directly because Make would install a noting callback where this test needs one that
    // throws.
    Operation op = JsonManager::Create("user/GetSaverDate",
                                       [](JsonOperation&) { throw std::runtime_error("boom"); },
                                       Note("failure"), Note("finally"), {"device_id", "d"});
    op->AddSuccess({Note("success2")});
    op->Start();
    ASSERT_TRUE(WaitDone(op));
    // The exception neither stops the next success callback nor turns the outcome into a failure.
    EXPECT_EQ(order, (std::vector<std::string>{"success2", "finally+"}));
    EXPECT_TRUE(rt->log().Contains("boom"));
}

TEST_F(MainLayerTest, AnswerAfterItsScreenIsGoneDoesNothing) {
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<Screen>();
    server.Hold("");
    Operation op = Make("user/GetSaverDate", {"device_id", "d"});
    op->Bind(screen).Start();
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    // The owner goes while the server still holds the answer, so the answer is sure to come after
    // it.
    engine::Object::Destroy(screen->gameObject());
    Frames(1);
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor([&] { return op->isComplete; }));
    // Not even the final list runs once the owner is gone, though the operation still completes as
    // a success; clean-up that must happen can't rely on that list.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(op->mode, Mode::Success);
}

TEST_F(MainLayerTest, WithoutAServerSettingEveryRequestFailsAtOnce) {
    ::unsetenv("DAIFUGO_SERVER");
    // The hosts were read from the variable during set-up, so its removal has to be picked up by a
    // reload.
    net::ServerHosts::Reload();
    Operation op = Make("user/GetSaverDate", {"device_id", "d"});
    EXPECT_EQ(op->url, "/BrimwaterWeb/rest/user/GetSaverDate");
    op->Start();
    // A single frame is enough, as there is no transfer to wait for.
    Frames(1);
    EXPECT_TRUE(op->isComplete);
    EXPECT_EQ(op->status, Status::WebError);
    EXPECT_EQ(order, (std::vector<std::string>{"failure", "finally+"}));
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(MainLayerTest, TransferCodesStayOutOfTheLog) {
    Operation code = Vellora::Components::Web::Json::Service::DeviceLoadChangeCode(
        nullptr, nullptr, nullptr, Global::deviceId);
    // Nothing calls Start here: the service function returns an operation that is already under
    // way.
    ASSERT_TRUE(WaitDone(code));
    auto* answer = code->GetJson<answers::ChangeCode>();
    ASSERT_NE(answer, nullptr);
    // An empty code would be found in every message and make the search below fail for the wrong
    // reason.
    ASSERT_TRUE(answer->newDeviceChangeCode && !answer->newDeviceChangeCode->empty());
    Operation redeem = Vellora::Components::Web::Json::Service::DeviceExecuteDeviceChange(
        nullptr, nullptr, nullptr, "device-2", "123456789", *answer->newDeviceChangeCode);
    ASSERT_TRUE(WaitDone(redeem));
    for (const auto& e : rt->log().entries())
        EXPECT_EQ(e.message.find(*answer->newDeviceChangeCode), std::string::npos) << e.message;
    // This shows that the field was logged in masked form, so the loop above didn't pass merely
    // because nothing was written.
    EXPECT_TRUE(rt->log().Contains("change_code : ***"));
}

}  // namespace
}  // namespace nettest
