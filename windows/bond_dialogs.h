#pragma once
// The bond windows: the Bonds window's month table of bond payments with
// Issue Bond, Repay Bond and Show Bonds, and Show Bonds' list of the city's
// loan rating, its bonds and their rates. The bond rules themselves are the
// budget's (IssueBond, RepayOldestBond); these windows decide when to ask.

#include "windows/budget_common.h"

class CBudgetDialog;

constexpr UINT DIALOG_BONDS = 121;
constexpr UINT DIALOG_SHOW_BONDS = 183;
constexpr UINT BONDS_ISSUE = 101;
constexpr UINT BONDS_REPAY = 102;
constexpr UINT BONDS_SHOW = 103;

// The loan rating index of the city: bonds x 25,000 / (city value + 1),
// an unsigned division; 0 is "AAA", 6 and more "F".
uint32_t LoanRatingIndex();
const char16_t* LoanRatingName(uint32_t index);

class CBondsDialog : public CBudgetTableDialog {
public:
    explicit CBondsDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    std::u16string RowText(const Month& month) const override;

    // The Budget window that opened this one (refreshed after a bond).
    CBudgetDialog* m_budget = nullptr;

    DECLARE_MESSAGE_MAP()
public:
    void OnPaint();
    void OnIssue();
    void OnRepay();
    void OnShow();

private:
    void AfterBond();
};

class CShowBondsDialog : public CGameDialog {
public:
    explicit CShowBondsDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Computes the texts from the city; true when one of them changed.
    bool ComputeTexts();

    CString m_bankRate;
    CString m_cityValue;
    CString m_nextBond;
    CString m_columns[4];
    CString m_rating;
    CString m_total;

    DECLARE_MESSAGE_MAP()
public:
    void OnPaint();
};
