#pragma once
// Builds tile-set files in memory: FORM "TPAK" of type "TRVK" with chunks,
// the "TILE" chunk with its count and sub-chunks ("SHAP" sprites, "NAME"
// building names). Every piece is a byte vector, so a test can join, cut
// or damage them before writing.

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A four-character tag as a number, its first character the most
// significant byte.
uint32_t TileSetTag(const char (&tag)[5]);

// A chunk or sub-chunk: tag, big-endian body length, body, a pad byte when
// the body's length is odd.
Bytes TaggedBlock(uint32_t tag, const Bytes& body);
// "SHAP": sprite id, width, height, stream length, then the pixel stream.
Bytes ShapeSubChunk(int id, int width, int height, const Bytes& stream);
// "NAME": building id, text length, the narrow text (no terminator).
Bytes NameSubChunk(int id, const std::string& text);
// "TILE": the count (the number of sub-chunks unless given), then the
// sub-chunks.
Bytes TileChunk(const std::vector<Bytes>& subChunks, int count = -1);
// The whole file: "TPAK", the length of the rest, "TRVK", the chunks.
Bytes TileSetFile(const std::vector<Bytes>& chunks);

// Writes the bytes to a file; false when it cannot be written.
bool WriteBytes(const std::string& path, const Bytes& bytes);
