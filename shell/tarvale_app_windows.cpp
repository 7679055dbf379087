// The application as the game windows' host: the frame that takes their
// keys, the cursor, the music and the File commands of the start-up
// screens.

#include "platform/core/resources.h"
#include "platform/files/paths.h"
#include "platform/ui/window_system.h"
#include "shell/file_commands_menu.h"
#include "shell/game_settings.h"
#include "shell/main_frame.h"
#include "shell/newspaper_menu.h"
#include "shell/stand_ins.h"
#include "audio/sound_manager.h"
#include "shell/tarvale_app.h"
#include "windows/about_dialog.h"

#include <filesystem>
#include <fstream>
#include "windows/newspaper_window.h"
#include "windows/budget_dialog.h"

void CTarvaleApp::SetModalDialogRunning(int32_t running)
{
    m_modalDialogRunning = running;
    // The speed came back with the last game dialog: the message bar says
    // so at once rather than "*PAUSED*" until its next refresh.
    if (!running && g_mainFrame)
        UpdateMessageBar(0);
}

CWnd* CTarvaleApp::MainFrame()
{
    return g_mainFrame;
}

void CTarvaleApp::SetCursorId(int cursorId, bool restore)
{
    if (!restore) {
        SetCursorId(cursorId);
        return;
    }
    // The cursor shown now; the tool's cursor id stays for afterwards.
    ::SetCursor(cursorId);
    if (m_cursorId != 0)
        UpdateMessageBar(0);
}

bool CTarvaleApp::IsMusicPlaying()
{
    return m_soundManager->IsMusicPlaying();
}

void CTarvaleApp::RebuildNewspaperMenu()
{
    if (g_mainFrame)
        ::RebuildNewspaperMenu(g_mainFrame->GetMenu());
}

void CTarvaleApp::RunNewspaper(int paper)
{
    RunNewspaperWindow(paper);
}

void CTarvaleApp::EnterStartState(int state)
{
    m_startState = state;
    m_stateEntered = 1;
}

void CTarvaleApp::PromptAndLoadCity()
{
    RunAppPromptAndLoadCity();
}

void CTarvaleApp::StartNewCity()
{
    RunAppFileCommand(FILE_COMMAND_NEW_CITY);
}

void CTarvaleApp::EditNewMap()
{
    RunAppFileCommand(FILE_COMMAND_EDIT_NEW_MAP);
}

void CTarvaleApp::PromptAndLoadScenario()
{
    RunAppPromptAndLoadScenario();
}

void CTarvaleApp::SetMainWindow(CWnd* window)
{
    m_pMainWnd = window;
    AfxSetMainWnd(window);
}

std::u16string CTarvaleApp::ProfilePath(const std::u16string& section, const std::u16string& entry)
{
    return GetProfilePath(m_store, m_homePath, section, entry);
}

void CTarvaleApp::OnAppAbout()
{
    RunAboutDialog(g_mainFrame);
}

void CTarvaleApp::InstallAboutBackground()
{
    const std::u16string folder = ProfilePath(u"Paths", u"Graphics");
    std::filesystem::path file;
    if (folder.empty() || !MapDevicePathForWriting(folder + ABOUT_BACKGROUND_FILE, &file))
        return;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return;
    const ResourceData data = FindResourceData("ABOUTBMP", 1);
    if (!data)
        return;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data), std::streamsize(data.size));
}

void CTarvaleApp::RunBudgetWindow(const BudgetWindowTexts& texts)
{
    CBudgetDialog dialog(texts.noParent ? nullptr : g_mainFrame);
    dialog.m_title = texts.title;
    dialog.m_toDateHeading = texts.expenseHeading;
    dialog.m_estimateHeading = texts.estimateHeading;
    dialog.DoModal();
}
