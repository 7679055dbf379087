#include "simulation/host.h"

#include "simulation/city_state.h"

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
