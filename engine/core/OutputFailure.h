#pragma once
// A file the run writes as it goes (the trace, the recording, the frame times) could not be
// written: the main loop stops at the end of the frame, the game quits as usual (saving),
// and the program exits 1 with the message, which names the file. Main thread only.

#include <optional>
#include <string>

namespace engine {

class OutputFailure {
public:
    // Keeps the first report of the run; later ones are its consequences.
    static void Report(std::string message);
    static const std::optional<std::string>& first();
    static void Reset();
};

}  // namespace engine
