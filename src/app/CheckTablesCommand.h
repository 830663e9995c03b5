#pragma once
// orbitguard --check-tables [DIR]: checks the game's tables without starting the game.

#include <string>

namespace og {

// Prints one line per table problem under `assetsDir` to standard output. Returns the
// exit code: 0 when the tables are sound, 1 otherwise.
int RunCheckTables(const std::string& assetsDir);

}  // namespace og
