# Cross build for 64-bit Windows with Debian's MinGW-w64 (scripts/install-cross-deps.sh windows);
# the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The posix threads variant: GoogleTest needs std::mutex, which the win32 variant lacks. C for
# GoogleTest's own project.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Hardened as the Linux build is, as far as MinGW-w64 goes: a stack protector (its libssp linked
# statically with the rest), fortified C library calls, and ASLR with high-entropy addresses and
# DEP, which binutils sets by default but which the program must not lose.
set(hardening "-fstack-protector-strong -D_FORTIFY_SOURCE=2")
set(CMAKE_C_FLAGS_INIT "${hardening}")
set(CMAKE_CXX_FLAGS_INIT "${hardening}")
# Linked statically, so that Wine needs none of MinGW's DLLs (libstdc++, libgcc, libssp).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -fstack-protector-strong -Wl,--dynamicbase,--nxcompat,--high-entropy-va")
# The program has no threads: it links the win32 variant's runtime (libstdc++, libgcc, libssp),
# which needs no thread library, so that no winpthread comes with it (win32/CMakeLists.txt).
execute_process(COMMAND x86_64-w64-mingw32-gcc-win32 -print-libgcc-file-name OUTPUT_VARIABLE win32_libgcc
  OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(MINGW_WIN32_RUNTIME_DIR "${win32_libgcc}" DIRECTORY)
set(GTEST_SOURCE_DIR /usr/src/googletest)

# A Wine prefix of the build's own, made at the first run, without Wine's offers to install
# Mono and Gecko (a dialog, where there is a display) and without its diagnostics.
find_program(WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDLLOVERRIDES=mscoree,mshtml=
  WINEDEBUG=-all ${WINE64})
