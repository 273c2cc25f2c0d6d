# SPDX-License-Identifier: GPL-3.0-or-later
# DELIMCHIK_PORTABLE builds the program file for Linux systems other than Debian 12, which
# script/portable builds in a Debian 11 root against a static Qt of its own: libstdc++ and libgcc
# are linked in, only the shared libraries that the program calls are needed, and no path of the
# build machine stays in the objects. What the window's code differs in (the built-in faces and
# Qt's texts, the glibc floor) is chosen in window/CMakeLists.txt; the tests that need this
# machine's desktop and its package tools run against the program file from a build of this
# machine (DELIMCHIK_PORTABLE_DIR, tests/portable/). Included by the top-level CMakeLists.txt before
# any target is made.
option(DELIMCHIK_PORTABLE "Build the program file for other Linux systems (script/portable)" OFF)
set(DELIMCHIK_FACES_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Where the faces to build into the program file for other Linux systems are")

if(DELIMCHIK_PORTABLE)
    # --as-needed: Qt's static libraries name every library that any of their parts uses.
    add_link_options(-static-libstdc++ -static-libgcc -Wl,--as-needed)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
    # libjpeg-turbo inside too: find_package(JPEG) takes the library named here, the static one.
    find_library(JPEG_LIBRARY NAMES libjpeg.a REQUIRED)
endif()
