#!/usr/bin/env bash
# Installs the Debian packages that building, packaging, playing and
# testing Kestrune need. Quick when they are all there already.
set -euo pipefail
packages=(
  cmake g++ make pkg-config libmpfr-dev
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev freeglut3-dev libgl1-mesa-dri
  libxcb1-dev
  fonts-dejavu-core
  xvfb xauth xdotool x11-apps x11-utils imagemagick python3 openbox procps
  libgtest-dev libbenchmark-dev time
  valgrind dpkg-dev file desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
