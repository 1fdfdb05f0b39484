# Debian's cross compiler for 32-bit ARM with hardware floating point; the
# tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
# Linked statically, MPFR and GMP too: qemu needs no libraries of the target.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(MPFR_LIBRARY /usr/lib/arm-linux-gnueabihf/libmpfr.a CACHE FILEPATH "")
set(GMP_LIBRARY /usr/lib/arm-linux-gnueabihf/libgmp.a CACHE FILEPATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
