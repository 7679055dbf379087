/*
 * Shows a bar for each of eleven industries in one of three views, and lets the player set tax
 * rates by pressing and dragging in the tax view. OnInitDialog stores the chart's geometry in
 * globals, which the free functions use to convert between values and pixels. OnPaint computes the
 * full scale and keeps it in m_scaleMax; the mouse handlers use that same scale to turn x back
 * into a rate, so they depend on an earlier paint. A changed rate goes straight into
 * g_industryTaxRates, then through AdjustTaxRates, and the chart is invalidated.
 */
#include "windows/industry_window.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/budget.h"
#include "simulation/world.h"
#include "windows/info_windows.h"
#include "windows/text_output.h"

#include <algorithm>

// This geometry is in client pixels and stays zero until the dialog is initialised; the
// conversions from pixels check for a zero size before dividing.
RECT g_industryDialogRect{};
RECT g_industryChartRect{};
RECT g_industryStripRect{};
float g_industryRowHeight = 0.0f;
float g_industryChartWidth = 0.0f;

namespace {

constexpr int kStripBitmap = 178;
constexpr int kFirstName = 422;
constexpr float kRowShare = 0.09090909f; // eleven rows
// The smallest full scale of each view, indexed by view number, so that low values do not fill the
// chart.
constexpr int32_t kScaleFloors[3] = {70, 30, 100};
const COLORREF kBarFill = RGB(0, 0, 192);
const COLORREF kBarFrame = RGB(0, 0, 127);

int ViewIndex(int view) { return std::clamp(view, 0, 2); }

int RowTop(int i)
{
    // The product is cut to whole pixels per row, so rounding does not build up down the chart.
    return g_industryChartRect.top + static_cast<int>(static_cast<float>(i) * g_industryRowHeight);
}

// The high bit tells whether the key is down at this moment.
bool AltHeld() { return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0; }

int ClampRate(int rate) { return std::clamp(rate, 0, INDUSTRY_MAX_RATE); }

} // namespace

std::array<int32_t, 11> IndustryValues(int view)
{
    std::array<int32_t, 11> values{};
    for (int i = 0; i < INDUSTRIES; ++i) {
        switch (ViewIndex(view)) {
        // An array that is not there reads as zeros, which gives a chart without bars.
        case INDUSTRY_RATIOS: values[i] = g_industryRatios ? g_industryRatios[i] : 0; break;
        case INDUSTRY_TAX_RATES: values[i] = g_industryTaxRates ? g_industryTaxRates[i] : 0; break;
        default: values[i] = g_industryDemand ? g_industryDemand[i] : 0; break;
        }
    }
    return values;
}

int32_t IndustryFullScale(int view, const std::array<int32_t, 11>& values)
{
    // With a floor of 70, values up to 55 keep the scale at 70, while a value of 120 raises it to
    // 120. No bar can then be wider than the chart, and the result is never zero.
    int32_t scale = kScaleFloors[ViewIndex(view)];
    for (int32_t v : values)
        scale = std::max(scale, v);
    return scale;
}

RECT IndustryBarRect(int i, int32_t value, int32_t fullScale)
{
    const RECT& chart = g_industryChartRect;
    // Value 35 on a scale of 70 in a chart 140 pixels wide gives 70 pixels.
    const int width = static_cast<int>(double(value) * double(g_industryChartWidth) / double(std::max(fullScale, 1)));
    // A zero or negative value gives an empty rectangle, which OnPaint skips.
    if (width <= 0)
        return RECT{0, 0, 0, 0};
    const float h = g_industryRowHeight;
    // Two pixels are left free above and below: with rows 20 high and the chart's top at 10, row 1
    // runs from 32 to 48.
    return RECT{chart.left, static_cast<int>(static_cast<float>(i) * h + static_cast<float>(chart.top) + 2.0f),
                chart.left + width, static_cast<int>(static_cast<float>(i + 1) * h) + chart.top - 2};
}

int IndustryRowAt(int y)
{
    // Without a layout the answer is -1, which the caller's row check rejects.
    if (g_industryRowHeight <= 0.0f)
        return -1;
    // Nothing limits the result to the existing rows, so the caller must check it. With rows 20
    // high and the top at 10, y = 55 gives 45 / 20 = row 2.
    return static_cast<int>(static_cast<float>(y - g_industryChartRect.top) / g_industryRowHeight);
}

int IndustryRateAtTap(int x, int32_t fullScale)
{
    if (g_industryChartWidth <= 0.0f)
        return 0;
    // The inverse of the bar's width: on a scale of 30 in a chart 120 pixels wide, 60 pixels from
    // the left gives 0.25 x 60 = 15.
    return ClampRate(static_cast<int>(static_cast<float>(fullScale) / g_industryChartWidth *
                                      static_cast<float>(x - g_industryChartRect.left)));
}

