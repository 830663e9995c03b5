#!/usr/bin/env bash
# Formats every C++ file git tracks with the repository's .clang-format.
#   scripts/format.sh           rewrites the files that are not formatted
#   scripts/format.sh --check   changes nothing; names each unformatted file and fails if any
# The version is pinned: another clang-format major version lays some code out differently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export format=${CLANG_FORMAT:-clang-format-14}

check=false
case ${1-} in
  --check) check=true ;;
  "") ;;
  *)
    echo "usage: scripts/format.sh [--check]" >&2
    exit 2
    ;;
esac
command -v "$format" >/dev/null || {
  echo "format: $format is missing (scripts/deps.sh installs it)" >&2
  exit 1
}

# Prints each argument whose formatted text differs from the file. A file clang-format cannot
# format stops the run (status 255 makes xargs give up) rather than passing unnoticed.
unformatted() {
  local file formatted
  formatted=$(mktemp)
  trap 'rm -f "$formatted"' EXIT
  for file; do
    "$format" --style=file "$file" >"$formatted" || {
      echo "format: $format failed on $file" >&2
      exit 255
    }
    cmp -s "$formatted" "$file" || echo "$file"
  done
}
export -f unformatted

sources() { git ls-files -z -- '*.cpp' '*.h'; }

if ! $check; then
  sources | xargs -0 -r -P "$(nproc)" -n 32 "$format" --style=file -i
  exit 0
fi

listed=$(mktemp)
trap 'rm -f "$listed"' EXIT
sources | xargs -0 -r -P "$(nproc)" -n 32 bash -c 'unformatted "$@"' _ >"$listed"
if [[ -s $listed ]]; then
  sort "$listed" | sed 's/^/format: not formatted: /' >&2
  echo "format: $(wc -l <"$listed") files differ from .clang-format; scripts/format.sh rewrites them" >&2
  exit 1
fi
echo "format: every tracked C++ file is formatted"
