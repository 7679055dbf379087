// tarvale-artcheck validate
//     Reads the three embedded sprite archives as the loader does and checks
//     every image: its stream decodes by the blitter's rules into exactly
//     its record's height and width (nothing drawn outside them), every id
//     lives in one archive only and in the one for its zoom level, every sprite id the drawers use exists at
//     all three zoom levels, tiles and buildings have their widths,
//     buildings stand on their footprints and moving things fit their
//     redraw boxes.
// tarvale-artcheck bitmaps
//     Checks every generated bitmap resource: it decodes as an 8-bit picture
//     in the game palette, of the size its window or tool bar expects.
// tarvale-artcheck sheets DIR
//     Writes DIR/sprites-zoom-N.png: every sprite of zoom level N over a
//     chequered ground with its id under it (zoom 0 shown 4 x, zoom 1 2 x),
//     and DIR/scene-zoom-N.png, a small patch of land built from them,
//     the buildings (sprites-zoom-N-112-255.png) and moving things and
//     marks (sprites-zoom-N-359-499.png) on sheets of their own,
//     DIR/monster-zoom-2.png, the monster put together in four poses,
//     and DIR/bitmaps.png, every generated bitmap;
//     with FIRST LAST SCALE only those ids, SCALE x, in DIR/sprites-zoom-N-FIRST-LAST.png.
#include "bitmaps.h"
#include "graphics/blitter.h"
#include "graphics/palette.h"
#include "graphics/resource_stream.h"
#include "graphics/sprite_stream.h"
#include "graphics/sprites.h"
#include "platform/core/resources.h"
#include "simulation/world.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void Fail(int id, const std::string& what)
{
    std::fprintf(stderr, "sprite %d: %s\n", id, what.c_str());
    ++g_failures;
}

uint32_t Be(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = v << 8 | p[i];
    return v;
}

// The ids the tile and thing drawers ask for, in zoom-0 numbering.
bool Required(int id) { return id >= 1 && id <= 499; }

// 141 holds zoom level 2, 143 the zoom-1 pictures of some larger
// buildings, 142 the rest of zoom levels 0 and 1.
int ExpectedArchive(int id)
{
    if (id > 1000)
        return 141;
    if ((id >= 573 && id <= 607) || (id >= 698 && id <= 707) || (id >= 751 && id <= 755))
        return 143;
    return 142;
}

// Draws the sprite with the blitter into a guarded buffer and checks that
// it stays inside its record's box.
void CheckDrawing(int id, const SpriteRecord& s)
{
    const int margin = 4, w = s.width + 2 * margin, h = s.height + 2 * margin;
    for (bool mirrored : {false, true}) {
        std::vector<uint8_t> buf(static_cast<size_t>(w * h), 0xEE);
        SpriteRecord table[SPRITE_TABLE_SIZE] = {};
        table[id] = s;
        SetSpriteTarget(buf.data(), table, w, h, Rect{0, 0, w, h});
        DrawSprite(id, margin, margin - 1, mirrored, false);
        bool lastRowUsed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool inside = x >= margin && x < margin + s.width && y >= margin && y < margin + s.height;
                if (!inside && buf[static_cast<size_t>(y * w + x)] != 0xEE)
                    return Fail(id, "draws outside its record");
                if (y == margin + s.height - 1 && inside && buf[static_cast<size_t>(y * w + x)] != 0xEE)
                    lastRowUsed = true;
            }
        (void)lastRowUsed;
    }
}

