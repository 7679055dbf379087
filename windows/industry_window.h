#pragma once
// The City Industry window: the city's eleven industries as a horizontal
// bar chart in one of three views (their shares of the industrial economy,
// their tax rates, their demand). In the Tax Rates view the player drags a
// bar with the stylus to set its rate; with Alt held all eleven take it.

#include "graphics/offscreen_bitmap.h"
#include "windows/game_dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

constexpr UINT INDUSTRY_VIEW_FIRST = 291; // 291 ratios, 292 tax rates, 293 demand
constexpr UINT INDUSTRY_STRIP = 294;
constexpr UINT INDUSTRY_CHART = 295;
constexpr int INDUSTRY_MAX_RATE = 20;

enum IndustryView { INDUSTRY_RATIOS = 0, INDUSTRY_TAX_RATES = 1, INDUSTRY_DEMAND = 2 };

// The rectangles of the window (client coordinates) and the chart's row
// height and width, kept for all openings.
extern RECT g_industryDialogRect;
extern RECT g_industryChartRect;
extern RECT g_industryStripRect;
extern float g_industryRowHeight;
extern float g_industryChartWidth;

// The eleven values a view shows, and the chart's full scale for them (its
// floor, or a larger value).
std::array<int32_t, 11> IndustryValues(int view);
int32_t IndustryFullScale(int view, const std::array<int32_t, 11>& values);
// Industry i's bar in the chart (empty when it has no width).
RECT IndustryBarRect(int i, int32_t value, int32_t fullScale);
// The row under a chart y, and the rate under a chart x (held to 0-20) as
// a tap and a drag read them.
int IndustryRowAt(int y);
int IndustryRateAtTap(int x, int32_t fullScale);
int IndustryRateAtDrag(int x, int32_t fullScale);

class CIndustryDialog : public CGameDialog {
public:
    explicit CIndustryDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    std::unique_ptr<OffscreenBitmap> m_strip;
    RECT m_stripRect{};
    int32_t m_dragRow = -1;
    int32_t m_view = INDUSTRY_RATIOS;
    int32_t m_scaleMax = 70;
    POINT m_lastPoints[11];
    std::u16string m_names[11];

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnView(UINT id);

private:
    void RedrawChart();
};
