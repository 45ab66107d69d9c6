// halcyon: the game's executable. Parses the command line, reads the design data, sets up the
// platform (window or headless), opens the first scene and runs the frame loop.

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/quit_signals.h"
#include "app/script_driver.h"
#include "app/script_hooks.h"
#include "app/session.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/data/design_data.h"
#include "engine/platform/directory_lock.h"
#include "game/content/catalogues.h"
#include "game/content/stage_scene.h"
#include "game/flow/preset_data.h"
#include "game/flow/game_controller.h"
#include "game/game_info.h"
#include "game/services/cheats/cheats.h"
#include "tools/save_dump.h"

namespace {

using app::AppOptions;

// Creates the data directory when missing; an unusable one is an error, not a silent fallback.
bool PrepareDataDir(AppOptions& o) {
    // An empty path means the platform's own per-user folder. SDL allocates the string, so it is
    // copied and then freed.
    if (o.dataDir.empty()) {
        char* pref = SDL_GetPrefPath(Halcyon::kOrganisation, Halcyon::kGameName);
        if (!pref) {
            std::fprintf(stderr, "error: no persistent data directory available: %s\n", SDL_GetError());
            return false;
        }
        o.dataDir = pref;
        SDL_free(pref);
    }
    // With an error code the call reports failure instead of throwing, and an existing directory
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec || !std::filesystem::is_directory(o.dataDir)) {
        std::fprintf(stderr, "error: --data-dir '%s' is not a usable directory: %s\n", o.dataDir.c_str(),
                     ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    // Reached only once the directory exists; the chosen path also stays in the options, where
    // main takes it for the lock.
    engine::Application::SetPersistentDataPath(o.dataDir);
    return true;
}

// One process per data directory; the second says who holds it and stops.
std::optional<int> ReportDataDirLock(const engine::DirectoryLock::Outcome& lock) {
    // Two different outcomes: a directory held by another process ends the run, while one that
    // could not be locked for another reason only draws a warning and the game goes on.
    if (lock.heldBy) {
        std::fprintf(stderr, "error: %s; only one game may use a data directory at a time\n", lock.error.c_str());
        return app::kExitDataDirInUse;
    }
    if (!lock.lock) std::fprintf(stderr, "warning: the data directory is not locked: %s\n", lock.error.c_str());
    return std::nullopt;
}

std::string DefaultAssetsDir() {
    char* base = SDL_GetBasePath();  // the executable's folder, with a trailing separator
    // A base of "bin/" gives "bin/../assets"; without one the path is relative to the working
    // directory. SDL_free accepts null.
    std::string dir = base ? std::string(base) + "../assets" : "assets";
    SDL_free(base);
    return dir;
}

// --stage and --character name entries of the catalogues just read.
bool SelectionInCatalogues(const AppOptions& o) {
    // The count itself is accepted: with 10 stages, 10 passes and 11 is refused. Both options are
    // checked before returning, so one run reports both mistakes.
    int stages = Halcyon::Catalogues::Get().stages.StagesCount();
    int characters = Halcyon::Catalogues::Get().characters.CharactersCount();
    if (o.stage > stages) std::fprintf(stderr, "error: --stage %d: the game has %d stages\n", o.stage, stages);
    if (o.character > characters)
        std::fprintf(stderr, "error: --character %d: the game has %d characters\n", o.character, characters);
    return o.stage <= stages && o.character <= characters;
}

// The development options: --dev turns the cheats on (a development build has them anyway, and
// with them the frame rate and the screenshot key); --dev-invincible is the invincibility cheat
// switched on from the start, with or without its panel.
void EnableDevelopmentTools(AppOptions& o) {
    Cheats::SetEnabled(o.dev);
    o.dev = Cheats::Enabled();
    Cheats::Cheat_PlayerInvincible::invincible = o.devInvincible;
}

// The game never starts on half-read design data.
bool LoadDesignData(const AppOptions& o) {
    try {
        Halcyon::Catalogues::Load();
        if (!o.preset.empty()) Halcyon::Content::SetTestingPreset(Halcyon::PresetData::Load(o.preset, Halcyon::Catalogues::Get().abilities));
        Halcyon::Content::SetDevelopmentFire(o.devFire);
        return SelectionInCatalogues(o);
    } catch (const engine::DesignDataError& e) {
        std::fprintf(stderr, "error: bad design data: %s\n", e.what());
        return false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return false;
    }
}

// A window needs a display; without one the game still runs, headless, and says so.
bool OpenDisplay(AppOptions& o) {
    // The result is true only when a driver that shows something is up. The fallback also sets
    // headless in the options, so that they agree with the result.
    if (o.headless) return false;
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        reason = SDL_GetError();
    } else {
        // SDL falls back to drivers that show nothing; for us that is no display.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver != "offscreen" && driver != "dummy") return true;
        reason = "only the '" + driver + "' video driver";
        // The start above succeeded, so it is undone before going on without a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
    engine::Log::Warning("No display available (" + reason + "); running headless");
    o.headless = true;
    return false;
}

// An empty result has two meanings, told apart by `ok`: true when no script was asked for, false
// when one could not be loaded. With both options given, listing objects wins over the script
// file.
std::optional<app::ScriptDriver> LoadScript(const AppOptions& o, bool& ok) {
    ok = true;
    if (o.script.empty() && !o.listObjects) return std::nullopt;
    std::string error;
    auto script = o.listObjects ? app::ScriptDriver::ListObjectsOfFirstScene(error) : app::ScriptDriver::Load(o.script, error);
    if (!script) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        ok = false;
    }
    return script;
}

// Scenes must be registered before the first one is loaded by name. The session is local, so it is
// destroyed before main calls SDL_Quit.
int Play(AppOptions& options, std::optional<app::ScriptDriver>& script, bool windowed) {
    app::Session session(options, windowed);
    engine::SceneManager& scenes = session.runtime().sceneManager();
    app::RegisterScenes(scenes);
    scenes.LoadScene(options.scene.empty() ? Halcyon::kMainMenuScene : options.scene);
    if (script) return session.RunScript(*script, app::GameScriptHooks(session.render(), session.runtime()));
    return windowed ? session.RunWindowed() : session.RunHeadless();
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (std::optional<int> status = app::ParseCommandLine(argc, argv, options)) return *status;
    if (!options.dumpSave.empty())
        return Halcyon::Tools::DumpSave(options.dumpSave, std::cout, std::cerr) == 0 ? 0 : app::kExitUnreadableSave;

    bool scriptOk = false;
    std::optional<app::ScriptDriver> script = LoadScript(options, scriptOk);
    if (!scriptOk) return app::kExitBadInput;
    if (script) options.headless = true;
    app::InstallQuitSignals();
    if (!PrepareDataDir(options)) return app::kExitBadInput;
    engine::DirectoryLock::Outcome dataDirLock = engine::DirectoryLock::Acquire(options.dataDir);
    if (std::optional<int> status = ReportDataDirLock(dataDirLock)) return *status;
    engine::Application::SetAssetsPath(options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir);
    if (!LoadDesignData(options)) return app::kExitBadInput;
    EnableDevelopmentTools(options);
    bool windowed = OpenDisplay(options);
    engine::Application::SetHeadless(!windowed);
    app::InstallServices(options.services, windowed);

    int status = Play(options, script, windowed);
    SDL_Quit();
    return status;
}
