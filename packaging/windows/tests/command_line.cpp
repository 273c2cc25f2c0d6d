// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a Windows command line as it is written, waits for it and hands back its exit code, for
// the installers' tests under wine:
//   command_line.exe --entry ENTRY VALUE   the command of the value VALUE (QuietUninstallString,
//       UninstallString) of the Add/Remove Programs entry ENTRY
//       (HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ENTRY), as a deployment tool
//       (SCCM, Intune, PDQ) runs it;
//   command_line.exe PROGRAM ARGUMENT...   PROGRAM with its ARGUMENTs as they are, unquoted,
//       spaces and all, as NSIS takes /D=FOLDER and _?=FOLDER: wine quotes each argument of
//       a Unix command that holds a space, and NSIS takes no quotes there.
#include "windows_programs.h"

#include <cstdio>
#include <string>

namespace {

bool entryCommand(const wchar_t* entry, const wchar_t* value, std::wstring& command) {
    const std::wstring key =
        std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + entry;
    wchar_t text[4096];
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), value, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY,
                     nullptr, text, &size) != ERROR_SUCCESS)
        return false;
    command = text;
    return true;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    std::wstring command;
    if (argc == 4 && std::wstring(argv[1]) == L"--entry") {
        if (!entryCommand(argv[2], argv[3], command)) {
            std::fputs("command_line: no such value\n", stderr);
            return 101;
        }
    } else if (argc >= 2) {
        command = L"\"" + std::wstring(argv[1]) + L"\"";
        for (int i = 2; i < argc; ++i)
            command += L" " + std::wstring(argv[i]);
    } else {
        std::fputs("usage: command_line.exe --entry ENTRY VALUE | PROGRAM [ARGUMENT...]\n", stderr);
        return 100;
    }
    PROCESS_INFORMATION process{};
    if (!startCommand(command, process)) {
        std::fputs("command_line: the command did not start\n", stderr);
        return 102;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 103;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
