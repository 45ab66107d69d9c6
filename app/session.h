#pragma once
// Session: what one run of the executable holds — the engine runtime with its platform
// subsystems (input, UI events, physics, sound output, rendering) — and the frame loops that
// drive it: a window with a measured clock paced to the frame-rate target, or headless with a
// virtual clock stepping a fixed frame time. Every run ends with a one-line summary.

#include <optional>

#include "app/app_options.h"
#include "app/autoplay.h"
#include "app/save_status.h"
#include "engine/audio/audio_device.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace app {

class ScriptDriver;
struct ScriptHooks;

class Session {
public:
    Session(const AppOptions& options, bool windowed);

    engine::Runtime& runtime() { return runtime_; }
    engine::RenderSystem& render() { return render_; }

    // Each returns the process exit status.
    int RunWindowed();
    int RunHeadless();
    // Headless, for as long as the script runs; a failed command is printed and exits with 3.
    int RunScript(ScriptDriver& script, const ScriptHooks& hooks);

    // A one-line account of the run: frames, clocks, open scenes, objects and a digest of
    // every object's position, so that two runs with the same seed can be compared.
    void PrintSummary();

private:
    // What the options do before each frame: the continue request once the menu is up, the
    // autoplayer's touch.
    void BeforeFrame();
    void AfterFrame();
    // The window's close button and the end of a run are both a loss of focus followed by a
    // quit, so whatever saves on focus loss saves here too.
    void EndRun();
    bool FrameLimitReached() const;
    // One headless frame, timed for --frame-stats.
    void StepHeadlessFrame();
    bool WriteLastScreenshot();
    int Finish(int status);

    AppOptions options_;
    bool windowed_;
    engine::Runtime runtime_;
    engine::InputSystem input_;      // before the event system, which reads the frame's pointers
    engine::ui::EventSystem events_;
    engine::PhysicsWorld2D physics_;
    engine::AudioDevice audio_;
    engine::RenderSystem render_;
    Autoplayer autoplayer_{options_.script.empty(), options_.autoplaySeed};
    bool screenshotWritten_ = false;
    SaveStatus saveStatus_;
    // --frame-stats: the wall time of each frame of the first stage run.
    struct RunFrameStats {
        uint64_t frames = 0;
        double total = 0, worst = 0;  // seconds
        bool runSeen = false, runEnded = false;
    } frameStats_;
};

}  // namespace app
