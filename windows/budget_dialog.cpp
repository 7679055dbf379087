/*
 * Runs the Budget window, whose eight tabs take turns showing their controls at the same place.
 * Refresh is the hub: it derives estimates, totals and mean rates from the live budget rows,
 * copies them to the fields and has the window repainted. Arrow clicks change the rows and call
 * it; detail windows change rows too and set g_budgetNeedsRefresh, which OnPaint picks up. Opened
 * for the year's closing, the window also plays an advisor animation on a timer and closes itself
 * at the end, unless arrows or sub-windows restart it.
 */
#include "windows/budget_dialog.h"

#include "graphics/bitmap_names.h"
#include "graphics/offscreen_bitmap.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/world.h"
#include "windows/advice_dialog.h"
#include "windows/bond_dialogs.h"
#include "windows/budget_details.h"
#include "windows/number_format.h"
#include "windows/ordinances_dialog.h"
#include "windows/text_output.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr UINT TITLE_FIELD = 101;
constexpr UINT TO_DATE_HEADING = 305;
constexpr UINT ESTIMATE_HEADING = 306;
constexpr UINT ADVISOR_PLACE = 450;
constexpr UINT TOTALS_PLACE = 451;
constexpr UINT YEAR_END_PLACE = 452;
constexpr UINT TOTALS_TEXT = 460;
constexpr UINT YEAR_END_TEXT = 461;
constexpr int ADVISOR_FRAMES = 8;
constexpr int TAX_RATE_MAXIMUM = 20;
constexpr int FUNDING_MAXIMUM = 100;
constexpr int FUNDING_STEP = 5;
constexpr int SOUND_RATE_UP = 512;
constexpr int SOUND_RATE_DOWN = 513;
// The window between the task bar and the menu bar.
constexpr int TASK_BAR_HEIGHT = 26;
constexpr int MENU_BAR_HEIGHT = 26;
constexpr int WINDOW_WIDTH = 240;
constexpr int WINDOW_HEIGHT = 320;
// The totals end at these columns (to-date, estimate).
constexpr int TO_DATE_COLUMN = 160;
constexpr int ESTIMATE_COLUMN = 230;
constexpr int TOTALS_MARGIN = 2;

// Where the shown controls of a tab go.
constexpr RECT kTabControlRect{0, 45, 240, 205};
constexpr POINT kLabelAt{10, 89};
constexpr POINT kRateAt{110, 94};
constexpr POINT kScrollBarAt{170, 94};
constexpr POINT kPercentAt{150, 99};
constexpr POINT kToDateAt{20, 169};
constexpr POINT kEstimateAt{105, 169};
constexpr POINT kBookAt{165, 169};
constexpr POINT kAdviceAt{200, 169};

// The budget rows each tab sums.
struct RowRange {
    int first;
    int last;
};
// Both ends count. In tab order the ranges cover rows 0 to 15 once each, so no row is summed on
// two tabs.
constexpr RowRange kTabRows[BUDGET_TABS] = {{0, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 9}, {10, 15}};

void MoveTo(CWnd& dialog, UINT id, POINT at)
{
    if (CWnd* control = dialog.GetDlgItem(id)) {
        const RECT r = control->GetRectInParent();
        control->MoveWindow(at.x, at.y, r.right - r.left, r.bottom - r.top);
    }
}

RECT RectOf(const CWnd& dialog, UINT id)
{
    CWnd* control = dialog.GetDlgItem(id);
    return control ? control->GetRectInParent() : RECT{};
}

int32_t& Rate(int row)
{
    return BudgetCell(row, BUDGET_RATE);
}

// A funding rate one step up or down: guarded by its limits, then clamped.
void StepFunding(int row, bool up)
{
    // The detail windows step by 1, so a rate need not be a multiple of 5: 98 goes to 103 and is
    // cut to 100, 3 goes to -2 and is raised to 0.
    if (up && Rate(row) < FUNDING_MAXIMUM)
        Rate(row) += FUNDING_STEP;
    else if (!up && Rate(row) > 0)
        Rate(row) -= FUNDING_STEP;
    Rate(row) = std::clamp(Rate(row), 0, FUNDING_MAXIMUM);
}

} // namespace

