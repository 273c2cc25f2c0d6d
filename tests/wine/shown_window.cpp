// SPDX-License-Identifier: GPL-3.0-or-later
// Waits until the program of the given file name shows its window, for the tests that start a
// program file under wine and then work its window (program_window.py): a window of wine's
// virtual desktop is no window of the X server, so it is looked for from inside, in the same
// desktop. Prints "shown TITLE" and exits with 0 once the window is there, 1 after a minute.
// Usage: shown_window.exe PROGRAM_NAME (delimchik.exe)
#include "windows_programs.h"

#include <cstdio>
#include <string>

namespace {

struct Search {
    const wchar_t* program;
    HWND found;
};

BOOL CALLBACK findWindow(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<Search*>(search);
    if (!windowOfProgram(window, s->program))
        return TRUE;
    s->found = window;
    return FALSE;
}

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 2) {
        std::fputs("usage: shown_window.exe PROGRAM_NAME\n", stderr);
        return 100;
    }
    Search search{argv[1], nullptr};
    for (int tick = 0; tick < 600 && !search.found; ++tick) {
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found) {
        std::fputs("shown_window: the program showed no window\n", stderr);
        return 1;
    }
    wchar_t title[256];
    GetWindowTextW(search.found, title, 256);
    std::printf("shown %s\n", utf8(title).c_str());
    return 0;
}
