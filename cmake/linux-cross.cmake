# Cross build for Linux on another processor, the tests run under qemu's
# user-mode emulation.  Included by a file for each processor that sets
# triple, CMAKE_SYSTEM_PROCESSOR and qemu first.
set(CMAKE_SYSTEM_NAME Linux)

find_program(CMAKE_C_COMPILER NAMES ${triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable, the tests too, static: qemu then runs them without an
# ARM C library to load.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(WORD_SPLITTER_QEMU NAMES ${qemu})
if(WORD_SPLITTER_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WORD_SPLITTER_QEMU})
endif()
