#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against. Safe to run again:
# it asks apt-get only for what is missing. Needs root; otherwise prints the command and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libpng-dev libbullet-dev librecast-dev libopenal-dev libvorbis-dev vorbis-tools
  nlohmann-json3-dev libglm-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  libspdlog-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && ${cmd[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
"${cmd[@]}"
