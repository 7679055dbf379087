/*
 * Draws stored city samples as coloured curves over a time axis, in two off-screen bitmaps that
 * are then copied to the dialog. The free functions turn samples and dates into points, ticks and
 * labels without touching the window; the dialog holds the choices and paints. A click on a check
 * box or period button copies the controls into m_checks and m_period, then invalidates the area
 * that depends on them, and OnPaint rebuilds both bitmaps from those members. OnInitDialog has to
 * measure the frames and create the bitmaps first, since without them painting stops early.
 */
#include "windows/graph_window.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/ui/window_dc.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "windows/info_windows.h"
#include "windows/text_output.h"

#include <algorithm>
#include <cwctype>

const COLORREF g_graphSeriesColors[16] = {
    RGB(0, 0, 0),       RGB(0, 176, 0),   RGB(0, 0, 176),   RGB(160, 160, 0), RGB(128, 128, 128), RGB(64, 64, 64),
    RGB(0, 128, 0),     RGB(80, 80, 0),   RGB(176, 0, 0),   RGB(0, 96, 176),  RGB(128, 128, 128), RGB(176, 0, 176),
    RGB(255, 0, 255),   RGB(0, 0, 255),   RGB(0, 0, 0),     RGB(0, 255, 255),
};
// The twelve entries not listed are false, so a new window starts with series 0 to 3 checked.
const bool g_graphSeriesShown[16] = {true, true, true, true};
char16_t g_graphSeriesLetters[16] = {};

namespace {

constexpr int kWindowHeight = 280;
constexpr int kLabelFontHeight = 11;
constexpr int kNatPopSeries = 14;
constexpr int kRateSeries = 15;
// Series from here on get lower-case letters, so a letter shared with one of the first eight still
// tells the curves apart.
constexpr int kLowerCaseFrom = 8;

// The newest and oldest sample of each period, and its step's divisor.
struct PeriodSamples {
    int newest;
    int oldest;
    int divisor; // step = W x 5 / divisor
};
// The three ranges follow each other in a series' samples: 12, 20 and 20 of them. The divisors
// make the newest sample land at 5/6 of W, the width less one: 11 steps x 5/66 and 19 steps x
// 5/114 both give 5/6.
constexpr PeriodSamples kPeriods[3] = {{0, 11, 66}, {12, 31, 114}, {32, 51, 114}};

const PeriodSamples& Period(int period)
{
    // An out-of-range period falls back to the nearest valid one, so the table is never read
    // outside its three entries.
    return kPeriods[std::clamp(period, 0, 2)];
}

// A suffix of 0 means that the value is printed without a unit.
std::u16string Label(char16_t letter, uint32_t value, char suffix)
{
    std::u16string text(1, letter);
    text += u':';
    text += Utf8ToUtf16(std::to_string(value));
    if (suffix)
        text += char16_t(suffix);
    return text;
}

std::u16string TwoDigits(int value)
{
    // Adding 100 before the second remainder keeps a negative year in 0 to 99: 2005 gives "05" and
    // -5 gives "95".
    return FormatText("%02d", ((value % 100) + 100) % 100);
}

} // namespace

std::u16string GraphValueLabel(int series, char16_t letter, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    // These values already count thousands, so the units shift by one step: 950 reads "950k",
    // 250000 reads "250m" and 1500000 reads "1b". Division drops the remainder.
    if (series == kNatPopSeries) {
        if (v < 1000)
            return Label(letter, v, 'k');
        if (v >= 1000000)
            return Label(letter, v / 1000000, 'b');
        return Label(letter, v / 1000, 'm');
    }
    // Four digits still fit as they are: 9999 stays "9999", while 10000 becomes "10k".
    if (v < 10000)
        return Label(letter, v, 0);
    if (v >= 1000000)
        return Label(letter, v / 1000000, 'm');
    return Label(letter, v / 1000, 'k');
}

