#!/usr/bin/env bash
# Installs the Debian packages that only the tests need, beyond
# scripts/install-deps.sh: Debian's cross compilers, qemu-user and MPFR for
# arm64, armhf and i386 (the long label builds the simulation and its unit
# tests for them and runs them under qemu), and GoogleTest's source for
# those builds. Quick when they are all there already.
set -euo pipefail
architectures=(arm64 armhf i386)
packages=(
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu qemu-user googletest
  libmpfr-dev:arm64 libmpfr-dev:armhf libmpfr-dev:i386
)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
for a in "${architectures[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$a"; then
    "${sudo_cmd[@]}" dpkg --add-architecture "$a"
  fi
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
