# SPDX-FileCopyrightText: 2026 the watchdog-tester developers
# SPDX-License-Identifier: MIT

# Cross build for Windows with Debian's mingw-w64 compilers, for the target
# WDT_MINGW_TARGET: i686-w64-mingw32 (32-bit Windows, the default) or
# x86_64-w64-mingw32 (64-bit Windows).
#
# The -posix compilers: the default (win32 threads) ones lack std::mutex and
# std::thread. Their runtime libraries (libgcc, libstdc++, libwinpthread) are
# linked in statically, so that a program and its DLLs need nothing beside them
# on a plain Windows machine but the system's own DLLs.
if(NOT WDT_MINGW_TARGET)
    set(WDT_MINGW_TARGET i686-w64-mingw32)
endif()
# The checks CMake compiles in projects of their own need it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WDT_MINGW_TARGET)

set(CMAKE_SYSTEM_NAME Windows)
if(WDT_MINGW_TARGET STREQUAL "i686-w64-mingw32")
    set(CMAKE_SYSTEM_PROCESSOR x86)
elseif(WDT_MINGW_TARGET STREQUAL "x86_64-w64-mingw32")
    set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
    message(FATAL_ERROR "No mingw-w64 target '${WDT_MINGW_TARGET}' (i686-w64-mingw32 or x86_64-w64-mingw32)")
endif()

set(CMAKE_C_COMPILER ${WDT_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WDT_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${WDT_MINGW_TARGET}-windres)

# The linker leaves the build time out of every file's header, so that the
# same sources give the same files.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Headers and libraries come from the mingw sysroot only; programs run at build
# time (code generators) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${WDT_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
