#pragma once
// Whole-block pixel conversions between the two picture depths, for painters
// that convert a picture to the screen themselves (the city view converts its
// 8-bit buffer through a lookup table that carries the colour cycling).

#include "platform/gdi/gdi_objects.h"

#include <cstdint>

// RGB565 of each entry of a colour table.
void BuildRgb565Table(const RGBQUAD* colors, int count, uint16_t* table);

// Converts the source rectangle of an 8-bit picture through table into a
// 16-bit picture at (dstX, dstY); the block is clipped to both pictures.
void ConvertIndexedToRgb565(const CBitmap& source, const RECT& sourceRect, CBitmap* target, int dstX, int dstY,
                            const uint16_t table[256]);
// The same on raw rows: count pixels of src through table into dst.
void ConvertRowToRgb565(const uint8_t* src, uint16_t* dst, int count, const uint16_t table[256]);
