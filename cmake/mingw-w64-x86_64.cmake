# Cross build for 64-bit Windows with MinGW-w64, tests run under wine.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
# The posix thread model: with win32 threads there is no std::mutex, which
# GoogleTest needs.
find_program(CMAKE_C_COMPILER NAMES ${triple}-gcc-posix ${triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-posix ${triple}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing of the toolchain's runtime is on a Windows machine, or on wine's
# search path: every executable built here, the tests too, carries its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(WORD_SPLITTER_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(WORD_SPLITTER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WORD_SPLITTER_WINE})
endif()