// OnBook receives the advice buttons as well as the BOOK buttons; an id outside 125 to 142 would
// not reach it.
BEGIN_MESSAGE_MAP(CBudgetDialog, CGameDialog)
ON_WM_CTLCOLOR()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_VSCROLL()
ON_NOTIFY(TCN_SELCHANGE, BUDGET_TAB_CONTROL, OnTabClick)
ON_COMMAND_RANGE(125, 142, OnBook)
ON_BN_CLICKED(BUDGET_OK, OnSmallOK)
END_MESSAGE_MAP()

CBudgetDialog::CBudgetDialog(CWnd* parent) : CGameDialog(DIALOG_BUDGET, parent) {}

CBudgetDialog::~CBudgetDialog() = default;

void CBudgetDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, TITLE_FIELD, m_title);
    DDX_Text(dx, TO_DATE_HEADING, m_toDateHeading);
    DDX_Text(dx, ESTIMATE_HEADING, m_estimateHeading);
    // In tab order; the ordinance and bond tabs have no rate, so their entries are null and
    // skipped below.
    int32_t* rates[BUDGET_TABS] = {&m_propertyRate, nullptr,      nullptr,        &m_policeRate,
                                   &m_fireRate,     &m_healthRate, &m_educationRate, &m_transitRate};
    for (int t = 0; t < BUDGET_TABS; ++t) {
        const BudgetTabControls& c = g_budgetTabControls[t];
        if (rates[t])
            DDX_Text(dx, c.rateField, *rates[t]);
        DDX_Text(dx, c.toDate, m_toDate[t]);
        DDX_Text(dx, c.estimate, m_estimate[t]);
    }
}

BOOL CBudgetDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    // The task bar stays shown for this window.
    if (SHFullScreen(this, SHFS_SHOWTASKBAR))
        MoveWindow(0, TASK_BAR_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT - TASK_BAR_HEIGHT - MENU_BAR_HEIGHT);
    g_budgetNeedsRefresh = 0;

    // Opened for the year's closing: the advisor animation.
    if (g_yearEndPending && g_month == 0) {
        m_advisorFrame = 0;
        LoadAdvisorFrame();
        SetTimer(TIMER_BUDGET_ADVISOR, BUDGET_ADVISOR_MS);
    } else {
        // -1 means no animation; the timer, the painting and RestartAdvisor all test for it.
        m_advisorFrame = -1;
    }

    RegisterGameBitmapNames();
    for (const BudgetTabControls& c : g_budgetTabControls) {
        // Only the arrows of the scroll bars are used.
        if (auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(c.scrollBar)))
            bar->SetScrollRange(0, 0);
        if (auto* book = dynamic_cast<CBitmapButton*>(GetDlgItem(c.book)))
            book->LoadBitmaps("BOOKU", "BOOKD", "BOOKF");
        if (auto* advice = dynamic_cast<CBitmapButton*>(GetDlgItem(c.advice)))
            advice->LoadBitmaps("ADVICEU", "ADVICED", "ADVICEF");
    }

    // Made before Refresh, which draws the totals with it. The detail windows borrow it until
    // OnDestroyDialog deletes it.
    CreateBudgetFont();
    for (UINT id : {TOTALS_TEXT, YEAR_END_TEXT})
        if (CWnd* text = GetDlgItem(id))
            text->SetFont(BudgetFont(), false);
    Refresh();

    // Each tab takes its caption from its label control and is inserted at its own number, so a
    // tab's index equals its place in g_budgetTabControls.
    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(BUDGET_TAB_CONTROL)))
        for (int t = 0; t < BUDGET_TABS; ++t)
            tabs->InsertItem(t, GetDlgItemText(g_budgetTabControls[t].label));

    SetDialogSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    CenterDialog();
    if (CWnd* tabs = GetDlgItem(BUDGET_TAB_CONTROL))
        tabs->MoveWindow(kTabControlRect.left, kTabControlRect.top, kTabControlRect.right - kTabControlRect.left,
                         kTabControlRect.bottom - kTabControlRect.top);
    // These belong to no single tab and are placed once; ShowTab moves the others.
    MoveTo(*this, TO_DATE_HEADING, POINT{20, 124});
    MoveTo(*this, ESTIMATE_HEADING, POINT{105, 124});
    MoveTo(*this, TOTALS_TEXT, POINT{2, 208});
    MoveTo(*this, YEAR_END_TEXT, POINT{2, 252});
    MoveTo(*this, TOTALS_PLACE, POINT{91, 205});
    MoveTo(*this, YEAR_END_PLACE, POINT{91, 252});
    ShowTab();
    // The same id replaces the timer set above instead of adding one; without an animation OnTimer
    // ignores the ticks.
    SetTimer(TIMER_BUDGET_ADVISOR, BUDGET_ADVISOR_MS);
    return TRUE;
}

