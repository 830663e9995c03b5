#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: once in the Release build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors here. Then the
# headless-only build (no window backend, no SDL) runs its tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
start=$SECONDS

stage() { printf '\n== test.sh %dm%02ds: %s\n' $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)) "$*"; }

# A first build compiles every file (`size` says how many and how long); later ones only
# what changed.
build() {
  local dir=$1 what=$2 size=$3
  shift 3
  if [[ -f $dir/build.ninja ]]; then
    stage "building $what in ${dir#"$root"/}/ (only what changed)"
  else
    stage "building $what in ${dir#"$root"/}/: a first build, $size"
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

build "$root/build" "the Release build" "about 460 files (some 17 minutes on 2 cores)" -DCMAKE_BUILD_TYPE=Release
# The whole tree takes some 45 CPU minutes (scripts/tidy.sh), run before a change lands; the
# commit it last passed on is in scripts/tidy-clean-commit. Here: what changed since then.
tidy_base=${TIDY_BASE:-$(cat "$root/scripts/tidy-clean-commit")}
stage "clang-tidy over the C++ files changed since $tidy_base, the last whole-tree pass (scripts/tidy.sh --changed)"
BUILD_DIR="$root/build" "$root/scripts/tidy.sh" --changed "$tidy_base"
run_tests "$root/build"

build "$root/build-asan" "the ASan/UBSan build" "about 460 files (some 27 minutes on 2 cores)" \
  -DORBITGUARD_SANITIZE=ON -DORBITGUARD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests "$root/build-asan"

# The headless-only build: without the window backend, and with SDL and fontconfig out of
# reach, so a find of any of them would stop the configure. Its code differs from the Release
# build's in src/app/GameApp.cpp alone, which only the program runs; the rest is what the
# program links and loads. So it builds the program and only the tests that start it (the
# scenario runs, the run tests of the other folders, HeadlessOnly.*, the balance tool): every
# other test would compile the same sources into the same programs the Release build tested.
no_window=(-DORBITGUARD_WINDOW=OFF -DORBITGUARD_BENCHMARKS=OFF -DORBITGUARD_PROGRAM_TESTS_ONLY=ON)
for package in SDL2 SDL2_image SDL2_mixer SDL2_ttf Fontconfig; do no_window+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=TRUE"); done
build "$root/build-headless" "the headless-only build" "about 310 files (some 8 minutes on 2 cores)" \
  -DCMAKE_BUILD_TYPE=Release "${no_window[@]}"
run_tests "$root/build-headless"

stage "done: every test passed in the three builds"
