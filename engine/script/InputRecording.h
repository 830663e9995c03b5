#pragma once
// Recording and replaying a run: its input and the web replies it got. A recording is a
// text file: a header line
//
//   orbitguard-input 2 seed 3 clock 2026-01-01T00:00:00Z screen 1080x1920 ...
//
// (format version, the seed of the random source, then KEY VALUE pairs of whatever else
// the run depended on: the caller's to write and read back), then one event per line, each
// with the number of the frame (counted from 0) whose input it is part of:
//
//   12 pointer down 540 500     # scenario commands with their own arguments: pointer,
//   13 key space press          # key, focus, screen, quit, and those a runner noted
//   40 dt 0.0171                # that frame lasted this long (seconds), when not 1/60
//   41 reply 0 3 POST URL 200 date=D body=B   # web reply to request 0, 3 frames after it
//   900 end                     # the run stopped after this frame's input, unstepped
//
// A reply's URL, date, error and body are percent-encoded; a body over kInlineBodyBytes
// lies in a file beside the recording ("file=NAME"). Version 1 files (seed only, no
// replies) still replay. Frame numbers never decrease; blank lines and '#' comments are
// skipped. Replaying the file with a fresh data directory gives the same game, frame for
// frame, and sends nothing to the network.

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/runtime/BackendDecorator.h"
#include "engine/script/ScenarioScript.h"

namespace engine {

inline constexpr int kInputRecordingVersion = 2;
inline constexpr size_t kInlineBodyBytes = 2048;

// What a recording's header holds besides its version.
struct RecordingHeader {
    uint64_t seed = 0;
    std::vector<std::pair<std::string, std::string>> settings;  // single words each

    // The value of `key`; nothing when the header lacks it.
    std::optional<std::string> Get(std::string_view key) const;
};

// Writes what the wrapped backend (and any driver inside it) fed into the runtime's input
// each frame. Commands that reach the game past the input report through a runner's note
// sink (NoteSink()).
class RecordingBackend final : public BackendDecorator {
public:
    // Throws std::runtime_error when the file cannot be opened; a later write error goes to
    // OutputFailure. Also writes every web reply the run gets, until destroyed.
    RecordingBackend(Backend& inner, const std::string& path, const RecordingHeader& header);
    ~RecordingBackend() override;

    bool PumpEvents(Runtime& runtime) override;
    float FrameDelta() override;
    // For ScenarioRunner::SetNoteSink: writes the line as part of the current frame.
    ScenarioRunner::NoteSink NoteSink();

private:
    void Write(std::string_view command);
    void WriteInput(Runtime& runtime);
    void WriteReply(const HttpExchange& exchange);

    std::string _path;
    std::ofstream _out;
    uint64_t _frame = 0;
    bool _focused = true;
    int _screenWidth = 0;
    int _screenHeight = 0;
    bool _ended = false;
};

// A parsed recording; throws ScriptError naming the line of the first problem.
struct InputRecording {
    struct Event {
        uint64_t frame;
        int line;
        std::string command;
    };
    int version = kInputRecordingVersion;
    RecordingHeader header;
    std::vector<Event> events;
    std::map<uint64_t, float> frameDeltas;
    std::map<uint64_t, HttpExchange> replies;  // by request number
    std::optional<uint64_t> endFrame;

    // The commands are checked with the runner's parsers; reply bodies kept in files are
    // read from `folder`.
    static InputRecording Parse(std::string_view text, const ScenarioRunner& runner, const std::string& folder = ".");
    static InputRecording Load(const std::string& path, const ScenarioRunner& runner);
};

// Feeds a recording into the runtime at its frames, through the runner's commands, and its
// replies to the web requests (a version-1 recording has none: the network answers); the
// run ends at the recording's end.
class ReplayBackend final : public BackendDecorator {
public:
    ReplayBackend(Backend& inner, InputRecording recording, ScenarioRunner& runner);
    ~ReplayBackend() override;

    bool PumpEvents(Runtime& runtime) override;
    float FrameDelta() override;

private:
    InputRecording _recording;
    ScenarioRunner& _runner;
    size_t _next = 0;
    uint64_t _frame = 0;  // of the coming PumpEvents
};

}  // namespace engine