int IndustryRateAtDrag(int x, int32_t fullScale)
{
    const int width = static_cast<int>(g_industryChartWidth);
    if (width <= 0)
        return 0;
    // During a drag the captured mouse may be outside the chart; left of it the result is negative
    // and becomes 0, and far to the right it stops at the maximum rate.
    return ClampRate((x - g_industryChartRect.left) * fullScale / width);
}

// ---- The window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CIndustryDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_COMMAND_RANGE(INDUSTRY_VIEW_FIRST, INDUSTRY_VIEW_FIRST + 2, OnView)
END_MESSAGE_MAP()

CIndustryDialog::CIndustryDialog(CWnd* parent) : CGameDialog(DIALOG_INDUSTRY, parent)
{
    // A point of -1, -1 marks a row that has not been pressed yet.
    std::fill(std::begin(m_lastPoints), std::end(m_lastPoints), POINT{-1, -1});
}

BOOL CIndustryDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    if (!g_windowBitmapsFailed) {
        m_strip = std::make_unique<OffscreenBitmap>();
        // The picture strip is optional: if it fails to load, the shared flag is set and the chart
        // works without it.
        if (!m_strip->LoadResource(kStripBitmap)) {
            g_windowBitmapsFailed = 1;
            m_strip.reset();
        }
    }
    m_stripRect = ControlClientRect(*this, INDUSTRY_STRIP);
    // The names are consecutive string resources in the same order as the value arrays.
    for (int i = 0; i < INDUSTRIES; ++i)
        m_names[i] = LoadString(kFirstName + i);
    m_view = INDUSTRY_RATIOS;
    CheckRadioButton(INDUSTRY_VIEW_FIRST, INDUSTRY_VIEW_FIRST + 2, INDUSTRY_VIEW_FIRST);
    GetClientRect(&g_industryDialogRect);
    g_industryChartRect = ControlClientRect(*this, INDUSTRY_CHART);
    g_industryStripRect = m_stripRect;
    // This has to follow the measuring of the chart rectangle, and both sizes must be set before
    // painting or mouse input uses them.
    g_industryRowHeight = static_cast<float>(g_industryChartRect.bottom - g_industryChartRect.top) * kRowShare;
    g_industryChartWidth = static_cast<float>(g_industryChartRect.right - g_industryChartRect.left);
    std::fill(std::begin(m_lastPoints), std::end(m_lastPoints), POINT{-1, -1});
    CenterDialog();
    return TRUE;
}

void CIndustryDialog::OnDestroyDialog()
{
    m_strip.reset();
    CGameDialog::OnDestroyDialog();
}

void CIndustryDialog::OnView(UINT id)
{
    const int view = ViewIndex(static_cast<int>(id - INDUSTRY_VIEW_FIRST));
    // Choosing the current view again causes no repaint.
    if (view == m_view)
        return;
    m_view = view;
    InvalidateRect(&g_industryChartRect, false);
    UpdateWindow();
}

void CIndustryDialog::RedrawChart()
{
    // Exactly the chart rectangle is invalidated, which OnPaint recognises as a reason to leave
    // the names alone.
    InvalidateRect(&g_industryChartRect, false);
    UpdateWindow();
}

