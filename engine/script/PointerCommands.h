#pragma once
// The scenario commands that drive the pointer:
//
//   pointer down 540 960   # down | move | up, at screen pixels (from the bottom-left)
//   click UI Root/Lobby/GoBt   # a widget by object path, or by name alone
//
// `click` presses and releases the pointer at the centre of the widget's rectangle in one
// frame, so it goes through the same hit testing as a player's finger: whatever is on top
// there gets the click. A path or name that finds no active, enabled widget fails the script.

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Pointer.h"

namespace engine {

class ScenarioRunner;

void AddPointerCommands(ScenarioRunner& runner);
// What "click PATH" does when it runs; for a player of our own that acts through calls.
void ClickWidget(ScenarioRunner& runner, const std::string& path);
// The "pointer" command line for an event; the coordinates read back exactly.
std::string PointerCommandLine(PointerPhase phase, Vec2 screen);
// Shortest text that reads back as the same float.
std::string ExactNumber(float value);

}  // namespace engine
