#pragma once
// Fixture of the shell tests: the player-data fixture's private data directory and fresh runtime
// per test (a new runtime stands for a new process), a fixed device clock and the real start
// scene.
#include <engine/Audio.h>
#include <engine/Log.h>
#include <engine/Notifications.h>
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Scene.h>
#include <engine/Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/SaveData.h"
#include "lib/Global.h"
#include "net/Transport.h"
#include "platform/android/LocalNotification.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shell/TitleManager.h"
#include "support/TestSupport.h"

namespace shelltest {

// 2026-01-05 12:00:00 UTC.
inline engine::Clock::TimePoint Epoch() {
    return engine::Clock::TimePoint{} + std::chrono::seconds(1'767'614'400);
}

// A main-server request as the game sent it: the endpoint ("history/insertUserLogin") and the
// form fields in order.
struct Post {
    std::string path;
    net::Fields fields;
    std::string Field(const std::string& key) const {
        for (auto& [k, v] : fields)
            if (k == key) return v;
        return "<none>";
    }
};

// A stand-in server that notes every request in `posts` and answers none of them.
inline net::Transport RecordingTransport(std::vector<Post>& posts) {
    return [&posts](const std::string& url, const net::Fields* form) {
        const std::string root = "/BrimwaterWeb/rest/";
        const size_t at = url.find(root);
        posts.push_back({at == std::string::npos ? url : url.substr(at + root.size()),
                         form ? *form : net::Fields{}});
        auto web = std::make_shared<net::Exchange>();
        web->Finish({}, "no answer from the server");
        return web;
    };
}

// The player-data fixture (its private data directory) with the device clock fixed and no
// server until a test sets one.
class ShellTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Clock::SetFixed(Epoch());
        net::transport() = nullptr;
        TitleManager::links() = {};
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        rt.reset();  // puts every run static back
        DataTest::TearDown();
        engine::Clock::Set(nullptr);
    }

    // Ends this "process" and starts the next one with the same files.
    void Restart() {
        // The stand-in server of the test and the device (its id and country) carry over to the
        // next "process".
        net::Transport server = net::transport();
        auto referrerId = SaveData::hooks.installReferrerUserId;
        auto country = SaveData::hooks.countryCode;
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
        net::transport() = server;
        SaveData::hooks.installReferrerUserId = referrerId;
        SaveData::hooks.countryCode = country;
    }

    // Loads "Start" and runs the frame that activates it (its wake steps run there).
    void LoadStart() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Start"));
        Frames(1);
    }
    // Runs until the title is shown and its fade-in has ended.
    void ReachTitle() {
        LoadStart();
        ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    }
    // The scene is shown and its change (with the fade) has ended.
    static bool SceneSettled(const std::string& name) {
        auto* s = engine::SceneManager::GetActiveScene();
        auto* l = SceneManager2::instance();
        return s && s->name == name && l && l->nextSceneName.empty() && l->fadeTimer <= 0;
    }

    static SaveData::Data& Record() { return SaveData::instance->data; }
    static MainManager& Main() { return *MainManager::instance(); }
    static engine::HeadlessNotifications& Device() {
        return engine::HeadlessNotifications::Current();
    }
    static engine::HeadlessAudio& Audio() { return engine::HeadlessAudio::Current(); }
    static bool BlockerUp() {
        engine::GameObject* b = Main().displayFillter.get();
        return b && b->activeSelf();
    }
    std::string ActiveScene() const {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name : "";
    }
};

}  // namespace shelltest