// A building stands on its footprint: its diamond's bottom corner lies on
// the sprite's last row and its left and right corners on the sprite's
// edges, 2 x n tile heights up.
void CheckStanding(int entry, int id, int zoom, const SpriteRecord& s)
{
    const int scale = 1 << zoom, n = BuildingSize(id), h = s.height, w = s.width;
    std::vector<uint8_t> buf(static_cast<size_t>(w * h), 0xEE);
    SpriteRecord table[SPRITE_TABLE_SIZE] = {};
    table[entry] = s;
    SetSpriteTarget(buf.data(), table, w, h, Rect{0, 0, w, h});
    DrawSprite(entry, 0, -1, false, false);
    auto drawn = [&](int x, int y0, int y1) {
        for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
            if (buf[static_cast<size_t>(y * w + x)] != 0xEE)
                return true;
        return false;
    };
    const int corner = h - 1 - 2 * n * scale;
    if (!drawn(w / 2, h - 1, h - 1) && !drawn(w / 2 - 1, h - 1, h - 1))
        Fail(entry, "does not reach its footprint's bottom corner");
    bool left = false, right = false;
    for (int x = 0; x < std::max(2, scale); ++x) {
        left = left || drawn(x, corner - scale, corner + scale);
        right = right || drawn(w - 1 - x, corner - scale, corner + scale);
    }
    if (!left || !right)
        Fail(entry, "does not reach its footprint's side corners");
}

// Moving things stay inside the redraw box of their type, standing at
// their start height in the middle of a tile: the box's half width,
// extent above the ground point (in 4-pixel units at zoom level 0) and
// the height in altitude steps of 2 pixels.
struct ThingBox {
    int first, last, halfWidth, above, height;
};
const ThingBox kThingBoxes[] = {
    {359, 363, 2, 10, 6}, // airplanes
    {364, 368, 2, 6, 4},  // helicopters
    {369, 373, 5, 6, 6},  // ships
    {374, 378, 6, 4, 0},  // trains
    {379, 381, 2, 2, 1},  // boats
    {382, 384, 2, 6, 0},  // unit markers
    {390, 391, 4, 4, 0},  // the bulldozer
    {495, 495, 2, 12, 1}, // military aircraft
    {497, 499, 5, 9, 0},  // tornado
};

void CheckThingBox(int entry, int id, int zoom, const SpriteRecord& s)
{
    const int scale = 1 << zoom;
    for (const ThingBox& b : kThingBoxes) {
        if (id < b.first || id > b.last)
            continue;
        if (s.width > 8 * b.halfWidth * scale)
            Fail(entry, "wider than its redraw box");
        // Centred in the tile the sprite's bottom lies 2 pixels (zoom 0)
        // below the lifted ground point.
        if (s.height + (2 * b.height - 2) * scale > 4 * b.above * scale)
            Fail(entry, "taller than its redraw box");
    }
}

int Validate()
{
    EnsureEmbeddedResources();
    std::map<int, int> archiveOf;
    std::map<int, SpriteRecord> sprites;
    std::vector<std::vector<uint8_t>> keep;
    for (int archive : {141, 142, 143}) {
        ResourceData res = FindResourceData("DAT", archive);
        if (!res || res.size < 2) {
            Fail(0, "archive " + std::to_string(archive) + " missing");
            continue;
        }
        const uint8_t* p = res.data;
        const uint32_t n = Be(p, 2);
        if (2 + 10 * n > res.size) {
            Fail(0, "archive " + std::to_string(archive) + " directory truncated");
            continue;
        }
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t* e = p + 2 + 10 * i;
            const int id = static_cast<int>(Be(e, 2));
            const uint32_t offset = Be(e + 2, 4);
            const uint32_t end = i + 1 < n ? Be(e + 12, 4) : static_cast<uint32_t>(res.size);
            const int height = static_cast<int>(Be(e + 6, 2)), width = static_cast<int>(Be(e + 8, 2));
            if (archiveOf.count(id))
                Fail(id, "in archives " + std::to_string(archiveOf[id]) + " and " + std::to_string(archive));
            if (archive != ExpectedArchive(id))
                Fail(id, "in archive " + std::to_string(archive) + ", expected " + std::to_string(ExpectedArchive(id)));
            archiveOf[id] = archive;
            if (offset > end || end > res.size) {
                Fail(id, "image outside its archive");
                continue;
            }
            std::string fault = CheckSpriteStream(p + offset, static_cast<int32_t>(end - offset), width, height);
            if (!fault.empty()) {
                Fail(id, fault);
                continue;
            }
            keep.emplace_back(p + offset, p + end);
            sprites[id] = SpriteRecord{keep.back().data(), static_cast<uint16_t>(height), static_cast<uint16_t>(width)};
            CheckDrawing(id, sprites[id]);
        }
    }
    for (int zoom = 0; zoom < 3; ++zoom)
        for (int id = 1; id < SPRITES_PER_ZOOM; ++id) {
            const int entry = id + SPRITES_PER_ZOOM * zoom;
            auto it = sprites.find(entry);
            if (it == sprites.end()) {
                if (Required(id))
                    Fail(entry, "missing");
                continue;
            }
            const int tile = 8 << zoom;
            const int expectedWidth = id >= 112 && id <= 255 ? BuildingSize(id) * tile
                                      : (id >= 97 && id <= 107) ? 2 * tile
                                      : (id >= 256 && id <= 358) ? tile : 0;
            if (expectedWidth && it->second.width != expectedWidth)
                Fail(entry, "width " + std::to_string(it->second.width) + ", expected " + std::to_string(expectedWidth));
            if (id >= 112 && id <= 255)
                CheckStanding(entry, id, zoom, it->second);
            CheckThingBox(entry, id, zoom, it->second);
            if (id == 256 && it->second.height != (4 << zoom))
                Fail(entry, "flat ground is not one tile high");
        }
    std::printf("%zu sprites checked, %d faults\n", sprites.size(), g_failures);
    return g_failures ? 1 : 0;
}

