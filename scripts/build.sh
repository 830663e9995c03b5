#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default: build) with the build tool's progress shown.
# Extra arguments go to CMake. BUILD_JOBS caps the parallel compiles (default: the CPU count);
# BUILD_TARGET builds one target instead of everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
