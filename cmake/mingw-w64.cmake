# Cross-building the Windows program with Debian's mingw-w64 (its posix-threads compilers, for
# std::thread), against the static libraries scripts/windows.sh builds into build/windows-deps.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CELWHEEL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CELWHEEL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CELWHEEL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${CELWHEEL_MINGW}-windres)
set(CELWHEEL_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix" CACHE PATH
    "Where scripts/windows.sh installed the Windows libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${CELWHEEL_MINGW} ${CELWHEEL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Tests and tools the build runs go through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
