// SPDX-License-Identifier: GPL-3.0-or-later
// The program file's own ways around glibc's newer functions: std::condition_variable's waits
// until a time of the steady clock (which call pthread_cond_clockwait), and log and pow (bound to
// their old versions), linked as the program links them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A deadline far enough off that a busy machine still sees the wait begin before it, and a bound
// on the lateness that only a wait gone wrong (never waking, or waking at once) exceeds.
constexpr auto kWait = 200ms;
constexpr auto kLate = 10s;

struct Waiter {
    std::mutex mutex;
    std::condition_variable condition;
    bool told = false;
};

TEST(SteadyDeadline, TimesOutNoSoonerThanTheDeadline) {
    Waiter waiter;
    std::unique_lock lock(waiter.mutex);
    const auto deadline = Clock::now() + kWait;
    const std::cv_status status = waiter.condition.wait_until(lock, deadline);
    EXPECT_EQ(status, std::cv_status::timeout);
    EXPECT_GE(Clock::now(), deadline);
    EXPECT_LT(Clock::now(), deadline + kLate);
}

TEST(SteadyDeadline, PastDeadlineReturnsAtOnce) {
    Waiter waiter;
    std::unique_lock lock(waiter.mutex);
    const auto started = Clock::now();
    EXPECT_EQ(waiter.condition.wait_until(lock, started - 1s), std::cv_status::timeout);
    EXPECT_LT(Clock::now(), started + kLate);
}

TEST(SteadyDeadline, WakesWhenNotified) {
    Waiter waiter;
    std::thread teller([&] {
        std::this_thread::sleep_for(kWait);
        const std::lock_guard guard(waiter.mutex);
        waiter.told = true;
        waiter.condition.notify_one();
    });
    std::unique_lock lock(waiter.mutex);
    const auto started = Clock::now();
    // Far later than the notification: it ends the wait, not the deadline.
    EXPECT_TRUE(
        waiter.condition.wait_until(lock, started + 10 * kLate, [&] { return waiter.told; }));
    EXPECT_LT(Clock::now(), started + kLate);
    lock.unlock();
    teller.join();
}

struct Value {
    const char* what;
    double got;
    double expected;
};

// Volatile: the compiler would work the calls out itself.
volatile double two = 2.0;
volatile double ten = 10.0;
volatile double zero = 0.0;

TEST(OldVersions, ComputeWhatTheyAlwaysDid) {
    const Value values[] = {
        {"pow(2, 10)", std::pow(two, ten), 1024.0},
        {"pow(10, 2)", std::pow(ten, two), 100.0},
        {"pow(0, -1)", std::pow(zero, -1.0 * two), std::numeric_limits<double>::infinity()},
        {"log(1)", std::log(two / two), 0.0},
        {"log(0)", std::log(zero), -std::numeric_limits<double>::infinity()},
    };
    for (const Value& value : values)
        EXPECT_EQ(value.got, value.expected) << value.what;
    EXPECT_NEAR(std::log(ten), 2.302585092994046, 1e-15);
    EXPECT_TRUE(std::isnan(std::log(-two)));
}

} // namespace
