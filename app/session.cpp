/*
 * Drives a run of the game from its first frame to the process exit status. The windowed, headless
 * and scripted loops differ in their clock and in what stops them, but each wraps the runtime's
 * step between BeforeFrame, which applies command-line choices, and AfterFrame, which reacts to
 * quit signals and takes screenshots. Ending is a request: EndRun asks the runtime to quit, and
 * the loops stop once they see it. All three then leave through Finish, which writes the requested
 * outputs, settles the status and prints the summary.
 */
#include "app/session.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include <cinttypes>
#include <cstdio>

#include "app/command_line.h"
#include "app/quit_signals.h"
#include "app/script_driver.h"
#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/services/cheats/cheats.h"
#include "game/services/cheats/fps_counter.h"
#include "app/screenshot_capture.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/world/characters_save.h"

namespace app {
namespace {

// Focus and pause are separate states: losing focus alone does not pause the application here,
// only minimising does.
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
    for (;;) {
        double left = budget - double(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (left <= 0) return;
        // SDL_Delay may sleep longer than asked, so it gets a millisecond less than what is left
        // and the loop measures again. With 10.5 ms left it sleeps 9 ms; at 2 ms or less it no
        // longer sleeps and polls the counter. A frame already over budget returns at once.
        if (left > 0.002) SDL_Delay(uint32_t((left - 0.001) * 1000));
    }
}

// FNV-1a: XOR first, then multiply. The running hash comes in as an argument, so calls chain and
// the result depends on their order; zero bytes leave it unchanged.
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Visits a parent before its children, in child order, so the same objects in another order give
// another digest. Positions are hashed as raw bytes, without rounding: a difference in the last
// bit of one coordinate shows.
void DigestTree(engine::GameObject& object, uint64_t& digest, size_t& count) {
    engine::Vector3 p = object.transform().position();
    digest = Fnv(digest, &p, sizeof p);
    digest = Fnv(digest, object.name().data(), object.name().size());
    ++count;
    for (engine::Transform* child : object.transform().children()) DigestTree(child->gameObject(), digest, count);
}

engine::AudioDeviceConfig AudioFor(bool windowed) {
    // Headless runs make no sound; a windowed one falls back to silence when no output opens.
    return {.backend = windowed ? engine::AudioBackendKind::Device : engine::AudioBackendKind::Null};
}

}  // namespace

// Members are constructed in their declaration order, whatever the order written here, so runtime_
// must stay declared ahead of the systems that take it.
Session::Session(const AppOptions& options, bool windowed)
    : options_(options),
      windowed_(windowed),
      runtime_(engine::RuntimeConfig{.seed = options.seed}),
      input_(runtime_),
      events_(runtime_),
      physics_(),
      audio_(runtime_, AudioFor(windowed)),
      render_(runtime_, {.headless = !windowed, .width = options.windowWidth, .height = options.windowHeight}) {}

bool Session::FrameLimitReached() const {
    // A negative limit means none. A limit of 0 is already reached, so a headless run then steps
    // no frame, whereas the windowed loop asks only after its step.
    return options_.frames >= 0 && int64_t(runtime_.time().frameCount) >= options_.frames;
}

void Session::EndRun() {
    // Focus is taken away before the quit request, so the runtime hears of the two in that order
    // on every path that ends here.
    runtime_.SetApplicationFocus(false);
    runtime_.Quit();
}

namespace {
// The lobby's continue offer, taken: the saved run goes on where it stood.
void ContinueInterruptedRun() {
    if (!Halcyon::GameController::instance) {
        engine::Log::Error("--continue: the game's controller is not up; nothing to continue");
        return;
    }
    Halcyon::StageSave& stage = Halcyon::GameController::Stage();
    if (!stage.IsPlaying) {
        engine::Log::Warning("--continue: the save holds no interrupted run; staying in the menu");
        return;
    }
    Halcyon::GameController::ContinueRun();
}

// --stage and --character: the lobby's and the characters window's choice, made from outside,
// opening the stage and owning the character the save may not have yet (ids checked at start-up).
void SelectFromTheCommandLine(const AppOptions& options) {
    if (!Halcyon::GameController::instance) {
        engine::Log::Error("--stage, --character: the game's controller is not up; nothing selected");
        return;
    }
    // The options count from 1 and the ids from 0, with 0 meaning not given: --stage 3 selects id
    // 2.
    if (options.stage > 0) {
        Halcyon::StageSave& stage = Halcyon::GameController::Stage();
        int id = options.stage - 1;
        // Progress is only ever raised: with id 2 wanted, a save that reached 1 moves to 2, and
        // one that reached 5 keeps 5.
        if (stage.MaxReachedStageId() < id) stage.SetMaxReachedStageId(id);
        stage.SetSelectedStageId(id);
    }
    if (options.character > 0) {
        auto characters = Halcyon::GameController::SaveManager()->GetSave(Halcyon::Save::Keys::Characters);
        int id = options.character - 1;
        if (!characters->HasCharacterBeenBought(id)) characters->AddBoughtCharacter(id);
        characters->SetSelectedCharacterId(id);
    }
}
}  // namespace

void Session::BeforeFrame() {
    // The one-time actions wait for frame count 1 because the controller and save system come up
    // with the first scene. The test is for equality, so a controller still missing at that point
    // is logged and not tried again.
    if (runtime_.time().frameCount == 1 && (options_.stage > 0 || options_.character > 0)) SelectFromTheCommandLine(options_);
    if (runtime_.time().frameCount == 1 && !options_.devGold.empty()) Cheats::Cheat_Gold::OnEndEdit(options_.devGold);
    if (runtime_.time().frameCount == 1 && options_.dev) BuildFpsCounter();
    if (options_.continueRun && runtime_.time().frameCount == 1) ContinueInterruptedRun();
    if (options_.autoplay) autoplayer_.BeforeFrame();
}

void Session::AfterFrame() {
    // The signal stays set once it has arrived, so without the second test every later call would
    // end the run again.
    if (QuitSignalled() && !runtime_.quitRequested()) EndRun();
    saveStatus_.AfterFrame();
    if (options_.dev) ScreenshotCaptureAfterFrame(render_);
    // Matches one exact frame and remembers the outcome for WriteLastScreenshot. A negative
    // screenshotFrame leaves the picture to the end of the run.
    if (!options_.screenshot.empty() && options_.screenshotFrame >= 0 &&
        int64_t(runtime_.time().frameCount) == options_.screenshotFrame)
        screenshotWritten_ = render_.SaveScreenshotPng(options_.screenshot);
}

// A screenshot that was asked for and not written fails the run, so that nobody waits for a
// file that will never come.
bool Session::WriteLastScreenshot() {
    if (options_.screenshot.empty()) return true;
    if (options_.screenshotFrame < 0) return render_.SaveScreenshotPng(options_.screenshot);
    if (!screenshotWritten_)
        std::fprintf(stderr, "error: --screenshot '%s' was not written: the run ended at frame %" PRIu64
                     " before --screenshot-frame %" PRId64 " or the file could not be written\n",
                     options_.screenshot.c_str(), runtime_.time().frameCount, options_.screenshotFrame);
    return screenshotWritten_;
}

// The first failure decides the status and later ones do not replace it, though their steps still
// run: a failed script stays 3 even when the state dump also fails, and an unwritten dump gives 4
// even when saves were lost.
int Session::Finish(int status) {
    // A loop stopped by its frame limit or by the script's end has not asked to quit yet; doing it
    // here puts the quit request ahead of the dump and the summary on those paths too.
    if (!runtime_.quitRequested()) EndRun();
    if (!options_.dumpState.empty()) {
        std::string error = WriteState(runtime_, options_.dumpState);
        if (!error.empty()) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            if (status == 0) status = kExitOutputNotWritten;  // a requested file was not written
        }
    }
    // The call must stay on the left of the &&, or a status already set would skip taking the
    // screenshot.
    if (!WriteLastScreenshot() && status == 0) status = kExitOutputNotWritten;
    // Nobody watches a headless run's window: a lost save must show in its status.
    if (!windowed_ && SaveStatus::FailedSaves() > 0 && status == 0) status = kExitSavesFailed;
    if (!options_.listObjects) PrintSummary();  // the listing alone, ready for a script's author
    return status;
}

