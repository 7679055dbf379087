/*
 * Keeps a map from type and id to resource bytes, storing only their address and size.
 */
#include "platform/core/resources.h"

#include <map>
#include <string>
#include <utility>

namespace {

std::map<std::pair<std::string, int>, ResourceData>& Registry()
{
    // Built on first use, so resources may be registered even while other files' globals are being
    // initialised.
    static std::map<std::pair<std::string, int>, ResourceData> registry;
    return registry;
}

} // namespace

void RegisterResource(std::string_view type, int id, const void* data, size_t size)
{
    Registry()[{std::string(type), id}] = ResourceData{static_cast<const uint8_t*>(data), size};
}

void UnregisterResource(std::string_view type, int id)
{
    Registry().erase({std::string(type), id});
}

ResourceData FindResourceData(std::string_view type, int id)
{
    auto it = Registry().find({std::string(type), id});
    return it == Registry().end() ? ResourceData{} : it->second;
}

void EnsureEmbeddedResources()
{
    static bool done = false;
    if (!done) {
        // Set before the call, so a nested call would not register again.
        done = true;
        RegisterEmbeddedResources();
    }
}
