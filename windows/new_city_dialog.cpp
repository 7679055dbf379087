/*
 * Collects the name, start year and difficulty of a new city in a modal dialog. DoDataExchange
 * carries the values both ways between the controls and the members, and OnOK closes the dialog
 * only when that exchange succeeds and the name is not empty.
 */
#include "windows/new_city_dialog.h"

#include "platform/core/strings.h"
#include "platform/ui/msgbox.h"
#include "windows/text_window.h"

namespace {
constexpr int STRING_NEW_CITY_NAME = 895;
constexpr char16_t kNameNeeded[] = u"You need to give your city a name to start the game.";
} // namespace

const char16_t kEssentialTips[] =
    u"1. The device's navigation pad lets you move around the landscape. The hardware buttons open the "
    u"shortcut menu: Center Map, Bulldoze tile, Zoom In and Zoom Out.\n\n"
    u"2. The city tool bar builds and controls your city. Tap and hold one of its buttons to open a "
    u"submenu of its choices.\n\n"
    u"3. The Forward (>>) and Rewind (<<) buttons select the different city tool bars. The Center tool is "
    u"the default tool.\n\n"
    u"4. The demand indicator, RCI (Resident/ Commercial/ Industry), shows the demand (bar up) and the "
    u"oversupply (bar down) of the three kinds of zones. Read it together with the advice window.";

BEGIN_MESSAGE_MAP(CNewCityDialog, CGameDialog)
ON_BN_CLICKED(NEW_CITY_TIPS, OnEssentialTips)
END_MESSAGE_MAP()

CNewCityDialog::CNewCityDialog(CWnd* parent) : CGameDialog(DIALOG_NEW_CITY, parent)
{
    // Loaded here so that the name is in place before the controls are first filled.
    m_cityName = LoadString(STRING_NEW_CITY_NAME);
}

BOOL CNewCityDialog::OnInitDialog()
{
    // The window keeps its template's size and place.
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    // OK has the focus: the keyboard comes up only when the player taps
    // the name.
    if (CWnd* ok = GetDlgItem(IDOK))
        GotoDlgCtrl(ok);
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

void CNewCityDialog::DoDataExchange(CDataExchange* dx)
{
    // The length check has to follow its own field's exchange directly. The radio groups store the
    // index of the chosen button, so button 106 gives year choice 2, the year 2000.
    DDX_Text(dx, NEW_CITY_NAME, m_cityName);
    DDV_MaxChars(dx, m_cityName, CITY_NAME_MAX_CHARS);
    DDX_Radio(dx, NEW_CITY_YEAR_FIRST, m_yearChoice);
    DDX_Radio(dx, NEW_CITY_DIFFICULTY_FIRST, m_difficulty);
}

void CNewCityDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_cityName.empty()) {
        AfxMessageBox(kNameNeeded, MB_OK);
        if (CWnd* name = GetDlgItem(NEW_CITY_NAME))
            GotoDlgCtrl(name);
        return;
    }
    EndDialog(IDOK);
}

void CNewCityDialog::OnEssentialTips()
{
    ShowTextWindow(kEssentialTips, 0, this);
}
