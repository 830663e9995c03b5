/*
 * Hands a fade's phase name to the engine's trace output.
 */
#include "effects/FadeProgress.h"

#include <nlohmann/json.hpp>

#include "engine/trace/Trace.h"

namespace og {

void TraceFadePhase(std::string_view phase) { engine::Trace::Emit("fade", {{"phase", phase}}); }

}  // namespace og
