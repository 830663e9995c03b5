#pragma once
// Scenario scripts drive a headless run: one command per line, '#' starts a comment.
//
//   wait 30          # frames
//   wait 1.5s        # seconds of unscaled time
//   wait net         # until no web request is in flight
//   key escape press # down | up | press (down and up in one frame)
//   focus lost       # lost | gained
//   pointer down 540 960     # down | move | up, screen pixels (PointerCommands.h)
//   click UI Root/Lobby/GoBt # a widget by object path or name
//   screen 1440 2560 # the device size in pixels from the next frame on
//   quit
//
// The whole script is parsed before the run, so a bad line stops it before anything
// happens. A command that cannot do its work while running (a click on nothing) calls
// Fail: the script ends there and failure() tells the caller which line it was.
// More commands are added with AddCommand; each parses its own arguments.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class Runtime;
class ScriptInput;

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), _line(line) {}
    int line() const { return _line; }

private:
    int _line;
};

class ScenarioRunner {
public:
    // A parsed command, run at the start of a frame before input reaches the game.
    using Action = std::function<void(ScenarioRunner&)>;
    // Parses the words after the command name; throws std::invalid_argument with a short
    // reason on bad arguments.
    using Parser = std::function<Action(const std::vector<std::string>& args)>;

    explicit ScenarioRunner(Runtime& runtime);

    // Reports a command line that reaches the game other than through its input (such as
    // "play"), so a recording of the input can repeat it.
    using NoteSink = std::function<void(const std::string& line)>;

    void AddCommand(std::string name, Parser parser);
    // Parses one command line (no comment); throws std::invalid_argument for an unknown
    // command or bad arguments, and for an empty line.
    Action Parse(std::string_view line) const;
    void SetNoteSink(NoteSink sink) { _noteSink = std::move(sink); }
    void Note(const std::string& line) const {
        if (_noteSink) _noteSink(line);
    }
    // Throws ScriptError naming the line of the first bad command.
    void Load(std::string_view text);
    void LoadFile(const std::string& path);

    // Runs commands until one waits or the script ends. Returns false once the script has
    // ended (after its last command ran), which ends the run.
    bool BeginFrame();

    Runtime& runtime() { return _runtime; }
    // Where the pointer and key commands go: the runtime's input unless set (a window's events).
    void SetInput(ScriptInput* input) { _input = input; }
    void FeedPointer(PointerPhase phase, Vec2 screen);
    void FeedKey(Key key, bool down);
    void WaitFrames(long frames);
    void WaitSeconds(double seconds);
    void WaitForNet();
    // Ends the script after the running command; logs the message as an error.
    void Fail(const std::string& message);
    // Why the script ended early, naming the line; empty while it runs or after it completed.
    const std::optional<ScriptError>& failure() const { return _failure; }

private:
    struct Step {
        int line;
        Action action;
    };
    bool Waiting() const;
    Action ParseWords(std::vector<std::string> words) const;

    Runtime& _runtime;
    std::map<std::string, Parser, std::less<>> _parsers;
    std::vector<Step> _steps;
    size_t _next = 0;
    long _waitFrames = 0;
    double _waitUntil = -1.0;
    bool _waitNet = false;
    int _runningLine = 0;
    std::optional<ScriptError> _failure;
    NoteSink _noteSink;
    ScriptInput* _input = nullptr;
};

}  // namespace engine
