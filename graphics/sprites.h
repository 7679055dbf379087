#pragma once
// The sprite table (500 ids per zoom level, id n at zoom z is entry
// n + 500 z), the three sprite archives that fill it, and the bracket that
// points the blitter at a target picture.

#include <cstdint>

struct SpriteRecord {
    uint8_t* pixels; // the run-length pixel stream; nullptr = no sprite
    uint16_t height; // rows
    uint16_t width;  // pixels
};

struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

constexpr int SPRITES_PER_ZOOM = 500;
constexpr int SPRITE_TABLE_SIZE = 1500;
constexpr int SPRITE_ARCHIVES = 3;

extern SpriteRecord* g_spriteTable;
extern const int32_t g_spriteArchiveIds[SPRITE_ARCHIVES];
extern int32_t g_artBytesLoaded;
extern char16_t* g_tileNames[SPRITES_PER_ZOOM];
extern Rect g_spriteClipRect;

// Allocates and zeroes the table and clears the tile names; 0 after message
// 61 when the memory cannot be had.
int AllocSpriteTable();
// Loads "DAT" g_spriteArchiveIds[n]. A missing, empty or truncated archive,
// or one whose directory points outside it, is refused (message 48): its
// sprites stay empty and false is returned. Images whose pixel stream does
// not decode within its record's bounds are dropped one by one.
bool LoadSpriteArchive(int n);
void FreeSpriteTable();

// Copies length bytes into a new buffer and makes it the pixels of sprite
// id (replacing the old ones); false when the buffer cannot be had.
bool ReplaceSprite(int id, int width, int height, int32_t length, const uint8_t* data);

// Points the blitter at pixels (pitch bytes a row, height rows). The clip is
// client when clip is empty, else clip intersected with client; returns 0
// when that is empty.
int BeginSpriteDrawing(const Rect& client, uint8_t* pixels, int32_t pitch, int32_t height, const Rect& clip);
void EndSpriteDrawing();

// Fills the simulation's table of zoom-0 building sprite heights (used by
// the plane crash test) from the loaded table; every archive load does it.
void PublishSpriteHeights();
