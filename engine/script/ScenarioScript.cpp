/*
 * Runs a text script alongside the game, one frame at a time. Load turns each line into an action,
 * so a malformed line is reported with its number before anything runs. BeginFrame then runs
 * actions in order until one starts a wait, one fails or none are left. The wait commands just set
 * fields that Waiting reads, and input commands go through FeedPointer and FeedKey. BeginFrame
 * should be called once per frame, since each call uses up one waited frame.
 */
#include "engine/script/ScenarioScript.h"

#include <charconv>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/PointerCommands.h"
#include "engine/script/ScriptInput.h"
#include "engine/script/ScriptText.h"

namespace engine {

namespace {
void ExpectArgs(const std::vector<std::string>& args, size_t count, const char* usage) {
    if (args.size() != count) throw std::invalid_argument(std::string("usage: ") + usage);
}

ScenarioRunner::Action ParseWait(const std::vector<std::string>& args) {
    ExpectArgs(args, 1, "wait N | wait Ns | wait net");
    if (args[0] == "net") return [](ScenarioRunner& r) { r.WaitForNet(); };
    std::string_view text = args[0];
    const bool seconds = !text.empty() && text.back() == 's';
    // "2.5s" becomes 2.5 seconds, while "30" stays a count of frames. A lone "s" leaves an empty
    // text, which the number check refuses.
    if (seconds) text.remove_suffix(1);
    if (seconds) {
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < 0)
            throw std::invalid_argument("bad number of seconds: " + args[0]);
        return [value](ScenarioRunner& r) { r.WaitSeconds(value); };
    }
    long frames = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
    // A fraction without the suffix, such as "2.5", stops at the point and is refused.
    if (ec != std::errc() || end != text.data() + text.size() || frames < 0)
        throw std::invalid_argument("bad number of frames: " + args[0]);
    return [frames](ScenarioRunner& r) { r.WaitFrames(frames); };
}

ScenarioRunner::Action ParseKey(const std::vector<std::string>& args) {
    ExpectArgs(args, 2, "key NAME down|up|press");
    const auto key = KeyFromName(args[0]);
    if (!key) throw std::invalid_argument("unknown key: " + args[0]);
    const std::string& how = args[1];
    if (how != "down" && how != "up" && how != "press")
        throw std::invalid_argument("expected down, up or press, got: " + how);
    return [key = *key, how](ScenarioRunner& r) {
        // "press" passes both tests, so it feeds down and then up in the same frame.
        if (how != "up") r.FeedKey(key, true);
        if (how != "down") r.FeedKey(key, false);
    };
}

ScenarioRunner::Action ParseFocus(const std::vector<std::string>& args) {
    ExpectArgs(args, 1, "focus lost|gained");
    if (args[0] != "lost" && args[0] != "gained") throw std::invalid_argument("expected lost or gained");
    const bool focused = args[0] == "gained";
    return [focused](ScenarioRunner& r) {
        // The flag is set before the notification, so code that reacts to it already reads the new
        // state.
        r.runtime().application().focused = focused;
        r.runtime().NotifyFocus(focused);
    };
}

int ParseScreenSide(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Zero and negative sides are refused.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
        throw std::invalid_argument("bad screen size: " + text);
    return value;
}

// Commands run before the frame's input and step, so the whole next frame sees the new size.
ScenarioRunner::Action ParseScreen(const std::vector<std::string>& args) {
    ExpectArgs(args, 2, "screen W H");
    const int width = ParseScreenSide(args[0]);
    const int height = ParseScreenSide(args[1]);
    return [width, height](ScenarioRunner& r) { r.runtime().screen() = {width, height}; };
}

ScenarioRunner::Action ParseQuit(const std::vector<std::string>& args) {
    ExpectArgs(args, 0, "quit");
    return [](ScenarioRunner&) { Application::Quit(); };
}
}  // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime) : _runtime(runtime) {
    AddCommand("wait", ParseWait);
    AddCommand("key", ParseKey);
    AddCommand("focus", ParseFocus);
    AddCommand("screen", ParseScreen);
    AddCommand("quit", ParseQuit);
    // Built-in commands are registered here, so a later AddCommand with the same name replaces
    // one.
    AddPointerCommands(*this);
}

