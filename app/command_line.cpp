/*
 * Turns the command line into AppOptions, or into an exit status when the program should stop at
 * once. AddOptions binds each option to a field and attaches checks that refuse a bad value during
 * parsing; CheckTogether then looks at combinations. Both report through CLI11's parse errors,
 * which ParseCommandLine catches and maps to a status. SceneNames supplies the scene check and the
 * help footer, while RegisterScenes makes the same scenes available to the scene manager, so the
 * two lists have to agree.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "app/ads_demo_scene.h"
#include "app/demo_scene.h"
#include "app/ability_sheet_scene.h"
#include "app/chest_sandbox_scene.h"
#include "app/enemy_sheet_scene.h"
#include "engine/render/sandbox_scene.h"
#include "game/services/cheats/cheats.h"
#include "game/content/fence_sandbox_scene.h"
#include "game/content/field_sandbox_scene.h"
#include "game/content/projectile_sandbox_scene.h"
#include "game/content/scenes.h"
#include "game/flow/game_controller.h"
#include "game/game_info.h"

namespace app {
namespace {

// A number spelled in full: no trailing text, and for floating point nothing that is not finite.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    // from_chars ignores the locale and skips no leading spaces. It stops at the first character
    // that does not fit, so "12x" leaves end short of the text and is refused; empty text and a
    // number too large for T come back as an error code.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating-point numbers, so they have to be turned
    // away separately.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Shown(int64_t value) { return std::to_string(value); }
// A stream drops trailing zeros: 0.0001 and 1 appear as such, where std::to_string would give
// 0.000100 and 1.000000.
std::string Shown(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// `quantity` as in "expected QUANTITY from LOW to HIGH"; `kind` as in "which is not KIND".
template <typename T>
CLI::Validator NumberIn(T low, T high, const std::string& quantity, const std::string& kind) {
    // The text is built once and copied into the lambda along with the bounds, because the
    // validator runs during parsing, long after this function has returned. Both bounds are
    // inclusive, and an empty result tells CLI11 that the value is good.
    std::string expected = quantity + " from " + Shown(low) + " to " + Shown(high);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            std::optional<T> value = ParseNumber<T>(text);
            if (!value) return "expected " + expected + ", found '" + text + "', which is not " + kind;
            if (*value < low || *value > high) return "expected " + expected + ", found " + text;
            return {};
        },
        "");
}

// Parsing as a signed 64-bit number lets a value outside a narrower field be read and then refused
// by range: --seed -1 answers "expected a whole number from 0 to 4294967295, found -1".
CLI::Validator WholeNumberIn(int64_t low, int64_t high) {
    return NumberIn(low, high, "a whole number", "a whole number");
}

// Seconds must be finite: a NaN frame time would stop the clock without a word.
CLI::Validator SecondsIn(double low, double high) { return NumberIn(low, high, "seconds", "a finite number"); }

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// The name must match exactly, capitals and spaces included. The list is fetched when the check
// runs, so the message names the scenes the check itself uses.
CLI::Validator OneOfTheScenes() {
    return CLI::Validator(
        [](std::string& name) -> std::string {
            const auto& names = SceneNames();
            if (std::find(names.begin(), names.end(), name) != names.end()) return {};
            return "no scene is called '" + name + "' (scenes: " + Joined(names) + ")";
        },
        "");
}

// 1,099,511,627,776 frames, some 580 years at 60 a second: a bound on what is accepted, far beyond
// real runs.
constexpr int64_t kMostFrames = int64_t{1} << 40;

// "WIDTHxHEIGHT" in pixels, each side from kSmallestSide to kLargestSide.
constexpr int kSmallestSide = 64, kLargestSide = 8192;
// Splits at the first small x: "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is
// not a number. Only the form is judged here; a negative or huge side passes and is left to
// WindowSize.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    std::optional<int> width = ParseNumber<int>(text.substr(0, x)), height = ParseNumber<int>(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::optional<std::pair<int, int>> size = ParseSize(text);
            std::string expected = "expected WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestSide) +
                                   " to " + std::to_string(kLargestSide) + ", found '" + text + "'";
            if (!size) return expected;
            auto [width, height] = *size;
            // Testing the smaller side against the low bound and the larger against the high one
            // covers both sides: 540x960 passes with 540 and 960, 32x960 fails on 32.
            if (std::min(width, height) < kSmallestSide || std::max(width, height) > kLargestSide) return expected;
            return {};
        },
        "");
}

// CLI11 keeps references to the fields of o, so o must live until parsing is done. A field whose
// option is absent keeps its default, which is how later code tells "not given": the ranges here
// leave out such markers as -1 for frames and 0 for stage.
void AddOptions(CLI::App& cli, AppOptions& o) {
    cli.add_flag("--headless", o.headless, "No display and no sound: a virtual clock steps a fixed frame time");
    cli.add_option("--frames", o.frames, "Stop after this many frames (headless default: 3600; with --script, "
                                         "the script ends there if it has not ended before)")
        ->check(WholeNumberIn(0, kMostFrames));
    // The default shown in the help is read from the field at this moment, so options has to hold
    // its defaults before this call.
    cli.add_option("--seed", o.seed, "Seed of the random generator")
        ->check(WholeNumberIn(0, UINT32_MAX))
        ->capture_default_str();
    cli.add_option("--frame-time", o.frameTime, "Seconds per headless frame, 0.0001 to 1")
        ->check(SecondsIn(0.0001, 1.0))
        ->capture_default_str();
    cli.add_option("--data-dir", o.dataDir, "Persistent data directory (default: the user's preference path)");
    cli.add_option("--assets", o.assetsDir, "Staged asset directory (default: next to the executable)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", o.scene, "First scene to open, one of the scenes below (default: \"Main Menu\")")->check(OneOfTheScenes());
    // The handle is kept so that --list-objects below can exclude it; the two together are a parse
    // error.
    auto* script = cli.add_option("--script", o.script,
                                  "Play a script of commands (runs headless; see README.md or app/script_driver.h)")
                       ->check(CLI::ExistingFile);
    cli.add_flag("--list-objects", o.listObjects,
                 "Print the objects a script can click once the first scene is open, then exit")
        ->excludes(script);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame (or frame --screenshot-frame) as a PNG");
    cli.add_option("--screenshot-frame", o.screenshotFrame, "The frame --screenshot captures")
        ->check(WholeNumberIn(1, kMostFrames));
    cli.add_option("--dump-save", o.dumpSave, "Print the save file FILE as JSON and exit")->option_text("FILE");
    cli.add_option("--dump-state", o.dumpState, "Write the live game's state as JSON to FILE when the process quits")
        ->option_text("FILE");
    cli.add_option("--preset", o.preset, "Start every run from the testing preset FILE (startTime, xpLevel, abilities)")
        ->option_text("FILE")
        ->check(CLI::ExistingFile);
    // Dereferencing ParseSize without a test relies on the WindowSize check: CLI11 runs the
    // validators before it calls this function, so only text that has already parsed arrives here.
    cli.add_option_function<std::string>(
           "--window-size",
           [&o](const std::string& text) { std::tie(o.windowWidth, o.windowHeight) = *ParseSize(text); },
           "Window (or headless screen) size in pixels, WIDTHxHEIGHT (default: 540x960, a portrait phone)")
        ->check(WindowSize());
    cli.add_flag("--autoplay", o.autoplay,
                 "A built-in player: taps PLAY (without a script) and steers through the on-screen stick, away from enemies");
    // needs looks --autoplay up by name, so that flag has to be declared earlier. The range starts
    // at 0, which leaves -1 to mean the fixed rule, and ends at what the autoplayer's 32-bit seed
    // can hold.
    cli.add_option("--autoplay-seed", o.autoplaySeed,
                   "With --autoplay: pick each level-up card uniformly at random from this seed instead of by the fixed rule")
        ->option_text("N")
        ->check(CLI::Range(int64_t(0), int64_t(UINT32_MAX)))
        ->needs("--autoplay");
    cli.add_flag("--frame-stats", o.frameStats,
                 "Headless: time the first stage run's frames from its first to its end (victory or defeat), quit "
                 "there and print run_frames=, run_wall_s=, frame_ms_mean= and frame_ms_worst= (the wall time of "
                 "simulating one frame)");
    cli.add_flag("--continue", o.continueRun, "Continue the saved interrupted run, as the lobby's continue offer does");
    // Counting from 1 leaves 0 free for keeping the save's choice. The upper bound limits the
    // number only; nothing here compares it with the stages that exist.
    cli.add_option("--stage", o.stage, "Select stage N (from 1) in the lobby, opening it if the save has not")
        ->option_text("N")
        ->check(WholeNumberIn(1, 1000));
    cli.add_option("--character", o.character, "Select character N (from 1) for the runs, owning it if the save does not")
        ->option_text("N")
        ->check(WholeNumberIn(1, 1000));
    cli.add_flag("--dev-fire", o.devFire,
                 "Development, until the weapons exist: in a run the player fires bolts at the closest enemy");
    cli.add_flag("--dev-invincible", o.devInvincible,
                 "Development: in a run the player takes no damage, so an autoplayed run lives to the late waves "
                 "(the cheat panel's collider switch, turned off from the start)");
    cli.add_flag("--dev", o.dev,
                 "Development (always on in a development build): the cheat panel behind the DEV button in the top "
                 "left corner, the frame-rate display above it, and Left Control + C saving a screenshot to "
                 "Screenshots/ beside the data directory");
    // Stays text and has no check here, so what was typed reaches the gold cheat unchanged.
    cli.add_option("--dev-gold", o.devGold,
                   "Development: the gold cheat, as if N were typed into its field: N gold into the bank at start "
                   "(a negative N takes gold away)")
        ->option_text("N");
    AddServiceOptions(cli, o.services);
}

// The statuses are inserted from their constants, so the help follows when a value changes; only
// the wording beside each has to be kept up by hand.
std::string Footer() {
    return "\nScenes: " + Joined(SceneNames()) +
           "\n\nExit status: 0 the run ended normally; " + std::to_string(kExitUnreadableSave) +
           " --dump-save found no save file it could read; " + std::to_string(kExitBadInput) +
           " a bad command line, script or design data; " + std::to_string(kExitScriptFailed) +
           " a script command failed; " + std::to_string(kExitOutputNotWritten) +
           " a requested screenshot or state dump was not written; " + std::to_string(kExitSavesFailed) +
           " a headless run whose saves failed (progress not kept); " + std::to_string(kExitDataDirInUse) +
           " another process is using the data directory.\n" +
           (Cheats::Enabled() ? "\nThis is a development build: every run has the cheats, as --dev gives them.\n" : "");
}

// What one option alone cannot tell.
void CheckTogether(const AppOptions& o) {
    // -1 means no frame was asked for, and the option's own range starts at 1.
    if (o.screenshotFrame >= 0 && o.screenshot.empty())
        throw CLI::ValidationError("--screenshot-frame", "needs --screenshot FILE to know where to write the frame");
    // A headless run without a script knows its last frame now; a script's is checked when it ends.
    int64_t lastFrame = o.frames >= 0 ? o.frames : (o.headless && o.script.empty() ? kHeadlessFrames : -1);
    // lastFrame is -1 when the end is unknown, as in a windowed run or a script without --frames,
    // and the comparison is then skipped. With --headless alone it is 3600, so --screenshot-frame
    // 4000 is refused, while adding --frames 5000 makes it valid.
    if (o.screenshotFrame >= 0 && lastFrame >= 0 && o.screenshotFrame > lastFrame)
        throw CLI::ValidationError("--screenshot-frame",
                                   "frame " + std::to_string(o.screenshotFrame) + " comes after the run's last frame, " +
                                       std::to_string(lastFrame) + (o.frames >= 0 ? " (--frames)" : " (the headless default)"));
}

}  // namespace

// The list is built on the first call and lives as long as the process, so the returned reference
// stays valid. A scene missing here is refused by --scene even if it is registered, so a new one
// belongs in both this list and RegisterScenes.
const std::vector<std::string>& SceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {Halcyon::kMainMenuScene, Halcyon::kGameScene, Halcyon::kLoadingScreenScene,
                                        kCoreDemoScene,          engine::kSandboxScene, kEnemySheetScene,
                                        kAdsDemoScene,           Halcyon::Content::kProjectileSandboxScene};
        // The field sandboxes are numbered from 0, and their names come from the function that
        // owns them, so their count can change without an edit here.
        for (int id = 0; id < Halcyon::Content::kFieldSandboxScenes; ++id)
            all.push_back(Halcyon::Content::FieldSandboxSceneName(id));
        all.push_back(Halcyon::Content::kFenceSandboxScene);
        all.push_back(kAbilitySheetScene);
        all.push_back(kChestSandboxScene);
        return all;
    }();
    return names;
}

void RegisterScenes(engine::SceneManager& scenes) {
    Halcyon::Content::RegisterGameScenes(scenes);
    RegisterCoreDemoScene(scenes);
    engine::RegisterSandboxScene(scenes);
    RegisterEnemySheetScene(scenes);
    RegisterAbilitySheetScene(scenes);
    RegisterChestSandboxScene(scenes);
    RegisterAdsDemoScene(scenes);
    Halcyon::Content::RegisterFieldSandboxScenes(scenes);
    Halcyon::Content::RegisterProjectileSandboxScene(scenes);
    Halcyon::Content::RegisterFenceSandboxScene(scenes);
}

// Returns nothing when the program should go on, otherwise the status to exit with. After an error
// options may be partly filled and should not be used.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    CLI::App cli(std::string(Halcyon::kGameName) + " " + Halcyon::GameVersion() + ": a top-down arena action game");
    cli.set_version_flag("--version", std::string(Halcyon::kGameName) + " " + Halcyon::GameVersion());
    AddOptions(cli, options);
    cli.footer(Footer());
    try {
        cli.parse(argc, argv);
        // Called inside the try so that its ValidationError, a kind of ParseError, is printed and
        // mapped like any other.
        CheckTogether(options);
    } catch (const CLI::ParseError& e) {
        // exit prints the message or the requested text and returns 0 for --help and --version,
        // which are thrown as well. CLI11's various error codes are folded into kExitBadInput, to
        // match the statuses listed in the footer.
        int status = cli.exit(e);
        return status == 0 ? 0 : kExitBadInput;
    }
    return std::nullopt;
}

}  // namespace app
