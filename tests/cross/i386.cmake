# Debian's cross compiler for 32-bit x86, with SSE2 arithmetic: the x87's
# excess precision would play another game. The tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
# Linked statically, MPFR and GMP too: qemu needs no libraries of the target.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(MPFR_LIBRARY /usr/lib/i386-linux-gnu/libmpfr.a CACHE FILEPATH "")
set(GMP_LIBRARY /usr/lib/i386-linux-gnu/libgmp.a CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