int Session::RunWindowed() {
    uint64_t previous = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!runtime_.quitRequested()) {
        uint64_t frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Events the input system claims go no further; only the others are checked for quit
            // and window changes.
            if (input_.HandleSdlEvent(event)) continue;
            if (event.type == SDL_QUIT) EndRun();
            if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(runtime_, event.window);
        }
        if (runtime_.quitRequested()) break;
        BeforeFrame();
        // The step is the time between the starts of two frames, so it includes the previous
        // frame's pacing sleep. The first one is close to zero.
        runtime_.Step(double(frameStart - previous) / frequency);
        previous = frameStart;
        AfterFrame();
        if (FrameLimitReached()) EndRun();
        PaceFrame(frameStart, engine::Time::targetFrameRate());
    }
    return Finish(0);
}

// Frames of the first stage run count from the first one its controller is up to the one its end
// (victory or defeat) comes in; then the process quits.
void Session::StepHeadlessFrame() {
    BeforeFrame();
    // Only the step itself is timed, leaving out the autoplayer and screenshots. This is real time
    // spent, unlike the fixed frameTime the game is told has passed.
    auto start = std::chrono::steady_clock::now();
    runtime_.Step(options_.frameTime);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    AfterFrame();
    if (!options_.frameStats || frameStats_.runEnded) return;
    Halcyon::StageController* run = Halcyon::StageController::instance.get();
    // Before the controller first appears, frames are not counted. Once it has been seen, a null
    // one means it is gone, which ends the run below just as a victory or defeat does.
    if (!run && !frameStats_.runSeen) return;
    frameStats_.runSeen = true;
    ++frameStats_.frames;
    frameStats_.total += took;
    frameStats_.worst = std::max(frameStats_.worst, took);
    if (!run || run->HasRunEnded()) {
        frameStats_.runEnded = true;
        EndRun();
    }
}

