# Cross build for 64-bit Windows with MinGW-w64, tests run under wine.
#   cmake --workflow --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(emulator wine64 wine)
find_program(CMAKE_RC_COMPILER NAMES ${triple}-windres)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
