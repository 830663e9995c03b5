#!/usr/bin/env bash
# Installs the build in BUILD_DIR (default: build) into a temporary prefix, validates its desktop
# entry and AppStream metainfo, builds the .deb (left in BUILD_DIR), extracts it into a temporary
# root, and runs the game headless from both with the source tree's assets out of reach.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
say() { echo "package: $*"; }
fail() {
  echo "package: $*" >&2
  exit 1
}

say "installing $build into a temporary prefix"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
app=$tmp/prefix/share/applications/com.orbitguard.game.desktop
desktop-file-validate "$app" || fail "desktop-file-validate refused $app"
appstreamcli validate --no-net --pedantic "$tmp/prefix/share/metainfo/com.orbitguard.game.metainfo.xml" ||
  fail "appstreamcli refused the metainfo"

say "building the Debian package"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack failed"
deb=$(ls "$build"/orbitguard_*.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Installed-Size|Depends):'
dpkg-deb -x "$deb" "$tmp/root"

# Runs the game of prefix $1 from a folder of its own; the log must hold no error.
run_from() {
  local prefix=$1 name=$2 out
  "$prefix/bin/orbitguard" --version | grep -qx "orbitguard [0-9.]*" || fail "$name: --version printed no version"
  out=$(cd "$tmp" && env -u ORBITGUARD_ASSETS -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    "$prefix/bin/orbitguard" --headless --frames 300 --seed 1 --data-dir "$tmp/data-$name" 2>&1) ||
    fail "$name: the game failed: $out"
  grep -q "ran 300 frames" <<<"$out" || fail "$name: the game did not run its frames: $out"
  if grep -q '^\[error\]' <<<"$out"; then fail "$name: the game logged an error: $out"; fi
  say "$name: $("$prefix/bin/orbitguard" --version) ran 300 headless frames with no error"
  # A window opens the backend module from the installed layout (SDL's dummy driver: no display).
  out=$(cd "$tmp" && env -u ORBITGUARD_ASSETS -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy "$prefix/bin/orbitguard" --window 540x960 --frames 2 --offline --signin accept \
    --data-dir "$tmp/window-$name" 2>&1) || fail "$name: the window failed: $out"
  grep -q "Window open" <<<"$out" || fail "$name: no window opened: $out"
  say "$name: opened a window with the backend module"
}

# The programs must not know where the source tree is; with root, its assets are hidden too.
for binary in "$tmp/prefix/bin/orbitguard" "$tmp/root/usr/bin/orbitguard"; do
  if grep -q -a -F "$root" "$binary"; then fail "$binary names the source tree $root"; fi
done
if [[ $(id -u) -eq 0 ]] && command -v unshare >/dev/null; then
  export -f run_from say fail
  export tmp
  # shellcheck disable=SC2016 # the inner shell expands its own arguments
  unshare --mount --propagation private bash -c \
    'mount -t tmpfs -o ro,size=64k none "$1" && run_from "$2/prefix" installed && run_from "$2/root/usr" package' \
    _ "$root/assets" "$tmp"
else
  run_from "$tmp/prefix" installed
  run_from "$tmp/root/usr" package
fi
say "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
