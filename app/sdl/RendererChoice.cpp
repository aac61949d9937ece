#include "app/sdl/RendererChoice.h"

#include <SDL_opengl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace backend {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& ch : lower) ch = static_cast<char>(SDL_tolower(static_cast<unsigned char>(ch)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

namespace {

// Asks in this process: needs SDL's video started.
std::string ProbeHere() {
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const GLubyte* s = getString ? getString(GL_RENDERER) : nullptr)
            name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(gl);
    }
    SDL_DestroyWindow(probe);
    return name;
}

}  // namespace

std::string ProbeOpenGLRenderer() {
    // Asking loads the OpenGL driver (with a software rasteriser, tens of megabytes that stay
    // mapped): a child process asks, on its own connection to the display, and goes.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // The display connection would be shared with a child.
        return ProbeHere();
    }
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) name = ProbeHere();
        const char* p = name.data();
        size_t left = name.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string name;
    char buf[256];
    // A driver that hangs must not keep the game from starting.
    for (;;) {
        pollfd pfd{fds[0], POLLIN, 0};
        if (poll(&pfd, 1, 5000) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        name.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return name;
}

SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const RendererChoice& choice) {
    SDL_Renderer* r = nullptr;
    if (choice.software) {
        // Drawn in memory and handed to the window as it is; a user's own setting still wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const bool software = info.flags & SDL_RENDERER_SOFTWARE;
    std::fprintf(stderr, "daifugo: drawing with %s (%s)\n",
                 software ? "SDL's software renderer" : info.name, choice.reason.c_str());
    return r;
}

}  // namespace backend
