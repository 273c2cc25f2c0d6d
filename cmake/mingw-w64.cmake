# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and Qt need). Used for the program and for the libraries that script/windows
# builds for it: Qt, libjpeg-turbo and GoogleTest. Libraries and headers are looked up only in
# mingw-w64's own tree and in the folders that DELIMCHIK_WINDOWS_PREFIXES lists (those
# libraries' install folders); programs such as moc and nasm are the build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(delimchik_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${delimchik_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${delimchik_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${delimchik_mingw}-windres)

# try_compile projects read this file again: they need the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DELIMCHIK_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${delimchik_mingw} ${DELIMCHIK_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
