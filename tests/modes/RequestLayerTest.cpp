// The main server's request layer: creation, the form, the outcome lists and the time-out.
#include <engine/Http.h>
#include <engine/Log.h>

#include "ModesTestSupport.h"
#include "net/JsonManager.h"

namespace modestest {
namespace {

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Mode = JsonOperation::Mode;
using Status = JsonOperation::Status;

// Each test builds requests with Make and reads what became of them from `order`, which the three
// callbacks fill in the sequence they ran.
class RequestLayerTest : public ModesTest {
protected:
    std::vector<std::string> order;
    JsonManager* manager = nullptr;

    // The base set-up runs first because it puts the recording server in place of the real
    // transport. The manager then gets one frame before a test makes its first request.
    void SetUp() override {
        ModesTest::SetUp();
        manager = engine::GameObject::Create("JsonManager")->AddComponent<JsonManager>();
        Frames(1);
    }
    // Builds a request without starting it. `fields` is a flat list of key, value, key, value, and
    // the callbacks write into this fixture.
    Vellora::Components::Web::Json::Operation Make(const std::vector<std::string>& fields) {
        return JsonManager::Create(
            "user/test", [this](JsonOperation&) { order.push_back("success"); },
            [this](JsonOperation&) { order.push_back("failure"); },
            [this](JsonOperation& op) {
                // The word also checks the flag: a last callback that ran before isComplete was
                // set would leave "finally-early" and fail the comparisons with "finally".
                order.push_back(op.isComplete ? "finally" : "finally-early");
            },
            fields);
    }
};

// The outcome hangs on the outer braces, not on valid JSON: "{not json}" succeeds, while "{} "
// fails for its trailing space. Status stays Pending whenever some text arrived, even on failure.
TEST_F(RequestLayerTest, AnswerShapeDecidesTheOutcome) {
    struct Case {
        const char* answer;
        Mode mode;
        Status status;
        const char* list;
    } cases[] = {
        {"{}", Mode::Success, Status::Pending, "success"},
        {"{\"a\":1}", Mode::Success, Status::Pending, "success"},
        {"{not json}", Mode::Success, Status::Pending, "success"},
        {"{} ", Mode::Failure, Status::Pending, "failure"},
        {" {}", Mode::Failure, Status::Pending, "failure"},
        {"[1]", Mode::Failure, Status::Pending, "failure"},
        {"", Mode::Failure, Status::WebError, "failure"},  // no answer: the server is unreachable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        order.clear();
        server.answer = c.answer;
        auto op = Make({"device_id", "d1", "n", "1"});
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->mode, Mode::None);
        op->Start();
        Frames(1);
        EXPECT_EQ(op->mode, c.mode);
        EXPECT_EQ(op->status, c.status);
        EXPECT_TRUE(op->isComplete);
        EXPECT_EQ(order, (std::vector<std::string>{c.list, "finally"}));
    }
    // The first recorded request belongs to the first case; its four strings became two pairs in
    // the order given.
    ASSERT_FALSE(server.requests.empty());
    EXPECT_EQ(server.requests[0].path, "user/test");
    EXPECT_EQ(server.requests[0].fields, (net::Fields{{"device_id", "d1"}, {"n", "1"}}));
}

TEST_F(RequestLayerTest, AnswerArrivingLaterIsPolledOncePerFrame) {
    server.hold = true;
    server.answer = "{}";
    auto op = Make({"k", "v"});
    op->Start();
    EXPECT_EQ(op->mode, Mode::Connect);
    Frames(5);
    EXPECT_TRUE(order.empty());
    server.Release();
    EXPECT_TRUE(order.empty());  // the callbacks run in the manager's poll
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"success", "finally"}));
}

// The limit is inclusive: at 29.999 seconds the request still waits, and at 30 it fails.
TEST_F(RequestLayerTest, ThirtySecondsWithoutAnswerFailAndALateAnswerIsIgnored) {
    double now = 1000;
    // Set before the request is made, so that its whole wait is measured on `now`.
    engine::HttpClient::SetClock([&] { return now; });
    server.hold = true;
    server.answer = "{}";
    auto op = Make({"k", "v"});
    op->Start();
    engine::Clock::Advance(std::chrono::hours(1));  // the device clock does not count
    now += 29.999;
    Frames(1);
    EXPECT_TRUE(order.empty());
    now += 0.001;
    Frames(1);
    EXPECT_EQ(op->status, Status::TimeOut);
    EXPECT_EQ(order, (std::vector<std::string>{"failure", "finally"}));
    // The held exchange finishes now, but the request has already ended, so `order` keeps its two
    // entries.
    server.Release();
    Frames(2);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(RequestLayerTest, OddFieldListIsSentWithoutFields) {
    auto op = Make({"device_id", "d1", "orphan"});
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->post.has_value());
    EXPECT_TRUE(rt->log().Contains("Hash requires an even number of arguments!"));
    op->Start();
    // The request is recorded during Start itself, so no frame is needed before looking.
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_TRUE(server.requests[0].fields.empty());
}

TEST_F(RequestLayerTest, NoRequestWithoutAManagerOrAnAddress) {
    EXPECT_EQ(JsonManager::Create("", {"k", "v"}), nullptr);
    EXPECT_TRUE(rt->log().Contains("urlが設定されていません。"));
    // Removed immediately, because the next line looks for a manager with no frame in between.
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(JsonManager::Create("user/test", {"k", "v"}), nullptr);
    EXPECT_TRUE(rt->log().Contains("JsonManagerが見つかりませんでした。"));
}

// The manager's poll runs the callbacks, so an answer released after its destruction reaches
// nobody and the request stays incomplete.
TEST_F(RequestLayerTest, PendingRequestsEndWithTheirManager) {
    server.hold = true;
    server.answer = "{}";
    auto op = Make({"k", "v"});
    op->Start();
    engine::Object::Destroy(manager->gameObject());
    Frames(2);
    server.Release();
    Frames(2);
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(op->isComplete);
}

}  // namespace
}  // namespace modestest
