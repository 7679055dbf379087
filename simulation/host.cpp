#include "simulation/host.h"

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
