// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows helpers of the tests under wine share: starting a command line as it is
// written, and telling which program a window belongs to (shown_window.cpp, and in
// packaging/windows/tests command_line.cpp and installer_pages.cpp).
#pragma once

#include <windows.h>

#include <string>

// Starts `command`, a whole command line, as it is written; false when it did not start.
inline bool startCommand(std::wstring command, PROCESS_INFORMATION& process) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process);
}

// Whether `window` is a visible window with a title of the program `program`: its whole path,
// or the name of its file alone.
inline bool windowOfProgram(HWND window, const std::wstring& program) {
    if (!IsWindowVisible(window) || GetWindowTextLengthW(window) == 0)
        return false;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner);
    if (!process)
        return false;
    wchar_t path[MAX_PATH];
    DWORD length = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, path, &length);
    CloseHandle(process);
    if (!named || length < program.size())
        return false;
    const wchar_t* tail = path + length - program.size();
    const bool whole = length == program.size() ||
                       (program.find(L'\\') == std::wstring::npos && tail[-1] == L'\\');
    return whole && lstrcmpiW(tail, program.c_str()) == 0;
}
