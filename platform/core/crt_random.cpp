#include "platform/core/crt_random.h"

#include <utility>

namespace {

uint32_t g_crtState = 1;
std::function<int()> g_crtSource;

} // namespace

int CrtRand()
{
    if (g_crtSource)
        return g_crtSource() & CRT_RAND_MAX;
    // A 32-bit linear congruential step; the high half gives the value, since
    // the low bits of such a generator repeat quickly.
    g_crtState = g_crtState * 214013u + 2531011u;
    return static_cast<int>((g_crtState >> 16) & CRT_RAND_MAX);
}

void CrtSrand(uint32_t seed)
{
    g_crtState = seed;
}

void SetCrtRandSource(std::function<int()> source)
{
    g_crtSource = std::move(source);
}
