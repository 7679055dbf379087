// tarvale-tpkwrite OUT.tpk [name ID TEXT | sprite ID FROM]...
//
// Writes a tile-set file: "name ID TEXT" gives building id ID (0-499) the
// name TEXT; "sprite ID FROM" makes sprite ID (0-1499, zoom level
// included) a copy of sprite FROM of the game's own art, so a tile set can
// swap the pictures of two buildings.

#include "graphics/sprite_stream.h"
#include "graphics/sprites.h"
#include "tools/tpkwrite/tile_set_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: tarvale-tpkwrite OUT.tpk [name ID TEXT | sprite ID FROM]...\n");
    return 2;
}

bool ParseId(const char* text, int limit, int& id)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value >= limit)
        return false;
    id = static_cast<int>(value);
    return true;
}

// The bytes of a loaded sprite's pixel stream, up to and including its end
// pair (the loader has checked every stream, so the walk ends).
Bytes SpriteStream(const SpriteRecord& sprite)
{
    const uint8_t* s = sprite.pixels;
    size_t at = 0;
    for (;;) {
        const uint8_t count = s[at], op = s[at + 1];
        at += 2;
        if (op == SPRITE_OP_COPY)
            at += count + (count & 1u);
        else if (op != SPRITE_OP_ROW && op != SPRITE_OP_NOP && op != SPRITE_OP_SKIP)
            break;
    }
    return Bytes(s, s + at);
}

bool LoadArt()
{
    if (!AllocSpriteTable())
        return false;
    for (int n = 0; n < SPRITE_ARCHIVES; ++n)
        if (!LoadSpriteArchive(n))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    std::vector<Bytes> subChunks;
    bool artLoaded = false;
    for (int i = 2; i < argc; i += 3) {
        if (i + 2 >= argc)
            return Usage();
        const std::string kind = argv[i];
        int id = 0;
        if (kind == "name" && ParseId(argv[i + 1], SPRITES_PER_ZOOM, id)) {
            subChunks.push_back(NameSubChunk(id, argv[i + 2]));
            continue;
        }
        int from = 0;
        if (kind != "sprite" || !ParseId(argv[i + 1], SPRITE_TABLE_SIZE, id) ||
            !ParseId(argv[i + 2], SPRITE_TABLE_SIZE, from))
            return Usage();
        if (!artLoaded && !(artLoaded = LoadArt())) {
            std::fprintf(stderr, "tarvale-tpkwrite: the game's art did not load\n");
            return 1;
        }
        const SpriteRecord& sprite = g_spriteTable[from];
        if (!sprite.pixels) {
            std::fprintf(stderr, "tarvale-tpkwrite: the game has no sprite %d\n", from);
            return 1;
        }
        subChunks.push_back(ShapeSubChunk(id, sprite.width, sprite.height, SpriteStream(sprite)));
    }
    if (!WriteBytes(argv[1], TileSetFile({TileChunk(subChunks)}))) {
        std::fprintf(stderr, "tarvale-tpkwrite: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