void CBudgetDialog::ShowTab()
{
    for (int t = 0; t < BUDGET_TABS; ++t) {
        const BudgetTabControls& c = g_budgetTabControls[t];
        const bool shown = t == m_page;
        // An id of 0 marks a control the tab does not have.
        for (UINT id : {c.label, c.rateField, c.scrollBar, c.percent, c.toDate, c.estimate, c.book, c.advice})
            if (CWnd* control = id ? GetDlgItem(id) : nullptr)
                control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (!shown)
            continue;
        MoveTo(*this, c.label, kLabelAt);
        MoveTo(*this, c.rateField, kRateAt);
        MoveTo(*this, c.scrollBar, kScrollBarAt);
        // The empty range set in OnInitDialog can leave the bar disabled, so it is enabled again
        // when its tab is shown.
        if (CWnd* bar = c.scrollBar ? GetDlgItem(c.scrollBar) : nullptr)
            bar->EnableWindow(true);
        MoveTo(*this, c.percent, kPercentAt);
        MoveTo(*this, c.toDate, kToDateAt);
        MoveTo(*this, c.estimate, kEstimateAt);
        MoveTo(*this, c.book, kBookAt);
        MoveTo(*this, c.advice, kAdviceAt);
    }
    Invalidate(true);
}

void CBudgetDialog::Refresh(UINT changedField)
{
    // Each row's yearly estimate: the whole year at the current base and
    // rate at the year's closing, else what is left of it on top of the
    // year so far.
    for (int b = 0; b < BUDGET_ROWS; ++b) {
        // Amounts stay undivided here; dividing by the row's divisor and by 12 later gives
        // dollars. At g_month 4, with 600 a month and 3,000 so far, the estimate is 7 x 600 +
        // 3,000 = 7,200.
        const int64_t monthly = int64_t(BudgetCell(b, BUDGET_BASE)) * BudgetCell(b, BUDGET_RATE);
        const int64_t estimate =
            g_yearEndPending ? monthly * 12 : (11 - g_month) * monthly + BudgetCell(b, BUDGET_YEAR_TO_DATE);
        BudgetCell(b, BUDGET_ESTIMATE) = SaturateToInt32(estimate);
    }
    // Totals in dollars: income positive, expenses negative.
    int64_t toDate = 0, estimate = 0;
    for (int b = 0; b < BUDGET_ROWS; ++b) {
        // Here the rows are added up before the division by 12, while the tabs below divide row by
        // row, so the two can differ by some dollars: two rows of 180 with divisor 10 total 36 /
        // 12 = 3, but count 1 each on their tabs.
        toDate += BudgetCell(b, BUDGET_YEAR_TO_DATE) / g_budgetRowDivisors[b];
        estimate += BudgetCell(b, BUDGET_ESTIMATE) / g_budgetRowDivisors[b];
    }
    m_toDateTotal = SaturateToInt32(toDate / 12);
    m_estimateTotal = SaturateToInt32(estimate / 12);
    for (int t = 0; t < BUDGET_TABS; ++t) {
        int64_t a = 0, e = 0;
        for (int b = kTabRows[t].first; b <= kTabRows[t].last; ++b) {
            const int64_t d = int64_t(g_budgetRowDivisors[b]) * 12;
            a += BudgetCell(b, BUDGET_YEAR_TO_DATE) / d;
            e += BudgetCell(b, BUDGET_ESTIMATE) / d;
        }
        m_toDate[t] = SaturateToInt32(a);
        m_estimate[t] = SaturateToInt32(e);
    }
    // The added 1 rounds to the nearest whole rate: 7, 7 and 8 give 23 / 3 = 7, while 7, 8 and 8
    // give 24 / 3 = 8.
    m_propertyRate = (Rate(BUDGET_RES_TAX) + Rate(BUDGET_COMM_TAX) + Rate(BUDGET_IND_TAX) + 1) / 3;
    m_policeRate = Rate(BUDGET_POLICE);
    m_fireRate = Rate(BUDGET_FIRE);
    m_healthRate = Rate(BUDGET_HEALTH);
    m_educationRate = (Rate(BUDGET_SCHOOLS) + Rate(BUDGET_COLLEGES)) / 2;
    int32_t transit = 0;
    for (int b = BUDGET_ROADS; b <= BUDGET_TUNNELS; ++b)
        transit += Rate(b);
    // Adding 3 rounds to the nearest, with halves going up; the loop above relies on the six
    // transit rows being consecutive.
    m_transitRate = (transit + 3) / 6;

    if (!IsWindow())
        return;
    UpdateData(FALSE);
    {
        // Drawn at once, so the totals follow a click without waiting for the repaint requested at
        // the end.
        CClientDC dc(this);
        DrawTotals(dc);
    }
    if (changedField) {
        for (const BudgetTabControls& c : g_budgetTabControls)
            if (c.rateField == changedField)
                for (UINT id : {c.toDate, c.estimate})
                    if (CWnd* figure = GetDlgItem(id))
                        figure->Invalidate(true);
    }
    Invalidate(true);
}

