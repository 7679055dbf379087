/*
 * Computes and paints a chart of the twenty age groups held in the shared demographic arrays.
 * PopulationBarValues brings each view's figures to one common scale on which 90 reaches the top
 * tick, and PopulationBarRect turns such a value into pixels, so one drawing routine serves the
 * three views. The chosen view lives in m_view; a radio click changes it and repaints at once, and
 * OnPaint works out values and label afresh from the globals. OnInitDialog has to run first, since
 * it measures the chart area and the label font that OnPaint uses.
 */
#include "windows/population_window.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "windows/info_windows.h"
#include "windows/text_output.h"

#include <algorithm>

namespace {

constexpr int kTitleFirst = 415; // the three views' titles
constexpr int kLabelFormat = 418;
constexpr int kAgeCaption = 419;
// 1 / 80: twenty groups of four gaps each fill the width, two gaps for the bar and one on either
// side.
constexpr float kGroupScale = 0.0125f;
constexpr float kValueScale = 0.010869565217391304f; // 1 / 92: a value of 92 fills the chart
// A window coordinate, not an offset in the chart: a bar for a value above 92 may rise past the
// chart's top but stops at y = 4 after truncation.
constexpr float kHighestTop = 4.5f;
const COLORREF kDarkBlue = PALETTERGB(0, 0, 64);
const COLORREF kAxisBlue = RGB(0, 0, 255);
const COLORREF kBarGreen = RGB(0, 255, 0);
const char* const kPrefixes[3] = {"% = ", "LE = ", "EQ = "};

int ViewIndex(int view) { return std::clamp(view, 0, 2); }

} // namespace

std::array<uint32_t, 20> PopulationBarValues(int view)
{
    std::array<uint32_t, 20> values{};
    if (g_population <= 0 || !g_ageGroupPopulation)
        return values;
    for (int i = 0; i < AGE_GROUPS; ++i) {
        // Held in 64 bits because people * 600 would overflow 32 bits from about 7.2 million
        // people in one group.
        const uint64_t people = g_ageGroupPopulation[i];
        if (people == 0)
            continue;
        // The factors map 15 %, 90 years and a quotient of 150 all to 90. An education average of
        // 100 gives 100 * 15 / 25 = 60, two thirds of the way up, where the axis reads 100eq.
        switch (ViewIndex(view)) {
        case POPULATION_SHARE:
            // A group with residents gets at least 1, which keeps it apart from an empty group,
            // whose 0 draws nothing.
            values[i] = std::max<uint32_t>(1, static_cast<uint32_t>(people * 600 / uint64_t(g_population)));
            break;
        case POPULATION_HEALTH: values[i] = static_cast<uint32_t>(g_ageGroupHealth[i] / people); break;
        default: values[i] = static_cast<uint32_t>(uint64_t(g_ageGroupEducation[i]) * 15 / (people * 25)); break;
        }
    }
    return values;
}

uint32_t PopulationLabelValue(int view)
{
    // An empty city shows 0, whatever the citywide figures still hold.
    if (g_population <= 0)
        return 0;
    switch (ViewIndex(view)) {
    case POPULATION_SHARE: return static_cast<uint32_t>(g_workForcePercent);
    case POPULATION_HEALTH: return g_lifeExpectancy;
    default: return g_educationQuotient;
    }
}

std::u16string PopulationLabel(int view)
{
    return FormatString(kLabelFormat, kPrefixes[ViewIndex(view)], static_cast<int>(PopulationLabelValue(view)));
}

