// The application's answers to the tools' and the simulation's questions:
// the choosers, the queries, the sign and team name dialogs, held keys and
// money text.
#include "graphics/view_redraw.h"
#include "platform/ui/window_system.h"
#include "shell/menu_commands.h"
#include "windows/number_format.h"
#include "shell/tarvale_app.h"
#include "shell/main_frame.h"
#include "windows/building_choosers.h"
#include "windows/query_dialogs.h"
#include "windows/sign_text_dialog.h"
#include "windows/team_name_dialog.h"

namespace {

// A window opened by a tap in the view takes the stylus-up of that tap: the
// view's stroke is over, so that the next tap in the view is a tap again.
void EndViewStroke(CTarvaleApp& app)
{
    app.ClearViewStylusDown();
    app.SetViewStroke(false);
}

} // namespace

int CTarvaleApp::RunBridgeChooser(int length, int allowedMask)
{
    const int kind = RunBridgeChooserDialog(g_mainFrame, length, allowedMask);
    EndViewStroke(*this);
    return kind;
}

int CTarvaleApp::HeldKeys()
{
    int keys = 0;
    if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
        keys |= KEYFLAG_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
        keys |= KEYFLAG_CONTROL;
    if (GetAsyncKeyState(VK_MENU) & 0x8000)
        keys |= KEYFLAG_ALT;
    return keys;
}

bool CTarvaleApp::UndergroundViewOn()
{
    return g_layerFlags[LAYER_UNDERGROUND] != 0;
}

std::u16string CTarvaleApp::MoneyText(int32_t amount)
{
    return FormatMoney(static_cast<double>(amount), m_language);
}

bool CTarvaleApp::RunSignDialog(std::u16string& text)
{
    const bool ok = RunSignTextDialog(text, g_mainFrame);
    EndViewStroke(*this);
    return ok;
}

void CTarvaleApp::RunTeamNameDialog(int16_t row, int16_t col)
{
    ::RunTeamNameDialog(row, col, g_mainFrame);
    EndViewStroke(*this);
}

void CTarvaleApp::QueryTile(int16_t row, int16_t col)
{
    ::QueryTile(row, col, g_mainFrame);
    EndViewStroke(*this);
}

void CTarvaleApp::ShowTileQuery(int16_t row, int16_t col)
{
    ::ShowTileQuery(row, col, g_mainFrame);
    EndViewStroke(*this);
}