void CBudgetDialog::DrawTotals(CDC& dc)
{
    CFont* oldFont = dc.SelectObject(BudgetFont());
    const unsigned oldAlign = dc.SetTextAlign(TA_RIGHT | TA_TOP);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const std::string language = MoneyLanguage();
    // The money's suffix stands out to the right of the columns.
    const int w = language == "ger"   ? dc.GetTextExtent(u" DM").cx
                  : language == "fre" ? dc.GetTextExtent(u" FF").cx
                                      : 0;
    const int line = dc.GetTextExtent(u"0").cy;
    const bool closing = g_yearEndPending != 0;
    RECT client;
    GetClientRect(&client);
    // In a client area 240 wide, an estimate with a 15 pixel suffix would end at 245 and is pulled
    // back to 238.
    auto money = [&](int x, int y, int64_t amount, COLORREF color) {
        dc.SetTextColor(color);
        // A suffix never runs off the window's edge.
        dc.TextOut(std::min(x + w, int(client.right) - TOTALS_MARGIN), y, FormatMoney(double(amount), language));
    };

    // The text background is transparent, so the old figures must be painted over first.
    dc.FillSolidRect(RectOf(*this, TOTALS_PLACE), RGB(255, 255, 255));
    const int top = RectOf(*this, TOTALS_TEXT).top;
    // The first line is the year to date, the second the estimate, the third the funds, which
    // stand in the to-date column at the closing and in the estimate column otherwise.
    money(TO_DATE_COLUMN, top, m_toDateTotal, BUDGET_BLUE);
    money(ESTIMATE_COLUMN, top + line, m_estimateTotal, BUDGET_RED);
    money(closing ? TO_DATE_COLUMN : ESTIMATE_COLUMN, top + 2 * line, g_cityFunds, BUDGET_BLACK);

    dc.FillSolidRect(RectOf(*this, YEAR_END_PLACE), RGB(255, 255, 255));
    const int yearEnd = RectOf(*this, YEAR_END_TEXT).top;
    // The funds plus the year's balance, actual at the closing and estimated before it: 20,000
    // with an estimate of -1,500 shows 18,500. The sum is 64 bits wide and cannot overflow.
    if (closing)
        money(TO_DATE_COLUMN, yearEnd, int64_t(g_cityFunds) + m_toDateTotal, BUDGET_BLACK);
    else
        money(ESTIMATE_COLUMN, yearEnd, int64_t(g_cityFunds) + m_estimateTotal, BUDGET_BLACK);

    dc.SetBkMode(oldMode);
    dc.SetTextAlign(oldAlign);
    dc.SelectObject(oldFont);
}

