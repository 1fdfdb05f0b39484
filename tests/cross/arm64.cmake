# SPDX-License-Identifier: MIT
# Debian's cross compiler for 64-bit ARM; the tests run under qemu-user.
set(CROSS_PROCESSOR aarch64)
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CROSS_MULTIARCH aarch64-linux-gnu)
set(CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
