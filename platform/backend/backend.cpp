/*
 * Keeps the installed backend and, while there is none, hands out a headless one built on first
 * use, which switches to the virtual clock.
 */
#include "platform/backend/backend.h"

#include "platform/backend/headless.h"

#include <memory>

namespace {

CBackend* g_backend = nullptr;

CBackend* DefaultBackend()
{
    static std::unique_ptr<CHeadlessBackend> headless;
    if (!headless)
        headless = std::make_unique<CHeadlessBackend>();
    return headless.get();
}

} // namespace

CBackend* GetBackend()
{
    return g_backend ? g_backend : DefaultBackend();
}

void SetBackend(CBackend* backend)
{
    g_backend = backend;
}
