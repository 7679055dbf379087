#pragma once
// The game palette as data, the RGB565 lookup table of the 16-bit screen and
// the colour cycling of its two animated ranges. Cycling rewrites table
// entries only; no picture's pixels change.

#include "platform/gdi/gdi_types.h"

#include <cstdint>

class CPalette;

// Range A (water, flows) and range B (blinking lights).
constexpr int CYCLE_A_FIRST = 171;
constexpr int CYCLE_A_COUNT = 49;
constexpr int CYCLE_B_FIRST = 224;
constexpr int CYCLE_B_COUNT = 16;

// Colours with fixed meanings for the drawing code.
constexpr uint8_t COLOR_ROAD_SURFACE = 161; // traffic draws only over it
constexpr uint8_t COLOR_SHADOW_LIGHT = 95;  // darkened to 100 under a shadow
constexpr uint8_t COLOR_SHADOW_DARK = 100;
constexpr uint8_t COLOR_SHADOW_RAMP_FIRST = 116; // 116-126 darken to 126
constexpr uint8_t COLOR_SHADOW_RAMP_LAST = 126;

extern PALETTEENTRY g_paletteEntries[256];
extern uint16_t g_rgb565Table[256];
extern PALETTEENTRY g_cycleColorsA[CYCLE_A_COUNT];
extern PALETTEENTRY g_cycleColorsB[CYCLE_B_COUNT];
extern const int16_t g_cycleOrderA[CYCLE_A_COUNT];
extern const int16_t g_cycleOrderB[CYCLE_B_COUNT];

// Answers whether a city runs at Pause with no dialog of its own loop up;
// the shell sets it. Cycling stops while it says yes. Default: never.
extern bool (*g_cyclingHeld)();

// Reads the 256 colours of the game palette into g_paletteEntries, the two
// cycling ranges and the whole RGB565 table.
void InitPaletteTables(const PALETTEENTRY colors[256]);
void InitPaletteTables(const CPalette& palette);
// One cycling step: range 0 is A, any other value B.
void CycleColors(int range);
// One permutation step of range A (which = 1) or B (which = 0).
void RotateCycleRange(int which);
// Rewrites g_rgb565Table[first .. first + count - 1] from the entries.
void UpdateRgb565Range(int first, int count, const PALETTEENTRY* entries);

// Loads the game palette's colours from bitmap resource 135 ("BITMAP").
// Returns false when it is missing or not an 8-bit picture with 256 colours.
bool LoadGamePaletteColors(PALETTEENTRY colors[256]);
