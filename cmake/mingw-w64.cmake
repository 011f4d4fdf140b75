# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# variant, which std::thread and Qt need). scripts/windows/libraries.sh passes
# a copy of it kept in the cache for the libraries it builds, and
# scripts/windows/program.sh this file for Qivaro itself; QIVARO_WINDOWS_PREFIX
# names the folder that holds those libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
if(DEFINED ENV{QIVARO_WINDOWS_PREFIX})
  list(PREPEND CMAKE_FIND_ROOT_PATH $ENV{QIVARO_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the Windows test programs through Wine.
find_program(QIVARO_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(QIVARO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QIVARO_WINE})
endif()
