# Cross build for Linux on another processor, with Debian's cross compiler
# for the GNU triple WORD_SPLITTER_TRIPLE (each linux-* preset sets one); the
# tests run under qemu's user-mode emulation, on the CPU that QEMU_CPU names.
#   cmake --workflow --preset linux-riscv64
set(CMAKE_SYSTEM_NAME Linux)
# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WORD_SPLITTER_TRIPLE)
set(triple ${WORD_SPLITTER_TRIPLE})

# The processor, as CMake and packages.cmake name it, and qemu's name for it.
# 32-bit ARM is the armel triple (ARMv5TE, soft float) on purpose: Debian's
# armhf libraries are ARMv7 code, which a Raspberry Pi 1 or Zero (ARMv6)
# cannot run, while a static program of ARMv5TE code runs on every 32-bit
# ARM and calls no library across a float ABI.
set(targets
  aarch64-linux-gnu:aarch64:aarch64
  arm-linux-gnueabi:arm:arm
  riscv64-linux-gnu:riscv64:riscv64
  powerpc64le-linux-gnu:ppc64le:ppc64le
  s390x-linux-gnu:s390x:s390x
  i686-linux-gnu:i686:i386)
if(NOT "${targets}" MATCHES "(^|;)${triple}:([^:;]+):([^:;]+)")
  message(FATAL_ERROR "cmake/linux.cmake: no Linux target for the triple '${triple}'")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_MATCH_2})
set(emulator qemu-${CMAKE_MATCH_3}-static qemu-${CMAKE_MATCH_3})
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