void ScenarioRunner::AddCommand(std::string name, Parser parser) { _parsers[std::move(name)] = std::move(parser); }

ScenarioRunner::Action ScenarioRunner::Parse(std::string_view line) const { return ParseWords(SplitWords(line)); }

ScenarioRunner::Action ScenarioRunner::ParseWords(std::vector<std::string> words) const {
    if (words.empty()) throw std::invalid_argument("empty command");
    const auto parser = _parsers.find(words.front());
    if (parser == _parsers.end()) throw std::invalid_argument("unknown command: " + words.front());
    // Parsers get the arguments alone: for "key space press", args[0] is "space". The words are
    // taken by value so that the command can be removed.
    words.erase(words.begin());
    return parser->second(words);
}

void ScenarioRunner::Load(std::string_view text) {
    // Steps are collected in a local list. If a line is bad, the exception leaves the previous
    // script, its position and its failure as they were.
    std::vector<Step> steps;
    ForEachScriptLine(text, [&](int lineNumber, const std::vector<std::string>& words) {
        try {
            steps.push_back({lineNumber, ParseWords(words)});
        } catch (const std::invalid_argument& e) {
            throw ScriptError(lineNumber, e.what());
        }
    });
    _steps = std::move(steps);
    _next = 0;
    _failure.reset();
}

void ScenarioRunner::LoadFile(const std::string& path) { Load(ReadScriptFile(path, "script")); }

void ScenarioRunner::FeedPointer(PointerPhase phase, Vec2 screen) {
    // Exactly one target gets the event: the script input when one is set, otherwise the runtime's
    // pointer.
    if (_input) {
        _input->Pointer(phase, screen);
        return;
    }
    Pointer& pointer = _runtime.input().pointer();
    if (phase == PointerPhase::Down)
        pointer.Down(screen);
    else if (phase == PointerPhase::Move)
        pointer.Move(screen);
    else
        pointer.Up(screen);
}

void ScenarioRunner::FeedKey(Key key, bool down) {
    if (_input)
        _input->SetKey(key, down);
    else
        _runtime.input().SetKey(key, down);
}

// "wait 1" ends this frame's steps, and the next BeginFrame counts it down to 0 and carries on.
// "wait 0" doesn't wait.
void ScenarioRunner::WaitFrames(long frames) { _waitFrames = frames; }

void ScenarioRunner::WaitForNet() { _waitNet = true; }

// Stored as a point in unscaled time, so the game's time scale doesn't stretch the wait.
void ScenarioRunner::WaitSeconds(double seconds) { _waitUntil = _runtime.time().unscaledTime + seconds; }

void ScenarioRunner::Fail(const std::string& message) {
    // Records the failure under the line of the step last started. It doesn't stop the running
    // action, which has to return by itself; BeginFrame stops afterwards.
    _failure.emplace(_runningLine, message);
    Log::Error(_failure->what());
}

bool ScenarioRunner::Waiting() const {
    // A negative _waitUntil means no deadline. The small margin absorbs rounding: sixty frames of
    // 1/60 can add up to just under one second, which would cost an extra frame.
    return _waitFrames > 0 || (_waitUntil >= 0 && _runtime.time().unscaledTime + 1e-9 < _waitUntil) ||
           (_waitNet && HttpClient::AnyInFlight());
}

bool ScenarioRunner::BeginFrame() {
    if (_failure) return false;
    // Counted down before the check, so the frame that reaches 0 already runs the next steps.
    if (_waitFrames > 0) --_waitFrames;
    if (Waiting()) return true;
    _waitUntil = -1.0;
    // Left set, this would hold up a later step as soon as another request was in flight.
    _waitNet = false;
    while (_next < _steps.size()) {
        // _next moves on before the action runs, so a step that starts a wait isn't run again. The
        // reference points into _steps, so an action must not load another script into this
        // runner.
        const Step& step = _steps[_next++];
        _runningLine = step.line;
        step.action(*this);
        if (_failure) return false;
        if (Waiting()) return true;
    }
    // A script that ends with a wait returns true until that wait is over, and then reaches this
    // line.
    return false;
}

}  // namespace engine
