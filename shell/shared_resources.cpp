/*
 * Fills the global colours, pens, brushes and fonts, then loads the data needed for the whole run,
 * and releases most of it again at the end. LoadSharedResources goes from drawing objects to
 * newspaper data, world, sprite table, sprite archives and tile set, and stops at the first
 * allocation that fails. It reads the application's settings through g_app, so those must be
 * loaded before it runs.
 */
#include "shell/shared_resources.h"

#include "graphics/label_draw.h"
#include "graphics/sprites.h"
#include "graphics/tile_set.h"
#include "platform/gdi/sys_colors.h"
#include "shell/game_settings.h"
#include "shell/message_bar.h"
#include "shell/stand_ins.h"
#include "shell/tarvale_app.h"
#include "windows/news_data.h"
#include "simulation/signs.h"
#include "simulation/world.h"

// All zero until LoadSharedResources runs; the brushes and pens are made from these values, so a
// later change here does not recolour them.
COLORREF g_btnFaceColor = 0, g_btnShadowColor = 0, g_btnHighlightColor = 0, g_btnTextColor = 0,
         g_windowFrameColor = 0, g_activeCaptionColor = 0;
COLORREF g_brownColor = 0, g_greenColor = 0, g_redColor = 0, g_blueColor = 0, g_blackColor = 0,
         g_whiteColor = 0;

// Empty wrappers until start-up creates the GDI objects in them.
CPen g_bluePen, g_blackPen;
CBrush g_btnFaceBrush, g_windowFrameBrush, g_activeCaptionBrush, g_undergroundBackBrush, g_surfaceBackBrush,
    g_redBrush, g_greenBrush, g_blueBrush, g_blackBrush, g_whiteBrush;

CFont g_systemFont;
CFont g_costFonts[3];
const int g_costFontHeights[3] = {18, 22, 24};

namespace {

// The two view backgrounds, relative to the game palette.
constexpr COLORREF kSurfaceBack = PALETTERGB(55, 23, 0);
constexpr COLORREF kUndergroundBack = PALETTERGB(192, 192, 192);

// The sprite archives are read closest zoom first.
constexpr int kArchiveOrder[3] = {2, 0, 1};

} // namespace

bool LoadSharedResources()
{
    g_btnFaceColor = GetSysColor(COLOR_BTNFACE);
    g_btnShadowColor = GetSysColor(COLOR_BTNSHADOW);
    g_btnHighlightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
    g_btnTextColor = GetSysColor(COLOR_BTNTEXT);
    g_windowFrameColor = GetSysColor(COLOR_WINDOWFRAME);
    g_activeCaptionColor = GetSysColor(COLOR_ACTIVECAPTION);
    g_brownColor = PALETTERGB(143, 119, 59);
    g_greenColor = RGB(0, 255, 0);
    g_redColor = RGB(255, 0, 0);
    g_blueColor = RGB(0, 0, 255);
    g_blackColor = RGB(0, 0, 0);
    g_whiteColor = RGB(255, 255, 255);

    // The colours above must be set by now, as the pens and most brushes take them.
    g_bluePen.CreatePen(PS_SOLID, 1, g_blueColor);
    g_blackPen.CreatePen(PS_SOLID, 1, g_blackColor);
    g_btnFaceBrush.CreateSolidBrush(g_btnFaceColor);
    g_windowFrameBrush.CreateSolidBrush(g_windowFrameColor);
    g_activeCaptionBrush.CreateSolidBrush(g_activeCaptionColor);
    g_undergroundBackBrush.CreateSolidBrush(kUndergroundBack);
    g_surfaceBackBrush.CreateSolidBrush(kSurfaceBack);
    g_redBrush.CreateSolidBrush(g_redColor);
    g_greenBrush.CreateSolidBrush(g_greenColor);
    g_blueBrush.CreateSolidBrush(g_blueColor);
    g_blackBrush.CreateSolidBrush(g_blackColor);
    g_whiteBrush.CreateSolidBrush(g_whiteColor);

    // One label font and one cost font are made per index, so both height tables need three
    // entries.
    for (int i = 0; i < 3; ++i) {
        g_labelFonts[i].CreateFont(g_labelFontHeights[i], 600, false, u"Ariel");
        g_costFonts[i].CreateFont(g_costFontHeights[i], 900, true, u"Times New Roman");
    }
    g_systemFont.CreateFont(10, 500, false, u"System");
    // Made before any bar exists; the bar's own call then finds them ready.
    CreateMessageBarObjects();

    // Without its data the newspaper is not offered; the game goes on.
    if (g_app)
        g_app->m_newspaperUnavailable = LoadNewspaperData() ? 0 : 1;
    // A world that is already allocated is kept and not allocated a second time.
    if (!WorldAllocated() && !AllocateWorld())
        return false;
    // The table comes before the archives. The archives' results are not examined, so they do not
    // affect the return value.
    if (!AllocSpriteTable())
        return false;
    for (int n : kArchiveOrder)
        LoadSpriteArchive(n);
    // Both the switch and the path come from settings that InitInstance has read by this point.
    if (g_app && g_app->m_tileSetsEnabled)
        LoadTileSet(GetProfilePath(g_app->m_store, g_app->m_homePath, u"Paths", u"TileSets"));
    return true;
}

void FreeSharedResources()
{
    for (int i = 0; i < 3; ++i) {
        g_labelFonts[i].DeleteObject();
        g_costFonts[i].DeleteObject();
    }
    g_systemFont.DeleteObject();
    DeleteMessageBarObjects();
    // The news data is freed if it was loaded, or if there is no application to ask. The
    // application must therefore still be in g_app when this runs.
    if (!g_app || !g_app->m_newspaperUnavailable)
        FreeNewspaperData();
    FreeSpriteTable();
    FreeWorld();
}
