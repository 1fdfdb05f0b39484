# SPDX-License-Identifier: MIT
# Debian's cross compiler for 32-bit x86, with SSE2 arithmetic: the x87's
# excess precision would play another game. The tests run under qemu-user.
set(CROSS_PROCESSOR i686)
set(CROSS_TRIPLET i686-linux-gnu)
set(CROSS_MULTIARCH i386-linux-gnu)
set(CROSS_QEMU qemu-i386)
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