CBrush* CBudgetDialog::OnCtlColor(CDC* dc, CWnd* control, UINT)
{
    const int id = control ? control->GetDlgCtrlID() : 0;
    COLORREF color = BUDGET_BLACK;
    for (const BudgetTabControls& c : g_budgetTabControls) {
        if (id == int(c.toDate))
            color = BUDGET_BLUE;
        else if (id == int(c.estimate))
            color = BUDGET_RED;
    }
    dc->SetTextColor(color);
    // A static keeps its colour only with a brush of its own.
    return dynamic_cast<CStatic*>(control) ? GetSysColorBrush(COLOR_STATIC) : nullptr;
}

void CBudgetDialog::OnPaint()
{
    CPaintDC dc(this);
    if (g_budgetNeedsRefresh) {
        // Cleared before the call: Refresh invalidates the window, and a flag still set at the
        // next paint would refresh and invalidate again without end.
        g_budgetNeedsRefresh = 0;
        Refresh();
    }
    DrawTotals(dc);
    if (m_advisorFrame >= 0)
        DrawAdvisor(dc);
}

bool CBudgetDialog::LoadAdvisorFrame()
{
    if (!m_advisorPicture)
        m_advisorPicture = std::make_unique<OffscreenBitmap>();
    // The frames need consecutive resource ids, and m_advisorFrame must not be -1 here.
    return m_advisorPicture->LoadResource(BUDGET_ADVISOR_BITMAP + m_advisorFrame);
}

void CBudgetDialog::DrawAdvisor(CDC& dc)
{
    if (!m_advisorPicture || !m_advisorPicture->HasPicture())
        return;
    const RECT place = RectOf(*this, ADVISOR_PLACE);
    m_advisorX = place.left + (place.right - place.left - m_advisorPicture->GetWidth()) / 2;
    m_advisorY = place.top + (place.bottom - place.top - m_advisorPicture->GetHeight()) / 2;
    m_advisorPicture->SetColorTableFromAppPalette();
    m_advisorPicture->DrawAt(dc, m_advisorX, m_advisorY);
}

void CBudgetDialog::OnTimer(UINT_PTR id)
{
    if (id != TIMER_BUDGET_ADVISOR) {
        Default();
        return;
    }
    if (m_advisorFrame < 0)
        return;
    // Seven ticks lead from frame 0 to frame 7; the eighth closes the window as OK would. The
    // timer stops first so that no further tick is set off while closing.
    if (m_advisorFrame == ADVISOR_FRAMES - 1) {
        KillTimer(TIMER_BUDGET_ADVISOR);
        OnOK();
        return;
    }
    ++m_advisorFrame;
    LoadAdvisorFrame();
    CClientDC dc(this);
    DrawAdvisor(dc);
}

void CBudgetDialog::RestartAdvisor()
{
    if (m_advisorFrame < 0)
        return;
    // Starts the count anew, so the window closes itself a full run after the last arrow or
    // sub-window; after RunSubWindow it also brings back the stopped timer.
    SetTimer(TIMER_BUDGET_ADVISOR, BUDGET_ADVISOR_MS);
    m_advisorFrame = 0;
    LoadAdvisorFrame();
}

