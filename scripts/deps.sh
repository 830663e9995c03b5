#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
# Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libcli11-dev libfmt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig1-dev libbox2d-dev
  libgif-dev libcurl4-openssl-dev libssl-dev fonts-nanum
  xvfb xauth imagemagick sox xdotool faketime
  python3-pytest python3-matplotlib python3-distributed python3-tqdm
  curl desktop-file-utils appstream dpkg-dev
  clang-format-14 clang-tidy-14
)
# node and npm run the S3 and DynamoDB emulators of the online tests. Only when npm is
# missing: a machine with another vendor's nodejs (which bundles npm) keeps it, since
# Debian's npm package conflicts with that.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "deps: installing ${missing[*]}" >&2
"${sudo[@]}" apt-get update -q >/dev/null
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
