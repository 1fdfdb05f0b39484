#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The simulation and its unit tests (the recorded game hashes among them)
# built by a Debian cross compiler without the window, and run under
# qemu-user: tests/cross/run.sh ARCH SOURCE_DIR BUILD_DIR, ARCH one of
# arm64, armhf, i386 (a toolchain file of that name beside this script).
set -euo pipefail
arch=$1 source=$2 build=$3
cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$source/tests/cross/$arch.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
      -DKESTRUNE_WINDOW=OFF -DKESTRUNE_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target kestrune_unit_tests
ctest --test-dir "$build" --output-on-failure -j2 -LE long
