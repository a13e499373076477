# Cross-compiles for 64-bit Arm Linux with Debian's aarch64-linux-gnu toolchain against the
# multiarch :arm64 libraries (scripts/setup-arm64 installs both). Test binaries run through
# qemu user-mode emulation, which CTest and gtest_discover_tests pick up from the emulator below.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch: the :arm64 packages put their libraries and CMake package files under
# /usr/lib/aarch64-linux-gnu, beside the native ones, so no separate sysroot is needed.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Without this, pkg-config (which FindOpenSSL asks first) answers with the native libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The prefix holds the cross C library's loader. LD_LIBRARY_PATH makes the loader take libc and
# libstdc++ from the same prefix (the ones the binaries were linked against) instead of mixing
# them with the multiarch copies; the other :arm64 libraries (libssl) still resolve from
# /usr/lib/aarch64-linux-gnu.
set(VEXLO_ARM64_PREFIX /usr/aarch64-linux-gnu)
find_program(VEXLO_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${VEXLO_QEMU_AARCH64} -L ${VEXLO_ARM64_PREFIX} -E LD_LIBRARY_PATH=${VEXLO_ARM64_PREFIX}/lib)
