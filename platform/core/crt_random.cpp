/*
 * Draws random numbers from the installed source if there is one, else from a shared generator,
 * whose sequence stands still meanwhile.
 */
#include "platform/core/crt_random.h"

#include <utility>

namespace {

CCrtRandGenerator g_crtGenerator;
std::function<int()> g_crtSource;

} // namespace

int CrtRand()
{
    if (g_crtSource)
        return g_crtSource() & CRT_RAND_MAX;
    return g_crtGenerator.Next();
}

void CrtSrand(uint32_t seed)
{
    g_crtGenerator.Seed(seed);
}

void SetCrtRandSource(std::function<int()> source)
{
    g_crtSource = std::move(source);
}
