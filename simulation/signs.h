#pragma once
// Signs on the map and the layout of the labels drawn over tiles.

#include <cstdint>
#include <string>

constexpr int MAX_SIGNS = 50;
constexpr int SIGN_TEXT_CHARS = 23;

// The sign tool at a tile; non-zero when the city changed.
int EditSignAt(int16_t row, int16_t col);
// The first free sign slot 1-50, 0 when all are used.
int FindFreeSignSlot();

// The text of a neighbour connection's label at (row, col): the neighbour's
// name (at most 20 characters), a space and a digit.
std::u16string ConnectionLabelText(int row, int col);

// Where a sign's box, text and post go for a tile point (x, y) at a zoom
// level, given the text's width and the font's height.
struct SignLayout {
    int boxLeft, boxTop, boxRight, boxBottom;
    int textX, textY;
    int postLeft, postTop, postRight, postBottom;
};
SignLayout LayoutSign(int x, int y, int zoom, int textWidth, int fontHeight);

// Box, post and text colours of signs (0x00BBGGRR).
constexpr uint32_t SIGN_BOX_COLOR = 0xBBBBBB;
constexpr uint32_t SIGN_POST_COLOR = 0x9F9F9F;
constexpr uint32_t SIGN_TEXT_COLOR = 0x300000;
extern const int16_t g_labelFontHeights[3];
