# Cross-builds 64-bit Windows programs on Debian with MinGW-w64 (the posix
# thread model, which std::thread and friends need). The programs link the
# C and C++ runtimes statically, so each .exe runs on a bare Windows without
# the compiler's DLLs beside it. CTest and test discovery run them under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAVODUZAD_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZAVODUZAD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAVODUZAD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAVODUZAD_MINGW_PREFIX}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ZAVODUZAD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# A Wine prefix of the build's own, so that a run starts from a clean Windows
# and leaves the user's ~/.wine alone. Wine's own diagnostics stay off, so
# that the programs' streams are theirs alone, and so do its .NET and HTML
# engines, which the programs do not use and whose installers would be
# offered when the prefix is made.
find_program(ZAVODUZAD_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(ZAVODUZAD_WINE)
  set(ZAVODUZAD_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEDEBUG=-all WINEPREFIX=${ZAVODUZAD_WINE_PREFIX}
      WINEDLLOVERRIDES=mscoree,mshtml= ${ZAVODUZAD_WINE})
endif()
