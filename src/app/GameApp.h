#pragma once
// The orbitguard program: command line, data directory, trace, backend, main loop.

namespace og {

// Runs the game as the command line asks. Returns the process exit code: 0 after a normal
// run, 2 for bad options or a bad scenario script, 1 for other start-up failures.
int RunGame(int argc, char** argv);

}  // namespace og