RECT PopulationBarRect(const RECT& chart, int group, uint32_t value, int view)
{
    if (value == 0)
        return RECT{0, 0, 0, 0};
    const float width = static_cast<float>(chart.right - chart.left);
    const float gap = (width - 2) * kGroupScale;
    const float scale = kValueScale * static_cast<float>(chart.bottom - chart.top);
    // In a chart 162 wide the gap is 2, so group 0 runs from left + 3 to left + 7 and group 1
    // starts at left + 11.
    const float x = static_cast<float>(chart.left) + gap + 1 + 4 * gap * static_cast<float>(group);
    int height = static_cast<int>(static_cast<float>(value) * scale);
    // A share too small for one pixel still shows as one; in the other views such a bar has no
    // height.
    if (height <= 0)
        height = view == POPULATION_SHARE ? 1 : 0;
    const float top = std::max(static_cast<float>(chart.bottom - height), kHighestTop);
    return RECT{static_cast<int>(x), static_cast<int>(top), static_cast<int>(x + 2 * gap), chart.bottom};
}

// ---- The window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPopulationDialog, CGameDialog)
ON_WM_PAINT()
ON_COMMAND_RANGE(POPULATION_VIEW_FIRST, POPULATION_VIEW_FIRST + 2, OnView)
END_MESSAGE_MAP()

CPopulationDialog::CPopulationDialog(CWnd* parent) : CGameDialog(DIALOG_POPULATION, parent)
{
    for (int v = 0; v < 3; ++v)
        m_viewTitles[v] = LoadString(kTitleFirst + v);
}

void CPopulationDialog::DoDataExchange(CDataExchange* dx)
{
    // m_view is the zero-based position in the radio group, so the button ids must follow the
    // order of PopulationView.
    DDX_Radio(dx, POPULATION_VIEW_FIRST, m_view);
}

BOOL CPopulationDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    m_chartRect = ControlClientRect(*this, POPULATION_CHART);
    GetClientRect(&m_clientRect);
    if (!g_windowBitmapsFailed) {
        const TEXTMETRIC dialogFont = GetFont()->GetTextMetrics();
        // A negative font height means character height without internal leading, so the leading
        // comes off first: a tmHeight of 16 with a leading of 3 gives 13, and the label font gets
        // 11.
        const int characterHeight = dialogFont.tmHeight - dialogFont.tmInternalLeading;
        if (m_labelFont.CreateFont(-(characterHeight - 2), 500, false, u"MS Sans Serif")) {
            for (int v = 0; v < 3; ++v)
                if (CWnd* button = GetDlgItem(POPULATION_VIEW_FIRST + v))
                    button->SetFont(&m_labelFont, true);
        } else {
            g_windowBitmapsFailed = 1;
        }
    }
    // Without the label font the texts use the dialog's.
    m_labelFontHeight = (m_labelFont.IsValid() ? &m_labelFont : GetFont())->GetTextMetrics().tmHeight;
    SetWindowText(m_viewTitles[0]);
    CenterDialog();
    return TRUE;
}

void CPopulationDialog::OnDestroyDialog()
{
    // The view buttons draw with this font too, so it is kept until the dialog goes.
    m_labelFont.DeleteObject();
    CGameDialog::OnDestroyDialog();
}

void CPopulationDialog::OnView(UINT id)
{
    m_view = ViewIndex(static_cast<int>(id - POPULATION_VIEW_FIRST));
    SetWindowText(m_viewTitles[m_view]);
    // The background must be erased because the axis texts lie outside the rectangle that OnPaint
    // fills; the previous view's labels would otherwise remain under the new ones.
    Invalidate(true);
    UpdateWindow();
}

