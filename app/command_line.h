#pragma once
// The executable's command line: its options, their checks (each bad value is refused with the
// option and the reason), and the scenes a run may open.

#include <optional>
#include <string>
#include <vector>

#include "app/app_options.h"

namespace engine {
class SceneManager;
}

namespace app {

// Exit statuses the executable documents in --help.
inline constexpr int kExitUnreadableSave = 1;   // --dump-save found no save file it could read
inline constexpr int kExitBadInput = 2;         // a bad command line, script or design data
inline constexpr int kExitScriptFailed = 3;     // a script command or expectation failed
inline constexpr int kExitOutputNotWritten = 4; // a requested screenshot or state dump was not written
inline constexpr int kExitSavesFailed = 5;      // headless: a save did not reach the disk (progress not kept)
inline constexpr int kExitDataDirInUse = 6;     // another process holds the data directory

// Reads argv into `options`. Returns the exit status when the process must end now (after
// --help, --version or a refused argument, which is reported on stderr); nothing when the game
// should run.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options);

// Every scene --scene may open, in the order --help lists them.
const std::vector<std::string>& SceneNames();
// Registers exactly the scenes SceneNames() lists.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace app
