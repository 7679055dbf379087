/*
 * Offers the sports a stadium can take, shows the stored team name for the one selected, and
 * writes the player's choice to the shared simulation tables. ListOfferedSports fills the combo
 * box from g_stadiumTeamMask, each selection change reads the name through TeamName, and OK hands
 * the edited text to StoreTeamChoice. The sport number travels as item data on the list entries,
 * so the displayed words are never parsed.
 */
#include "windows/team_name_dialog.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <algorithm>

// Bit s of the mask means sport s has a team. Mask 5 (bits 0 and 2) gives 1, 3, 4 and a count of
// 3; mask 31 gives all five. Bits above the fifth are ignored.
int ListOfferedSports(int teamMask, int sports[SPORTS])
{
    constexpr int kAllTaken = (1 << SPORTS) - 1;
    int count = 0;
    for (int s = 0; s < SPORTS; ++s)
        if ((teamMask & kAllTaken) == kAllTaken || !(teamMask >> s & 1))
            sports[count++] = s;
    return count;
}

std::u16string TeamName(int sport)
{
    if (!g_labelTable || sport < 0 || sport >= SPORTS)
        return std::u16string();
    const char16_t* text = g_labelTable[LABEL_FIRST_TEAM + sport].text;
    return std::u16string(text, std::find(text, text + LABEL_CHARS - 1, u'\0'));
}

void StoreTeamChoice(int row, int col, int sport, const std::u16string& name)
{
    if (!g_labelTable || sport < 0 || sport >= SPORTS)
        return;
    LabelRecord& label = g_labelTable[LABEL_FIRST_TEAM + sport];
    const size_t n = std::min<size_t>(name.size(), TEAM_NAME_CHARS);
    std::copy_n(name.begin(), n, label.text);
    // Filling to the end of the label terminates the name and wipes the tail of a longer earlier
    // one.
    std::fill(label.text + n, label.text + LABEL_CHARS, u'\0');
    if (OnMap(row, col) && g_facilityTable) {
        const int code = g_labelLayer[row][col];
        if (code >= LABEL_FACILITY_FIRST && code <= LABEL_FACILITY_LAST) {
            FacilityRecord& record = g_facilityTable[code - LABEL_FACILITY_FIRST];
            if (record.kind == TILE_STADIUM) {
                record.value[1] = static_cast<int16_t>(sport);
                record.value[2] = static_cast<int16_t>(LABEL_FIRST_TEAM + sport);
            }
        }
    }
    g_stadiumTeamMask = static_cast<int16_t>(g_stadiumTeamMask | 1 << sport);
}

BEGIN_MESSAGE_MAP(CTeamNameDialog, CGameDialog)
ON_CBN_SELCHANGE(TEAM_SPORT_LIST, OnSportChange)
END_MESSAGE_MAP()

void CTeamNameDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, TEAM_NAME_EDIT, m_teamName);
    // The length check applies to the control exchanged just before it, so it must directly follow
    // the name's exchange.
    DDV_MaxChars(dx, m_teamName, TEAM_NAME_CHARS);
    DDX_CBString(dx, TEAM_SPORT_LIST, m_sportText);
}

BOOL CTeamNameDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    CenterDialog();
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(TEAM_SPORT_LIST));
    if (!list)
        return TRUE;
    list->ResetContent();
    int sports[SPORTS];
    const int count = ListOfferedSports(g_stadiumTeamMask, sports);
    for (int i = 0; i < count; ++i) {
        const int index = list->AddString(LoadString(STRING_FIRST_SPORT + sports[i]));
        // AddString returns where the entry landed, which in a sorted list need not be i.
        list->SetItemData(index, static_cast<uintptr_t>(sports[i]));
    }
    return TRUE;
}

int CTeamNameDialog::SelectedSport()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(TEAM_SPORT_LIST));
    if (!list || list->GetCurSel() < 0)
        return -1;
    return static_cast<int>(list->GetItemData(list->GetCurSel()));
}

void CTeamNameDialog::OnSportChange()
{
    const int sport = SelectedSport();
    m_teamName = sport >= 0 ? TeamName(sport) : std::u16string();
    // UpdateData(FALSE) writes both members to the controls, so the sport text is refreshed first;
    // a stale one would select the previous sport again.
    m_sportText.clear();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(TEAM_SPORT_LIST)); list && list->GetCurSel() >= 0)
        list->GetLBText(list->GetCurSel(), m_sportText);
    UpdateData(FALSE);
}

void CTeamNameDialog::OnOK()
{
    const int sport = SelectedSport();
    if (sport < 0) {
        Host().PlaySoundEffect(SOUND_TOOL_FAILED);
        ShowMessageById(STRING_SELECT_A_SPORT);
        return;
    }
    // Fails when the name is too long; the dialog then stays open and nothing is stored.
    if (!UpdateData(TRUE))
        return;
    StoreTeamChoice(m_row, m_col, sport, m_teamName);
    EndDialog(IDOK);
}

void RunTeamNameDialog(int row, int col, CWnd* parent)
{
    CTeamNameDialog dialog(parent);
    dialog.m_row = row;
    dialog.m_col = col;
    dialog.DoModal();
}
