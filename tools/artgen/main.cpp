// Draws the game's art and writes it as resources: the game palette as an
// 8-bit packed picture (bitmap 135) and the three sprite archives
// ("DAT" 141: zoom level 2; 142: zoom levels 0 and 1; 143: the zoom-1
// pictures of some larger buildings).
//
// Usage: tarvale-artgen OUTPUT_DIR
#include "art.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Be16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void Be32(std::vector<uint8_t>& b, uint32_t v)
{
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}
void Le32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Le16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

bool InArchive143(int id)
{
    return (id >= 573 && id <= 607) || (id >= 698 && id <= 707) || (id >= 751 && id <= 755);
}

int ArchiveOf(int id)
{
    if (id > 1000)
        return 141;
    return InArchive143(id) ? 143 : 142;
}

// Count, directory of {id, offset, height, width}, then the images, all
// big-endian.
std::vector<uint8_t> BuildArchive(const SpriteSet& sprites, int archive)
{
    std::vector<const std::pair<const int, Sprite>*> members;
    for (const auto& entry : sprites)
        if (ArchiveOf(entry.first) == archive)
            members.push_back(&entry);
    std::vector<uint8_t> out;
    Be16(out, static_cast<uint32_t>(members.size()));
    uint32_t offset = 2 + 10 * static_cast<uint32_t>(members.size());
    for (const auto* m : members) {
        Be16(out, static_cast<uint32_t>(m->first));
        Be32(out, offset);
        Be16(out, static_cast<uint32_t>(m->second.height));
        Be16(out, static_cast<uint32_t>(m->second.width));
        offset += static_cast<uint32_t>(m->second.stream.size());
    }
    for (const auto* m : members)
        out.insert(out.end(), m->second.stream.begin(), m->second.stream.end());
    return out;
}

// A packed 8-bit picture: header, 256 colours, bottom-up rows. The picture
// is a 16 x 16 swatch of the palette, one pixel per colour.
std::vector<uint8_t> BuildPaletteBitmap(const std::vector<Rgb>& pal)
{
    const int w = 16, h = 16;
    std::vector<uint8_t> out;
    Le32(out, 40);
    Le32(out, w);
    Le32(out, h);
    Le16(out, 1);
    Le16(out, 8);
    Le32(out, 0);
    Le32(out, w * h);
    Le32(out, 2835);
    Le32(out, 2835);
    Le32(out, 256);
    Le32(out, 256);
    for (const Rgb& c : pal) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int row = h - 1; row >= 0; --row)
        for (int x = 0; x < w; ++x)
            out.push_back(static_cast<uint8_t>(row * w + x));
    return out;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvale-artgen OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    SpriteSet sprites;
    for (int zoom = 0; zoom < 3; ++zoom) {
        AddGroundArt(sprites, zoom);
        AddNetworkArt(sprites, zoom);
        AddThingArt(sprites, zoom);
        AddMovingThingArt(sprites, zoom);
        AddBuildingArt(sprites, zoom);
    }
    bool ok = Write(dir + "/palette.bmp", BuildPaletteBitmap(BuildGamePalette()));
    for (int archive : {141, 142, 143})
        ok = ok && Write(dir + "/sprites_" + std::to_string(archive) + ".dat", BuildArchive(sprites, archive));
    if (!ok) {
        std::fprintf(stderr, "tarvale-artgen: cannot write to %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
