#pragma once
#include <cstdint>
#include <vector>

// Checks every generated bitmap resource; 0 when all are sound.
int ValidateBitmaps();
// Every generated bitmap on one 8-bit sheet in the game palette.
std::vector<uint8_t> BitmapSheet(int* width, int* height);
