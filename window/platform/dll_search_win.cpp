// SPDX-License-Identifier: GPL-3.0-or-later
// The program file's entry point on Windows, which runs before the C run-time and everything
// else of the program: from here on, Windows looks for a DLL to load in System32 alone. Its
// default order looks in the program's own folder first, and for a downloaded program that is
// the Downloads folder, where anyone's DLL of the right name may lie. The program imports only
// DLLs that Windows always takes from System32 and loads the others at their first call
// (cmake/windows_imports.cmake), so none comes from anywhere else.
#include <windows.h>

extern "C" int WinMainCRTStartup(); // mingw-w64's entry point for a window program

extern "C" int delimchikStart() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    return WinMainCRTStartup();
}
