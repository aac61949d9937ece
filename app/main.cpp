// The game. For now it runs headless: boots the runtime, loads the first scene and runs
// frames with a constant frame time, then reports what it ran.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <engine/Headless.h>
#include <engine/Runtime.h>

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: daifugo [--headless] [--scene NAME] [--frames N] [--seed S]\n"
                 "  --scene   first scene to load (default Start)\n"
                 "  --frames  frames to run headless, 1/64 s each (default 640)\n"
                 "  --seed    seed of the random source (default 1)\n");
}

bool ParseUInt(const char* s, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(s, &end, 10);
    return end && *end == '\0' && end != s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "Start";
    unsigned long long frames = 640, seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto need = [&](unsigned long long& v) {
            if (i + 1 >= argc || !ParseUInt(argv[++i], v)) {
                std::fprintf(stderr, "daifugo: %s needs a whole number\n", a.c_str());
                std::exit(2);
            }
        };
        if (a == "--headless") {
        } else if (a == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (a == "--frames") {
            need(frames);
        } else if (a == "--seed") {
            need(seed);
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "daifugo: unknown argument %s\n", a.c_str());
            Usage();
            return 2;
        }
    }

    engine::Runtime rt;
    rt.log().SetEcho(std::getenv("DAIFUGO_LOG") != nullptr);
    rt.random().InitState(static_cast<uint32_t>(seed));
    if (!engine::SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "daifugo: no scene named \"%s\"; known scenes:", scene.c_str());
        for (auto& n : engine::SceneManager::RegisteredNames()) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    rt.LoadScene(scene, engine::LoadSceneMode::Single);
    const uint64_t ran = engine::HeadlessDriver::Run(rt, frames);
    rt.DeliverQuit();
    const engine::Scene* active = rt.activeScene();
    std::printf("daifugo: headless run of scene \"%s\": %llu frames (%.2f s of game time), "
                "active scene \"%s\", %zu objects\n",
                scene.c_str(), static_cast<unsigned long long>(ran),
                static_cast<double>(rt.time().time), active ? active->name.c_str() : "",
                rt.AllObjects().size());
    return 0;
}
