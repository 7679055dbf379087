// The application's answers to the tools' and the simulation's questions
// that need a game window not built yet: each stand-in names its window.
#include "graphics/view_redraw.h"
#include "platform/ui/window_system.h"
#include "shell/menu_commands.h"
#include "windows/number_format.h"
#include "shell/tarvale_app.h"

int CTarvaleApp::RunBridgeChooser(int length, int allowedMask)
{
    (void)length;
    // Until the bridge chooser's window exists, the first type offered is
    // built, as the power plant chooser's stand-in builds the first plant.
    for (int type = 0; type < 31; ++type)
        if (allowedMask & (1 << type))
            return type;
    return -1;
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
    (void)text;
    ShowStandIn(u"Sign Text");
    return false; // as Cancel: the sign stays as it was
}
