// SPDX-License-Identifier: GPL-3.0-or-later
#include "threads.h"

#include <windows.h>

#include <tlhelp32.h>

// Walks a snapshot of the whole system's threads and counts those owned by this process; -1 when
// no snapshot can be taken.
int threadsOfThisProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    const DWORD process = GetCurrentProcessId();
    int count = 0;
    THREADENTRY32 thread{};
    // Thread32First fails unless the size is set.
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == process ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}
