#pragma once
// The Analyze dialog, the city's land-use report: for eleven categories of
// buildings the area in acres (tiles) and its share of the city in percent,
// from the building counts. City Hall's query opens it.

#include "platform/gdi/font.h"
#include "windows/game_dialog.h"

#include <cstdint>
#include <string>

constexpr UINT DIALOG_ANALYZE = 221;
constexpr int LAND_USE_CATEGORIES = 11; // 1-11; 0 is not counted
constexpr int LAND_USE_ROWS = 40;

// The heading (0) and the category names (1-11), while the dialog is open.
extern std::u16string g_landUseNames[LAND_USE_CATEGORIES + 1];
// Acres and percent by category 1-11 (0: the ids counted nowhere).
extern int16_t g_landUseAcres[LAND_USE_CATEGORIES + 1];
extern int16_t g_landUsePercent[LAND_USE_CATEGORIES + 1];
extern int32_t g_landUseTotal;

// A tile id belongs to the first row whose upper bound is above it.
struct LandUseRow {
    uint8_t upper;
    uint8_t category;
};
extern const LandUseRow g_landUseTable[LAND_USE_ROWS];

// The category of a tile id (0 for ids that are not counted).
int LandUseCategory(int tileId);
// Fills acres, total and percent from g_buildingCounts (ids 13-255; the
// percentages truncate, and stay 0 for a city without counted buildings).
void ComputeLandUse();

class CAnalyzeDialog : public CGameDialog {
public:
    explicit CAnalyzeDialog(CWnd* parent) : CGameDialog(DIALOG_ANALYZE, parent) {}
    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    CFont m_font;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
};

void RunAnalyzeDialog(CWnd* parent);
