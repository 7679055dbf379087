/*
 * Builds sprite streams and archives byte by byte for the graphics tests and swaps them in as
 * resources. SpriteEntry wraps an encoded image, BuildArchive lays entries out behind a directory,
 * and ScopedResource registers the result until it is destroyed.
 */
#include "sprite_fixtures.h"

#include "platform/core/resources.h"

// A stream is made of pairs of count and code: 1 starts a row, 3 skips, 4 is followed by pixels
// and 2 ends the image. The row {1, 2, -1} becomes 4 1, 2 4, 1 2. Counts are single bytes, so a
// row may encode to at most 255 bytes.
std::vector<uint8_t> EncodeSprite(const std::vector<std::vector<int>>& rows)
{
    std::vector<uint8_t> s;
    for (const auto& row : rows) {
        std::vector<uint8_t> bytes;
        size_t x = 0;
        while (x < row.size()) {
            size_t start = x;
            if (row[x] < 0) {
                while (x < row.size() && row[x] < 0)
                    ++x;
                if (x == row.size())
                    break; // trailing transparency is not stored
                bytes.insert(bytes.end(), {static_cast<uint8_t>(x - start), 3});
                continue;
            }
            while (x < row.size() && row[x] >= 0)
                ++x;
            bytes.insert(bytes.end(), {static_cast<uint8_t>(x - start), 4});
            for (size_t k = start; k < x; ++k)
                bytes.push_back(static_cast<uint8_t>(row[k]));
            // Keeps the following pair on an even position; the count still gives the true run
            // length.
            if ((x - start) & 1)
                bytes.push_back(0);
        }
        s.insert(s.end(), {static_cast<uint8_t>(bytes.size()), 1});
        s.insert(s.end(), bytes.begin(), bytes.end());
    }
    s.insert(s.end(), {0, 2});
    return s;
}

ArchiveEntry SpriteEntry(int id, const std::vector<std::vector<int>>& rows)
{
    // The first row sets the width, so rows should be equally long.
    return ArchiveEntry{id, static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                        EncodeSprite(rows)};
}

std::vector<uint8_t> BuildArchive(const std::vector<ArchiveEntry>& entries)
{
    std::vector<uint8_t> out;
    auto be16 = [&out](uint32_t v) { out.insert(out.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}); };
    be16(static_cast<uint32_t>(entries.size()));
    // Images start after the count and 10 bytes per entry: at 22 for two entries.
    uint32_t offset = 2 + 10 * static_cast<uint32_t>(entries.size());
    for (const ArchiveEntry& e : entries) {
        be16(static_cast<uint32_t>(e.id));
        be16(offset >> 16);
        be16(offset & 0xFFFF);
        be16(static_cast<uint32_t>(e.height));
        be16(static_cast<uint32_t>(e.width));
        offset += static_cast<uint32_t>(e.image.size());
    }
    for (const ArchiveEntry& e : entries)
        out.insert(out.end(), e.image.begin(), e.image.end());
    return out;
}

ScopedResource::ScopedResource(std::string type, int id) : m_type(std::move(type)), m_id(id)
{
    // Must come before the lookup, or there might be no old value to keep.
    EnsureEmbeddedResources();
    ResourceData old = FindResourceData(m_type, m_id);
    m_oldData = old.data;
    m_oldSize = old.size;
}

ScopedResource::~ScopedResource()
{
    if (m_oldData)
        RegisterResource(m_type, m_id, m_oldData, m_oldSize);
    else
        UnregisterResource(m_type, m_id);
}

void ScopedResource::Set(const std::vector<uint8_t>& bytes)
{
    // Keeps a copy, as callers often pass temporaries.
    m_bytes = bytes;
    // An empty resource still needs a valid pointer.
    if (m_bytes.empty())
        m_bytes.reserve(1);
    RegisterResource(m_type, m_id, m_bytes.data(), m_bytes.size());
}

void ScopedResource::Remove() { UnregisterResource(m_type, m_id); }
