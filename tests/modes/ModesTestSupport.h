#pragma once
// Fixture of the free-match road tests: the shell's fixture (private data directory, fixed
// device clock, a runtime per process, the real start scene) with a recording server and the
// screens reached from the title through the scene loader.
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/Time.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "modes/StageModeManager.h"
#include "net/Service.h"
#include "net/Transport.h"
#include "shell/SceneManager2.h"
#include "shell/TitleManager.h"
#include "support/HumanSeatDriver.h"
#include "tests/shell/ShellTestSupport.h"

namespace modestest {

// What the server was sent, and how it answers: every request is recorded; the answer is the
// text in `answer` (empty: the request fails as an unreachable server does).
// Records the named messages a screen would receive, with the game time of each.
class Probe : public engine::Component {
public:
    struct Call {
        std::string method;
        std::string arg;
        float time;
    };
    std::vector<Call> calls;
    bool ReceiveMessage(std::string_view method, const engine::Value& arg) override {
        calls.push_back({std::string(method), arg.AsText(), engine::Time::time()});
        return true;
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c.method == method;
        return n;
    }
};

struct ServerRecorder {
    struct Request {
        std::string path;
        net::Fields fields;
        std::string Field(const std::string& key) const {
            for (const auto& [k, v] : fields)
                if (k == key) return v;
            return "<absent>";
        }
    };
    std::vector<Request> requests;
    std::string answer;
    // Answers by endpoint path ("user/GetSaverDate"), before `answer`; an empty text fails.
    std::map<std::string, std::string> answers;
    // Answers are held back until Release when set.
    bool hold = false;
    std::vector<std::pair<std::shared_ptr<net::Exchange>, std::string>> held;

    // The endpoint path of a request's address ("user/GetSaverDate").
    static std::string PathOf(const std::string& url) {
        const std::string root = "/BrimwaterWeb/rest/";
        size_t at = url.find(root);
        return at == std::string::npos ? url : url.substr(at + root.size());
    }
    void Complete(net::Exchange& web, const std::string& path) const {
        auto it = answers.find(path);
        const std::string& text = it != answers.end() ? it->second : answer;
        if (text.empty()) {
            web.Finish({}, "no answer from the server");
        } else {
            web.Finish(text, {});
        }
    }
    void Install() {
        net::transport() = [this](const std::string& url, const net::Fields* form) {
            requests.push_back({PathOf(url), form ? *form : net::Fields{}});
            auto web = std::make_shared<net::Exchange>();
            if (hold) {
                held.push_back({web, PathOf(url)});
            } else {
                Complete(*web, PathOf(url));
            }
            return web;
        };
    }
    void Release() {
        auto pending = std::move(held);
        held.clear();
        for (auto& [web, path] : pending) Complete(*web, path);
    }
    // The play reports of one category ("1000" match started, "1001" ended, ...).
    std::vector<Request> Actions(const std::string& category) const {
        std::vector<Request> out;
        for (const auto& r : To("history/insertUserAction2_2"))
            if (r.Field("action_category") == category) out.push_back(r);
        return out;
    }
    std::vector<Request> To(const std::string& path) const {
        std::vector<Request> out;
        for (const auto& r : requests)
            if (r.path == path) out.push_back(r);
        return out;
    }
};

class ModesTest : public shelltest::ShellTest {
protected:
    ServerRecorder server;
    // The human seat, its buttons tapped as a person taps them; it also answers the prompts
    // to choose cards.
    testsupport::HumanSeatDriver driver{
        .press = [](GamePlayer* human, bool right) { Press(human, right); }, .prompts = true};

    // One look at the table per frame: on the human's turn, select the first playable card
    // and play it, or pass when none is playable; answer an open question with its right
    // button. Works on the free-match and the daily-mission table alike.
    void DriveHuman();
    // A tap on one of the human seat's two buttons.
    static void Press(GamePlayer* human, bool right);

    void SetUp() override {
        ShellTest::SetUp();
        server.Install();
    }

    // The start scene, with the request manager of the main server, up to the title.
    void ReachTitle();
    // Only the player record with its databases, as the start scene makes them.
    SaveData* RecordOnly();
    // Changes scene through the scene loader and waits until the new scene is shown.
    void GoTo(const std::string& scene);
    // Waits until `scene` is shown and the scene loader is idle.
    bool WaitForScene(const std::string& scene, int maxFrames = 2000);
    // Runs until a match screen's result window has unfolded: its logo faded in, its panel open.
    ::testing::AssertionResult ResultUnfolded(const MatchScreenParts& screen) {
        return Until(
            "the result window to unfold",
            [&] {
                ResultWindow* w = screen.resultWindow.get();
                Window* panel = w ? w->window.get() : nullptr;
                return panel && !w->resultLogoFade && panel->openFlag && panel->tweenFinish;
            },
            64 * 10);
    }

    // A controller of type C with its four seats, named as the table names them, on a table
    // below `root` that stays asleep: the controller and the seats never wake.
    template <class C>
    static C* SleepingTable(engine::GameObject* root) {
        engine::GameObject* table = engine::GameObject::Create("Table", root->transform());
        table->SetActive(false);
        auto* gm = engine::GameObject::Create("GameManager", table->transform())->AddComponent<C>();
        const char* names[] = {"Player", "CPU1", "CPU2", "CPU3"};
        engine::Ref<GamePlayer>* seats[] = {&gm->player, &gm->cpu1, &gm->cpu2, &gm->cpu3};
        for (int i = 0; i < 4; ++i)
            *seats[i] = engine::GameObject::Create(names[i], table->transform())
                            ->AddComponent<GamePlayer>();
        return gm;
    }

    // Taps a button: the click its collider would receive.
    static void Tap(engine::GameObject* button);
    static void Tap(const std::string& path);
    static engine::GameObject* Find(const std::string& path);
    template <class T>
    static T* FindIn(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace modestest
