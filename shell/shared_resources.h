#pragma once
// The drawing objects every window shares (filled once at start-up, never
// deleted by their users) and the data that lives for the whole run: the
// newspaper's data, the world, the sprite table, the three sprite archives
// and, with the tile-set features on, the saved tile set.

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"

extern COLORREF g_btnFaceColor, g_btnShadowColor, g_btnHighlightColor, g_btnTextColor, g_windowFrameColor,
    g_activeCaptionColor;
extern COLORREF g_brownColor, g_greenColor, g_redColor, g_blueColor, g_blackColor, g_whiteColor;

extern CPen g_bluePen, g_blackPen;
extern CBrush g_btnFaceBrush, g_windowFrameBrush, g_activeCaptionBrush, g_undergroundBackBrush,
    g_surfaceBackBrush, g_redBrush, g_greenBrush, g_blueBrush, g_blackBrush, g_whiteBrush;

// The label fonts (g_labelFonts, heights g_labelFontHeights) live with the
// label drawing; start-up fills them here with the others.
extern CFont g_systemFont;
extern CFont g_costFonts[3];
extern const int g_costFontHeights[3];

// False only when the world or the sprite table cannot be allocated.
bool LoadSharedResources();
void FreeSharedResources();
