/*
 * Edits the sign text on a tile, builds the label of a neighbour connection and computes where a
 * sign is drawn. A tile's entry in g_labelLayer is an index into g_labelTable, with 0 for no
 * label, so EditSignAt changes the tile and its record together. ConnectionLabelText and
 * LayoutSign change nothing and return their results by value.
 */
#include "simulation/signs.h"

#include "simulation/city_state.h"
#include "simulation/facilities.h"
#include "simulation/host.h"
#include "simulation/world.h"

#include <algorithm>

const int16_t g_labelFontHeights[3] = {12, 14, 16};

namespace {

constexpr int MSG_TOO_MANY_SIGNS = 263;
constexpr int MSG_NO_LABEL_HERE = 264;

// The sign point is moved up and right of the tile point by zoom level.
constexpr int kSignOffsetX[3] = {4, 8, 16};
constexpr int kSignOffsetY[3] = {2, 4, 8};

} // namespace

int FindFreeSignSlot()
{
    // A slot is free while its text is empty, so the slot found here is not taken until EditSignAt
    // writes text into it.
    for (int i = LABEL_SIGN_FIRST; i <= LABEL_SIGN_LAST; ++i)
        if (g_labelTable[i].text[0] == 0)
            return i;
    return 0;
}

int EditSignAt(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    int code = g_labelLayer[row][col];
    bool existing = code != 0;
    if (code == 0) {
        code = FindFreeSignSlot();
        if (code == 0) {
            ShowMessageById(MSG_TOO_MANY_SIGNS);
            return 0;
        }
    } else if (code > LABEL_SIGN_LAST) {
        // Codes past the sign range are labels of another kind, which this tool leaves alone.
        ShowMessageById(MSG_NO_LABEL_HERE);
        return 0;
    }

    LabelRecord& label = g_labelTable[code];
    const char16_t* begin = label.text;
    std::u16string text = existing ? std::u16string(begin, std::find(begin, begin + LABEL_CHARS - 1, u'\0'))
                                   : std::u16string();
    if (!Host().RunSignDialog(text))
        return 0; // Cancel leaves the tile and any existing sign as they were

    if (text.size() > SIGN_TEXT_CHARS)
        text.resize(SIGN_TEXT_CHARS);
    if (!text.empty()) {
        g_labelLayer[row][col] = static_cast<uint8_t>(code);
        std::copy(text.begin(), text.end(), label.text);
        label.text[text.size()] = 0;
    } else {
        if (existing)
            FreeLabelCode(code);
        g_labelLayer[row][col] = 0;
    }
    return 1;
}

std::u16string ConnectionLabelText(int row, int col)
{
    // Later tests win at the corners: (0, 0) matches side 3 first but ends as side 2 with p = 127,
    // giving the digit 7 (127 % 5 = 2). The digit stays between 5 and 9.
    int side = 0, p = 0;
    if (col < 2)
        side = 3, p = row;
    if (row > 125)
        side = 0, p = col;
    if (col > 125)
        side = 1, p = 127 - row;
    if (row < 2)
        side = 2, p = 127 - col;
    const char16_t* name = g_neighbourNames[(side + g_mapRotation) & 3];
    std::u16string text(name, std::find(name, name + 20, u'\0'));
    text += u' ';
    text += static_cast<char16_t>(u'5' + p % 5);
    return text;
}

SignLayout LayoutSign(int x, int y, int zoom, int textWidth, int fontHeight)
{
    // At (100, 200), zoom 1, width 40 and font height 14, the post foot is (108, 196) and the box
    // spans 80-136 by 142-161.
    zoom = std::clamp(zoom, 0, 2);
    int px = x + kSignOffsetX[zoom];
    int py = y - kSignOffsetY[zoom];
    SignLayout l;
    l.boxLeft = px - textWidth / 2 - 8;
    l.boxRight = l.boxLeft + textWidth + 16;
    l.boxBottom = py - 15 * zoom - 20;
    l.boxTop = l.boxBottom - fontHeight - 5;
    l.textX = l.boxLeft + 4;
    l.textY = l.boxTop + 2;
    l.postLeft = px - 2;
    l.postRight = px + 2;
    l.postTop = l.boxBottom;
    l.postBottom = py;
    return l;
}
