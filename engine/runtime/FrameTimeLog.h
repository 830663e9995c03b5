#pragma once
// Per-frame wall times of a run, one line per frame: the frame's whole length (from its
// start to the next frame's start) and the part of it spent working, that is without the
// backend's pacing wait (a vsync wait inside the present still counts), both in
// milliseconds with microsecond digits. For measuring smoothness, never for game timing.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

class FrameTimeLog {
public:
    using Clock = std::chrono::steady_clock;

    // Creates or replaces `path`. Throws std::runtime_error naming it when it cannot.
    explicit FrameTimeLog(const std::filesystem::path& path);

    // One frame: it started at `start`, waited `paced` of it in the backend's pacing and
    // the next one starts at `end`. Written through; a write error goes to OutputFailure.
    void Add(Clock::time_point start, Clock::duration paced, Clock::time_point end);
    // Writes out what is buffered. Throws std::runtime_error when the write failed.
    void Flush();

private:
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::filesystem::path _path;
    std::unique_ptr<std::FILE, Close> _file;
};

}  // namespace engine
