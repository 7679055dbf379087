// The File menu's commands as the application runs them: one set of
// commands for the whole run, whose state is the application's own, with
// the steps that need the application's document, frame and view.

#include "shell/file_commands_menu.h"

#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "shell/main_frame.h"
#include "shell/stand_ins.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"
#include "simulation/city_state.h"
#include "simulation/host.h"

namespace {

constexpr int FILE_MENU_POSITION = 0;
constexpr UINT FILE_MENU_TILE_SET_POSITION = 5; // Load Tile Set, after its separator

class CAppFileCommands : public CFileCommands {
protected:
    void CreateDocument() override { g_app->EnsureCityWindows(); }
    void ActivateFrameAndResetView() override
    {
        if (g_mainFrame)
            g_mainFrame->ActivateFrame();
        if (CTarvaleView* view = GetView())
            view->ResetZoomAndOrigin();
    }
    void ShowModeToolBar() override
    {
        if (g_mainFrame)
            g_mainFrame->ShowModeToolBar(true);
    }
    void ShowMessageBarAndScrollBars(bool) override { ::ShowCityViewControls(); }
    void RemoveTileSetMenuItems() override
    {
        CMenu* file = g_mainFrame ? g_mainFrame->GetMenuPopup(FILE_MENU_POSITION) : nullptr;
        if (!file || file->GetMenuItemCount() <= int(FILE_MENU_TILE_SET_POSITION))
            return;
        file->DeleteMenu(FILE_MENU_TILE_SET_POSITION, MF_BYPOSITION);
        file->DeleteMenu(FILE_MENU_TILE_SET_POSITION - 1, MF_BYPOSITION);
    }
    void SetGameMode(int mode) override { g_app->SetGameMode(int16_t(mode)); }
    void UpdateToolsForMode() override { g_app->UpdateToolsForMode(); }
    void ShowText(const std::u16string& text) override { g_app->MessageBoxText(text, MB_OK); }
};

} // namespace

std::unique_ptr<CFileCommands> MakeAppFileCommands() { return std::make_unique<CAppFileCommands>(); }

bool RunAppFileCommand(UINT id)
{
    if (!g_app)
        return false;
    CFileCommands& commands = g_app->FileCommands();
    commands.m_documentMade = g_mainFrame != nullptr;
    const bool handled = commands.RunCommand(id);
    if (handled)
        g_app->RedrawCityView();
    return handled;
}

void RunNewCityCommand() { RunAppFileCommand(FILE_COMMAND_NEW_CITY); }

namespace {

// One of the File commands' own steps with the application's state, and the
// city drawn afterwards.
void RunAppFileStep(void (CFileCommands::*step)())
{
    if (!g_app)
        return;
    CFileCommands& commands = g_app->FileCommands();
    commands.m_documentMade = g_mainFrame != nullptr;
    (commands.*step)();
    g_app->RedrawCityView();
}

} // namespace

void RunAppPromptAndLoadCity() { RunAppFileStep(&CFileCommands::PromptAndLoadCity); }
void RunAppPromptAndLoadScenario() { RunAppFileStep(&CFileCommands::PromptAndLoadScenario); }
