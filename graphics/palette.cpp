/*
 * Keeps the 256 game colours in the forms the drawing code reads and steps the two animated
 * ranges. InitPaletteTables spreads one set of colours over all the tables and must run before
 * CycleColors has colours to move. Each cycling step reorders one range's own entries and then
 * rewrites just that slice of the RGB565 table; g_paletteEntries keeps the starting colours.
 */
#include "graphics/palette.h"

#include "platform/core/resources.h"
#include "platform/gdi/gdi_objects.h"

#include <cstring>

PALETTEENTRY g_paletteEntries[256];
uint16_t g_rgb565Table[256];
PALETTEENTRY g_cycleColorsA[CYCLE_A_COUNT];
PALETTEENTRY g_cycleColorsB[CYCLE_B_COUNT];

namespace {
bool NeverHeld() { return false; }
} // namespace

// CycleColors calls this without a null test, hence the default function; whoever sets it must
// give it a real function.
bool (*g_cyclingHeld)() = NeverHeld;

void InitPaletteTables(const PALETTEENTRY colors[256])
{
    std::memcpy(g_paletteEntries, colors, sizeof g_paletteEntries);
    for (int i = 0; i < CYCLE_A_COUNT; ++i) {
        g_cycleColorsA[i] = colors[CYCLE_A_FIRST + i];
        g_cycleColorsA[i].peFlags = PC_RESERVED;
    }
    for (int i = 0; i < CYCLE_B_COUNT; ++i) {
        g_cycleColorsB[i] = colors[CYCLE_B_FIRST + i];
        g_cycleColorsB[i].peFlags = PC_RESERVED;
    }
    UpdateRgb565Range(0, 256, g_paletteEntries);
}

void InitPaletteTables(const CPalette& palette)
{
    PALETTEENTRY colors[256] = {};
    palette.GetPaletteEntries(0, 256, colors);
    InitPaletteTables(colors);
}

void UpdateRgb565Range(int first, int count, const PALETTEENTRY* entries)
{
    for (int i = 0; i < count; ++i)
        g_rgb565Table[first + i] = Rgb565(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
}

void RotateCycleRange(int which)
{
    PALETTEENTRY* range = which == 1 ? g_cycleColorsA : g_cycleColorsB;
    const int16_t* order = which == 1 ? g_cycleOrderA : g_cycleOrderB;
    const int count = which == 1 ? CYCLE_A_COUNT : CYCLE_B_COUNT;
    // Sized for the larger range, so it holds either. Without the copy a position could read a
    // colour already replaced: in range A, position 7 takes old colour 0, but position 0 has
    // received colour 1 by then.
    PALETTEENTRY copy[CYCLE_A_COUNT];
    std::memcpy(copy, range, sizeof(PALETTEENTRY) * count);
    for (int i = 0; i < count; ++i)
        range[i] = copy[order[i]];
}

void CycleColors(int range)
{
    if (g_cyclingHeld())
        return;
    // The numbering differs from RotateCycleRange: range A is 0 here and 1 there.
    if (range == 0) {
        RotateCycleRange(1);
        UpdateRgb565Range(CYCLE_A_FIRST, CYCLE_A_COUNT, g_cycleColorsA);
    } else {
        RotateCycleRange(0);
        UpdateRgb565Range(CYCLE_B_FIRST, CYCLE_B_COUNT, g_cycleColorsB);
    }
}

bool LoadGamePaletteColors(PALETTEENTRY colors[256])
{
    EnsureEmbeddedResources();
    ResourceData res = FindResourceData("BITMAP", 135);
    // A packed picture: 40-byte header, then the colour table (blue, green,
    // red, unused per colour).
    if (!res || res.size < 40 + 256 * 4)
        return false;
    const uint8_t* p = res.data;
    auto u32 = [p](int at) {
        return static_cast<uint32_t>(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | p[at + 3] << 24);
    };
    uint32_t headerSize = u32(0);
    int bits = p[14] | p[15] << 8;
    uint32_t used = u32(32);
    // In an 8-bit picture 0 used colours stands for the full 256, so both values fit the 1024
    // table bytes required above.
    if (headerSize != 40 || bits != 8 || (used != 0 && used != 256))
        return false;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* q = p + 40 + 4 * i;
        colors[i] = PALETTEENTRY{q[2], q[1], q[0], 0};
    }
    return true;
}
