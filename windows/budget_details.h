#pragma once
// The detail windows of the Budget window's BOOK buttons: the current year
// month by month for the taxes, a department (police, fire, health),
// education and transit. The taxes, education and transit windows step
// their rates one point per arrow; every change goes into the budget row at
// once and the Budget window recomputes when it next paints.

#include "windows/budget_common.h"

constexpr UINT DIALOG_TAXES = 120;
constexpr UINT DIALOG_DEPARTMENT = 184;
constexpr UINT DIALOG_EDUCATION = 125;
constexpr UINT DIALOG_TRANSIT = 126;
// The first column heading of every detail window.
constexpr UINT BUDGET_FIRST_HEADING = 316;

constexpr int DEPARTMENT_POLICE = 0;
constexpr int DEPARTMENT_FIRE = 1;
constexpr int DEPARTMENT_HEALTH = 2;

// A rate the window steps: its field, its scroll bar and its budget row.
struct BudgetRateControl {
    UINT field;
    UINT scrollBar;
    int row;
};

extern const BudgetRateControl g_taxRateControls[3];
extern const BudgetRateControl g_educationRateControls[2];
extern const BudgetRateControl g_transitRateControls[6];

// A detail window with rates of its own (taxes, education, transit).
class CBudgetRatesDialog : public CBudgetTableDialog {
public:
    CBudgetRatesDialog(UINT templateId, CWnd* parent, UINT tableId, bool carryIncludesMonth,
                       const BudgetRateControl* rates, int rateCount, int maximum, int tabOffset);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The rates shown, in the order of the rate controls.
    int32_t m_rates[6] = {};

    DECLARE_MESSAGE_MAP()
public:
    void OnPaint();
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);

protected:
    // Redraws the table after a change of rate.
    virtual void RedrawAfterStep();

    const BudgetRateControl* m_rateControls;
    int m_rateCount;
    int m_maximum;
    int m_tabOffset;
};

// The taxes: residential, commercial and industrial rates (0-20).
class CTaxesDialog : public CBudgetRatesDialog {
public:
    explicit CTaxesDialog(CWnd* parent);
    std::u16string RowText(const Month& month) const override;
};

// Police, fire or health: the department's stations, funding and cost.
class CDepartmentDialog : public CBudgetTableDialog {
public:
    explicit CDepartmentDialog(CWnd* parent, int department = DEPARTMENT_POLICE);
    BOOL OnInitDialog() override;
    std::u16string RowText(const Month& month) const override;

    int32_t m_department;

    DECLARE_MESSAGE_MAP()
public:
    void OnPaint();
};

// Schools and colleges: their funding (0-100 %) and cost.
class CEducationDialog : public CBudgetRatesDialog {
public:
    explicit CEducationDialog(CWnd* parent);
    std::u16string RowText(const Month& month) const override;

protected:
    void RedrawAfterStep() override;
};

// The six transport lines: their funding (0-100 %) and cost.
class CTransitDialog : public CBudgetRatesDialog {
public:
    explicit CTransitDialog(CWnd* parent);
    std::u16string RowText(const Month& month) const override;

protected:
    void RedrawAfterStep() override;
};
