// The application's entry points of the File commands: the document
// templates, the windows the first command makes, and the city file named
// on the command line.

#include "files/city_file.h"
#include "platform/core/strings.h"
#include "shell/file_commands_menu.h"
#include "shell/main_frame.h"
#include "shell/stand_ins.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_doc.h"
#include "shell/tarvale_view.h"
#include "simulation/city_state.h"
#include "simulation/new_city.h"
#include "simulation/reset.h"
#include "simulation/terrain.h"

// Registers two templates that differ only in their resource id. AddDocTemplate takes over each
// released pointer, so the two members have to be filled before release() empties the unique_ptr,
// and they do not own what they point to.
void CTarvaleApp::CreateDocTemplates()
{
    auto city = std::make_unique<CSingleDocTemplate>(3, RUNTIME_CLASS(CTarvaleDoc), RUNTIME_CLASS(CMainFrame),
                                                     RUNTIME_CLASS(CTarvaleView));
    auto scenario = std::make_unique<CSingleDocTemplate>(77, RUNTIME_CLASS(CTarvaleDoc), RUNTIME_CLASS(CMainFrame),
                                                         RUNTIME_CLASS(CTarvaleView));
    m_cityTemplate = city.get();
    m_scenarioTemplate = scenario.get();
    AddDocTemplate(city.release());
    AddDocTemplate(scenario.release());
}

bool CTarvaleApp::EnsureCityWindows()
{
    if (g_doc && g_mainFrame)
        return true;
    // A null m_cityTemplate marks the first call, so repeated calls do not register the templates
    // twice.
    if (!m_cityTemplate)
        CreateDocTemplates();
    // A document alone is not enough: opening it must also have set g_mainFrame.
    return m_cityTemplate->OpenDocumentFile(nullptr, true) != nullptr && g_mainFrame;
}

void CTarvaleApp::OnNewCity() { RunAppFileCommand(FILE_COMMAND_NEW_CITY); }

bool CTarvaleApp::OpenCityFile(const std::u16string& path)
{
    // Taken afresh from g_mainFrame, so that PrepareCityStart makes the document only when there
    // is no frame yet.
    m_fileCommands->m_documentMade = g_mainFrame != nullptr;
    return m_fileCommands->LoadChosenCity(path);
}

void CTarvaleApp::OnSaveCity() { m_fileCommands->OnSaveCity(); }