void CBudgetDialog::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    const int step = ArrowStep(code);
    if (!step || !bar)
        return;
    const bool up = step > 0;
    g_budgetScrollUp = up ? 1 : 0;
    RestartAdvisor();
    const int id = bar->GetDlgCtrlID();
    UINT field = 0;
    for (int t = 0; t < BUDGET_TABS; ++t)
        if (id == int(g_budgetTabControls[t].scrollBar))
            field = g_budgetTabControls[t].rateField;
    // The cases are the scroll bar ids themselves and must agree with g_budgetTabControls; a bar
    // not listed changes no rate.
    switch (id) {
    case 440:
        // The three taxes together; the industrial one through the eleven
        // industries' rates.
        if (up) {
            // Each tax has its own limit check, so from 5, 7 and 20 a step up gives 6 and 8 and
            // leaves the industrial rate at 20. The sound plays either way.
            if (Rate(BUDGET_RES_TAX) < TAX_RATE_MAXIMUM)
                ++Rate(BUDGET_RES_TAX);
            if (Rate(BUDGET_COMM_TAX) < TAX_RATE_MAXIMUM)
                ++Rate(BUDGET_COMM_TAX);
            if (Rate(BUDGET_IND_TAX) < TAX_RATE_MAXIMUM)
                AdjustTaxRates(1);
            Host().PlaySoundEffect(SOUND_RATE_UP);
        } else {
            if (Rate(BUDGET_RES_TAX) > 0)
                --Rate(BUDGET_RES_TAX);
            if (Rate(BUDGET_COMM_TAX) > 0)
                --Rate(BUDGET_COMM_TAX);
            if (Rate(BUDGET_IND_TAX) > 0)
                AdjustTaxRates(-1);
            Host().PlaySoundEffect(SOUND_RATE_DOWN);
        }
        Rate(BUDGET_RES_TAX) = std::clamp(Rate(BUDGET_RES_TAX), 0, TAX_RATE_MAXIMUM);
        break;
    case 441: StepFunding(BUDGET_POLICE, up); break;
    case 442: StepFunding(BUDGET_FIRE, up); break;
    case 445: StepFunding(BUDGET_HEALTH, up); break;
    case 443:
        StepFunding(BUDGET_SCHOOLS, up);
        StepFunding(BUDGET_COLLEGES, up);
        break;
    case 444:
        for (int b = BUDGET_ROADS; b <= BUDGET_TUNNELS; ++b)
            StepFunding(b, up);
        break;
    default: return;
    }
    Refresh(field);
}

void CBudgetDialog::OnTabClick(NMHDR*, LRESULT*)
{
    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(BUDGET_TAB_CONTROL)))
        m_page = tabs->GetCurFocus();
    ShowTab();
}

void CBudgetDialog::RunSubWindow(CGameDialog& window)
{
    const bool animating = m_advisorFrame >= 0;
    // The modal loop still delivers timer messages, so a running timer could finish the animation
    // and close this window beneath its own sub-window.
    if (animating)
        KillTimer(TIMER_BUDGET_ADVISOR);
    window.DoModal();
    if (animating)
        RestartAdvisor();
}

void CBudgetDialog::OnBook(UINT id)
{
    for (int t = 0; t < BUDGET_TABS; ++t) {
        const BudgetTabControls& c = g_budgetTabControls[t];
        if (id == c.advice) {
            CAdviceDialog advice(this, t);
            RunSubWindow(advice);
            return;
        }
        if (id != c.book)
            continue;
        std::unique_ptr<CGameDialog> window;
        switch (t) {
        case BUDGET_TAB_PROPERTY: window = std::make_unique<CTaxesDialog>(this); break;
        case BUDGET_TAB_ORDINANCE: window = std::make_unique<COrdinancesDialog>(this); break;
        case BUDGET_TAB_BOND: {
            auto bonds = std::make_unique<CBondsDialog>(this);
            // Lets the Bonds window refresh this one while it is still open on top.
            bonds->m_budget = this;
            window = std::move(bonds);
            break;
        }
        case BUDGET_TAB_EDUCATION: window = std::make_unique<CEducationDialog>(this); break;
        case BUDGET_TAB_TRANSIT: window = std::make_unique<CTransitDialog>(this); break;
        // Police, fire and health are adjacent tabs in the same order as the DEPARTMENT constants,
        // so the difference is 0, 1 or 2.
        default: window = std::make_unique<CDepartmentDialog>(this, t - BUDGET_TAB_POLICE); break;
        }
        RunSubWindow(*window);
        // The sub-window may have changed rates or bonds, so the figures are computed again as
        // soon as it closes.
        Refresh();
        return;
    }
}

void CBudgetDialog::OnSmallOK()
{
    OnOK();
}

void CBudgetDialog::OnDestroyDialog()
{
    // The timer goes first, as its handler uses the picture released below; the font goes last,
    // since the totals' controls were given it.
    KillTimer(TIMER_BUDGET_ADVISOR);
    CGameDialog::OnDestroyDialog();
    m_advisorPicture.reset();
    DeleteBudgetFont();
}
