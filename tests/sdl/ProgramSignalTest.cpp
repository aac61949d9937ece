// The game program itself on a virtual X display (Xvfb, which has no core fonts): the back key
// sent to its window on the title brings up the quit question inside the game's picture, and
// a SIGTERM while it is up ends the program as closing the window does, at once and cleanly.
#if DAIFUGO_HAVE_X11
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/render/NativeDialog.h"
// Last: Xlib's macros (None, Bool, Status) would meet the names of the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> args, vars;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], actions, nullptr, args.data(), vars.data()) != 0) return -1;
    return pid;
}

// Waits up to `seconds` for `pid` to end; its wait status, or -1 while it still runs.
int WaitEnd(pid_t pid, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        if (Clock::now() > until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The top-level window of this name on the display, or 0.
Window FindWindow(Display* d, const std::string& name) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
        XTextProperty prop;
        if (XGetWMName(d, children[i], &prop) && prop.value) {
            if (std::string(reinterpret_cast<char*>(prop.value)).find(name) != std::string::npos)
                found = children[i];
            XFree(prop.value);
        }
    }
    if (children) XFree(children);
    return found;
}

render::Rgba PixelOf(Display* d, Window w, int x, int y) {
    XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return {};
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

void SendKey(Display* d, Window w, KeySym sym) {
    for (int type : {KeyPress, KeyRelease}) {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = d;
        e.xkey.window = w;
        e.xkey.root = DefaultRootWindow(d);
        e.xkey.time = CurrentTime;
        e.xkey.x = e.xkey.y = 1;
        e.xkey.same_screen = True;
        e.xkey.keycode = XKeysymToKeycode(d, sym);
        XSendEvent(d, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XFlush(d);
}

class ProgramSignalTest : public ::testing::Test {
protected:
    pid_t xvfb = -1, game = -1;
    Display* display = nullptr;
    fs::path data;

    void TearDown() override {
        if (display) XCloseDisplay(display);
        for (pid_t p : {game, xvfb})
            if (p > 0 && WaitEnd(p, 0) == -1) {
                kill(p, SIGKILL);
                WaitEnd(p, 5);
            }
        if (!data.empty()) fs::remove_all(data);
    }

    // Starts Xvfb on a free display; its name, or empty.
    std::string StartDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        xvfb = Spawn(
            {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "640x900x24", "-nolisten", "tcp"},
            {}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        return number.empty() ? std::string() : ":" + number;
    }
};

TEST_F(ProgramSignalTest, SigtermEndsTheGameWhileTheQuitQuestionIsUp) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb to show the game on";
    const std::string name = StartDisplay();
    ASSERT_FALSE(name.empty()) << "Xvfb did not start";
    display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr);

    char dir[] = "/tmp/daifugo-signal-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    data = dir;
    std::vector<std::string> env = {"DISPLAY=" + name,       "DAIFUGO_DATA_DIR=" + data.string(),
                                    "DAIFUGO_COUNTRY=JP",    "SDL_RENDER_DRIVER=software",
                                    "SDL_AUDIODRIVER=dummy", "HOME=" + data.string()};
    for (const char* keep : {"PATH", "DAIFUGO_FONT", "LANG"})
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    // A sanitizer build's leak check leaves out what the system's D-Bus library (SDL talks to
    // it on X11) keeps until the process ends.
    const fs::path suppressions = data / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string());
    // What the game says on stderr, shown when it does not end as it should.
    const fs::path said = data / "stderr.txt";
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    game = Spawn({DAIFUGO_GAME_PROGRAM}, env, &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_GT(game, 0);

    Window w = 0;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (!w && Clock::now() < until) {
        w = FindWindow(display, "Daifug");
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(w, 0u) << "the game window did not come";
    XWindowAttributes at;
    XGetWindowAttributes(display, w, &at);

    // The quit question in the game's picture: its white card, its right button "はい".
    engine::DeviceDialog question;
    question.title = "確認";
    question.message = "アプリを終了しますか？";
    question.buttons = {{"はい", "", "", ""}, {"いいえ", "", "", ""}};
    const render::DialogLayout l =
        render::LayOutDialog(question, render::Letterbox(at.width, at.height));
    auto questionShown = [&] {
        const render::PixelRect& p = l.panel;
        const render::PixelRect& yes = l.buttons[0];
        return PixelOf(display, w, p.x + 3, p.y + p.h / 2) == render::Rgba(255, 255, 255) &&
               PixelOf(display, w, yes.x + 6, yes.y + yes.h / 2) == render::Rgba(0xF1, 0xF1, 0xF1);
    };
    // The back key, again until the title is there to ask.
    bool shown = false;
    while (!shown && Clock::now() < until && WaitEnd(game, 0) == -1) {
        XSetInputFocus(display, w, RevertToParent, CurrentTime);
        SendKey(display, w, XK_Escape);
        for (int i = 0; i < 20 && !shown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shown = questionShown();
        }
    }
    ASSERT_TRUE(shown) << "the quit question did not show in the window";

    ASSERT_EQ(kill(game, SIGTERM), 0);
    const int status = WaitEnd(game, 10);
    ASSERT_NE(status, -1) << "the game ran on 10 s after SIGTERM";
    game = -1;
    std::ifstream in(said);
    const std::string stderrText{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the game did not end cleanly (status " << status << "); it said:\n"
        << stderrText;
}

}  // namespace

#endif  // DAIFUGO_HAVE_X11
