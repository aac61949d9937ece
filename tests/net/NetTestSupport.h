#pragma once
// Fixture of the request-layer tests: the shell's fixture (private data directory, fixed
// device clock, a runtime per test, the real start scene when asked) with the local server
// started on a free port and the game pointed at it, and an HTTP clock the test moves.
#include <engine/Camera.h>
#include <engine/Http.h>
#include <engine/Input.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/server/LocalServer.h"
#include "net/JsonManager.h"
#include "net/Service.h"
#include "tests/shell/ShellTestSupport.h"

namespace nettest {

using Vellora::Components::Web::Json::JsonManager;
using Vellora::Components::Web::Json::JsonOperation;
using Vellora::Components::Web::Json::Operation;
using Mode = JsonOperation::Mode;
using Status = JsonOperation::Status;

class NetTest : public shelltest::ShellTest {
protected:
    localserver::LocalServer server;
    double clock = 1000;  // seconds on the HTTP clock
    std::vector<std::string> order;

    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_GT(server.Start(0), 0);
        server.SetToday({2026, 2, 14});
        ::setenv("DAIFUGO_SERVER", server.origin().c_str(), 1);
        PointAtServer();
        Global::deviceId = "device-1";
        Global::country = "JP";
    }
    void TearDown() override {
        ::unsetenv("DAIFUGO_SERVER");
        net::ServerHosts::Reload();
        ShellTest::TearDown();
        server.Stop();
    }
    // The settings of the current runtime: the local server, the test's HTTP clock.
    void PointAtServer() {
        net::ServerHosts::Reload();
        net::transport() = net::DefaultTransport();
        engine::HttpClient::SetClock([this] { return clock; });
    }
    void Restart() {
        ShellTest::Restart();
        PointAtServer();
    }
    JsonManager* MakeManager() {
        return engine::GameObject::Create("JsonManager")->AddComponent<JsonManager>();
    }
    bool WaitDone(const Operation& op) {
        return WaitFor([&] { return op->isComplete; });
    }
    // Nothing sent is on its way: every answer has come and was handled in the frame that
    // received it.
    static bool NothingInFlight() { return engine::HttpClient::Current().inFlight() == 0; }
    // A line of the log holds `text`.
    bool LogHas(const std::string& text) {
        for (const auto& e : rt->log().entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
    ::testing::AssertionResult AllAnswered() {
        return WaitFor("every request sent to be answered", [] { return NothingInFlight(); });
    }
    // Callbacks that note the order of the lists.
    JsonOperation::Callback Note(const char* name) {
        return [this, name](JsonOperation& op) {
            order.push_back(std::string(name) + (op.isComplete ? "+" : ""));
        };
    }
    Operation Make(const std::string& path, const std::vector<std::string>& fields) {
        return JsonManager::Create(path, Note("success"), Note("failure"), Note("finally"), fields);
    }
    // A tap where the player sees the object: press and release there.
    void TapOn(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        // The touch blocker is down once the title's start-up windows have settled.
        ASSERT_TRUE(WaitFor([] { return !BlockerUp(); }));
        // The camera that draws it (the overlays have theirs).
        engine::Camera* cam = engine::Camera::DrawerOf(*go);
        ASSERT_NE(cam, nullptr);
        const engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        // What still closes (a window's closing motion) may cover it for a few frames.
        engine::GameObject* hit = nullptr;
        WaitFor([&] {
            hit = rt->ui().Raycast({s.x, s.y});
            return hit == go;
        });
        std::string path;
        for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        ASSERT_EQ(hit, go) << go->name() << " under " << path;
        engine::Input::PointerDown({s.x, s.y});
        Frames(1);
        engine::Input::PointerUp({s.x, s.y});
        Frames(1);
    }
};

}  // namespace nettest
