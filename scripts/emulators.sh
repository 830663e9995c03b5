#!/usr/bin/env bash
# Installs the npm-packaged emulators the online tests use into BUILD_DIR/emulators (never
# committed): s3rver for the house-ads bucket, dynalite for the house-ads database.
# moto_server (Cognito) comes from pip. Quiet; a failed install only makes those tests skip.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${BUILD_DIR:-$root/build}/emulators
command -v npm >/dev/null || { echo "npm is missing: the S3 and DynamoDB emulator tests will skip" >&2; exit 0; }

# Package, then the file that shows it is installed.
emulators=(
  "s3rver@3.7.1 s3rver/bin/s3rver.js"
  "dynalite@4.0.0 dynalite/cli.js"
)
wanted=()
for entry in "${emulators[@]}"; do
  read -r package file <<<"$entry"
  [ -f "$dir/node_modules/$file" ] || wanted+=("$package")
done
[ ${#wanted[@]} -eq 0 ] && exit 0
mkdir -p "$dir"
(cd "$dir" && npm install --save-exact --no-audit --no-fund --silent "${wanted[@]}" >/dev/null 2>&1) ||
  echo "could not install ${wanted[*]}: the emulator tests that need them will skip" >&2
exit 0
