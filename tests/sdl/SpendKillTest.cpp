// Every spend and grant is on disk when it shows: the game, started from its files against the
// local server and driven by mouse clicks pushed into the window layer, is killed (SIGKILL) at
// a random moment after a match or a stage was started, a life bought, the roulette's prize,
// a present or the login bonus shown, or a match left by its menu for the title, or while the
// roulette spins; the lives, jewels and stars stored then are the ones the game showed last. Each
// start is a process of its own (a fork of this one, which holds the server and never touches the
// files itself).
#include <SDL.h>
#include <engine/Tween.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "app/sdl/InputBridge.h"
#include "shop/GiftWindow.h"
#include "shop/Heart.h"
#include "shop/RouletteManager.h"
#include "stagemap/Dog.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sdl/WindowClicks.h"
#include "ui/MessageWindow.h"

namespace {

using engine::GameObject;

enum class Kind { LoginBonus, Roulette, Present, Buy, Match, MatchLeft, Stage };
constexpr Kind kKinds[] = {Kind::LoginBonus, Kind::Roulette,  Kind::Present, Kind::Buy,
                           Kind::Match,      Kind::MatchLeft, Kind::Stage};
const char* Name(Kind k) {
    switch (k) {
        case Kind::LoginBonus:
            return "login-bonus";
        case Kind::Roulette:
            return "roulette";
        case Kind::Present:
            return "present";
        case Kind::Buy:
            return "buy";
        case Kind::Match:
            return "match";
        case Kind::MatchLeft:
            return "match-left";
        case Kind::Stage:
            return "stage";
    }
    return "?";
}
// Kills per kind: a handful, so that the test stays short. (The server gives a new player four
// presents, the last of them coins, which are none of the watched numbers: at most three.)
constexpr int kKillsPerKind = 3;

// What the game shows of the player's progress.
struct Progress {
    int lives = -1, jewels = -1, stars = -1;
    bool operator==(const Progress&) const = default;
};
std::string Text(const Progress& p) {
    return std::to_string(p.lives) + " lives, " + std::to_string(p.jewels) + " jewels, " +
           std::to_string(p.stars) + " stars";
}

class SpendKillTest : public nettest::NetTest {
protected:
    std::unique_ptr<backend::InputBridge> bridge;
    int toChild = -1, fromChild = -1;  // the pipes' ends of the running start