int GraphCurveY(int32_t value, int32_t maximum, int height)
{
    const int32_t span = height - 3;
    // The product wraps in 32 bits as the history's arithmetic always has.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(span));
    // With height 100 the span is 97, so value 50 of maximum 200 gives 98 - 4850 / 200 = 74. A
    // maximum of zero or less counts as 1, which avoids a division by zero.
    return height - 2 - product / std::max(maximum, int32_t{1});
}

std::vector<POINT> GraphCurvePoints(int series, int period, int width, int height)
{
    std::vector<POINT> points;
    // The caller gets an empty list when there is no history or the series is out of range, and
    // must check for it before using the last point.
    if (!g_graphHistory || !g_graphMaxima || series < 0 || series >= GRAPH_SERIES)
        return points;
    const PeriodSamples& p = Period(period);
    const float step = static_cast<float>((width - 1) * 5) / static_cast<float>(p.divisor);
    const int32_t* samples = g_graphHistory + series * GRAPH_SAMPLES;
    // x stays a float and is cut to a pixel per point, so the fractions do not add up to a drift.
    // At width 133 a one-year step is 132 x 5 / 66 = 10 pixels, and the newest point is at 110.
    float x = 0.0f;
    for (int k = p.oldest; k >= p.newest; --k) {
        points.push_back(POINT{static_cast<int>(x), GraphCurveY(samples[k], g_graphMaxima[series], height)});
        x += step;
    }
    return points;
}

