/*
 * Writes one line of wall times per frame to a text file. A failure to open or in Flush throws,
 * while one in Add is reported and the caller carries on.
 */
#include "engine/runtime/FrameTimeLog.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/OutputFailure.h"

namespace engine {

namespace {
double Milliseconds(FrameTimeLog::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

FrameTimeLog::FrameTimeLog(const std::filesystem::path& path) : _path(path), _file(std::fopen(path.c_str(), "w")) {
    if (!_file) throw std::runtime_error("cannot write the frame times to " + path.string());
}

void FrameTimeLog::Add(Clock::time_point start, Clock::duration paced, Clock::time_point end) {
    const Clock::duration whole = end - start;
    // A 16 ms frame with 10 ms of pacing is written as "16.000 6.000".
    if (std::fprintf(_file.get(), "%.3f %.3f\n", Milliseconds(whole), Milliseconds(whole - paced)) < 0 ||
        std::fflush(_file.get()) != 0)
        OutputFailure::Report("cannot write the frame times to " + _path.string() + ": " + std::strerror(errno));
}

void FrameTimeLog::Flush() {
    // The stream's error flag also reveals an earlier failed write, which a later successful flush
    // would hide.
    if (std::fflush(_file.get()) != 0 || std::ferror(_file.get()))
        throw std::runtime_error("cannot write the frame times to " + _path.string());
}

}  // namespace engine