int Session::RunHeadless() {
    // Without a limit nothing might end an unattended run, so a default applies. It goes into the
    // session's own copy of the options, where FrameLimitReached reads it.
    if (options_.frames < 0) options_.frames = kHeadlessFrames;
    while (!runtime_.quitRequested() && !FrameLimitReached()) StepHeadlessFrame();
    return Finish(0);
}

int Session::RunScript(ScriptDriver& script, const ScriptHooks& hooks) {
    while (!runtime_.quitRequested() && !FrameLimitReached() && script.BeforeFrame(runtime_, hooks)) StepHeadlessFrame();
    if (!script.failure().empty()) std::fprintf(stderr, "script failed: %s\n", script.failure().c_str());
    if (FrameLimitReached() && !script.finished())
        std::fprintf(stderr, "--frames %" PRId64 " ended the script before its line %d\n", options_.frames,
                     script.nextLine());
    return Finish(script.failure().empty() ? 0 : kExitScriptFailed);
}

void Session::PrintSummary() {
    const engine::TimeState& t = runtime_.time();
    uint64_t digest = 14695981039346656037ull;
    size_t objects = 0;
    std::string scenes;
    for (engine::Scene* scene : runtime_.sceneManager().loadedScenes()) scenes += (scenes.empty() ? "" : ", ") + scene->name();
    // Object count and digest come from scenes(), while the printed names come from
    // loadedScenes(), so the two need not cover the same set.
    for (auto& scene : runtime_.sceneManager().scenes())
        for (engine::GameObject* root : scene->rootObjects()) DigestTree(*root, digest, objects);
    // The failed saves are only named when there are some, so the line of a sound run stays as it was.
    int failedSaves = SaveStatus::FailedSaves();
    std::string saves = failedSaves ? " saves_failed=" + std::to_string(failedSaves) : "";
    std::printf("frames=%" PRIu64 " game_time=%.3f real_time=%.3f scenes=[%s] objects=%zu behaviours=%zu "
                "digest=%016" PRIx64 "%s\n",
                t.frameCount, t.time, t.unscaledTime, scenes.c_str(), objects, runtime_.behaviours().liveCount(), digest,
                saves.c_str());
    if (options_.frameStats) {
        const RunFrameStats& f = frameStats_;
        // Totals are kept in seconds and printed in milliseconds: 300 frames taking 0.6 s give a
        // mean of 2 ms. Without a counted frame the mean prints as 0 instead of dividing by zero.
        std::printf("run_frames=%" PRIu64 " run_wall_s=%.3f frame_ms_mean=%.4f frame_ms_worst=%.3f\n", f.frames, f.total,
                    f.frames ? 1000 * f.total / double(f.frames) : 0.0, 1000 * f.worst);
    }
}

}  // namespace app
