/*
 * Parses a text script into commands and plays them between frames. The frame loop calls
 * BeforeFrame ahead of each step: it releases held keys that are due, then runs commands from
 * next_ on until one must wait, which returns true, or until the script ends or fails, which
 * returns false. Waits are measured on the runtime's unscaled time. A failure is kept with its
 * file and line, and hooks report theirs as a non-empty string.
 */
#include "app/script_driver.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace app {
namespace {

std::string Trim(std::string s) {
    // An all-blank string has no first character to keep and gives an empty one. Stripping
    // carriage returns lets files with Windows line ends parse.
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Splits off the first word of `rest`.
std::string Word(std::string& rest) {
    rest = Trim(rest);
    // `key Space 0.5` returns `key` and leaves `Space 0.5`; a last word leaves `rest` empty.
    size_t space = rest.find_first_of(" \t");
    std::string word = rest.substr(0, space);
    rest = space == std::string::npos ? std::string() : Trim(rest.substr(space));
    return word;
}

std::optional<double> Seconds(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so `1.5s` is refused. Writing !(value >= 0) also refuses
    // NaN, and the cap refuses infinity.
    if (ec != std::errc() || end != word.data() + word.size() || !(value >= 0) || value > 1e6) return std::nullopt;
    return value;
}

std::string Unquote(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

std::optional<ScriptDriver> ScriptDriver::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<ScriptDriver> ScriptDriver::Parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    using Kind = Command::Kind;
    ScriptDriver driver;
    driver.fileName_ = fileName;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines still count, so that reported numbers match the file. The first bad
    // line ends parsing.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string rest = Trim(line);
        if (rest.empty() || rest[0] == '#') continue;
        std::string verb = Word(rest);
        // Starts as Quit, which is why the quit verb sets no kind below.
        Command c{Kind::Quit, {}, {}, 0, number};
        auto bad = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (verb == "wait" || verb == "key" || verb == "hold") {
            // `key Space 0.5` moves Space into the name and reads 0.5 next; `key 0.5` takes 0.5 as
            // the name, finds no seconds and is refused.
            std::string first = Word(rest);
            bool named = verb != "wait";
            if (named) {
                c.name = first;
                first = Word(rest);
            }
            auto seconds = Seconds(first);
            if (!seconds || !rest.empty() || (named && c.name.empty()))
                return bad(named ? "expected `" + verb + " NAME SECONDS`" : "expected `wait SECONDS`");
            c.kind = verb == "wait" ? Kind::Wait : verb == "key" ? Kind::Key : Kind::Hold;
            c.seconds = *seconds;
        } else if (verb == "click" || verb == "expect-scene" || verb == "screenshot" || verb == "dump") {
            bool file = verb == "screenshot" || verb == "dump";
            if (rest.empty()) return bad("expected `" + verb + (file ? " FILE`" : " NAME`"));
            c.kind = verb == "click"          ? Kind::Click
                     : verb == "expect-scene" ? Kind::ExpectScene
                     : verb == "dump"         ? Kind::Dump
                                              : Kind::Screenshot;
            c.name = Unquote(rest);
        } else if (verb == "expect-text") {
            c.kind = Kind::ExpectText;
            // The name is one word here, as the text follows it; an empty text is allowed and
            // expects an empty string.
            c.name = Word(rest);
            if (c.name.empty()) return bad("expected `expect-text NAME TEXT`");
            c.text = Unquote(rest);
        } else if (verb == "quit" || verb == "list-objects") {
            if (!rest.empty()) return bad("`" + verb + "` takes nothing after it");
            if (verb == "list-objects") c.kind = Kind::ListObjects;
        } else {
            return bad("unknown command `" + verb +
                       "` (known: wait, click, key, hold, expect-scene, expect-text, screenshot, dump, list-objects, "
                       "quit)");
        }
        driver.commands_.push_back(std::move(c));
    }
    return driver;
}

std::optional<ScriptDriver> ScriptDriver::ListObjectsOfFirstScene(std::string& error) {
    // A few frames, so that what the scene builds on its first frames is there too.
    return Parse("wait 0.1\nlist-objects\nquit\n", "--list-objects", error);
}

// Moves next_ past the last command so nothing more runs, and returns false so callers can return
// its result directly.
bool ScriptDriver::Fail(const Command& c, const std::string& why) {
    failure_ = fileName_ + ":" + std::to_string(c.line) + ": " + why;
    next_ = commands_.size();
    return false;
}

bool ScriptDriver::ReleaseHeldKeys(double now, const ScriptHooks& hooks) {
    for (size_t i = 0; i < held_.size();) {
        // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1, and a hold of 1
        // second would otherwise take an eleventh.
        if (now + 1e-9 < held_[i].releaseAt) {
            ++i;
            continue;
        }
        // Copied because the erase destroys the entry; the next one then moves to index i, so i
        // stays.
        Command c = held_[i].command;
        held_.erase(held_.begin() + long(i));
        if (!Press(c, hooks, false)) return false;
    }
    return true;
}

bool ScriptDriver::BeforeFrame(engine::Runtime& runtime, const ScriptHooks& hooks) {
    // Releases come first, so a key due now is up before a command presses it again.
    if (!ReleaseHeldKeys(runtime.time().unscaledTime, hooks)) return false;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        if (c.kind == Command::Kind::Wait || c.kind == Command::Kind::Key) {
            // A key is held for its seconds like a wait, pressed before and released after.
            double now = runtime.time().unscaledTime;
            // A negative waitUntil_ means the command has not begun. `wait 0.5` begun at 2.0 sets
            // 2.5 and stays current until the clock gets there; 0 seconds passes without a frame.
            if (waitUntil_ < 0) {
                if (c.kind == Command::Kind::Key && !Press(c, hooks, true)) return false;
                waitUntil_ = now + c.seconds;
            }
            if (now + 1e-9 < waitUntil_) return true;  // another frame
            waitUntil_ = -1;
            ++next_;
            if (c.kind == Command::Kind::Key && !Press(c, hooks, false)) return false;
            continue;
        }
        ++next_;
        if (!Run(c, runtime, hooks)) return false;
    }
    // The script ends here even with holds pending; only a wait after them gives them time to be
    // released.
    return false;
}

