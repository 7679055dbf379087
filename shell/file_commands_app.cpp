// The File menu's commands as the application runs them: the command state
// is the application's, and the commands' steps use its document, frame
// and view.

#include "shell/file_commands_menu.h"

#include "platform/ui/msgbox.h"
#include "shell/main_frame.h"
#include "shell/stand_ins.h"
#include "shell/tarvale_app.h"
#include "simulation/city_state.h"
#include "simulation/host.h"

namespace {

class CAppFileCommands : public CFileCommands {
public:
    void Load()
    {
        m_startState = g_app->m_startState;
        m_firstStart = g_app->m_firstStart;
        m_cityOpen = g_app->m_cityOpen;
        m_saveAsked = g_app->m_saveAsked;
        m_fromMenu = g_app->m_fromMenu;
        m_saveSucceeded = g_app->m_saveSucceeded;
        m_exiting = g_app->m_exiting;
        m_documentMade = g_mainFrame != nullptr;
    }
    void Store()
    {
        if (g_app->m_startState != m_startState)
            g_app->m_stateEntered = 1;
        g_app->m_startState = m_startState;
        g_app->m_firstStart = m_firstStart;
        g_app->m_cityOpen = m_cityOpen;
        g_app->m_saveAsked = m_saveAsked;
        g_app->m_fromMenu = m_fromMenu;
        g_app->m_saveSucceeded = m_saveSucceeded;
        g_app->m_exiting = m_exiting;
    }

protected:
    void CreateDocument() override { g_app->EnsureCityWindows(); }
    void ShowModeToolBar() override
    {
        if (g_mainFrame)
            g_mainFrame->ShowModeToolBar(true);
    }
    void ShowMessageBarAndScrollBars(bool) override { ::ShowCityViewControls(); }
    void SetGameMode(int mode) override { g_app->SetGameMode(int16_t(mode)); }
    void UpdateToolsForMode() override { g_app->UpdateToolsForMode(); }
    void ShowText(const std::u16string& text) override { g_app->MessageBoxText(text, MB_OK); }
};

} // namespace

namespace {

// Runs one step of the File commands with the application's state: the
// state is copied in, the step runs, and the state is copied back.
template <typename Step> auto WithAppFileCommands(Step step)
{
    CAppFileCommands commands;
    commands.Load();
    SetFileCommands(&commands);
    const auto result = step(commands);
    SetFileCommands(nullptr);
    commands.Store();
    return result;
}

} // namespace

bool RunAppFileCommand(UINT id)
{
    if (!g_app)
        return false;
    const bool handled = WithAppFileCommands([id](CFileCommands& commands) { return commands.RunCommand(id); });
    if (handled)
        g_app->RedrawCityView();
    return handled;
}

bool RunAppExitCommand()
{
    if (!g_app)
        return true;
    return WithAppFileCommands([](CFileCommands& commands) { return commands.OnAppExit(); });
}

int AskAppToSaveCity(bool allowCancel)
{
    if (!g_app)
        return ANSWER_NO;
    return WithAppFileCommands([allowCancel](CFileCommands& commands) { return commands.AskToSaveCity(allowCancel); });
}

void RunAppSaveCity()
{
    if (!g_app)
        return;
    WithAppFileCommands([](CFileCommands& commands) {
        commands.OnSaveCity();
        return 0;
    });
}
