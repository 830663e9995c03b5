#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: once in the normal build and
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/deps.sh"

BUILD_DIR="$root/build" "$root/scripts/build.sh"
BUILD_DIR="$root/build" "$root/scripts/emulators.sh"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

BUILD_DIR="$root/build-asan" "$root/scripts/build.sh" -DORBITGUARD_SANITIZE=ON -DORBITGUARD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=Debug
BUILD_DIR="$root/build-asan" "$root/scripts/emulators.sh"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
