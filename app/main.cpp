// The game. By default it opens a window and a person plays with the mouse; --headless runs
// frames with a constant frame time and reports what it ran; --screenshot runs frames the same
// way and saves a picture of what a person would see.
#include <SDL.h>
#include <engine/Device.h>
#include <engine/DirectoryLock.h>
#include <engine/Headless.h>
#include <engine/Paths.h>
#include <engine/Resources.h>
#include <engine/Runtime.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/render/Fonts.h"
#include "app/render/Offscreen.h"
#include "app/sdl/GameWindow.h"
#include "app/sdl/SdlAudio.h"
#include "app/start/Startup.h"
#include "shell/MainManager.h"

namespace {

void Usage() {
    std::fprintf(
        stderr,
        "usage: daifugo [--headless] [--scene NAME] [--frames N] [--seed S]\n"
        "               [--screenshot FILE.png] [--font FILE] [--dev]\n"
        "  (none)        open the game window\n"
        "  --headless    run without a window and report what ran\n"
        "  --scene       first scene to load (default Permission: the permission\n"
        "                step, then Start)\n"
        "  --frames      frames to run headless, 1/64 s each (default 640)\n"
        "  --seed        seed of the random source (window: fresh each launch;\n"
        "                headless and --screenshot: 1)\n"
        "  --screenshot  run the frames headless, then save a 480 x 800 PNG of the screen\n"
        "  --font        the font to write with (default: $DAIFUGO_FONT, else IPA Gothic)\n"
        "  --dev         development mode (also DAIFUGO_DEV=1): debug log, title's test inputs\n");
}

bool ParseUInt(const char* s, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(s, &end, 10);
    return end && *end == '\0' && end != s;
}

// Opens the font every text is written with, or says why there is none.
bool OpenFont(const std::string& fontArg, render::FontSet& fonts) {
    const render::FontChoice choice = render::LocateFont(fontArg);
    std::string err = choice.error;
    if (!choice.ok() || !fonts.Open(choice.path, &err)) {
        std::fprintf(stderr, "daifugo: cannot write text: %s\n", err.c_str());
        return false;
    }
    std::fprintf(stderr, "daifugo: font %s (%s)\n", choice.path.c_str(), choice.source.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = app::FirstScene(), screenshot, fontArg;
    unsigned long long frames = 640, seed = 1;
    bool headless = false, seedGiven = false;
    const char* devEnv = std::getenv("DAIFUGO_DEV");
    bool dev = devEnv && *devEnv && std::strcmp(devEnv, "0") != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto need = [&](unsigned long long& v) {
            if (i + 1 >= argc || !ParseUInt(argv[++i], v)) {
                std::fprintf(stderr, "daifugo: %s needs a whole number\n", a.c_str());
                std::exit(2);
            }
        };
        auto text = [&](std::string& v) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "daifugo: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            v = argv[++i];
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--scene") {
            text(scene);
        } else if (a == "--frames") {
            need(frames);
        } else if (a == "--seed") {
            need(seed);
            seedGiven = true;
        } else if (a == "--dev") {
            dev = true;
        } else if (a == "--screenshot") {
            text(screenshot);
        } else if (a == "--font") {
            text(fontArg);
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "daifugo: unknown argument %s\n", a.c_str());
            Usage();
            return 2;
        }
    }

    const bool window = !headless && screenshot.empty();

    // One copy per data directory: a second one stops before it reads or writes any file of
    // it. Where no lock file can be made, nothing can be saved either; the game runs and
    // says so at start. Something else in the lock file's place is moved aside first.
    const std::filesystem::path dataDir = engine::DataDirectory();
    std::string lockError;
    switch (engine::LockDirectory(dataDir, &lockError)) {
        case engine::DirectoryLock::Held:
            break;
        case engine::DirectoryLock::Taken:
            // On stderr only: the running copy's window is the one the player looks at, and a
            // message box of the desktop would block this copy on displays that cannot draw it.
            std::fprintf(stderr,
                         "daifugo: The game is already running with the data directory %s; this "
                         "copy stops.\n",
                         dataDir.string().c_str());
            return 3;
        case engine::DirectoryLock::Blocked:
            // Without its lock a second copy could run on the same files: this one stops.
            std::fprintf(stderr,
                         "daifugo: The data directory %s cannot be locked (%s); this copy "
                         "stops.\n",
                         dataDir.string().c_str(), lockError.c_str());
            return 3;
        case engine::DirectoryLock::Unavailable:
            std::fprintf(stderr, "daifugo: no lock on the data directory (%s)\n",
                         lockError.c_str());
            break;
    }
    // A person at the window gets a new deal each launch; runs without one stay repeatable.
    if (window && !seedGiven) seed = std::random_device{}();

    engine::Runtime rt;
    // A player's build: development mode only when asked for.
    app::PrepareRun(rt, {dev, static_cast<uint32_t>(seed)});
    if (!engine::SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "daifugo: no scene named \"%s\"; known scenes:", scene.c_str());
        for (auto& n : engine::SceneManager::RegisteredNames())
            std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }

    render::FontSet fonts;
    if (!headless || !screenshot.empty()) {
        if (!OpenFont(fontArg, fonts)) return 1;
    }

    if (window) {
        backend::WindowOptions options;
        options.volume = backend::MasterVolumeFromEnvironment();
        // Closing the window is the quit dialog's "yes": the main manager saves and quits.
        options.onClose = [] {
            if (MainManager* m = MainManager::instance())
                m->ApplicationQuit();
            else
                engine::Application::Quit();
        };
        backend::GameWindow window(rt, fonts, options);
        std::string why;
        if (!window.Open(&why)) {
            std::fputs(backend::NoDisplayAdvice(why).c_str(), stderr);
            return 1;
        }
        rt.LoadScene(scene, engine::LoadSceneMode::Single);
        window.Run();
        return 0;
    }

    if (!screenshot.empty()) render::FitScreenTo(rt, render::kPictureWidth, render::kPictureHeight);
    rt.LoadScene(scene, engine::LoadSceneMode::Single);
    const uint64_t ran = engine::HeadlessDriver::Run(rt, frames);
    int status = 0;
    if (!screenshot.empty()) {
        render::OffscreenCanvas canvas(fonts);
        std::string err = canvas.error();
        if (canvas.ok()) {
            canvas.Draw(rt);
            for (const std::string& name : canvas.sceneRenderer()->placeholders())
                std::fprintf(stderr, "daifugo: no picture for sprite \"%s\"\n", name.c_str());
        }
        if (!canvas.ok() || !render::WritePng(screenshot, canvas.surface(), &err)) {
            std::fprintf(stderr, "daifugo: no picture saved: %s\n", err.c_str());
            status = 1;
        }
    }
    rt.DeliverQuit();
    const engine::Scene* active = rt.activeScene();
    std::printf(
        "daifugo: headless run of scene \"%s\": %llu frames (%.2f s of game time), "
        "active scene \"%s\", %zu objects\n",
        scene.c_str(), static_cast<unsigned long long>(ran), static_cast<double>(rt.time().time),
        active ? active->name.c_str() : "", rt.AllObjects().size());
    if (!screenshot.empty() && status == 0)
        std::printf("daifugo: saved a %dx%d picture to %s\n", render::kPictureWidth,
                    render::kPictureHeight, screenshot.c_str());
    return status;
}
