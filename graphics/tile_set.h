#pragma once
// Tile-set files ("*.tpk"): FORM "TPAK" of type "TRVK" whose "TILE" chunk
// holds sub-chunks that replace sprites of the sprite table ("SHAP") and
// give buildings other names ("NAME", into g_tileNames). Big-endian; every
// chunk and sub-chunk is padded to an even length.
//
// The game offers File > Load Tile Set and remembers a tile set at start-up,
// but LoadTileSet reads nothing: the sprites and names stay those of the
// game's own art. The reader below is complete and tested, ready for the
// day the loader calls it.

#include "files/chunks.h"

#include <string>

constexpr uint32_t FORM_TYPE_TILE_SET = ChunkId("TRVK");
constexpr uint32_t CHUNK_TILE_SET = ChunkId("TPAK");
constexpr uint32_t CHUNK_TILE = ChunkId("TILE");
constexpr uint32_t SUBCHUNK_SHAPE = ChunkId("SHAP");
constexpr uint32_t SUBCHUNK_NAME = ChunkId("NAME");

// The loader of File > Load Tile Set and of the saved tile set: it does
// nothing, so no tile set is ever read.
void LoadTileSet(const std::u16string& path);

// True when the file starts with "TPAK" and has "TRVK" at offset 8 (reads
// the first 12 bytes from the start).
bool CheckTileSetHeader(CFile& file);

// Reads the first "TILE" chunk after the 12-byte header (other chunks are
// skipped): each "SHAP" of height 2 or more replaces its sprite, each "NAME"
// of a building id 0-499 replaces g_tileNames[id]; then the city view is
// redrawn and painted. A file that ends before a "TILE" chunk draws
// nothing. Whatever lies outside the file or outside its chunk, ids outside
// the tables and sprite streams that do not fit their size are skipped;
// memory shortages skip the affected sprites. Nothing is reported.
void ReadTileSetFile(CFile& file);
