#pragma once
// The executable's frame loops: a window with a measured clock paced to the frame-rate target,
// or headless with a virtual clock stepping a fixed frame time. Both end with a summary line.

#include "app/app_options.h"

namespace engine {
class Runtime;
}

namespace app {

class ScriptDriver;
struct ScriptHooks;

// Returns the process exit status.
int RunWindowed(engine::Runtime& runtime, const AppOptions& options);
int RunHeadless(engine::Runtime& runtime, const AppOptions& options);
// Headless, for as long as the script runs; a failed command is printed and exits with 3.
int RunScript(engine::Runtime& runtime, const AppOptions& options, ScriptDriver& script, const ScriptHooks& hooks);

// A one-line account of the run: frames, clocks, open scenes, objects and a digest of every
// object's position, so that two runs with the same seed can be compared.
void PrintSummary(engine::Runtime& runtime);

}  // namespace app
