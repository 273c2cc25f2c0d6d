// SPDX-License-Identifier: GPL-3.0-or-later
// The threads of the running test program, as the system counts them: threads_unix.cpp,
// threads_win.cpp.
#pragma once

int threadsOfThisProcess();