bool ScriptDriver::Press(const Command& c, const ScriptHooks& hooks, bool down) {
    if (!hooks.pressKey) return Fail(c, "pressing keys is not available in this build");
    std::string error = hooks.pressKey(c.name, down);
    return error.empty() || Fail(c, error);
}

bool ScriptDriver::Run(const Command& c, engine::Runtime& runtime, const ScriptHooks& hooks) {
    using Kind = Command::Kind;
    // The arguments are passed on as lvalues, so a hook can fill `listing` or `shown`. A hook that
    // is not set fails the command.
    auto call = [&](const auto& hook, const char* what, auto&&... args) -> bool {
        if (!hook) return Fail(c, std::string(what) + " is not available in this build");
        std::string error = hook(args...);
        return error.empty() || Fail(c, error);
    };
    switch (c.kind) {
        case Kind::Click: return call(hooks.click, "clicking", c.name);
        case Kind::Screenshot: return call(hooks.screenshot, "taking screenshots", c.name);
        case Kind::Dump: return call(hooks.dump, "dumping the state", c.name);
        case Kind::Hold:
            if (!Press(c, hooks, true)) return false;
            // Unlike key, hold lets the next command run at once; ReleaseHeldKeys lifts the key
            // later.
            held_.push_back({c, runtime.time().unscaledTime + c.seconds});
            return true;
        case Kind::ListObjects: {
            std::string listing;
            if (!call(hooks.listObjects, "listing objects", listing)) return false;
            std::fputs(listing.c_str(), stdout);
            return true;
        }
        case Kind::ExpectText: {
            std::string shown;
            if (!call(hooks.readText, "reading texts", c.name, shown)) return false;
            return shown == c.text || Fail(c, "expected '" + c.name + "' to show \"" + c.text + "\", it shows \"" + shown + "\"");
        }
        case Kind::ExpectScene: {
            std::string open;
            for (engine::Scene* s : runtime.sceneManager().loadedScenes()) {
                if (s->name() == c.name) return true;
                open += (open.empty() ? "" : ", ") + s->name();
            }
            return Fail(c, "expected scene '" + c.name + "' to be open; open scenes: [" + open + "]");
        }
        // Ends the script with no failure recorded, so RunScript returns 0.
        case Kind::Quit: next_ = commands_.size(); return false;
        case Kind::Wait:
        case Kind::Key: break;
    }
    return true;
}

}  // namespace app
