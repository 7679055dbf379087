#pragma once
// Walks a sprite pixel stream by the blitter's rules and checks it against
// its record's width and height without reading past its length.

#include <cstdint>
#include <string>

// Pixel stream operations of a {count, op} pair.
constexpr uint8_t SPRITE_OP_NOP = 0;
constexpr uint8_t SPRITE_OP_ROW = 1;
constexpr uint8_t SPRITE_OP_END = 2;
constexpr uint8_t SPRITE_OP_SKIP = 3;
constexpr uint8_t SPRITE_OP_COPY = 4;

// Empty when the stream is sound: exactly height rows, each row-start count
// equal to the bytes that follow it up to the next row start or the end,
// no row wider than width, odd copies padded, an end pair before length.
// Otherwise a description of the first fault.
std::string CheckSpriteStream(const uint8_t* stream, int32_t length, int width, int height);
