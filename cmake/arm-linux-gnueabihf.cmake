# 32-bit ARM Linux with hardware floating point (armhf, as on Raspberry Pi
# OS): cmake --workflow --preset linux-armhf
set(triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(qemu qemu-arm-static qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
