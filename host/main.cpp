// The host program: plays the game in a window, or headless for a number of frames.
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/WindowGLContext.h"
#include "game/GameApp.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "host/WindowHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A variable set to an empty string counts as unset, so DISPLAY="" without WAYLAND_DISPLAY gives
// false.
bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

int runHeadless(const HostOptions& options, const InputScript& script, engine::Application& app) {
    // The clock is chosen before the runner exists, so the game's start already runs on it.
    engine::Clock::useVirtual(!options.realClock);
    auto context = engine::HeadlessGLContext::create(options.frameWidth, options.frameHeight);
    if (!context) {
        std::fprintf(stderr, "host: no headless GL context (EGL on the surfaceless platform)\n");
        return 1;
    }
    HostRunner runner(options, app);
    if (!runner.start(std::move(context))) return 1;
    return runner.runHeadless(script);
}

// A window runs until closed unless a length is given.
double windowSeconds(const HostOptions& options) {
    // Frames are turned into time at 60 a second, so 150 frames give 2.5 s; 0.0 stands for no
    // limit.
    return options.frames > 0 || options.seconds > 0 ? static_cast<double>(options.headlessFrames()) / 60.0 : 0.0;
}

int runWindow(const HostOptions& options, const InputScript& script, engine::Application& app) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "host: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // Stays 1 unless the window host runs, so a failed context or start still passes through the
    // cleanup below.
    int code = 1;
    {
        // The inner block destroys the runner and the window's context before SDL_Quit, which must
        // come after everything that uses SDL.
        auto context = engine::WindowGLContext::create("Mervo Game", options.frameWidth, options.frameHeight, true,
                                                      app.surfaceAttributes());
        if (context) {
            engine::AudioEngine::getInstance()->useSdlBackend();
            HostRunner runner(options, app);
            if (runner.start(std::move(context), true)) code = WindowHost(runner).run(script, windowSeconds(options));
        }
    }
    // Reached on the failure paths too; it comes after the runner is gone and while SDL, which the
    // audio backend uses, is still up.
    engine::AudioEngine::destroyInstance();
    SDL_Quit();
    return code;
}

} // namespace

// Exit code 2 means bad options or a script that did not load, 1 a start that failed; otherwise
// the run's own result is returned.
int main(int argc, char** argv) {
    std::string error;
    auto options = HostOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "host: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    InputScript script;
    // Without a path the script stays empty and the game runs with no scripted input.
    if (!options->scriptPath.empty() && !script.load(options->scriptPath, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return 2;
    }
    GameApp app;
    // An explicit WINDOW skips the display check, so a missing display ends in SDL's error, while
    // AUTO falls back to headless.
    bool window = options->mode == HostOptions::Mode_e::WINDOW ||
                  (options->mode == HostOptions::Mode_e::AUTO && haveDisplay());
    return window ? runWindow(*options, script, app) : runHeadless(*options, script, app);
}
