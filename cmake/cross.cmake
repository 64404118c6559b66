# What every cross build here shares.  The toolchain file of each target sets
# CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR, triple (the compilers' prefix)
# and emulator (what runs the target's programs here) before it includes
# this.

# For MinGW, the posix thread model: with win32 threads there is no
# std::mutex, which GoogleTest needs.
find_program(CMAKE_C_COMPILER NAMES ${triple}-gcc-posix ${triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-posix ${triple}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Nothing of the toolchain's runtime is on the target machine, or where the
# emulator looks: every executable built here, the tests too, carries its
# own.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(WORD_SPLITTER_EMULATOR NAMES ${emulator} PATHS /usr/lib/wine)
if(WORD_SPLITTER_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WORD_SPLITTER_EMULATOR})
endif()
