# Cross build for 64-bit ARM Linux (arm64), tests run under qemu.
#   cmake --workflow --preset linux-arm64
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(emulator qemu-aarch64-static qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
