#pragma once
// The Graph window: the city's history as coloured curves, up to sixteen
// series over the last year, ten years or hundred years, with a time axis
// under them and each curve's letter and newest value at its right end.
// Check boxes in two pages of eight choose the series. It only reads the
// graph history and its scale maxima.

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "windows/game_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr UINT GRAPH_PERIOD_FIRST = 280; // 280 one year, 281 ten years, 282 a hundred years
constexpr UINT GRAPH_CHECK_FIRST = 264;  // + series
constexpr UINT GRAPH_NEXT_PAGE = 469;
constexpr UINT GRAPH_CURVE_FRAME = 283;
constexpr UINT GRAPH_AXIS_FRAME = 284;
constexpr int GRAPH_PAGE_BOXES = 8;

enum GraphPeriod { GRAPH_ONE_YEAR = 0, GRAPH_TEN_YEARS = 1, GRAPH_HUNDRED_YEARS = 2 };

// Each series' curve colour, and whether a new window shows it.
extern const COLORREF g_graphSeriesColors[16];
extern const bool g_graphSeriesShown[16];
// The letters of the curves' end labels, rebuilt from the check boxes'
// captions each time the window opens.
extern char16_t g_graphSeriesLetters[16];

// The end label of a curve: its letter, a colon and the newest value, in
// thousands (k), millions (m) or billions (b) when large. The national
// population (series 14) is kept in thousands already.
std::u16string GraphValueLabel(int series, char16_t letter, int32_t value);
// The curve's y for a value in a curve area h pixels high: 0 at the bottom
// (h - 2), the maximum at 1.
int GraphCurveY(int32_t value, int32_t maximum, int height);
// The points of a series' curve over the period in a curve area of the
// given size, oldest sample first; the newest lands at five sixths of the
// width.
std::vector<POINT> GraphCurvePoints(int series, int period, int width, int height);
// The time axis' ticks in a strip `width` pixels wide: their x and label
// (empty for a tick without one). One year's labels are centred on their
// ticks, the others start at them.
struct GraphTick {
    int x;
    std::u16string label;
};
std::vector<GraphTick> GraphAxisTicks(int period, int width);
// Check box i (0-7) of a page stands here (client pixels).
POINT GraphCheckBoxPlace(int i);

class CGraphDialog : public CGameDialog {
public:
    explicit CGraphDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    uint32_t m_seriesMask = 0;
    RECT m_curveRect{};
    RECT m_axisRect{};
    CBitmap m_curveBitmap;
    CBitmap m_axisBitmap;
    CFont m_labelFont; // the curves' labels and the axis' years
    int m_checks[16] = {};
    int m_period = GRAPH_ONE_YEAR;

    // Shows the current page's eight boxes at their places, hides the rest.
    void LayOutPage();

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnPeriod(UINT id);
    void OnCheck(UINT id);
    void OnNextPage();

private:
    void PaintAxis(CDC& dc);
    void PaintCurves(CDC& dc);
};
