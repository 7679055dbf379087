#pragma once
// The team name dialog, run right after a stadium is placed: the player
// picks the stadium's sport and may name its team. Each sport has one team
// while any sport is still free; once all five are taken, choosing a sport
// renames its team. The choice goes into the stadium's facility record, the
// team's label (251 + sport) and the mask of sports taken.

#include "windows/game_dialog.h"

#include <string>

constexpr UINT DIALOG_TEAM_NAME = 190;
constexpr UINT TEAM_NAME_EDIT = 152;
constexpr UINT TEAM_SPORT_LIST = 327;
constexpr int SPORTS = 5;           // football, baseball, soccer, cricket, rugby
constexpr int TEAM_NAME_CHARS = 24; // the label holds 25 with its end
constexpr int LABEL_FIRST_TEAM = 251;
constexpr int STRING_FIRST_SPORT = 786;
constexpr int STRING_SELECT_A_SPORT = 400;

// The sports the list offers, in order: the free ones, or all five when
// every sport has a team. Returns the count.
int ListOfferedSports(int teamMask, int sports[SPORTS]);
// The stored name of a sport's team.
std::u16string TeamName(int sport);
// Stores a choice: the team's name, the sport in the record of the
// facility on the tile (only when its label code is a facility's, 51-200,
// and the record is a stadium's) and the sport's bit of the mask.
void StoreTeamChoice(int row, int col, int sport, const std::u16string& name);

class CTeamNameDialog : public CGameDialog {
public:
    explicit CTeamNameDialog(CWnd* parent) : CGameDialog(DIALOG_TEAM_NAME, parent) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int32_t m_row = 0;
    int32_t m_col = 0;
    CString m_teamName;
    CString m_sportText;

    DECLARE_MESSAGE_MAP()
    void OnSportChange();

private:
    int SelectedSport();
};

void RunTeamNameDialog(int row, int col, CWnd* parent);