// ---- Contact sheets -------------------------------------------------------------
const char* const kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                 "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                 "111101111101111", "111101111001111"};

// Writes the 8-bit picture through the game palette, each pixel scale x
// scale.
bool WritePng(const std::string& path, const std::vector<uint8_t>& pic, int w, int h, int scale)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(static_cast<size_t>(w * scale * 3));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w * scale), static_cast<png_uint_32>(h * scale), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int py = 0; py < h * scale; ++py) {
        for (int px = 0; px < w * scale; ++px) {
            const PALETTEENTRY& c = g_paletteEntries[pic[static_cast<size_t>((py / scale) * w + px / scale)]];
            row[static_cast<size_t>(px * 3)] = c.peRed;
            row[static_cast<size_t>(px * 3 + 1)] = c.peGreen;
            row[static_cast<size_t>(px * 3 + 2)] = c.peBlue;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

int WriteSheet(const std::string& dir, int zoom, int first = 1, int last = SPRITES_PER_ZOOM - 1, int scale = 0)
{
    if (scale == 0)
        scale = zoom == 0 ? 4 : (zoom == 1 ? 2 : 1);
    const int sheetWidth = 1400 / scale;
    struct Placed { int id, x, y; };
    std::vector<Placed> placed;
    int x = 4, y = 4, rowHeight = 0;
    for (int id = first; id <= last; ++id) {
        const SpriteRecord& s = g_spriteTable[id + SPRITES_PER_ZOOM * zoom];
        if (!s.pixels)
            continue;
        int cellW = std::max<int>(s.width, 14) + 6, cellH = s.height + 10;
        if (x + cellW > sheetWidth) {
            x = 4;
            y += rowHeight;
            rowHeight = 0;
        }
        placed.push_back({id, x, y});
        x += cellW;
        rowHeight = std::max(rowHeight, cellH);
    }
    const int w = sheetWidth, h = y + rowHeight + 4;
    std::vector<uint8_t> pic(static_cast<size_t>(w * h));
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            pic[static_cast<size_t>(py * w + px)] = ((px / 8 + py / 8) % 2) ? 57 : 55; // light greys
    SetSpriteTarget(pic.data(), g_spriteTable, w, h, Rect{0, 0, w, h});
    for (const Placed& p : placed) {
        const SpriteRecord& s = g_spriteTable[p.id + SPRITES_PER_ZOOM * zoom];
        DrawSprite(p.id + SPRITES_PER_ZOOM * zoom, p.x, p.y - 1, false, false);
        std::string label = std::to_string(p.id);
        for (size_t k = 0; k < label.size(); ++k)
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 3; ++gx)
                    if (kDigits[label[k] - '0'][gy * 3 + gx] == '1') {
                        int lx = p.x + static_cast<int>(k) * 4 + gx, ly = p.y + s.height + 3 + gy;
                        if (lx < w && ly < h)
                            pic[static_cast<size_t>(ly * w + lx)] = 0;
                    }
    }
    std::string path = dir + "/sprites-zoom-" + std::to_string(zoom);
    if (first != 1 || last != SPRITES_PER_ZOOM - 1)
        path += "-" + std::to_string(first) + "-" + std::to_string(last);
    path += ".png";
    if (!WritePng(path, pic, w, h, scale)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}


// ---- A sample scene ----------------------------------------------------------------
// A small hand-made patch of land drawn tile by tile from back to front, the
// way the view stands sprites on their tiles, to see the pieces together.
struct SceneTile {
    int ground;    // ground sprite (zoom-0 numbering)
    int altitude;
    int piece;     // 0 or a sprite drawn standing on the tile (buildings at their corner)
    bool mirrored;
};

int WriteScene(const std::string& dir, int zoom)
{
    constexpr int N = 12;
    SceneTile map[N][N];
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            map[r][c] = SceneTile{256, 1, 0, false};
    // A hill at the back with slopes around it.
    map[1][1] = {256, 2, 0, false};
    map[1][2] = {256, 2, 9, false};
    map[2][1] = {256, 2, 0, false};
    map[2][2] = {256, 2, 0, false};
    map[0][1] = {259, 1, 0, false}; map[0][2] = {259, 1, 0, false};
    map[1][0] = {260, 1, 0, false}; map[2][0] = {260, 1, 0, false};
    map[3][1] = {257, 1, 0, false}; map[3][2] = {257, 1, 0, false};
    map[1][3] = {258, 1, 0, false}; map[2][3] = {258, 1, 0, false};
    map[0][0] = {267, 1, 0, false}; map[3][3] = {265, 1, 0, false};
    map[0][3] = {266, 1, 0, false}; map[3][0] = {268, 1, 0, false};
    // A lake with shores.
    for (int r = 7; r < 10; ++r)
        for (int c = 1; c < 4; ++c)
            map[r][c] = {270, 1, 0, false};
    map[10][2] = {270, 1, 0, false}; // a channel leaving the lake
    map[11][2] = {270, 1, 0, false};
    // Water shapes by the water neighbours (1 column - 1, 2 row + 1,
    // 4 column + 1, 8 row - 1), as the terrain code sets them.
    static const int kShapeByMask[16] = {13, 21, 18, 8, 19, 16, 5, 1, 20, 7, 17, 4, 6, 3, 2, 0};
    static const int kSpriteByShape[22] = {270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281,
                                           282, 283, 284, 0, 285, 286, 287, 288, 289, 290};
    auto water = [&](int r, int c) { return r >= 0 && c >= 0 && r < N && c < N && map[r][c].ground >= 270; };
    int shapes[N][N] = {};
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if (water(r, c)) {
                int m = (water(r, c - 1) ? 1 : 0) | (water(r + 1, c) ? 2 : 0) | (water(r, c + 1) ? 4 : 0) |
                        (water(r - 1, c) ? 8 : 0);
                shapes[r][c] = m == 15 ? 0 : kShapeByMask[m];
                if (m == 15 && !water(r + 1, c + 1))
                    shapes[r][c] = 11;
            }
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if (water(r, c))
                map[r][c].ground = kSpriteByShape[shapes[r][c]];
    // A road along column 5 with a crossing rail along row 6, and a curve.
    for (int r = 0; r < N; ++r)
        map[r][5].piece = 30;
    for (int c = 0; c < N; ++c)
        map[6][c].piece = c == 5 ? 70 : 44;
    map[11][5].piece = 36;
    map[11][6].piece = 29; map[11][7].piece = 29;
    map[4][5].piece = 41;
    map[4][6].piece = 29; map[4][7].piece = 29; map[4][8].piece = 29;
    // Power line along column 9.
    for (int r = 0; r < 6; ++r)
        map[r][9].piece = 15;
    map[4][9].piece = 67;
    // Trees, a park, zoned lots and buildings.
    map[0][6].piece = 12; map[0][7].piece = 10; map[1][7].piece = 7; map[2][6].piece = 13;
    map[2][10].piece = 120; map[3][10].piece = 131; map[2][11].piece = 293; map[3][11].piece = 296;
    map[8][8].piece = 150;   // a 2 x 2 building standing at its leftmost tile (8, 8) covering (8..9, 7..8)
    map[8][7].piece = -1; map[9][7].piece = -1; map[9][8].piece = -1;
    map[10][10].piece = 186; // a 3 x 3 building covering (10..12, 8..10) - its front part off the map
    map[8][10].piece = 112; map[9][10].piece = 113; map[7][10].piece = 114;
    const int s = 1 << zoom, u = 3 << zoom;
    const int w = N * 8 * s + 16 * s, h = N * 4 * s + 40 * s;
    std::vector<uint8_t> pic(static_cast<size_t>(w * h), 240);
    SetSpriteTarget(pic.data(), g_spriteTable, w, h, Rect{0, 0, w, h});
    const int originX = N * 4 * s, originY = 30 * s;
    auto draw = [&](int id, int x, int base) {
        const SpriteRecord& sp = g_spriteTable[id + SPRITES_PER_ZOOM * zoom];
        DrawSprite(id + SPRITES_PER_ZOOM * zoom, x, base - sp.height, false, false);
    };
    for (int d = 0; d <= 2 * (N - 1); ++d)
        for (int r = std::max(0, d - (N - 1)); r <= std::min(d, N - 1); ++r) {
            const int c = d - r;
            const SceneTile& t = map[r][c];
            const int x = originX + (r - c) * 4 * s, y = originY + (r + c) * 2 * s;
            const int base = y - t.altitude * u;
            draw(t.piece >= 291 && t.piece <= 299 ? t.piece : t.ground, x, base);
            if (t.piece <= 0 || (t.piece >= 291 && t.piece <= 299))
                continue;
            if (t.piece >= 112 && t.piece <= 255) {
                const SpriteRecord& sp = g_spriteTable[t.piece + SPRITES_PER_ZOOM * zoom];
                DrawSprite(t.piece + SPRITES_PER_ZOOM * zoom, x, base + sp.width / 4 - (2 << zoom) - sp.height, false, false);
            } else {
                draw(t.piece, x, base);
                if ((t.piece >= 29 && t.piece <= 43) || t.piece == 70) {
                    const int traffic = t.piece == 70 ? 2 : t.piece - 28;
                    const SpriteRecord& sp = g_spriteTable[t.piece + SPRITES_PER_ZOOM * zoom];
                    const SpriteRecord& tp = g_spriteTable[399 + traffic + SPRITES_PER_ZOOM * zoom];
                    if ((r + c) % 3 == 0)
                        DrawSpriteOnKeyColor(399 + traffic + SPRITES_PER_ZOOM * zoom, x, base - sp.height + sp.height - tp.height, false);
                }
            }
        }
    const std::string path = dir + "/scene-zoom-" + std::to_string(zoom) + ".png";
    if (!WritePng(path, pic, w, h, zoom == 0 ? 4 : (zoom == 1 ? 2 : 1)))
        return 1;
    std::printf("wrote %s\n", path.c_str());
    return 0;
}

// The monster assembled from its parts as the thing drawer places them at
// zoom level 2, in four poses side by side (pose bytes 0, limbs bent, the
// other leg forward, all bits set).
int WriteMonster(const std::string& dir)
{
    static const int T1[2] = {-15, -3}, T2[2] = {-24, 14}, T3[2] = {6, 52}, T4[2] = {43, 33};
    static const int T5[2] = {-15, 2}, T6[2] = {-20, 18}, T7[2] = {6, 32}, T8[2] = {49, 46};
    static const int kPoses[4][2] = {{0, 0}, {0x3F, 0x07}, {0x07, 0x38}, {0xFF, 0xFF}};
    const int w = 4 * 200, h = 250;
    std::vector<uint8_t> pic(static_cast<size_t>(w * h), 116);
    SetSpriteTarget(pic.data(), g_spriteTable, w, h, Rect{0, 0, w, h});
    auto part = [&](int id, int x, int y, bool mirrored) { DrawSprite(id + 1000, x, y, mirrored, false); };
    for (int k = 0; k < 4; ++k) {
        const int P = kPoses[k][0], Q = kPoses[k][1], X = 200 * k + 50, Y = 200;
        auto b = [](int v, int bit) { return (v >> bit) & 1; };
        part(482 + b(P, 2), X - 20 + T1[b(P, 0)] + T2[b(P, 1)], Y - 75 + T3[b(P, 0)] + T4[b(P, 1)], false);
        part(480 + b(P, 1), X - 20 + T1[b(P, 0)], Y - 75 + T3[b(P, 0)], false);
        part(478 + b(P, 0), X - 20, Y - 75, false);
        part(482 + b(P, 5), X + 82 - T1[b(P, 3)] - T2[b(P, 4)], Y - 75 + T3[b(P, 3)] + T4[b(P, 4)], true);
        part(480 + b(P, 4), X + 82 - T1[b(P, 3)], Y - 75 + T3[b(P, 3)], true);
        part(478 + b(P, 3), X + 82, Y - 75, true);
        part(490 + b(Q, 7), X, Y - 110, false);
        part(490 + b(Q, 7), X + 60, Y - 110, true);
        const int Yl = Y - 50;
        part(484 + b(Q, 0), X - 20, Yl, false);
        part(486 + b(Q, 1), X - 20 + T5[b(Q, 0)], Yl + T7[b(Q, 0)], false);
        part(488 + b(Q, 2), X - 20 + T5[b(Q, 0)] + T6[b(Q, 1)], Yl + T7[b(Q, 0)] + T8[b(Q, 1)], false);
        part(484 + b(Q, 3), X + 80, Yl, true);
        part(486 + b(Q, 4), X + 80 - T5[b(Q, 3)], Yl + T7[b(Q, 3)], true);
        part(488 + b(Q, 5), X + 80 - T5[b(Q, 3)] - T6[b(Q, 4)], Yl + T7[b(Q, 3)] + T8[b(Q, 4)], true);
    }
    const std::string path = dir + "/monster-zoom-2.png";
    if (!WritePng(path, pic, w, h, 1))
        return 1;
    std::printf("wrote %s\n", path.c_str());
    return 0;
}

int Sheets(const std::string& dir, int first, int last, int scale)
{
    PALETTEENTRY colors[256];
    if (!LoadGamePaletteColors(colors)) {
        std::fprintf(stderr, "no game palette\n");
        return 1;
    }
    InitPaletteTables(colors);
    if (!AllocSpriteTable())
        return 1;
    for (int n : {2, 0, 1})
        if (!LoadSpriteArchive(n))
            return 1;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        return 1;
    int rc = 0;
    for (int zoom = 0; zoom < 3; ++zoom)
        rc |= first ? WriteSheet(dir, zoom, first, last, scale)
                    : (WriteSheet(dir, zoom) | WriteScene(dir, zoom) | WriteSheet(dir, zoom, 112, 255) |
                       WriteSheet(dir, zoom, 359, 499));
    if (!first) {
        rc |= WriteMonster(dir);
        int w = 0, h = 0;
        const std::vector<uint8_t> sheet = BitmapSheet(&w, &h);
        if (!WritePng(dir + "/bitmaps.png", sheet, w, h, 1))
            rc = 1;
        else
            std::printf("wrote %s/bitmaps.png\n", dir.c_str());
    }
    FreeSpriteTable();
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "validate") == 0)
        return Validate();
    if (argc == 2 && std::strcmp(argv[1], "bitmaps") == 0)
        return ValidateBitmaps();
    if (argc == 3 && std::strcmp(argv[1], "sheets") == 0)
        return Sheets(argv[2], 0, 0, 0);
    if (argc == 6 && std::strcmp(argv[1], "sheets") == 0)
        return Sheets(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    std::fprintf(stderr, "usage: tarvale-artcheck validate | bitmaps | sheets DIR [FIRST LAST SCALE]\n");
    return 2;
}
