# Debian's cross compiler for 64-bit ARM; the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
# Linked statically, MPFR and GMP too: qemu needs no libraries of the target.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(MPFR_LIBRARY /usr/lib/aarch64-linux-gnu/libmpfr.a CACHE FILEPATH "")
set(GMP_LIBRARY /usr/lib/aarch64-linux-gnu/libgmp.a CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
