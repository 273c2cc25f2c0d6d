# SPDX-License-Identifier: GPL-3.0-or-later
# DELIMCHIK_DEBIAN_BUILD_FLAGS builds with Debian's own compiler and linker flags, the hardening
# in full (stack protector, FORTIFY, full RELRO with bindnow, position independence), as
# dpkg-buildflags gives them to the Debian package. script/build turns it on, so that the program
# that script/run starts is hardened as the packaged one is. Debian's package build passes the same
# flags itself and leaves this off.
option(DELIMCHIK_DEBIAN_BUILD_FLAGS "Build with the flags of dpkg-buildflags, hardening=+all" OFF)

if(DELIMCHIK_DEBIAN_BUILD_FLAGS)
    find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE delimchik_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(delimchik_${kind} UNIX_COMMAND "${delimchik_${kind}}")
    endforeach()
    # The prefix map makes a package's debugging information independent of where it was built;
    # here it would only keep a debugger from finding the sources.
    list(FILTER delimchik_CXXFLAGS EXCLUDE REGEX "^-ffile-prefix-map=")
    # Debian's flags come after the build type's, as in a package build.
    add_compile_options(${delimchik_CPPFLAGS} ${delimchik_CXXFLAGS})
    add_link_options(${delimchik_LDFLAGS})
endif()
