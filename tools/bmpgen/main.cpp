// Draws the game's bitmaps and writes them as bitmap files: one
// "bitmap_ID.bmp" per resource and "about.bmp", the About box's background.
//
// Usage: tarvale-bmpgen OUTPUT_DIR
#include "pic.h"

#include <cstdio>
#include <fstream>

namespace {

void Le(std::vector<uint8_t>& b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A bitmap file: the 14-byte file header, the 40-byte info header, the 256
// colours and the bottom-up rows padded to four bytes. (The generators
// cannot link the platform's drawing layer, which embeds their output.)
bool Write(const std::string& path, const Pic& pic, const std::vector<Rgb>& palette)
{
    const uint32_t rowBytes = static_cast<uint32_t>((pic.w + 3) & ~3), image = rowBytes * static_cast<uint32_t>(pic.h);
    const uint32_t offset = 14 + 40 + 256 * 4;
    std::vector<uint8_t> out{'B', 'M'};
    Le(out, offset + image, 4);
    Le(out, 0, 4);
    Le(out, offset, 4);
    for (uint32_t v : {40u, static_cast<uint32_t>(pic.w), static_cast<uint32_t>(pic.h)})
        Le(out, v, 4);
    Le(out, 1, 2);
    Le(out, 8, 2);
    for (uint32_t v : {0u, image, 2835u, 2835u, 256u, 0u})
        Le(out, v, 4);
    for (const Rgb& c : palette)
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    for (int y = pic.h - 1; y >= 0; --y) {
        out.insert(out.end(), pic.px.begin() + y * pic.w, pic.px.begin() + (y + 1) * pic.w);
        out.insert(out.end(), rowBytes - static_cast<uint32_t>(pic.w), 0);
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvale-bmpgen OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<Rgb> palette = BuildGamePalette();
    std::map<int, Pic> all;
    for (auto part : {DrawToolBarBitmaps(), DrawWindowBitmaps(), DrawScreenBitmaps()})
        all.merge(part);
    for (const auto& [id, pic] : all) {
        const std::string path = dir + (id == 0 ? std::string("/about.bmp") : "/bitmap_" + std::to_string(id) + ".bmp");
        if (!Write(path, pic, palette)) {
            std::fprintf(stderr, "tarvale-bmpgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
