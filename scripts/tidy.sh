#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the game's C++ files, with the compile
# commands CMake writes into the build (BUILD_DIR, default build/; build it first).
#   scripts/tidy.sh                   every file the build compiles, and the headers they include
#   scripts/tidy.sh --changed [BASE]  the files changed since the merge base with BASE (default
#                                     main), a changed header through a file that includes it;
#                                     only findings in the changed files count
# Prints each finding once and fails when there is any. The whole tree takes some 65 CPU
# minutes, so CI checks only what a branch changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-$root/build}
export tidy=${CLANG_TIDY:-clang-tidy-14} build
jobs=${TIDY_JOBS:-$(nproc)}

fail() {
  echo "tidy: $*" >&2
  exit 1
}
command -v "$tidy" >/dev/null || fail "$tidy is missing (scripts/deps.sh installs it)"
[[ -f $build/compile_commands.json ]] || fail "no $build/compile_commands.json: build first (scripts/build.sh)"

# The tracked files of the compile commands, relative to the checkout, one a line (not the
# layer probes the build writes, which are meant not to compile).
units() {
  python3 -c 'import json, os, sys
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), sys.argv[2])
    if not path.startswith(".."): print(path)' "$build/compile_commands.json" "$root" | sort -u |
    comm -12 - <(git ls-files '*.cpp' | sort -u)
}

header_filter=$(sed -n "s/^HeaderFilterRegex: *'\(.*\)'$/\1/p" .clang-tidy)
if [[ ${1-} == --changed ]]; then
  git rev-parse -q --verify "${2:-main}^{commit}" >/dev/null || fail "no commit ${2:-main} to compare with (TIDY_BASE)"
  base=$(git merge-base HEAD "${2:-main}") || fail "no merge base with ${2:-main}"
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
  [[ ${#changed[@]} -gt 0 ]] || {
    echo "tidy: no C++ file changed since $base"
    exit 0
  }
  all=$(units)
  files=()
  for file in "${changed[@]}"; do
    if [[ $file == *.cpp ]]; then
      grep -qxF "$file" <<<"$all" && files+=("$file")
    elif grep -qxF "${file%.h}.cpp" <<<"$all"; then
      files+=("${file%.h}.cpp")
    else
      # A header without its own source: the first compiled file that includes it.
      includer=$(grep -lF "/$(basename "$file")\"" $all 2>/dev/null | head -n 1 || true)
      [[ -n $includer ]] && files+=("$includer")
    fi
  done
  # Findings only in the changed files, as a regex of their paths below their top folder: a
  # header may be reached through a layer's include root in the build.
  header_filter=$(printf '%s\n' "${changed[@]}" | sed 's|^[^/]*/||; s/[.[\*^$+?(){}|]/\\&/g' | paste -sd '|')
  header_filter="/($header_filter)\$"
  mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
else
  mapfile -t files < <(units)
fi
export header_filter

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export out
# Every file on its own: the compile commands without the tests' precompiled header, so a file
# that leans on it for an include it lacks fails here.
python3 -c 'import json, re, sys
entries = json.load(open(sys.argv[1]))
for entry in entries:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
json.dump(entries, sys.stdout)' "$build/compile_commands.json" >"$out/compile_commands.json"
# One file: its findings (and compiler errors) in a file of its own.
check_one() {
  "$tidy" -p "$out" --quiet --header-filter="$header_filter" "$1" >"$out/$(echo "$1" | tr / _).log" 2>/dev/null ||
    true
}
export -f check_one
echo "tidy: $tidy over ${#files[@]} files, $jobs at a time"
printf '%s\0' "${files[@]}" | xargs -0 -r -P "$jobs" -n 1 bash -c 'check_one "$1"' _

# A header's finding comes once from each file that includes it: each is listed once.
findings=$(cat "$out"/*.log 2>/dev/null | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' |
  sed "s|^$root/||" | sort -u || true)
if [[ -n $findings ]]; then
  echo "$findings"
  fail "$(wc -l <<<"$findings") findings"
fi
echo "tidy: no findings"
