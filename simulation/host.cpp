/*
 * Keeps the pointer to the current host, through which the simulation reaches whatever shell runs
 * it, and defines the CSimHost defaults that read or write the loaded city's state.
 */
#include "simulation/host.h"

#include "simulation/city_state.h"

#include <string>

namespace {

CSimHost g_defaultHost;
CSimHost* g_host = &g_defaultHost;

} // namespace

CSimHost& Host()
{
    return *g_host;
}

void SetHost(CSimHost* host)
{
    g_host = host ? host : &g_defaultHost;
}

void ShowMessageById(int stringId)
{
    Host().ShowMessage(stringId);
}

int CSimHost::ViewCentreTile()
{
    return g_loadedViewRow + 256 * g_loadedViewCol;
}

int CSimHost::ViewZoom()
{
    return g_loadedViewZoom;
}

void CSimHost::SetGameMode(int16_t mode)
{
    g_gameMode = mode;
}

std::u16string CSimHost::MoneyText(int32_t amount)
{
    // Widened to 64 bits before negating, because the lowest int32_t has no positive counterpart.
    std::string digits = std::to_string(amount < 0 ? -static_cast<int64_t>(amount) : static_cast<int64_t>(amount));
    std::u16string out = amount < 0 ? u"-$" : u"$";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 becomes 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return out;
}
