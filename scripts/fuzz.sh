#!/usr/bin/env bash
# Runs one libFuzzer harness for a while: scripts/fuzz.sh TARGET SECONDS
#   TARGET: record_import table_load scenario recording gif dynamo_reply sigv4
# Builds the harnesses with clang in build-fuzz/ (ASan), starts from the seeds in
# fuzz/corpus/TARGET, keeps what it finds in build-fuzz/corpus/TARGET and writes any crashing
# input to build-fuzz/crashes/TARGET/. Add a crashing input to fuzz/corpus/TARGET once it is
# fixed, so the normal test build replays it. Ends with libFuzzer's execution and coverage
# figures.
set -euo pipefail

targets="record_import table_load scenario recording gif dynamo_reply sigv4"
if [[ $# -ne 2 || ! " $targets " == *" $1 "* || ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS  (TARGET one of: $targets)" >&2
  exit 2
fi
target=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed (apt-get install clang)" >&2; exit 1; }

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DORBITGUARD_FUZZ=ON -DBUILD_TESTING=OFF -DORBITGUARD_BENCHMARKS=OFF -DORBITGUARD_WERROR=OFF >/dev/null
fi
cmake --build "$build" -j "${FUZZ_JOBS:-4}" --target "fuzz_$target"

mkdir -p "$build/corpus/$target" "$build/crashes/$target"
cd "$build/crashes/$target"
"$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$build/crashes/$target/" "$build/corpus/$target" "$root/fuzz/corpus/$target"