void CPopulationDialog::OnPaint()
{
    // Created before the size check: it validates the update region, without which Windows would
    // keep sending WM_PAINT.
    CPaintDC dc(this);
    const RECT& R = m_chartRect;
    const int W = R.right - R.left, H = R.bottom - R.top;
    if (W <= 2 || H <= 2)
        return;
    CFont* font = m_labelFont.IsValid() ? &m_labelFont : GetFont();
    CFont* oldFont = dc.SelectObject(font);
    const int fh = m_labelFontHeight;
    dc.FillSolidRect(R, GetSysColor(COLOR_BTNFACE));

    // The bars.
    CPen outline(PS_SOLID, 1, kDarkBlue);
    CBrush dark(kDarkBlue);
    CPen* oldPen = dc.SelectObject(&outline);
    CBrush* oldBrush = dc.SelectObject(&dark);
    const std::array<uint32_t, 20> values = PopulationBarValues(m_view);
    for (int i = 0; i < AGE_GROUPS; ++i) {
        const RECT bar = PopulationBarRect(R, i, values[i], m_view);
        if (bar.right <= bar.left)
            continue;
        dc.Rectangle(bar);
        // A bar less than three pixels wide or high has no interior and stays dark blue.
        if (bar.left + 1 < bar.right - 1 && bar.top + 1 < bar.bottom - 1)
            dc.FillSolidRect(RECT{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, kBarGreen);
    }

    // The scales and labels.
    CPen blue(PS_SOLID, 1, kAxisBlue);
    dc.SelectObject(&blue);
    dc.SetTextColor(kDarkBlue);
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    const float span = static_cast<float>(W - 2);
    const float x0 = static_cast<float>(R.left + 1);
    SetTextPlacement(PLACE_CENTER);
    // Ten ticks over twenty five-year groups: each interval holds two bars, hence the labels 0 to
    // 90.
    for (int k = 0; k < 10; ++k) {
        const int x = static_cast<int>(x0 + span * 0.1f * static_cast<float>(k));
        dc.MoveTo(x, R.bottom + 1);
        dc.LineTo(x, R.bottom + 4);
        DrawPlacedText(dc, x, R.bottom + 4, 0, nullptr, FormatText("%d", k * 10));
    }
    // One step is one age group, so the bracket from step 4 to step 11 covers ages 20 to 55, and
    // 7.5 is its middle.
    const float s = span * 0.05f;
    auto X = [&](float steps) { return static_cast<int>(x0 + steps * s); };
    dc.MoveTo(X(4), R.bottom + 5);
    dc.LineTo(X(4), R.top + 4);
    dc.LineTo(X(11), R.top + 4);
    dc.LineTo(X(11), R.bottom + 5);
    dc.MoveTo(X(7.5f), R.top + 4);
    dc.LineTo(X(7.5f), R.top / 2);
    dc.LineTo(X(7.5f) + 10, R.top / 2);
    SetTextPlacement(PLACE_BOTTOM);
    DrawPlacedText(dc, X(7.5f) + 10 + fh, (R.top + fh) / 2, 0, nullptr, PopulationLabel(m_view));
    SetTextPlacement(PLACE_CENTER);
    DrawPlacedText(dc, X(10), R.bottom + 3 * fh / 2, 0, nullptr, LoadString(kAgeCaption));

    SetTextPlacement(PLACE_RIGHT);
    const float step = static_cast<float>(H - 2) / 6.0f;
    for (int j = 0; j <= 6; ++j) {
        // The ticks divide H - 2 while the bars use 90 / 92 of H for the same value. At H = 92
        // both give 90 pixels; at other heights they differ slightly.
        const int y = static_cast<int>(static_cast<float>(R.bottom - 1) - step * static_cast<float>(j));
        dc.MoveTo(R.left - 1, y);
        dc.LineTo(R.left - 4, y);
        std::u16string label;
        if (m_view == POPULATION_SHARE) {
            // Odd ticks fall on halves such as 2.5 %, so only 0, 5, 10 and 15 % get a label.
            if (j % 2 == 0)
                label = FormatText("%d%%", j * 5 / 2);
        } else if (m_view == POPULATION_HEALTH) {
            label = FormatText("%dyrs", j * 15);
        } else {
            label = FormatText("%deq", j * 25);
        }
        if (!label.empty())
            DrawPlacedText(dc, R.left - 6, y - fh / 2, 0, nullptr, label);
    }
    // The placement is not part of the device context, so it has to be reset separately for later
    // drawing.
    ResetTextPlacement();
    // The old objects go back before the local pens and brush are destroyed, as a GDI object must
    // not be deleted while selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}
