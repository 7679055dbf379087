/*
 * Serialises ids, sizes, text and pixel streams into nested big-endian blocks, from the inside
 * out: finished sub-chunks are joined by TileChunk, and TileSetFile puts the file header in front.
 * Each level gets complete byte vectors from the one below, so a length is known before it is
 * written. Nothing touches the disk until WriteBytes.
 */
#include "tools/tpkwrite/tile_set_writer.h"

#include <fstream>

namespace {

void Put16(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Put32(Bytes& out, uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v);
}

} // namespace

uint32_t TileSetTag(const char (&tag)[5])
{
    return uint32_t(uint8_t(tag[0])) << 24 | uint32_t(uint8_t(tag[1])) << 16 | uint32_t(uint8_t(tag[2])) << 8 |
           uint32_t(uint8_t(tag[3]));
}

Bytes TaggedBlock(uint32_t tag, const Bytes& body)
{
    Bytes out;
    Put32(out, tag);
    // The length leaves out the tag, itself and the pad byte: a 5-byte body is stored with length
    // 5 and takes 4 + 4 + 5 + 1 = 14 bytes.
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
    return out;
}

Bytes ShapeSubChunk(int id, int width, int height, const Bytes& stream)
{
    Bytes body;
    Put16(body, static_cast<uint32_t>(id));
    Put16(body, static_cast<uint32_t>(width));
    Put16(body, static_cast<uint32_t>(height));
    Put32(body, static_cast<uint32_t>(stream.size()));
    body.insert(body.end(), stream.begin(), stream.end());
    return TaggedBlock(TileSetTag("SHAP"), body);
}

Bytes NameSubChunk(int id, const std::string& text)
{
    Bytes body;
    Put16(body, static_cast<uint32_t>(id));
    Put16(body, static_cast<uint32_t>(text.size()));
    body.insert(body.end(), text.begin(), text.end());
    return TaggedBlock(TileSetTag("NAME"), body);
}

Bytes TileChunk(const std::vector<Bytes>& subChunks, int count)
{
    Bytes body;
    // A given count is written as it is, even when it differs from the number of sub-chunks.
    Put16(body, static_cast<uint32_t>(count < 0 ? static_cast<int>(subChunks.size()) : count));
    for (const Bytes& sub : subChunks)
        body.insert(body.end(), sub.begin(), sub.end());
    return TaggedBlock(TileSetTag("TILE"), body);
}

Bytes TileSetFile(const std::vector<Bytes>& chunks)
{
    Bytes rest;
    Put32(rest, TileSetTag("TRVK"));
    for (const Bytes& chunk : chunks)
        rest.insert(rest.end(), chunk.begin(), chunk.end());
    Bytes out;
    Put32(out, TileSetTag("TPAK"));
    Put32(out, static_cast<uint32_t>(rest.size()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the file did not open, this write does nothing and the stream stays failed, so the one
    // test below covers both.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
