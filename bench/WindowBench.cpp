// The game window on a display without a graphics card, as a player there gets it: a private
// X server (Xvfb, which scripts/setup.sh installs) and the window's own choice of renderer
// (no SDL_RENDER_DRIVER). Each case runs in a process of its own (this program started again
// with --window-case NAME), so that its figures are those of a game process alone:
//
//   IdleTitle  the title with nothing moving, 60 frames a second for 10 s
//   Match      the automatic match ("TestStage"), 60 frames a second for 10 s
//   Soak       the first title, then ten whole matches, a visit of every scene, and the title
//              again: "grow_rss_MB" / "grow_anon_MB" is what the process grew by between the
//              two titles
//
// Reported: "cpu_pct" (the process's CPU time over the wall time while measured, so the load
// of other processes on the machine adds little), "rss_MB" / "anon_MB" (resident and
// anonymous memory at the end), "peak_rss_MB" / "peak_anon_MB" (the most seen), "drawn" (the
// share of frames drawn) and "software" (1 when the window chose SDL's software renderer).
#include <benchmark/benchmark.h>
#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/sdl/GameWindow.h"
#include "bench/BenchSupport.h"
#include "match/MatchEvents.h"

extern char** environ;

namespace bench {

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Peaks {
    double rss = 0, anon = 0;
    void Sample() {
        rss = std::max(rss, StatusMegabytes("VmRSS:"));
        anon = std::max(anon, StatusMegabytes("RssAnon:"));
    }
};

// Frames at 60 a second, as the window's own loop paces them, for `seconds`.
void Paced(backend::GameWindow& window, double seconds, Peaks* peaks) {
    const double frame = 1.0 / 60;
    double next = Now();
    const double end = next + seconds;
    int n = 0;
    while (Now() < end) {
        window.Step(static_cast<float>(frame));
        if (peaks && ++n % 60 == 0) peaks->Sample();
        next += frame;
        const double left = next - Now();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

// Frames as fast as they run, for the soak.
void Fast(backend::GameWindow& window, int frames, Peaks& peaks) {
    for (int i = 0; i < frames; ++i) {
        window.Step(1.0f / 60);
        if (i % 60 == 0) peaks.Sample();
    }
}

class GameCounter : public match::MatchObserver {
public:
    void OnGameEnd(const GameManager&) override { ++games; }
    int games = 0;
};

void Print(const char* key, double v) {
    std::printf("%s=%.3f\n", key, v);
}

}  // namespace

// The child's side: one case in this process, figures on stdout as key=value lines.
int RunWindowCase(const std::string& name) {
    engine::Runtime rt;
    rt.developmentBuild = false;
    rt.log().SetEcho(false);
    backend::WindowOptions options;
    options.sound = false;
    backend::GameWindow window(rt, Fonts(), options);
    std::string why;
    if (!window.Open(&why)) {
        std::printf("error=no window: %s\n", why.c_str());
        return 1;
    }
    Print("software", window.rendererChoice().software ? 1 : 0);
    Peaks peaks;
    if (name == "IdleTitle" || name == "Match") {
        rt.LoadScene(name == "Match" ? "TestStage" : "Start", engine::LoadSceneMode::Single);
        Paced(window, 3, nullptr);
        const uint64_t drawn = window.framesDrawn(), frames = rt.frame();
        const double cpu = CpuSeconds(), wall = Now();
        Paced(window, 10, &peaks);
        Print("cpu_pct", 100 * (CpuSeconds() - cpu) / (Now() - wall));
        Print("drawn", static_cast<double>(window.framesDrawn() - drawn) /
                           static_cast<double>(std::max<uint64_t>(1, rt.frame() - frames)));
    } else if (name == "Soak") {
        rt.LoadScene("Start", engine::LoadSceneMode::Single);
        Fast(window, 600, peaks);
        const double rss0 = StatusMegabytes("VmRSS:"), anon0 = StatusMegabytes("RssAnon:");
        GameCounter counter;
        match::SetObserver(&counter);
        rt.LoadScene("TestStage", engine::LoadSceneMode::Single);
        for (int i = 0; counter.games < 10 && i < 200000; ++i) Fast(window, 1, peaks);
        match::SetObserver(nullptr);
        Print("matches", counter.games);
        for (const std::string& scene : engine::SceneManager::RegisteredNames()) {
            if (scene == "TestStage") continue;
            rt.LoadScene(scene, engine::LoadSceneMode::Single);
            Fast(window, 240, peaks);
        }
        rt.LoadScene("Start", engine::LoadSceneMode::Single);
        Fast(window, 600, peaks);
        Print("grow_rss_MB", StatusMegabytes("VmRSS:") - rss0);
        Print("grow_anon_MB", StatusMegabytes("RssAnon:") - anon0);
    } else {
        std::printf("error=no case %s\n", name.c_str());
        return 1;
    }
    peaks.Sample();
    Print("rss_MB", StatusMegabytes("VmRSS:"));
    Print("anon_MB", StatusMegabytes("RssAnon:"));
    Print("peak_rss_MB", peaks.rss);
    Print("peak_anon_MB", peaks.anon);
    std::fflush(stdout);
    return 0;
}

namespace {

// A private X server for the cases; stopped when the program ends.
class Xvfb {
public:
    static Xvfb& Get() {
        static Xvfb x;
        return x;
    }
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                         "1280x1024x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const int rc =
            posix_spawnp(&pid_, "Xvfb", &fa, nullptr, const_cast<char**>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            pid_ = 0;
            close(fds[0]);
            error_ = "Xvfb is not installed (scripts/setup.sh installs it)";
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty())
            error_ = "Xvfb did not start";
        else
            display_ = ":" + number;
    }
    pid_t pid_ = 0;
    std::string display_, error_;
};

// Runs this program again for one case under the private display; its key=value lines.
std::map<std::string, std::string> RunChild(const std::string& name, std::string* error) {
    std::map<std::string, std::string> out;
    Xvfb& x = Xvfb::Get();
    if (!x.error().empty()) {
        *error = x.error();
        return out;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const std::string key = kv.substr(0, kv.find('='));
        // The window's own choice, on the private display.
        if (key == "SDL_RENDER_DRIVER" || key == "SDL_FRAMEBUFFER_ACCELERATION" ||
            key == "SDL_VIDEODRIVER" || key == "DISPLAY" || key == "WAYLAND_DISPLAY" ||
            key == "DAIFUGO_DATA_DIR")
            continue;
        env.push_back(kv);
    }
    char dir[] = "/tmp/daifugo-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        *error = "no temporary folder";
        return out;
    }
    env.push_back("DISPLAY=" + x.display());
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back(std::string("DAIFUGO_DATA_DIR=") + dir);
    std::vector<char*> envp;
    for (std::string& kv : env) envp.push_back(kv.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", flag = "--window-case", arg = name;
    char* argv[] = {self.data(), flag.data(), arg.data(), nullptr};
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe";
        return out;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        *error = "cannot start the window process";
        return out;
    }
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string rm = std::string("rm -rf ") + dir;
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", dir);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (const size_t eq = line.find('='); eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 1;
    }
    if (out.count("error"))
        *error = out["error"];
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        *error = "the window process failed";
    return out;
}

void WindowUnderXvfb(benchmark::State& state, const char* name) {
    std::map<std::string, std::string> figures;
    for (auto _ : state) {
        std::string error;
        const double start = Now();
        figures = RunChild(name, &error);
        state.SetIterationTime(Now() - start);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (const auto& [key, value] : figures) state.counters[key] = std::atof(value.c_str());
}

BENCHMARK_CAPTURE(WindowUnderXvfb, IdleTitle, "IdleTitle")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WindowUnderXvfb, Match, "Match")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(WindowUnderXvfb, Soak, "Soak")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

}  // namespace bench
