// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the NSIS installer's pages as an administrator does, with the mouse on «Далее» and
// «Готово», for installer_test.sh under wine, and says what each page shows. It starts the
// installer (not silent) into FOLDER and, on each page once it has settled, prints
//   page N
//   control CLASS ID TEXT            each visible control, with its text
//   picture N-M.bmp                  a picture shown on the page, saved in OUTPUT
// then clicks the default button; the install page it lets finish first. On the finish page it
// leaves the offer to start the program as it is, and after the installer has ended it waits for
// the program's window and prints "started PATH" for the program that opened it, and closes it.
// Usage: installer_pages.exe INSTALLER FOLDER OUTPUT
#include "windows_programs.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kNextButton = 1; // NSIS's «Далее», «Установить», «Готово»
constexpr int kPages = 12;

std::string utf8(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring textOf(HWND window) {
    wchar_t text[4096];
    // WM_GETTEXT, as GetWindowText gives nothing for a control of another process.
    const LRESULT length = SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    std::wstring result(text, static_cast<size_t>(length));
    for (wchar_t& c : result)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return result;
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findTop(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<Search*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == s->process && IsWindowVisible(window) && GetDlgItem(window, kNextButton)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND installerWindow(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(findTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The picture that a control shows, as it is on the screen, as a 24-bit bitmap file: its
// bitmap is the installer's, which another process cannot read, but the screen anyone can.
bool savePicture(HWND control, const std::wstring& file) {
    RECT area{};
    GetClientRect(control, &area);
    const int width = area.right, height = area.bottom;
    if (width <= 0 || height <= 0)
        return false;
    POINT corner{0, 0};
    ClientToScreen(control, &corner);
    HDC shown = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(shown);
    HBITMAP picture = CreateCompatibleBitmap(shown, width, height);
    HGDIOBJ old = SelectObject(copy, picture);
    const bool copied = BitBlt(copy, 0, 0, width, height, shown, corner.x, corner.y, SRCCOPY);
    SelectObject(copy, old);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
    const int rows = GetDIBits(copy, picture, 0, height, pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(picture);
    DeleteDC(copy);
    ReleaseDC(nullptr, shown);
    if (!copied || rows != height)
        return false;
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = _wfopen(file.c_str(), L"wb");
    if (!out)
        return false;
    std::fwrite(&fileHeader, sizeof fileHeader, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
    return true;
}

// The page shown inside NSIS's window: a dialog of its own, the visible one of those there.
HWND shownPage(HWND top) {
    for (HWND page = FindWindowExW(top, nullptr, L"#32770", nullptr); page;
         page = FindWindowExW(top, page, L"#32770", nullptr))
        if (IsWindowVisible(page))
            return page;
    return nullptr;
}

struct Page {
    const std::wstring* output;
    int number;
    int pictures;
};

BOOL CALLBACK describe(HWND control, LPARAM page) {
    auto* p = reinterpret_cast<Page*>(page);
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t kind[64];
    GetClassNameW(control, kind, 64);
    std::printf("control %s %d %s\n", utf8(kind).c_str(), GetDlgCtrlID(control),
                utf8(textOf(control)).c_str());
    // A picture: a static control without text, larger than an icon.
    RECT area{};
    GetClientRect(control, &area);
    if (std::wstring(kind) == L"Static" && textOf(control).empty() && area.right > 64 &&
        area.bottom > 64) {
        const std::wstring name =
            std::to_wstring(p->number) + L"-" + std::to_wstring(p->pictures++) + L".bmp";
        if (savePicture(control, *p->output + L"\\" + name))
            std::printf("picture %s\n", utf8(name).c_str());
        else
            std::fprintf(stderr, "installer_pages: could not read the picture of %dx%d\n",
                         int(area.right), int(area.bottom));
    }
    return TRUE;
}

struct Started {
    std::wstring program;
    HWND window;
};

BOOL CALLBACK findProgram(HWND window, LPARAM started) {
    auto* s = reinterpret_cast<Started*>(started);
    if (!windowOfProgram(window, s->program))
        return TRUE;
    s->window = window;
    return FALSE;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 4) {
        std::fputs("usage: installer_pages.exe INSTALLER FOLDER OUTPUT\n", stderr);
        return 100;
    }
    const std::wstring folder = argv[2], output = argv[3];
    PROCESS_INFORMATION installer{};
    if (!startCommand(L"\"" + std::wstring(argv[1]) + L"\" /D=" + folder, installer)) {
        std::fputs("installer_pages: the installer did not start\n", stderr);
        return 101;
    }
    HWND lastPage = nullptr, settling = nullptr;
    int number = 0, settled = 0;
    for (int tick = 0; tick < 1200 && WaitForSingleObject(installer.hProcess, 100) == WAIT_TIMEOUT;
         ++tick) {
        HWND top = installerWindow(installer.dwProcessId);
        HWND next = top ? GetDlgItem(top, kNextButton) : nullptr;
        HWND page = top ? shownPage(top) : nullptr;
        // A page is shown once its button takes clicks; the install page's only once the
        // install is done.
        if (!page || page == lastPage || !next || !IsWindowEnabled(next))
            continue;
        // A new page is filled and drawn in steps: it is taken once it has stood half a second.
        settled = page == settling ? settled + 1 : 0;
        settling = page;
        if (settled < 5)
            continue;
        lastPage = page;
        std::printf("page %d\n", ++number);
        Page described{&output, number, 0};
        describe(next, reinterpret_cast<LPARAM>(&described));
        EnumChildWindows(page, describe, reinterpret_cast<LPARAM>(&described));
        std::fflush(stdout);
        if (number > kPages)
            break;
        PostMessageW(top, WM_COMMAND, MAKEWPARAM(kNextButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(next));
    }
    if (WaitForSingleObject(installer.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(installer.hProcess, 1);
        std::fputs("installer_pages: the installer did not end\n", stderr);
        return 102;
    }
    DWORD status = 103;
    GetExitCodeProcess(installer.hProcess, &status);
    std::printf("installer ended %lu\n", status);
    Started started{folder + L"\\delimchik.exe", nullptr};
    for (int tick = 0; tick < 300 && !started.window; ++tick) {
        Sleep(100);
        EnumWindows(findProgram, reinterpret_cast<LPARAM>(&started));
    }
    if (started.window) {
        std::printf("started %s\n", utf8(started.program).c_str());
        PostMessageW(started.window, WM_CLOSE, 0, 0);
    }
    std::fflush(stdout);
    return 0;
}
