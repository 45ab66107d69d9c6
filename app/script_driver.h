#pragma once
// The headless script driver: plays a file of commands against the running game, one a line,
// between frames. It is what the end-to-end tests use.
//
//   wait SECONDS          let that much real time pass (the virtual clock in headless runs)
//   click NAME            click the UI object of that name or path
//   key NAME SECONDS      hold a key (Left, Right, Up, Down, W, A, S, D, LeftControl, C, Escape,
//                         Space, Return, the digits 0 to 9, Minus, Backspace) that long; the
//                         script waits meanwhile
//   hold NAME SECONDS     press a key and release it that much later, while the script goes on
//                         (so keys can be held together: hold Up 2, then key Left 2)
//   expect-scene NAME     a scene of that name is open
//   expect-text NAME TEXT the text shown by the object NAME is TEXT
//   screenshot FILE       write the last frame as a PNG
//   dump FILE             write the live game's state as JSON (app/state_dump.h)
//   list-objects          print the objects `click` can reach now, one a line
//   quit                  end the run
//
// Blank lines and lines starting with # are skipped. A bad line is reported with its number
// before anything runs; a failed expectation ends the run with the line that failed.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

// What the driver asks of the game; each returns an error text, empty on success.
struct ScriptHooks {
    std::function<std::string(const std::string& name)> click;
    std::function<std::string(const std::string& key, bool down)> pressKey;
    // The text shown by an object, or an error.
    std::function<std::string(const std::string& name, std::string& text)> readText;
    std::function<std::string(const std::string& file)> screenshot;
    std::function<std::string(const std::string& file)> dump;
    // One line per object a click can reach.
    std::function<std::string(std::string& listing)> listObjects;
};

class ScriptDriver {
public:
    struct Command {
        enum class Kind { Wait, Click, Key, Hold, ExpectScene, ExpectText, Screenshot, Dump, ListObjects, Quit } kind;
        std::string name, text;
        double seconds = 0;
        int line = 0;
    };

    // Reads the script; an error text names the file and line.
    static std::optional<ScriptDriver> Load(const std::string& path, std::string& error);
    static std::optional<ScriptDriver> Parse(const std::string& text, const std::string& fileName, std::string& error);
    // The script behind --list-objects: lets the first scene come up, lists and quits.
    static std::optional<ScriptDriver> ListObjectsOfFirstScene(std::string& error);

    // Runs the commands due before the next frame. Returns false when the run must end: the
    // script quit or finished (failure() tells whether it failed).
    bool BeforeFrame(engine::Runtime& runtime, const ScriptHooks& hooks);
    const std::string& failure() const { return failure_; }
    bool finished() const { return next_ >= commands_.size(); }
    // The line of the command that runs next (0 once finished).
    int nextLine() const { return finished() ? 0 : commands_[next_].line; }

private:
    bool Run(const Command& c, engine::Runtime& runtime, const ScriptHooks& hooks);
    bool Fail(const Command& c, const std::string& why);
    bool Press(const Command& c, const ScriptHooks& hooks, bool down);
    // Lets go of the held keys whose time has come.
    bool ReleaseHeldKeys(double now, const ScriptHooks& hooks);

    std::string fileName_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    double waitUntil_ = -1;  // real time at which the current wait (or key hold) ends
    struct HeldKey {
        Command command;
        double releaseAt;
    };
    std::vector<HeldKey> held_;
    std::string failure_;
};

}  // namespace app
