# SPDX-License-Identifier: GPL-3.0-or-later
# What a Windows program imports, and from where Windows takes it. Windows looks for a DLL that a
# program imports in the program's own folder first, unless the DLL is one of the KnownDLLs, which
# it always maps from System32: a DLL of another name left beside a downloaded program, in the
# Downloads folder, would be loaded before any of the program's code runs. So a program imports
# only KnownDLLs, and each other DLL is delay-loaded: its functions are called through an import
# library made here with dlltool --output-delaylib, which loads the DLL with LoadLibrary at the
# first call, by when the program has limited the search to System32
# (window/platform/dll_search_win.cpp).

# delimchik_import_library(NAME DLL_VARIABLE SYMBOLS_VARIABLE): the DLL of mingw-w64's import
# library libNAME.a, as the library names it (DWrite.dll), and every function that it exports.
function(delimchik_import_library name dll_variable symbols_variable)
    find_library(library NAMES lib${name}.a NO_CACHE REQUIRED)
    execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${library}
                    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_NM} ${library}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL " I __imp_[^\n]+" symbols "${symbols}")
    list(TRANSFORM symbols REPLACE "^ I __imp_" "")
    list(REMOVE_DUPLICATES symbols)
    list(SORT symbols)
    set(${dll_variable} ${dll} PARENT_SCOPE)
    set(${symbols_variable} ${symbols} PARENT_SCOPE)
endfunction()

# delimchik_delay_load(TARGET NAME...): TARGET loads the DLLs of mingw-w64's import libraries
# libNAME.a when it first calls them. The libraries made here stand first on its link line, before
# mingw-w64's own of the same names that Qt's libraries ask for (-lNAME). The target keeps the
# names in its property DELIMCHIK_DELAY_LOADED, for the tests.
function(delimchik_delay_load target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_delay_load)
    file(MAKE_DIRECTORY ${folder})
    foreach(name IN LISTS ARGN)
        delimchik_import_library(${name} dll symbols)
        list(JOIN symbols "\n" exports)
        file(WRITE ${folder}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
        execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${folder}/${name}.def
                                --dllname ${dll} --output-delaylib ${folder}/lib${name}.a
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    target_link_directories(${target} BEFORE PRIVATE ${folder})
    set_property(TARGET ${target} PROPERTY DELIMCHIK_DELAY_LOADED ${ARGN})
endfunction()
