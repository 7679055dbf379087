/*
 * Sorts the city's building counts into land use categories and lists the acres and percentage of
 * each in a dialog. OnInitDialog loads the names and calls ComputeLandUse; OnPaint formats the
 * stored results and counts nothing itself. The results are globals whose slot 0 is no category:
 * it holds the heading among the names, and among the acres the tiles that no table row covers,
 * which the total leaves out.
 */
#include "windows/analyze_dialog.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "simulation/world.h"
#include "windows/text_output.h"

#include <algorithm>

std::u16string g_landUseNames[LAND_USE_CATEGORIES + 1];
int16_t g_landUseAcres[LAND_USE_CATEGORIES + 1] = {};
int16_t g_landUsePercent[LAND_USE_CATEGORIES + 1] = {};
int32_t g_landUseTotal = 0;

namespace {

constexpr int kFirstCountedId = 13; // clear land, rubble and trees are not looked at
constexpr int kHeadingString = 988; // then the eleven names

} // namespace

// The first row whose upper bound lies above the id wins, so the rows must rise by upper, and an
// id equal to a bound belongs to a later row.
int LandUseCategory(int tileId)
{
    for (const LandUseRow& row : g_landUseTable)
        if (row.upper > tileId)
            return row.category;
    return 0;
}

void ComputeLandUse()
{
    std::fill(std::begin(g_landUseAcres), std::end(g_landUseAcres), int16_t{0});
    std::fill(std::begin(g_landUsePercent), std::end(g_landUsePercent), int16_t{0});
    if (g_buildingCounts)
        for (int id = kFirstCountedId; id < 256; ++id)
            g_landUseAcres[LandUseCategory(id)] =
                static_cast<int16_t>(g_landUseAcres[LandUseCategory(id)] + g_buildingCounts[id]);
    g_landUseTotal = 0;
    for (int c = 1; c <= LAND_USE_CATEGORIES; ++c)
        g_landUseTotal += g_landUseAcres[c];
    // Without counts or counted buildings the shares stay 0, and the division below is not
    // reached.
    if (g_landUseTotal == 0)
        return;
    // Fractions are cut off, so the shares may add up to less than 100: three equal categories
    // show 33 each.
    for (int c = 1; c <= LAND_USE_CATEGORIES; ++c)
        g_landUsePercent[c] = static_cast<int16_t>(g_landUseAcres[c] * 100 / g_landUseTotal);
}

BEGIN_MESSAGE_MAP(CAnalyzeDialog, CGameDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CAnalyzeDialog::OnInitDialog()
{
    m_font.CreateFont(12, 500, false, u"MS Sans Serif");
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    CenterDialog();
    for (int i = 0; i <= LAND_USE_CATEGORIES; ++i)
        g_landUseNames[i] = LoadString(kHeadingString + i);
    ComputeLandUse();
    return TRUE;
}

void CAnalyzeDialog::OnPaint()
{
    CPaintDC dc(this);
    CFont* oldFont = dc.SelectObject(&m_font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const COLORREF oldBack = dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    int w = 0, h = 0;
    for (int i = 1; i <= LAND_USE_CATEGORIES; ++i) {
        const SIZE size = dc.GetTextExtent(g_landUseNames[i]);
        w = std::max<int>(w, size.cx);
        h = std::max<int>(h, size.cy);
    }
    int stops[4];
    // Each later stop adds the width of a sample text to the one before, so the columns fit the
    // font. A widest name of 100 pixels puts the first stop at 115.
    stops[0] = w + 15;
    stops[1] = stops[0] + dc.GetTextExtent(u"-    ").cx;
    stops[2] = stops[1] + dc.GetTextExtent(u"9999999").cx;
    stops[3] = stops[2] + dc.GetTextExtent(u"  -  ").cx;
    constexpr int kLeft = 15;
    DrawTabbedText(dc, kLeft, 20, g_landUseNames[0], 4, stops, kLeft);
    for (int i = 1; i <= LAND_USE_CATEGORIES; ++i)
        DrawTabbedText(dc, kLeft, 35 + i * h,
                       g_landUseNames[i] + FormatText("\t- %5d\t \t-  %2d%%", g_landUseAcres[i], g_landUsePercent[i]),
                       4, stops, kLeft);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    // Puts the old font back, so m_font is no longer selected here when OnDestroyDialog deletes
    // it.
    dc.SelectObject(oldFont);
}

void CAnalyzeDialog::OnDestroyDialog()
{
    m_font.DeleteObject();
    for (std::u16string& name : g_landUseNames)
        name.clear();
    CGameDialog::OnDestroyDialog();
}

void RunAnalyzeDialog(CWnd* parent)
{
    CAnalyzeDialog dialog(parent);
    dialog.DoModal();
}
