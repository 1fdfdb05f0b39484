# SPDX-License-Identifier: MIT
# Debian's cross compiler for 32-bit ARM with hardware floating point; the
# tests run under qemu-user.
set(CROSS_PROCESSOR arm)
set(CROSS_TRIPLET arm-linux-gnueabihf)
set(CROSS_MULTIARCH arm-linux-gnueabihf)
set(CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
