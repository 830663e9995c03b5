#pragma once
// Recording and replaying a run's input. A recording is a text file: a header line
//
//   orbitguard-input 1 seed 3
//
// (format version, then the seed of the random source), then one event per line, each
// with the number of the frame (counted from 0) whose input it is part of:
//
//   12 pointer down 540 500     # scenario commands with their own arguments: pointer,
//   13 key space press          # key, focus, screen, quit, and those a runner noted
//   40 dt 0.0171                # that frame lasted this long (seconds), when not 1/60
//   900 end                     # the run stopped after this frame's input, unstepped
//
// Frame numbers never decrease; blank lines and '#' comments are skipped. Replaying the
// file with the same seed and a fresh data directory gives the same game, frame for frame.

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/BackendDecorator.h"
#include "engine/script/ScenarioScript.h"

namespace engine {

inline constexpr int kInputRecordingVersion = 1;

// Writes what the wrapped backend (and any driver inside it) fed into the runtime's input
// each frame. Commands that reach the game past the input report through a runner's note
// sink (NoteSink()).
class RecordingBackend final : public BackendDecorator {
public:
    // Throws std::runtime_error when the file cannot be opened; a later write error goes to
    // OutputFailure.
    RecordingBackend(Backend& inner, const std::string& path, uint64_t seed);
    ~RecordingBackend() override;

    bool PumpEvents(Runtime& runtime) override;
    float FrameDelta() override;
    // For ScenarioRunner::SetNoteSink: writes the line as part of the current frame.
    ScenarioRunner::NoteSink NoteSink();

private:
    void Write(std::string_view command);
    void WriteInput(Runtime& runtime);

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
    uint64_t seed = 0;
    std::vector<Event> events;
    std::map<uint64_t, float> frameDeltas;
    std::optional<uint64_t> endFrame;

    // The commands are checked with the runner's parsers.
    static InputRecording Parse(std::string_view text, const ScenarioRunner& runner);
    static InputRecording Load(const std::string& path, const ScenarioRunner& runner);
};

// Feeds a recording into the runtime at its frames, through the runner's commands; the run
// ends at the recording's end.
class ReplayBackend final : public BackendDecorator {
public:
    ReplayBackend(Backend& inner, InputRecording recording, ScenarioRunner& runner);

    bool PumpEvents(Runtime& runtime) override;
    float FrameDelta() override;

private:
    InputRecording _recording;
    ScenarioRunner& _runner;
    size_t _next = 0;
    uint64_t _frame = 0;  // of the coming PumpEvents
};

}  // namespace engine
