// SPDX-License-Identifier: GPL-3.0-or-later
// Runs an uninstall command of Add/Remove Programs as a deployment tool (SCCM, Intune, PDQ) runs
// it: the command line of the value VALUE (QuietUninstallString, UninstallString) of the entry
// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ENTRY, started as it is written, waited
// for, its exit code handed back as this program's. For installer_test.sh under wine.
// Usage: uninstall_command.exe ENTRY VALUE
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputs("usage: uninstall_command.exe ENTRY VALUE\n", stderr);
        return 100;
    }
    const std::wstring key =
        std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + argv[1];
    wchar_t command[4096];
    DWORD size = sizeof command;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), argv[2], RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY,
                     nullptr, command, &size) != ERROR_SUCCESS) {
        std::fputs("uninstall_command: no such value\n", stderr);
        return 101;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fputs("uninstall_command: the command did not start\n", stderr);
        return 102;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 103;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
