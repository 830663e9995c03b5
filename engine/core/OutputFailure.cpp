/*
 * Keeps a single message for the process: the first one reported stays until Reset empties it, and
 * later reports are dropped.
 */
#include "engine/core/OutputFailure.h"

namespace engine {

namespace {
std::optional<std::string>& First() {
    static std::optional<std::string> first;
    return first;
}
}  // namespace

void OutputFailure::Report(std::string message) {
    if (!First()) First() = std::move(message);
}

const std::optional<std::string>& OutputFailure::first() { return First(); }

void OutputFailure::Reset() { First().reset(); }

}  // namespace engine
