// SPDX-License-Identifier: GPL-3.0-or-later
// A harmless DLL planted beside the program under the name of one that it needs, as anyone's DLL
// may lie beside a program in the Downloads folder (planted_dll_test.py). Loaded, it leaves a
// marker file beside itself, named as it is with ".loaded" added; each of its functions is
// forwarded to the real DLL of System32 (the build writes them into its .def file), so that a
// program that loads it goes on working as before.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcatW(path, L".loaded");
    const HANDLE marker = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        CloseHandle(marker);
    return TRUE;
}