void CIndustryDialog::OnPaint()
{
    CPaintDC dc(this);
    const RECT& chart = g_industryChartRect;
    const std::array<int32_t, 11> values = IndustryValues(m_view);
    // Kept in a member so that a press or drag is measured against the scale the player sees.
    m_scaleMax = IndustryFullScale(m_view, values);
    dc.FillSolidRect(chart, GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = dc.SelectObject(&blue);

    const RECT& paint = dc.m_ps.rcPaint;
    // The names and their lines lie outside the chart and do not change with the values, so they
    // are drawn only when more or other than the chart needs painting.
    const bool onlyChart = paint.left == chart.left && paint.top == chart.top && paint.right == chart.right &&
                           paint.bottom == chart.bottom;
    if (!onlyChart) {
        SetTextPlacement(PLACE_USE_POSITION);
        for (int i = 0; i < INDUSTRIES; ++i) {
            const int y = RowTop(i);
            dc.MoveTo(g_industryDialogRect.left + 6, y);
            DrawTextHere(dc, m_names[i]);
            // Drawing the text moves the current position to its end, and the line to the picture
            // strip starts 3 pixels after that.
            const int end = dc.GetCurrentPosition().x;
            const int middle = y + dc.GetTextExtent(m_names[i]).cy / 2;
            dc.MoveTo(end + 3, middle);
            dc.LineTo(m_stripRect.left, middle);
        }
        ResetTextPlacement();
    }

    CBrush fill(kBarFill);
    CBrush frame(kBarFrame);
    for (int i = 0; i < INDUSTRIES; ++i) {
        const RECT bar = IndustryBarRect(i, values[i], m_scaleMax);
        if (bar.right <= bar.left)
            continue;
        dc.FillRect(bar, &fill);
        dc.FrameRect(bar, &frame);
    }

    if (m_view == INDUSTRY_TAX_RATES) {
        CPen dashed(PS_DASH, 1, RGB(0, 0, 0));
        dc.SelectObject(&dashed);
        const int32_t rate = g_budget ? g_budget->row[BUDGET_IND_TAX].v[BUDGET_RATE] : 0;
        // The dashed line marks the budget's industrial tax rate on the same scale as the bars, so
        // they can be compared directly. Without a budget it stands at the left edge.
        const int x = chart.left + static_cast<int>(double(rate) * double(g_industryChartWidth) / double(m_scaleMax));
        dc.MoveTo(x, chart.top);
        dc.LineTo(x, chart.bottom - 1);
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        dc.SelectObject(&black);
        dc.SetTextColor(RGB(0, 0, 0));
        SetTextPlacement(PLACE_RIGHT);
        for (int i = 0; i < INDUSTRIES; ++i)
            DrawPlacedText(dc, chart.right - 2, RowTop(i) + 2, 0, nullptr, FormatText("%d%%", values[i]));
        ResetTextPlacement();
    }
    dc.SelectObject(oldPen);

    if (m_strip)
        m_strip->StretchDrawRect(dc, RECT{0, 0, m_strip->GetWidth(), m_strip->GetHeight()}, m_stripRect);
}

void CIndustryDialog::OnLButtonDown(UINT, POINT point)
{
    const RECT& chart = g_industryChartRect;
    // Rates can be edited in the tax view alone; elsewhere a press just clears the stylus flag, so
    // no drag starts.
    if (m_view != INDUSTRY_TAX_RATES || !PtInRect(chart, point) || !g_industryTaxRates) {
        m_stylusDown = 0;
        return;
    }
    m_stylusDown = 1;
    // Capture keeps the moves and the release coming here when the pointer leaves the window.
    SetCapture();
    const int row = IndustryRowAt(point.y);
    // The row is checked before anything is stored for it.
    if (row < 0 || row >= INDUSTRIES) {
        m_stylusDown = 0;
        m_dragRow = -1;
        ReleaseCapture();
        return;
    }
    m_dragRow = row;
    m_lastPoints[row] = point;
    const int rate = IndustryRateAtTap(point.x, m_scaleMax);
    // With Alt held, the pressed rate goes to every industry, not just this row.
    if (AltHeld())
        std::fill(g_industryTaxRates, g_industryTaxRates + INDUSTRIES, static_cast<int16_t>(rate));
    else if (g_industryTaxRates[row] != rate)
        g_industryTaxRates[row] = static_cast<int16_t>(rate);
    // Runs before the redraw, so the paint reads the rates as they stand after it.
    AdjustTaxRates(0);
    RedrawChart();
}

void CIndustryDialog::OnMouseMove(UINT, POINT point)
{
    // The row chosen at the press stays the target for the whole drag, even when the pointer moves
    // over other rows.
    if (m_stylusDown && m_dragRow >= 0 && m_dragRow < INDUSTRIES && g_industryTaxRates) {
        m_lastPoints[m_dragRow] = point;
        const int rate = IndustryRateAtDrag(point.x, m_scaleMax);
        // Moves that do not change the rate cost neither an adjustment nor a repaint. Alt is
        // looked at only after such a change.
        if (g_industryTaxRates[m_dragRow] != rate) {
            g_industryTaxRates[m_dragRow] = static_cast<int16_t>(rate);
            if (AltHeld())
                std::fill(g_industryTaxRates, g_industryTaxRates + INDUSTRIES, static_cast<int16_t>(rate));
            AdjustTaxRates(0);
            // No immediate update here, so several quick moves can share one paint.
            InvalidateRect(&g_industryChartRect, false);
        }
    }
    Default();
}

void CIndustryDialog::OnLButtonUp(UINT, POINT)
{
    // A release without an accepted press is ignored, as no capture was kept for it.
    if (!m_stylusDown)
        return;
    m_stylusDown = 0;
    m_dragRow = -1;
    ReleaseCapture();
}
