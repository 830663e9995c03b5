#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: once in the Release build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
start=$SECONDS

stage() { printf '\n== test.sh %dm%02ds: %s\n' $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)) "$*"; }

# A first build compiles about 460 files; later ones only what changed.
build() {
  local dir=$1 what=$2
  shift 2
  if [[ -f $dir/build.ninja ]]; then
    stage "building $what in ${dir#"$root"/}/ (only what changed)"
  else
    stage "building $what in ${dir#"$root"/}/: a first build, about 460 files (15 to 20 minutes on 2 cores)"
  fi
  BUILD_DIR="$dir" "$root/scripts/build.sh" -DORBITGUARD_WERROR=ON "$@"
  BUILD_DIR="$dir" "$root/scripts/emulators.sh"
}

# ctest shows failures in full; a skipped test's reason is only in its log, so print it here.
run_tests() {
  local dir=$1
  stage "running the tests in ${dir#"$root"/}/"
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" || status=$?
  awk '/^[0-9]+\/[0-9]+ Test: / { name = $3; skipping = 0 }
       /: Skipped$/ { skipping = 1; next }
       skipping && /^\[  SKIPPED \]/ { skipping = 0 }
       skipping && NF { print "skipped " name ": " $0 }' "$dir/Testing/Temporary/LastTest.log"
  return "$status"
}

stage "checking the Debian packages the build needs (scripts/deps.sh)"
"$root/scripts/deps.sh"

stage "checking that every C++ file is formatted (scripts/format.sh --check)"
"$root/scripts/format.sh" --check

build "$root/build" "the Release build" -DCMAKE_BUILD_TYPE=Release
# The whole tree takes some 65 CPU minutes (scripts/tidy.sh); a branch's own files, a few.
stage "clang-tidy over the C++ files changed since the merge base with ${TIDY_BASE:-main} (scripts/tidy.sh --changed)"
BUILD_DIR="$root/build" "$root/scripts/tidy.sh" --changed "${TIDY_BASE:-main}"
run_tests "$root/build"

build "$root/build-asan" "the ASan/UBSan build" -DORBITGUARD_SANITIZE=ON -DORBITGUARD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests "$root/build-asan"

stage "done: every test passed in both builds"
