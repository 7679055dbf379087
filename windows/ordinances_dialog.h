#pragma once
// The Ordinances window: the twenty ordinances in five groups of four on
// five tabs, each with a check box that enacts or repeals it and its yearly
// cost or income; below the tabs the groups' totals and the year's totals
// of the ordinances' budget line. Closing it recomputes that line and the
// tools on offer.

#include "simulation/ordinances.h"
#include "windows/game_dialog.h"

#include <cstdint>

constexpr UINT DIALOG_ORDINANCES = 119;
constexpr UINT ORDINANCES_TAB_CONTROL = 470;
constexpr int ORDINANCE_GROUPS = 5;

// The controls of ordinance bit i.
struct OrdinanceControls {
    UINT label;
    UINT checkBox;
    UINT amount;
};
extern const OrdinanceControls g_ordinanceControls[ORDINANCES];
// The group totals' fields and the year's two totals.
extern const UINT g_ordinanceGroupTotals[ORDINANCE_GROUPS];
constexpr UINT ORDINANCES_YEAR_TO_DATE = 201;
constexpr UINT ORDINANCES_ESTIMATE = 202;

class COrdinancesDialog : public CGameDialog {
public:
    explicit COrdinancesDialog(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Shows the ordinances of tab m_page and hides the others.
    void ShowTab();

    int32_t m_groupSums[ORDINANCE_GROUPS] = {};

    DECLARE_MESSAGE_MAP()
public:
    void OnTabClick(NMHDR* header, LRESULT* result);

private:
    // Flips ordinance bit and shows what it now costs.
    void Toggle(int bit);
    // Row 3's estimate and the two year totals, and a group's total.
    void ShowTotals();
    void ShowGroupTotal(int group);
};
