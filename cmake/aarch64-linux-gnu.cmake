# 64-bit ARM Linux (arm64): cmake --workflow --preset linux-arm64
set(triple aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(qemu qemu-aarch64-static qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