std::vector<GraphTick> GraphAxisTicks(int period, int width)
{
    std::vector<GraphTick> ticks;
    const PeriodSamples& p = Period(period);
    // This must stay the same step as in GraphCurvePoints, so that a tick stands under its sample.
    const float step = static_cast<float>((width - 1) * 5) / static_cast<float>(p.divisor);
    // These counts match the number of samples in the period's range in kPeriods.
    const int count = period == GRAPH_ONE_YEAR ? 12 : 20;
    const int thisYear = g_startYear + g_year;
    // Rounds down to a decade, the first of ten labels: in 2003 it is 1913 / 10 * 10 = 1910, and
    // the last label is then 1910 + 90 = 2000.
    const int hundredBase = (thisYear - 90) / 10 * 10;
    // The labelled ticks are the even or the odd ones, so that the labels
    // move along with the half-year or the half-decade.
    const int labelled = period == GRAPH_TEN_YEARS ? (g_month >= 6 ? 0 : 1) : (g_year % 10 >= 5 ? 0 : 1);
    float x = 0.0f;
    for (int i = 0; i < count; ++i, x += step) {
        GraphTick tick{static_cast<int>(x), std::u16string()};
        if (period == GRAPH_ONE_YEAR)
            tick.label = Utf8ToUtf16(std::to_string(i + 1));
        else if (i % 2 == labelled)
            tick.label = TwoDigits(period == GRAPH_TEN_YEARS ? thisYear - 9 + i / 2 : hundredBase + (i / 2) * 10);
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

POINT GraphCheckBoxPlace(int i)
{
    // Boxes fill a column of four before the next one starts: i = 5 gives x = 111 and y = 175.
    return POINT{(i / 4) * 105 + 6, (i % 4) * 15 + 160};
}

// ---- The window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGraphDialog, CGameDialog)
ON_WM_PAINT()
ON_COMMAND_RANGE(GRAPH_PERIOD_FIRST, GRAPH_PERIOD_FIRST + 2, OnPeriod)
ON_COMMAND_RANGE(GRAPH_CHECK_FIRST, GRAPH_CHECK_FIRST + 15, OnCheck)
ON_BN_CLICKED(GRAPH_NEXT_PAGE, OnNextPage)
END_MESSAGE_MAP()

CGraphDialog::CGraphDialog(CWnd* parent) : CGameDialog(DIALOG_GRAPHS, parent)
{
    for (int s = 0; s < 16; ++s)
        m_checks[s] = g_graphSeriesShown[s] ? 1 : 0;
}

void CGraphDialog::DoDataExchange(CDataExchange* dx)
{
    for (int s = 0; s < 16; ++s)
        DDX_Check(dx, GRAPH_CHECK_FIRST + s, m_checks[s]);
    // The index of the chosen radio button is stored directly, so the buttons' order must match
    // GraphPeriod.
    DDX_Radio(dx, GRAPH_PERIOD_FIRST, m_period);
}

BOOL CGraphDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    // The flag is shared with other windows: once bitmap creation has failed, this block is
    // skipped and the graph area stays unpainted.
    if (!g_windowBitmapsFailed) {
        m_curveRect = ControlClientRect(*this, GRAPH_CURVE_FRAME);
        m_axisRect = ControlClientRect(*this, GRAPH_AXIS_FRAME);
        m_curveBitmap.DeleteObject();
        m_axisBitmap.DeleteObject();
        const bool curves = m_curveBitmap.CreateRgb565(m_curveRect.right - m_curveRect.left,
                                                       m_curveRect.bottom - m_curveRect.top);
        const bool axis = m_axisBitmap.CreateRgb565(m_axisRect.right - m_axisRect.left,
                                                    m_axisRect.bottom - m_axisRect.top);
        // Painting needs both bitmaps, so if one fails the other is freed as well.
        if (!curves || !axis) {
            g_windowBitmapsFailed = 1;
            m_curveBitmap.DeleteObject();
            m_axisBitmap.DeleteObject();
        }
        m_labelFont.CreateFont(kLabelFontHeight, FW_NORMAL, false, u"MS Sans Serif");
    }
    for (int s = 0; s < 15; ++s) {
        const CString caption = GetDlgItemText(GRAPH_CHECK_FIRST + s);
        const char16_t first = caption.empty() ? u' ' : caption[0];
        g_graphSeriesLetters[s] =
            static_cast<char16_t>(s < kLowerCaseFrom ? std::towupper(first) : std::towlower(first));
    }
    // The loop above stops before the rate series, because its letter is a percent sign and not
    // taken from a caption.
    g_graphSeriesLetters[kRateSeries] = u'%';
    LayOutPage();
    RECT client;
    GetClientRect(&client);
    // The height is fixed, whatever the template says. Sizing comes before centring, which depends
    // on the final size.
    SetDialogSize(client.right, kWindowHeight);
    CenterDialog();
    return TRUE;
}

void CGraphDialog::LayOutPage()
{
    for (int s = 0; s < 16; ++s) {
        CWnd* box = GetDlgItem(GRAPH_CHECK_FIRST + s);
        if (!box)
            continue;
        // m_page is the base class's free member, used here as the page number 0 or 1.
        if (s / GRAPH_PAGE_BOXES != m_page) {
            box->ShowWindow(SW_HIDE);
            continue;
        }
        // The place depends on the index within the page, so series 2 and 10 share one spot and
        // are never shown together.
        const POINT at = GraphCheckBoxPlace(s % GRAPH_PAGE_BOXES);
        box->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        box->ShowWindow(SW_SHOW);
    }
}

void CGraphDialog::OnNextPage()
{
    m_page = (m_page + 1) % 2;
    LayOutPage();
}

void CGraphDialog::OnPeriod(UINT)
{
    // The id is ignored; the exchange reads the new period from the radio buttons. Both areas
    // change with it, so their common bounding rectangle is repainted.
    UpdateData(TRUE);
    RECT both;
    both.left = std::min(m_curveRect.left, m_axisRect.left);
    both.top = std::min(m_curveRect.top, m_axisRect.top);
    both.right = std::max(m_curveRect.right, m_axisRect.right);
    both.bottom = std::max(m_curveRect.bottom, m_axisRect.bottom);
    InvalidateRect(&both, false);
    UpdateWindow();
}

void CGraphDialog::OnCheck(UINT)
{
    // Hidden boxes are read too, so the series chosen on the other page stay drawn. The axis does
    // not depend on the boxes and is left alone.
    UpdateData(TRUE);
    InvalidateRect(&m_curveRect, false);
    UpdateWindow();
}

void CGraphDialog::OnPaint()
{
    // The paint DC is created before the early return because it validates the window; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_curveBitmap.IsValid() || !m_axisBitmap.IsValid())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SelectObject(m_labelFont.IsValid() ? &m_labelFont : GetFont());

    memory.SelectObject(&m_axisBitmap);
    PaintAxis(memory);
    dc.BitBlt(m_axisRect.left, m_axisRect.top, m_axisBitmap.GetWidth(), m_axisBitmap.GetHeight(), &memory, 0, 0,
              SRCCOPY);

    memory.SelectObject(&m_curveBitmap);
    PaintCurves(memory);
    dc.BitBlt(m_curveRect.left, m_curveRect.top, m_curveBitmap.GetWidth(), m_curveBitmap.GetHeight(), &memory, 0,
              0, SRCCOPY);
}

void CGraphDialog::PaintAxis(CDC& dc)
{
    const int width = m_axisBitmap.GetWidth();
    dc.FillSolidRect(RECT{0, 0, width, m_axisBitmap.GetHeight()}, RGB(255, 255, 255));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    SetTextPlacement(m_period == GRAPH_ONE_YEAR ? PLACE_CENTER : 0);
    for (const GraphTick& tick : GraphAxisTicks(m_period, width)) {
        dc.MoveTo(tick.x, 0);
        // LineTo leaves out its end point, so a tick covers y 0 and 1.
        dc.LineTo(tick.x, 2);
        if (!tick.label.empty())
            DrawPlacedText(dc, tick.x, 4, 0, nullptr, tick.label);
    }
    ResetTextPlacement();
    dc.SelectObject(oldPen);
}

void CGraphDialog::PaintCurves(CDC& dc)
{
    const int width = m_curveBitmap.GetWidth();
    const int height = m_curveBitmap.GetHeight();
    dc.FillSolidRect(RECT{0, 0, width, height}, RGB(255, 255, 255));
    SetTextPlacement(PLACE_FIVE_SIXTHS);
    dc.SetBkMode(TRANSPARENT);
    // The mask is rebuilt from m_checks on every paint, with bit s standing for series s.
    m_seriesMask = 0;
    for (int s = 0; s < 16; ++s)
        if (m_checks[s])
            m_seriesMask |= 1u << s;
    const int fontHeight = dc.GetTextMetrics().tmHeight;
    CPen* oldPen = dc.GetCurrentPen();
    // Later series are drawn over earlier ones where curves cross.
    for (int s = 0; s < 16; ++s) {
        if (!(m_seriesMask >> s & 1))
            continue;
        CPen pen(PS_SOLID, 1, g_graphSeriesColors[s]);
        dc.SelectObject(&pen);
        dc.SetTextColor(g_graphSeriesColors[s]);
        const std::vector<POINT> points = GraphCurvePoints(s, m_period, width, height);
        if (points.empty())
            continue;
        dc.Polyline(points.data(), static_cast<int>(points.size()));
        const int32_t newest = g_graphHistory[s * GRAPH_SAMPLES + Period(m_period).newest];
        const int32_t maximum = std::max(g_graphMaxima[s], int32_t{1});
        POINT at{points.back().x + 3, points.back().y};
        // The quotient is nonzero once the newest value reaches half the maximum, which moves the
        // label down by nearly a line: with maximum 200, 100 moves it and 99 does not. The 64-bit
        // product keeps the doubling from overflowing.
        if (2 * static_cast<int64_t>(newest) / maximum != 0)
            at.y += fontHeight - 2;
        DrawPlacedText(dc, at.x, at.y, 0, nullptr, GraphValueLabel(s, g_graphSeriesLetters[s], newest));
        dc.SelectObject(oldPen);
    }
    ResetTextPlacement();
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&black);
    // The vertical line stands at the 5/6 mark where the curves end and separates them from their
    // labels.
    const int marker = (width - 1) * 5 / 6;
    dc.MoveTo(marker, 0);
    dc.LineTo(marker, height);
    dc.SelectObject(oldPen);
}