    void SetUp() override {
        NetTest::SetUp();
        // No information dialog over the title: the clicks are the test's.
        server.Answer("user/loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 100000);
    }

    // ---- the parent's side ----

    // What the user database holds now (no process has it open): -1 each when unreadable.
    static Progress Stored() {
        Progress p;
        sqlite3* db = nullptr;
        // Read-write, so that SQLite rolls back what a kill left half-written, as a start does.
        if (sqlite3_open_v2(UserFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return p;
        }
        auto scalar = [&](const char* sql) {
            sqlite3_stmt* st = nullptr;
            int v = -1;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                v = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
            return v;
        };
        p.lives = scalar("SELECT Data FROM Tbl_Data_Int WHERE Id = 2");
        p.jewels = scalar("SELECT Data FROM Tbl_Data_Int WHERE Id = 8");
        p.stars = scalar("SELECT COALESCE(SUM(Stage_Data), 0) FROM Tbl_Stage");
        sqlite3_close(db);
        return p;
    }
    // Three lives (room for more) and jewels enough to buy lives, as the player left them.
    static void TopUp() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(UserFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(db,
                         "UPDATE Tbl_Data_Int SET Data = 3 WHERE Id = 2; UPDATE Tbl_Data_Int SET "
                         "Data = 500 WHERE Id = 8;",
                         nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // ---- the child's side: one start of the game ----

    [[noreturn]] void Fail(const std::string& why) {
        const std::string line = "fail " + why + "\n";
        (void)!write(fromChild, line.data(), line.size());
        _exit(1);
    }
    // Frames, with a short real pause so the server can answer, until `pred` holds.
    template <class P>
    void Wait(const std::string& what, P pred) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) Fail("waited in vain for " + what);
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    static Progress Shown() {
        Progress p;
        SaveData* s = SaveData::instance.get();
        if (!s) return p;
        p.lives = s->data.chancePoint;
        p.jewels = s->data.diamondPoint;
        p.stars = 0;
        for (int mode = 0; mode <= 8; ++mode)
            for (int v : *s->StarList(mode)) p.stars += v;
        return p;
    }
    // Tells the parent what shows once the flying hearts have landed, then idles (frames go
    // on) until the parent says go on, or kills it.
    void Report(Kind kind) {
        Wait("the hearts to land", [] { return Heart::HeartAnimeNum() == 0; });
        const Progress p = Shown();
        std::ostringstream line;
        line << Name(kind) << ' ' << p.lives << ' ' << p.jewels << ' ' << p.stars << '\n';
        const std::string text = line.str();
        if (write(fromChild, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            _exit(1);
        for (;;) {
            pollfd in{toChild, POLLIN, 0};
            if (poll(&in, 1, 0) > 0) {
                char go = 0;
                if (read(toChild, &go, 1) != 1) _exit(1);
                return;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Click(GameObject* go) {
        for (const SDL_Event& e :
             sdltest::ClickEvents(bridge->mapping().ToOutput(sdltest::ScreenOf(go))))
            bridge->Handle(e);
        Frames(1);
    }
    // Waits for the button and clicks it.
    void Tap(const std::string& name, const std::string& under = {}) {
        GameObject* go = nullptr;
        Wait("the button " + name, [&] { return (go = sdltest::Widget(name, under)) != nullptr; });
        Click(go);
    }
    static MessageWindow* WindowNamed(const std::string& name) {
        for (GameObject* go : engine::Runtime::Current().AllObjects())
            if (go->name() == name && !go->IsDestroyPending())
                if (auto* w = go->GetComponent<MessageWindow>()) return w;
        return nullptr;
    }
    static bool Open(const std::string& name) {
        MessageWindow* w = WindowNamed(name);
        return w && w->openFlag() && !w->InTransition();
    }
    static bool Closed(const std::string& name) {
        MessageWindow* w = WindowNamed(name);
        return !w || (!w->openFlag() && !w->InTransition());
    }
    static bool Settled(const std::string& scene) { return SceneSettled(scene); }
    // The rows of the gift box shown as taken.
    static int TakenPresents() {
        int n = 0;
        for (GiftIndex* row : engine::Runtime::Current().FindObjectsOfType<GiftIndex>())
            n += row->getFlag;
        return n;
    }

    // One start: the title and its login bonus, then the spend or grant of `kind`, each shown
    // value reported; killed by the parent at the one it waits for.
    // The start up to the title with the new day's login bonus shown, reported and closed.
    void Begin() {
        SaveData::hooks.installReferrerUserId = [] { return std::string("killed-player"); };
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
        Global::country = "JP";
        bridge = std::make_unique<backend::InputBridge>(*rt);
        bridge->SetWindowSize(450, 800);  // the picture fills the window
        if (!engine::SceneManager::LoadScene("Start")) Fail("no start scene");
        Wait("the title", [] { return Settled("Title"); });
        Wait("the login bonus of the new day", [] { return Open("LoginBonusDialog"); });
        Report(Kind::LoginBonus);
        Tap("CloseButton", "LoginBonus");
        Wait("the login bonus to close", [] { return Closed("LoginBonusDialog"); });
    }

    [[noreturn]] void Play(Kind kind) {
        Begin();
        const Progress before = Shown();
        switch (kind) {
            case Kind::LoginBonus:
                break;
            case Kind::Roulette: {
                Tap("RouletteButton");
                Tap("Board", "Roulette");
                Wait("the roulette's prize", [] { return Open("RouletteGetItem"); });
                break;
            }
            case Kind::Present:
                Tap("PresentButton");
                Wait("the gift box", [] { return Open("GiftWindow"); });
                // A tap that no row took (its list was laid out anew under it) is tapped
                // again; a row that took it greys and loses its button.
                Wait("the present", [&, taken = TakenPresents()] {
                    if (TakenPresents() == taken)
                        if (GameObject* get = sdltest::Widget("GetButton", "GiftWindow"))
                            Click(get);
                    return !(Shown() == before);
                });
                break;
            case Kind::Buy:
                Tap("LifePointBuyButton");
                Wait("the life shop", [] { return Open("BuyDiamondWindow"); });
                Tap("YesButton", "BuyDiamondWindow");
                Wait("the bought lives", [&] { return Shown().lives > before.lives; });
                break;
            case Kind::Match:
            case Kind::MatchLeft:
                Tap("PlayButton");
                Wait("the match", [] { return Settled("Stage"); });
                if (Shown().lives != before.lives - 1) Fail("the match cost no life");
                if (kind == Kind::Match) break;
                Report(Kind::Match);
                Tap("MenuButton");
                Wait("the match menu", [] { return Open("MenuWindow"); });
                Tap("TitleButton", "MenuWindow");
                Wait("the title after the match", [] { return Settled("Title"); });
                break;
            case Kind::Stage: {
                Tap("ModeSelectButton");
                Wait("the mode select", [] { return Settled("ModeSelect"); });
                Tap("StageButton");
                Wait("the map", [] { return Settled("StageSelect000"); });
                Tap(Dog::IconName(1));
                auto* map = engine::FindObjectOfType<StageSelectManager>();
                if (!map) Fail("no map");
                Wait("the ready window", [&] {
                    MessageWindow* w = map->readyWindow.get();
                    return w && w->openFlag() && !w->InTransition();
                });
                Click(map->playButton.get());
                // The stage's story, line by line by its OK buttons, until the life is spent.
                Wait("the stage's life", [&] {
                    if (auto* talk = engine::FindObjectOfType<TalkEvent>()) {
                        TalkEventIndex* line =
                            talk->indexList.empty() ? nullptr : talk->indexList.back().get();
                        if (line && !engine::Tween::IsRunning(line->gameObject()))
                            Click(line->okButton->gameObject());
                    }
                    return Shown().lives == before.lives - 1;
                });
                break;
            }
        }
        Report(kind);
        Fail(std::string("not killed after ") + Name(kind));
    }

    // One start that opens the roulette and taps its board; `frames` frames after the one in
    // which the spin began, with the board still turning, it tells the parent what shows
    // ("spin ...") and stops there, frames and all, until the parent kills it.
    [[noreturn]] void PlaySpin(int frames) {
        Begin();
        const Progress before = Shown();
        Tap("RouletteButton");
        Tap("Board", "Roulette");
        RouletteManager* roulette = nullptr;
        Wait("the spin", [&] {
            roulette = engine::FindObjectOfType<RouletteManager>();
            return roulette && roulette->RouletteFlag;
        });
        for (int i = 0; i < frames; ++i) Frames(1);
        if (!roulette->RouletteFlag) Fail("the spin ended before the kill");
        const int drawn = roulette->drawnIndex;
        if (drawn < 0 || drawn >= static_cast<int>(roulette->categoryList.size()))
            Fail("the spin drew no prize");
        const RouletteManager::Category& prize = roulette->categoryList[drawn];
        Progress want = before;
        (prize.category == shop::Category::Diamond ? want.jewels : want.lives) += prize.itemNum;
        const Progress p = Shown();
        if (!(p == want)) Fail("shown " + Text(p) + " during the spin, not " + Text(want));
        const std::string line = "spin " + std::to_string(p.lives) + ' ' +
                                 std::to_string(p.jewels) + ' ' + std::to_string(p.stars) + '\n';
        if (write(fromChild, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            _exit(1);
        char go = 0;
        (void)!read(toChild, &go, 1);
        Fail("not killed during the spin");
    }

    // ---- the parent's side of one start ----

    // Runs `play` in a process of its own, lets it go on after each line it reports but the
    // one named `until`, kills it `delayMs` after that one and answers what that line showed.
    // A failure the start reports fails the test.
    template <class Play>
    Progress KillAfter(const std::string& until, int delayMs, Play play) {
        Progress last;
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) {
            ADD_FAILURE() << "no pipes";
            return last;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(down[1]);
            close(up[0]);
            toChild = down[0];
            fromChild = up[1];
            play();
        }
        close(down[0]);
        close(up[1]);
        FILE* lines = fdopen(up[0], "r");
        bool killed = false;
        char buf[256];
        while (!killed && std::fgets(buf, sizeof buf, lines)) {
            std::istringstream in(buf);
            std::string what;
            in >> what;
            if (what == "fail") {
                ADD_FAILURE() << buf;
                break;
            }
            in >> last.lives >> last.jewels >> last.stars;
            if (what == until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                kill(child, SIGKILL);
                killed = true;
            } else if (write(down[1], "g", 1) != 1) {
                ADD_FAILURE() << "the start is gone";
                break;
            }
        }
        if (!killed) kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::fclose(lines);
        close(down[1]);
        EXPECT_TRUE(killed) << "the start ended before " << until;
        return last;
    }
    // A new day on the server for start number `run` (from 0): its login bonus and the
    // roulette; three lives and jewels enough, as the player left them.
    void NewDay(int run) {
        server.SetToday({2026, 3 + run / 28, 1 + run % 28});
        TopUp();
    }
};

TEST_F(SpendKillTest, WhatIsStoredAfterAKillIsWhatWasShownLast) {
    std::random_device seeder;
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(0, 250);
    int run = 0;
    for (int round = 0; round < kKillsPerKind; ++round) {
        for (const Kind kind : kKinds) {
            SCOPED_TRACE(std::string("kill after ") + Name(kind) + ", start " +
                         std::to_string(run + 1));
            NewDay(run++);
            const Progress last = KillAfter(Name(kind), delayMs(rng), [&] { Play(kind); });
            if (HasFailure()) return;
            const Progress stored = Stored();
            EXPECT_EQ(stored, last) << "stored " << Text(stored) << ", shown " << Text(last);
        }
    }
}

// The roulette's prize is the player's once the spin has begun: killed 0, 1, 2 or 3 s of game
// time into the spin (three starts at each moment), the stored lives and jewels hold it.
TEST_F(SpendKillTest, TheRoulettesPrizeIsStoredOnceItsSpinHasBegun) {
    const int framesPerSecond =
        static_cast<int>(std::lround(1.0 / engine::HeadlessDriver::kFrameTime));
    int run = 0;
    for (int round = 0; round < kKillsPerKind; ++round) {
        for (int seconds = 0; seconds <= 3; ++seconds) {
            SCOPED_TRACE("killed " + std::to_string(seconds) + " s into the spin, start " +
                         std::to_string(run + 1));
            NewDay(run++);
            const Progress last =
                KillAfter("spin", 0, [&] { PlaySpin(seconds * framesPerSecond); });
            if (HasFailure()) return;
            const Progress stored = Stored();
            EXPECT_EQ(stored, last) << "stored " << Text(stored) << ", shown " << Text(last);
        }
    }
}

}  // namespace
