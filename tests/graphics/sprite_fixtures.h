#pragma once
// Small sprites and archives built in code for the graphics tests.

#include "graphics/sprites.h"

#include <cstdint>
#include <string>
#include <vector>

// Encodes rows of pixels (-1 transparent) as a sprite pixel stream.
std::vector<uint8_t> EncodeSprite(const std::vector<std::vector<int>>& rows);

struct ArchiveEntry {
    int id;
    int height;
    int width;
    std::vector<uint8_t> image;
};
// A sprite archive: count, directory, images (big-endian).
std::vector<uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries);
// An entry whose image is the encoded rows.
ArchiveEntry SpriteEntry(int id, const std::vector<std::vector<int>>& rows);

// Keeps the current value of a resource and puts it back when destroyed,
// so tests may replace or remove embedded resources.
class ScopedResource {
public:
    ScopedResource(std::string type, int id);
    ~ScopedResource();
    void Set(const std::vector<uint8_t>& bytes);
    void Remove();

private:
    std::string m_type;
    int m_id;
    const uint8_t* m_oldData;
    size_t m_oldSize;
    std::vector<uint8_t> m_bytes;
};
