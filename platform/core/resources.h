#pragma once
// Resources of the executable, found by (type, id) the way the game names
// them ("DAT" 141, "MOD" 196, "WAVE" 164, "BITMAP" 135, ...). The build
// embeds them; tests may register their own.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct ResourceData {
    const uint8_t* data = nullptr;
    size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

// Adds (or replaces) a resource. The bytes must outlive every reader.
void RegisterResource(std::string_view type, int id, const void* data, size_t size);
// Removes a resource; tests use it to model a missing one.
void UnregisterResource(std::string_view type, int id);
// Returns the resource, or an empty ResourceData when there is none.
ResourceData FindResourceData(std::string_view type, int id);

// Defined by the generated resource table that is linked into every
// executable; registers what the build embedded. Safe to call more than once.
void RegisterEmbeddedResources();
// Calls RegisterEmbeddedResources once.
void EnsureEmbeddedResources();
