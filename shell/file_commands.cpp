// The smallest form of the File commands the game needs to start: a new
// city and a city file named on the command line. Save City is the File
// commands' own.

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

namespace {

constexpr int NEW_CITY_START_ZOOM = 0;

void CenterOnCityCentre()
{
    Host().CenterViewOnAtZoom(64, 64, NEW_CITY_START_ZOOM);
}

} // namespace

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
    if (!m_cityTemplate)
        CreateDocTemplates();
    return m_cityTemplate->OpenDocumentFile(nullptr, true) != nullptr && g_mainFrame;
}

void CTarvaleApp::OnNewCity()
{
    m_startState = START_STATE_NEW_CITY;
    m_stateEntered = 1;
    if (!EnsureCityWindows()) {
        m_startState = START_STATE_SELECT_MODE;
        return;
    }
    g_keepEditedMap = 0;
    ResetWorld();
    GenerateTerrain(g_terrainCoast, g_terrainRiver, g_terrainHills, g_terrainWater, g_terrainTrees);
    ApplyNewCitySettings(u"Tarvale", 0, 0);
    m_cityOpen = 1;
    m_firstStart = 0;
    CenterOnCityCentre();
    ShowCityViewControls();
    m_startState = START_STATE_RUNNING;
    SetGameMode(GAME_MODE_CITY);
    UpdateTitleLine();
    RedrawCityView();
}

bool CTarvaleApp::OpenCityFile(const std::u16string& path)
{
    m_startState = START_STATE_LOAD_CITY;
    m_stateEntered = 1;
    if (!EnsureCityWindows()) {
        m_startState = START_STATE_SELECT_MODE;
        return false;
    }
    if (!LoadCityFile(path)) {
        OnNewCity();
        return false;
    }
    m_cityOpen = 1;
    m_firstStart = 0;
    Host().CenterViewOnAtZoom(g_loadedViewRow, g_loadedViewCol, g_loadedViewZoom);
    ShowCityViewControls();
    m_startState = START_STATE_RUNNING;
    int16_t mode = g_gameMode;
    SetGameMode(mode == GAME_MODE_TERRAIN ? GAME_MODE_TERRAIN : GAME_MODE_CITY);
    if (mode == GAME_MODE_TERRAIN)
        m_startState = START_STATE_TERRAIN_EDIT;
    UpdateTitleLine();
    RedrawCityView();
    return true;
}

void CTarvaleApp::StartFirstCity()
{
    if (!m_startOptions.cityPath.empty())
        OpenCityFile(m_startOptions.cityPath);
    else
        OnNewCity();
}

void CTarvaleApp::OnSaveCity() { RunAppSaveCity(); }
