#pragma once
// The Budget window: the city's money by department on eight tabs (taxes,
// ordinances, bonds, police, fire, health, education, transit), each with
// what was earned or spent so far this year and what the year will end
// with, the tax rate or funding stepped by the arrows of a small scroll bar,
// a BOOK button to its detail window and an ADVICE button to its advisor.
// Every step goes into the budget record at once, and every refresh writes
// each row's yearly estimate back into it. Opened for the year's closing it
// plays the advisor animation and closes itself after eight frames of six
// seconds unless the player acts.

#include "windows/budget_common.h"

#include <memory>

class OffscreenBitmap;

constexpr UINT DIALOG_BUDGET = 102;
constexpr UINT_PTR TIMER_BUDGET_ADVISOR = 1;
constexpr UINT BUDGET_ADVISOR_MS = 6000;
constexpr int BUDGET_TABS = 8;
constexpr int BUDGET_TAB_PROPERTY = 0;
constexpr int BUDGET_TAB_ORDINANCE = 1;
constexpr int BUDGET_TAB_BOND = 2;
constexpr int BUDGET_TAB_POLICE = 3;
constexpr int BUDGET_TAB_FIRE = 4;
constexpr int BUDGET_TAB_HEALTH = 5;
constexpr int BUDGET_TAB_EDUCATION = 6;
constexpr int BUDGET_TAB_TRANSIT = 7;
constexpr UINT BUDGET_TAB_CONTROL = 109;
constexpr UINT BUDGET_OK = 1005;
// The advisor animation's first picture (the frames are 189-196).
constexpr int BUDGET_ADVISOR_BITMAP = 189;

// The controls of one tab (0 where the tab has none).
struct BudgetTabControls {
    UINT label;
    UINT rateField;
    UINT scrollBar;
    UINT percent;
    UINT toDate;
    UINT estimate;
    UINT book;
    UINT advice;
};
extern const BudgetTabControls g_budgetTabControls[BUDGET_TABS];

class CBudgetDialog : public CGameDialog {
public:
    explicit CBudgetDialog(CWnd* parent);
    ~CBudgetDialog() override;

    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Recomputes the estimates, totals and figures, moves them into the
    // controls and redraws; changedField is the rate field that changed (0
    // for none).
    void Refresh(UINT changedField = 0);
    // Shows the controls of tab m_page and hides those of the others.
    void ShowTab();

    int32_t m_educationRate = 100;
    int32_t m_fireRate = 100;
    int32_t m_healthRate = 100;
    int32_t m_policeRate = 100;
    int32_t m_propertyRate = 7;
    int32_t m_transitRate = 100;
    int32_t m_toDate[BUDGET_TABS] = {};
    int32_t m_estimate[BUDGET_TABS] = {};
    CString m_title;
    CString m_toDateHeading;
    CString m_estimateHeading;
    int32_t m_toDateTotal = 0;
    int32_t m_estimateTotal = 0;
    int32_t m_advisorFrame = -1;
    int32_t m_advisorX = 0;
    int32_t m_advisorY = 0;
    std::unique_ptr<OffscreenBitmap> m_advisorPicture;

    DECLARE_MESSAGE_MAP()
public:
    CBrush* OnCtlColor(CDC* dc, CWnd* control, UINT type);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnTabClick(NMHDR* header, LRESULT* result);
    void OnBook(UINT id);
    void OnSmallOK();

private:
    // Draws the two blocks of totals.
    void DrawTotals(CDC& dc);
    // Shows advisor frame m_advisorFrame.
    bool LoadAdvisorFrame();
    void DrawAdvisor(CDC& dc);
    // Runs a sub-window, holding the advisor animation meanwhile and
    // starting it again at its first frame afterwards.
    void RunSubWindow(CGameDialog& window);
    void RestartAdvisor();
};
