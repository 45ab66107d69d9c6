/*
 * Drives the runtime frame by frame until something asks it to quit, then prints the summary. The
 * windowed loop polls events, steps by the measured time, paints and sleeps; the other two step by
 * the fixed frame time, bounded by a frame count or by the script. A run that a loop ends itself
 * goes through EndRun, while a quit the game has already requested is not repeated.
 */
#include "app/game_loop.h"

#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/script_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace app {
namespace {

// A negative limit means none. RunHeadless asks before stepping, so a limit of 0 runs no frame,
// while RunWindowed asks afterwards and runs one. The cast is there because time() is not callable
// on a const runtime.
bool FrameLimitReached(const engine::Runtime& runtime, int64_t limit) {
    return limit >= 0 && int64_t(const_cast<engine::Runtime&>(runtime).time().frameCount) >= limit;
}

// The window's close button and the end of a run are both a loss of focus followed by a quit,
// so whatever saves on focus loss saves here too.
void EndRun(engine::Runtime& runtime) {
    runtime.SetApplicationFocus(false);
    runtime.Quit();
}

void HandleWindowEvent(engine::Runtime& runtime, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SetApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SetApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: runtime.SetApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: runtime.SetApplicationPause(false); break;
        default: break;
    }
}

// Sleeps the rest of the frame's budget; the last millisecond is spun for precision. Without a
// target the loop keeps to the common display rate rather than spinning a core.
void PaceFrame(uint64_t frameStart, int targetFrameRate) {
    constexpr int kDefaultFrameRate = 60;
    if (targetFrameRate <= 0) targetFrameRate = kDefaultFrameRate;
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double budget = 1.0 / targetFrameRate;
    // With 10 ms left it sleeps 9 and measures again, since a sleep may run long; at 2 ms or less
    // it only spins. A frame over budget returns at once.
    for (;;) {
        double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
        double left = budget - elapsed;
        if (left <= 0) return;
        if (left > 0.002) SDL_Delay(uint32_t((left - 0.001) * 1000));
    }
}

uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    // The caller's hash goes in and the new one comes out, so pieces chain and their order counts.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

void DigestTree(engine::GameObject& object, uint64_t& digest, size_t& count) {
    // Raw position bytes are hashed, so even the smallest float difference feeds the digest.
    // Parents go before children, in child order; rotation and scale are left out.
    engine::Vector3 p = object.transform().position();
    digest = Fnv(digest, &p, sizeof p);
    digest = Fnv(digest, object.name().data(), object.name().size());
    ++count;
    for (engine::Transform* child : object.transform().children()) DigestTree(child->gameObject(), digest, count);
}

}  // namespace

int RunWindowed(engine::Runtime& runtime, const AppOptions& options) {
    SDL_Window* window = SDL_CreateWindow("Halcyon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.windowWidth, options.windowHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::Log::Error(std::string("Couldn't open a window: ") + SDL_GetError());
        return 1;
    }
    uint64_t previous = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!runtime.quitRequested()) {
        uint64_t frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) EndRun(runtime);
            if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(runtime, event.window);
        }
        // After a close the loop leaves here, so no further step follows the focus loss and quit.
        if (runtime.quitRequested()) break;
        // Start-to-start time, so painting and pacing count towards the next step.
        runtime.Step(double(frameStart - previous) / frequency);
        previous = frameStart;
        // Fetched anew each frame because SDL invalidates the surface when the window is resized.
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 24, 26, 34));
            SDL_UpdateWindowSurface(window);
        }
        if (FrameLimitReached(runtime, options.frames)) EndRun(runtime);
        PaceFrame(frameStart, engine::Time::targetFrameRate());
    }
    SDL_DestroyWindow(window);
    PrintSummary(runtime);
    return 0;
}

int RunHeadless(engine::Runtime& runtime, const AppOptions& options) {
    int64_t frames = options.frames >= 0 ? options.frames : kHeadlessFrames;
    while (!runtime.quitRequested() && !FrameLimitReached(runtime, frames)) runtime.Step(options.frameTime);
    if (!runtime.quitRequested()) EndRun(runtime);
    PrintSummary(runtime);
    return 0;
}

// BeforeFrame returns false both at the script's end and on failure, so only failure() decides the
// status. If the game quits by itself, the remaining commands are not run.
int RunScript(engine::Runtime& runtime, const AppOptions& options, ScriptDriver& script, const ScriptHooks& hooks) {
    while (!runtime.quitRequested() && script.BeforeFrame(runtime, hooks)) runtime.Step(options.frameTime);
    if (!runtime.quitRequested()) EndRun(runtime);
    PrintSummary(runtime);
    if (!script.failure().empty()) {
        std::fprintf(stderr, "script failed: %s\n", script.failure().c_str());
        return 3;
    }
    return 0;
}

void PrintSummary(engine::Runtime& runtime) {
    const engine::TimeState& t = runtime.time();
    uint64_t digest = 14695981039346656037ull;
    size_t objects = 0;
    std::string scenes;
    for (engine::Scene* scene : runtime.sceneManager().loadedScenes()) {
        scenes += (scenes.empty() ? "" : ", ") + scene->name();
    }
    // The digest walks scenes(), not the loadedScenes() list printed by name; the order of scenes
    // and roots affects it.
    for (auto& scene : runtime.sceneManager().scenes())
        for (engine::GameObject* root : scene->rootObjects()) DigestTree(*root, digest, objects);
    std::printf("frames=%" PRIu64 " game_time=%.3f real_time=%.3f scenes=[%s] objects=%zu behaviours=%zu "
                "digest=%016" PRIx64 "\n",
                t.frameCount, t.time, t.unscaledTime, scenes.c_str(), objects, runtime.behaviours().liveCount(),
                digest);
}

}  // namespace app
