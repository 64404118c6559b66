# Cross build for 32-bit ARM Linux with hardware floating point (armhf, as
# on Raspberry Pi OS), tests run under qemu.
#   cmake --workflow --preset linux-armhf
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(triple arm-linux-gnueabihf)
set(emulator qemu-arm-static qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
