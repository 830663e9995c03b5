#pragma once
// The trace: one JSON object per line, {"f": frame, "k": kind, ...fields}, for checking a
// run from outside the process. A new kind is one Emit call at the place it happens.
// Nothing in a trace may depend on wall-clock time or addresses: same seed and inputs give
// the same bytes.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    using Fields = nlohmann::ordered_json;

    // Starts writing to `path` (replacing it) and mirrors log lines as kind "log".
    // Throws std::runtime_error when the file cannot be opened.
    static void Open(const std::string& path);
    static void Close();
    // True while a trace file is open or an observer listens.
    static bool enabled();
    // An observer sees every line as it is emitted, with or without a trace file (a run
    // summary counts the same events the file would carry). One at a time; nullptr removes it.
    // `fields` is an object or null, as given to Emit.
    using Observer = std::function<void(uint64_t frame, std::string_view kind, const Fields& fields)>;
    static void SetObserver(Observer observer);
    // No-op unless a trace is open or an observer listens; `fields` must be an object (or null).
    // A write error is reported to OutputFailure, naming the file.
    static void Emit(std::string_view kind, const Fields& fields);
    // A line with no fields but the frame and the kind.
    static void Emit(std::string_view kind);
    // Writes out the lines buffered so far (the main loop does at each frame's end, so a
    // killed run loses at most its last frame); a write error goes to OutputFailure.
    static void Flush();

private:
    struct Writer;
    static std::unique_ptr<Writer>& Current();
    static Observer& CurrentObserver();
};

}  // namespace engine
