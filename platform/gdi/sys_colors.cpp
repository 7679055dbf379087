#include "platform/gdi/sys_colors.h"

#include <array>

namespace {

// The handheld's standard colour scheme.
constexpr std::array<COLORREF, SYS_COLOR_COUNT> g_standardSysColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application work space
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(192, 192, 192),  // 3-D light
    RGB(0, 0, 0),        // tool tip text
    RGB(255, 255, 225),  // tool tip background
    RGB(192, 192, 192),  // static background
    RGB(0, 0, 0),        // static text
};

struct SysColors {
    std::array<COLORREF, SYS_COLOR_COUNT> colors = g_standardSysColors;
    std::array<CBrush, SYS_COLOR_COUNT> brushes;
    SysColors()
    {
        for (int i = 0; i < SYS_COLOR_COUNT; ++i) {
            brushes[size_t(i)].CreateSolidBrush(colors[size_t(i)]);
        }
    }
};

SysColors& Colors()
{
    static SysColors colors;
    return colors;
}

bool Known(int index) { return index >= 0 && index < SYS_COLOR_COUNT; }

}  // namespace

COLORREF GetSysColor(int index) { return Known(index) ? Colors().colors[size_t(index)] : RGB(0, 0, 0); }

CBrush* GetSysColorBrush(int index)
{
    return Known(index) ? &Colors().brushes[size_t(index)] : GetStockBrush(BLACK_BRUSH);
}

void SetSysColor(int index, COLORREF color)
{
    if (Known(index)) {
        Colors().colors[size_t(index)] = color;
        Colors().brushes[size_t(index)].CreateSolidBrush(color);
    }
}

void ResetSysColors()
{
    for (int i = 0; i < SYS_COLOR_COUNT; ++i) {
        SetSysColor(i, g_standardSysColors[size_t(i)]);
    }
}
