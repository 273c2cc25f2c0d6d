// SPDX-License-Identifier: GPL-3.0-or-later
// The program file for other Linux systems is linked in Debian 11, whose glibc is 2.31, but runs
// from glibc 2.28 on (Astra Linux 1.7, RED OS 7.3). The few functions that its code (the
// program's, Qt's, the linked-in libstdc++'s) would take from a glibc newer than 2.28 are bound
// here instead, through the linker's --wrap (the target glibc_floor in window/CMakeLists.txt lists
// them; the ELF test finds any other):
// - log and pow (Qt's): glibc 2.29 gave them new versions that leave out the old handling of
//   errors for the SVID's matherr; the program checks no math errors, and the old versions,
//   which every glibc keeps, compute the same results;
// - pthread_cond_clockwait (2.30), which libstdc++'s std::condition_variable waits with when it
//   waits until a time of the steady clock: the same deadline on the realtime clock, with
//   pthread_cond_timedwait, as libstdc++ itself waits where the function is missing. A
//   std::condition_variable's condition keeps the realtime clock, which pthread_cond_timedwait
//   measures with; nothing else calls the function.
#include <cerrno>
#include <ctime>

#include <pthread.h>

// Each old version under a name of its own, for this file alone.
__asm__(".symver delimchik_log, log@GLIBC_2.2.5");
__asm__(".symver delimchik_pow, pow@GLIBC_2.2.5");

extern "C" {

double delimchik_log(double);
double delimchik_pow(double, double);

double __wrap_log(double x) { return delimchik_log(x); }
double __wrap_pow(double x, double y) { return delimchik_pow(x, y); }

int __wrap_pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                                  clockid_t clock, const struct timespec* deadline) {
    if (clock == CLOCK_REALTIME)
        return pthread_cond_timedwait(condition, mutex, deadline);
    if (clock != CLOCK_MONOTONIC)
        return EINVAL;
    constexpr long long kNanoseconds = 1'000'000'000;
    timespec steady{};
    timespec real{};
    clock_gettime(CLOCK_MONOTONIC, &steady);
    clock_gettime(CLOCK_REALTIME, &real);
    long long left =
        (deadline->tv_sec - steady.tv_sec) * kNanoseconds + (deadline->tv_nsec - steady.tv_nsec);
    if (left < 0)
        left = 0;
    const long long at = real.tv_nsec + left;
    const timespec realDeadline{real.tv_sec + static_cast<time_t>(at / kNanoseconds),
                                static_cast<long>(at % kNanoseconds)};
    return pthread_cond_timedwait(condition, mutex, &realDeadline);
}

} // extern "C"
