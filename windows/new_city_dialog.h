#pragma once
// The new city's settings before it is made: its name, its starting year
// and its difficulty. The File command New City reads the three members
// afterwards (a cancelled dialog leaves them as they were made: "New City",
// 1900, Easy); "Essential Tips" shows the playing tips in the text window.

#include "windows/game_dialog.h"

#include <string>

constexpr UINT DIALOG_NEW_CITY = 101;
constexpr UINT NEW_CITY_NAME = 101;
constexpr UINT NEW_CITY_YEAR_FIRST = 104;       // 1900, 1950, 2000, 2050: 104-107
constexpr UINT NEW_CITY_DIFFICULTY_FIRST = 109; // Easy, Medium, Hard: 109-111
constexpr UINT NEW_CITY_TIPS = 1008;
constexpr int CITY_NAME_MAX_CHARS = 32;

class CNewCityDialog : public CGameDialog {
public:
    explicit CNewCityDialog(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString m_cityName;       // at most 32 characters
    int32_t m_yearChoice = 0; // the start year is 1900 + 50 x this
    int32_t m_difficulty = 0; // 0 Easy, 1 Medium, 2 Hard

    DECLARE_MESSAGE_MAP()
    void OnEssentialTips();
};

// The playing tips the new city dialog shows.
extern const char16_t kEssentialTips[];
