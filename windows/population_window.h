#pragma once
// The Population window: the residents by age as twenty bars, one per
// five-year group from the youngest on the left, in three views (each
// group's share of the city, its health, its education) with a bracket over
// the working ages carrying the work force, life expectancy or education
// quotient. It only reads the demographics.

#include "platform/gdi/font.h"
#include "windows/game_dialog.h"

#include <array>
#include <cstdint>
#include <string>

constexpr UINT POPULATION_VIEW_FIRST = 252; // 252 population, 253 health, 254 education
constexpr UINT POPULATION_CHART = 289;

enum PopulationView { POPULATION_SHARE = 0, POPULATION_HEALTH = 1, POPULATION_EDUCATION = 2 };

// The twenty bars' values and the bracket's label value of a view.
std::array<uint32_t, 20> PopulationBarValues(int view);
uint32_t PopulationLabelValue(int view);
// The bracket's label: "Work Force % = 62", "Work Force LE = 71", ...
std::u16string PopulationLabel(int view);

// A bar's rectangle in a chart area (empty for a value of 0).
RECT PopulationBarRect(const RECT& chart, int group, uint32_t value, int view);

class CPopulationDialog : public CGameDialog {
public:
    explicit CPopulationDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroyDialog() override;

    RECT m_chartRect{};
    RECT m_clientRect{};
    CFont m_labelFont;
    int32_t m_labelFontHeight = 0;
    std::u16string m_viewTitles[3];
    int32_t m_view = POPULATION_SHARE;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnView(UINT id);
};
