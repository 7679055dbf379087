/*
 * Supplies one millisecond count to all threads, either from the steady clock or from a number
 * that moves only by AdvanceVirtualClock.
 */
#include "platform/core/tick.h"

#include <atomic>
#include <chrono>

namespace {

// Atomic: the sound stream's thread reads the clock too.
std::atomic<bool> g_virtual{false};
std::atomic<uint32_t> g_virtualNow{0};

} // namespace

uint32_t GetTickCount()
{
    if (g_virtual)
        return g_virtualNow;
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The 32-bit count wraps after about 49.7 days, so ticks should be compared by their
    // difference.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void UseVirtualClock(bool on, uint32_t start)
{
    g_virtual = on;
    g_virtualNow = start;
}

bool IsVirtualClock()
{
    return g_virtual;
}

void AdvanceVirtualClock(uint32_t ms)
{
    g_virtualNow += ms;
}
