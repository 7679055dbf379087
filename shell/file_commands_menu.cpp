/*
 * Carries the File commands from one start state to the next. A command that replaces the city
 * normally passes ConfirmCloseCity, then sets m_startState and calls PrepareCityStart, which
 * branches on that state to reset or generate the world; only then come the new-city dialog or the
 * loader, the game mode and the open-city flags. m_saveAsked holds back a second save question,
 * and m_saveSucceeded is how a save reports to the close and exit paths. Steps that need windows
 * go through virtual hooks or Host().
 */
#include "shell/file_commands_menu.h"

#include "shell/build_toolbar.h"
#include "shell/cursor_preview.h"
#include "shell/game_settings.h"
#include "shell/stand_ins.h"
#include "shell/menu_commands.h"
#include "shell/terrain_toolbar.h"
#include "files/city_file.h"
#include "files/game_paths.h"
#include "files/narrow_text.h"
#include "graphics/tile_set.h"
#include "files/scenario_file.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/window_system.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/new_city.h"
#include "simulation/passes.h"
#include "simulation/reset.h"
#include "simulation/terrain.h"
#include "simulation/world.h"
#include "windows/load_scenario_dialog.h"
#include "windows/new_city_dialog.h"

#include <algorithm>
#include <cstring>

// Set by OnEditNewMap before PrepareCityStart reads it: nonzero generates fresh terrain, zero only
// redraws the map.
int32_t g_generateAtEdit = 0;
int16_t g_lastDialogResult = 0;

namespace {
constexpr int MSG_GAME_SAVED_AS = 51;
constexpr int MSG_GAME_NOT_SAVED = 60;
constexpr int MSG_LOAD_CITY_FAILED = 412;
constexpr int MSG_SAVE_QUESTION = 23;
constexpr int STR_LOAD_CITY_FILTER = 4002;
constexpr int STR_LOAD_CITY_TITLE = 4003;
constexpr int STR_TILE_SET_FILTER = 4004;
constexpr int STR_TILE_SET_TITLE = 4005;
// Single bars separate the description from its pattern and the double bar ends the list, as
// CFileDialog expects.
constexpr char16_t SAVE_AS_FILTER[] = u"Tarvale files (*.trv)| *.trv ||";
constexpr char16_t SAVE_AS_TITLE[] = u"Tarvale (*.trv) ";

constexpr int MSG_SCENARIO_OPEN_FAILED = 47;
constexpr int MSG_SCENARIO_NO_BRIEFING = 239;

// The scenario's briefing (TEXT 129); false (after its message) when the file
// cannot be opened again or has none.
bool ReadScenarioBriefing(const std::u16string& path, std::u16string& text)
{
    CFile file;
    CFileException error;
    const std::string hostPath = MapGamePath(path);
    if (hostPath.empty() || !file.OpenRead(hostPath, error)) {
        ShowMessageById(MSG_SCENARIO_OPEN_FAILED);
        return false;
    }
    char buffer[SCENARIO_TEXT_CHARS + 1] = {};
    size_t length = 0;
    if (!ReadScenarioChunk(file, "TEXT", SCENARIO_ID_BRIEFING, buffer, &length)) {
        ShowMessageById(MSG_SCENARIO_NO_BRIEFING);
        return false;
    }
    // The reported length is capped at the buffer's text size, and strnlen then ends the text at
    // the first zero byte, so padding after the briefing does not reach the window.
    length = std::min<size_t>(length, SCENARIO_TEXT_CHARS);
    text = NarrowToWide(std::string(buffer, strnlen(buffer, length)));
    return true;
}

// Folds only A to Z, and only in text, so tail must be given in lower case. A text shorter than
// tail is refused first, which keeps the index below from wrapping.
bool EndsWithNoCase(const std::u16string& text, std::u16string_view tail)
{
    if (text.size() < tail.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char16_t a = text[text.size() - tail.size() + i], b = tail[i];
        if (a >= u'A' && a <= u'Z')
            a = char16_t(a - u'A' + u'a');
        if (a != b)
            return false;
    }
    return true;
}
} // namespace

// Accepts both kinds of slash. "\Cities\Oak.trv" gives "Oak", but "\Cities\Oak.TRV" gives
// "Oak.TRV", because this comparison is case-sensitive. A path without a separator is taken whole.
std::u16string CityNameFromChosenPath(const std::u16string& path)
{
    const size_t slash = path.find_last_of(u"\\/");
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, u".trv") == 0)
        name.erase(name.size() - 4);
    return name;
}

// "Oak.TRV" becomes "Oak.trv", while "Oak.txt" becomes "Oak.txt.trv": a different extension is
// kept as part of the name.
std::u16string SaveAsPath(const std::u16string& chosen)
{
    std::u16string path = chosen;
    if (EndsWithNoCase(path, u".trv"))
        path.replace(path.size() - 4, 4, u".trv");
    else
        path += u".trv";
    return path;
}

// Clears g_cityFilePath too, so the next Save City goes through Save As until a path is set again.
// A loader must therefore set its path after this call, as LoadChosenCity does.
void SetNewCityDefaults()
{
    g_noDisasters = 0;
    g_pendingDisaster = 0;
    g_autoBudget = 0;
    g_autoGoto = 1;
    g_cityName.clear();
    g_cityFilePath.clear();
    g_milestoneLevel = 0;
    g_tickCount = 0;
    g_startYear = 1900;
    g_currentToolGroup = TOOL_CENTER;
    g_terrainEditTool = 1;
    g_militaryStatus = 0;
    g_mapRotation = 0;
    g_highlightRow = -1;
    g_yearEndPending = 0;
    g_cityCenterRow = 64;
    g_cityCenterCol = 64;
    g_prevResidential = 0;
    g_currentNewspaper = 0;
    Host().EmptyDirtyRect();
    if (CBuildToolBar* bar = GetBuildToolBar())
        bar->ResetButtons(true);
    // The layer can be touched only once the world is allocated. The mask keeps the low ten bits
    // of each tile and clears those above: 0x0C05 becomes 0x0005.
    if (WorldAllocated())
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                g_altitudeLayer[r][c] &= 0x03FF;
}

void CFileCommands::SetGameMode(int mode) { Host().SetGameMode(int16_t(mode)); }

std::u16string CFileCommands::ChooseFile(bool open, const std::u16string& filter, const std::u16string& title,
                                         const std::u16string& initialName, const std::u16string& folder)
{
    const DWORD flags = open ? (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)
                             : (OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    CFileDialog dialog(open, u"trv", initialName.empty() ? nullptr : initialName.c_str(), flags, filter.c_str(),
                       AfxGetMainWnd());
    // The dialog structure holds bare pointers into title and folder, so both strings must live
    // until DoModal returns.
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (!folder.empty())
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
    const INT_PTR result = dialog.DoModal();
    g_lastDialogResult = int16_t(result);
    // Anything but OK yields an empty path, which the callers take as a cancel.
    return result == IDOK ? std::u16string(dialog.GetPathName()) : std::u16string();
}

bool CFileCommands::RunNewCityDialog(NewCityChoice& choice)
{
    // A cancelled dialog leaves its defaults: the caller uses them as well.
    CNewCityDialog dialog(AfxGetMainWnd());
    dialog.DoModal();
    choice.name = dialog.m_cityName;
    choice.yearChoice = dialog.m_yearChoice;
    choice.difficultyChoice = dialog.m_difficulty;
    return true;
}

std::u16string CFileCommands::RunLoadScenarioDialog()
{
    return ::RunLoadScenarioDialog();
}

void CFileCommands::ShowText(const std::u16string& text) { Host().MessageBoxText(text, QUESTION_OK); }

// Answers No without asking when the question was already put, no city is open, or the game is
// neither running nor editing terrain. Callers that want a fresh question clear m_saveAsked first.
int CFileCommands::AskToSaveCity(bool allowCancel)
{
    const bool editing = m_startState == START_STATE_RUNNING || m_startState == START_STATE_TERRAIN_EDIT ||
                         g_gameMode == GAME_MODE_TERRAIN;
    if (m_saveAsked || !m_cityOpen || !editing)
        return ANSWER_NO;
    m_saveAsked = 1;
    // Only the first 31 characters of the city's name are shown; a shorter name is used whole.
    const std::u16string text = LoadString(MSG_SAVE_QUESTION) + u"\n" + g_cityName.substr(0, 31);
    return Host().MessageBoxText(text, allowCancel ? QUESTION_YES_NO_CANCEL : QUESTION_YES_NO);
}

// Callers need only compare the result with ANSWER_CANCEL: both a No and a successful save return
// ANSWER_YES. Before the first city has started there is nothing to ask about, so the question is
// skipped.
int CFileCommands::ConfirmCloseCity()
{
    if (m_documentMade && !m_firstStart) {
        m_saveAsked = 0;
        const int answer = AskToSaveCity(true);
        if (answer == ANSWER_CANCEL)
            return ANSWER_CANCEL;
        if (answer == ANSWER_YES) {
            OnSaveCity();
            // A save that failed, or whose file dialog was cancelled, counts as a cancel, so the
            // open city is not replaced unsaved.
            if (!m_saveSucceeded)
                return ANSWER_CANCEL;
        }
    }
    RefreshToolBarAndStopSounds();
    return ANSWER_YES;
}

// Asks directly instead of through ConfirmCloseCity, so the question does not depend on
// m_documentMade or m_firstStart. m_exiting stays set when the exit goes ahead and is taken back
// on a cancel.
bool CFileCommands::OnAppExit()
{
    m_exiting = 1;
    m_saveAsked = 0;
    int answer = AskToSaveCity(true);
    if (answer == ANSWER_YES) {
        OnSaveCity();
        if (!m_saveSucceeded)
            answer = ANSWER_CANCEL;
    }
    if (answer == ANSWER_CANCEL) {
        m_exiting = 0;
        m_saveAsked = 0;
        return false;
    }
    ShowModeToolBar();
    return true;
}

void CFileCommands::RefreshToolBarAndStopSounds()
{
    if (m_documentMade)
        ShowModeToolBar();
    Host().StopSoundEffects();
}

// Expects m_startState to be set already, since the world's treatment depends on it. The document
// is made at most once, and before the steps that use its frame and view.
void CFileCommands::PrepareCityStart()
{
    if (!m_documentMade) {
        CreateDocument();
        m_documentMade = true;
    }
    ActivateFrameAndResetView();
    switch (m_startState) {
    case START_STATE_NEW_CITY:
        ResetWorld();
        // Generating here would overwrite the map the player has just shaped in the terrain
        // editor.
        if (!g_keepEditedMap)
            GenerateTerrain(g_terrainCoast, g_terrainRiver, g_terrainHills, g_terrainWater, g_terrainTrees);
        break;
    case START_STATE_EDIT_NEW_MAP:
        // Edit New Map relies on this call for its defaults. The load commands apply them before
        // coming here, and New City does so later in SetUpNewCity.
        SetNewCityDefaults();
        ResetCityState();
        if (g_generateAtEdit)
            GenerateTerrain(g_terrainCoast, g_terrainRiver, g_terrainHills, g_terrainWater, g_terrainTrees);
        else
            Host().RedrawCityView();
        break;
    // The city or scenario loader runs after this function returns, so no terrain is generated for
    // it.
    case START_STATE_LOAD_CITY:
    case START_STATE_LOAD_SCENARIO:
        ResetWorld();
        break;
    default:
        Host().UpdateTitleLine();
        Host().RedrawCityView();
        break;
    }
    // The application's hook deletes the items by position, so a second run could remove other
    // entries; the flag limits it to one.
    if (!m_tileSetsEnabled && !m_tileSetItemsRemoved) {
        RemoveTileSetMenuItems();
        m_tileSetItemsRemoved = true;
    }
    Host().RebuildNewspaperMenu();
    if (CBuildToolBar* bar = GetBuildToolBar())
        bar->ResetRememberedItems();
    ShowFrame();
}

void CFileCommands::ShowCityViewControls()
{
    // Later calls do nothing while g_cityShown stays set, so the controls are laid out once and
    // not for every city.
    if (g_cityShown)
        return;
    g_cityShown = 1;
    ShowMessageBarAndScrollBars(m_startState != START_STATE_EDIT_NEW_MAP && g_gameMode != GAME_MODE_TERRAIN);
}

void CFileCommands::SetUpNewCity()
{
    // The defaults must come before the settings are applied, because they empty the city's name
    // and put the start year back to 1900.
    SetNewCityDefaults();
    NewCityChoice choice;
    RunNewCityDialog(choice);
    // The settings end with the title line and the new city's story.
    ApplyNewCitySettings(choice.name, choice.yearChoice, choice.difficultyChoice);
}

void CFileCommands::OnNewCity()
{
    m_saveAsked = 0;
    if (m_documentMade) {
        // Coming from the terrain editor, the edited map becomes the new city, so nothing is lost
        // and no save question is needed.
        if (g_keepEditedMap) {
            ShowModeToolBar();
        } else if (ConfirmCloseCity() == ANSWER_CANCEL) {
            // A cancel leaves a running city as it was; from any other state the player returns to
            // the mode selection.
            if (m_startState != START_STATE_RUNNING)
                m_startState = START_STATE_SELECT_MODE;
            return;
        }
    }
    m_startState = START_STATE_NEW_CITY;
    PrepareCityStart();
    // Drops a terrain mode left over from the editor, which would otherwise make
    // ShowCityViewControls ask for no message bar.
    g_gameMode = -1;
    ShowCityViewControls();
    SetUpNewCity();
    m_startState = START_STATE_RUNNING;
    SetGameMode(GAME_MODE_CITY);
    // The kept map is used up: the next New City generates its own terrain.
    g_keepEditedMap = 0;
    m_firstStart = 0;
    m_cityOpen = 1;
    ShowModeToolBar();
}

void CFileCommands::OnEditNewMap()
{
    m_saveAsked = 0;
    if (ConfirmCloseCity() == ANSWER_CANCEL) {
        if (m_startState != START_STATE_RUNNING)
            m_startState = START_STATE_SELECT_MODE;
        return;
    }
    m_startState = START_STATE_EDIT_NEW_MAP;
    // Must be copied before m_firstStart is cleared below. Terrain is thus generated only when
    // editing is the first thing done; later the existing map is opened for editing.
    g_generateAtEdit = m_firstStart;
    g_keepEditedMap = 1;
    // Starting values for the terrain generator; later visits keep whatever the player last set.
    if (m_firstStart) {
        g_terrainCoast = 0;
        g_terrainRiver = 1;
        g_terrainHills = 12;
        g_terrainWater = 5;
        g_terrainTrees = 15;
    }
    PrepareCityStart();
    ShowCityViewControls();
    // The setup state ends here. AskToSaveCity recognises this one as editing, so the map can be
    // offered for saving.
    m_startState = START_STATE_TERRAIN_EDIT;
    SetGameMode(GAME_MODE_TERRAIN);
    Host().UpdateTitleLine();
    m_firstStart = 0;
    m_cityOpen = 1;
    ShowModeToolBar();
}

void CFileCommands::OnLoadCity()
{
    // Decides where a cancel leads: back to the open city with its tools, not to the mode
    // selection. The mode selection calls PromptAndLoadCity directly and does not set it.
    m_fromMenu = 1;
    PromptAndLoadCity();
}

void CFileCommands::OnLoadScenario()
{
    m_fromMenu = 1;
    PromptAndLoadScenario();
}

void CFileCommands::PromptAndLoadCity()
{
    m_saveAsked = 0;
    if (ConfirmCloseCity() == ANSWER_CANCEL) {
        if (m_fromMenu) {
            ShowModeToolBar();
        } else {
            m_cityOpen = 0;
            m_startState = START_STATE_SELECT_MODE;
        }
        return;
    }
    // Nonzero only while the modal dialog runs its own message loop.
    m_ownLoopDialog = 1;
    const std::u16string path = ChooseFile(true, LoadString(STR_LOAD_CITY_FILTER), LoadString(STR_LOAD_CITY_TITLE),
                                           std::u16string(), std::u16string());
    m_ownLoopDialog = 0;
    // Nothing has been reset yet, so a cancelled file dialog leaves the open city intact.
    if (path.empty()) {
        m_saveAsked = 0;
        if (m_fromMenu) {
            ShowModeToolBar();
            UpdateToolsForMode();
        } else {
            m_startState = START_STATE_SELECT_MODE;
        }
        return;
    }
    LoadChosenCity(path);
}

// The old world is reset before the file is read, so a failed load cannot return to the previous
// city. That is why the failure path clears m_cityOpen and goes to the mode selection.
bool CFileCommands::LoadChosenCity(const std::u16string& path)
{
    m_startState = START_STATE_LOAD_CITY;
    SetNewCityDefaults();
    PrepareCityStart();
    if (LoadCityFile(path)) {
        // Set only after a successful load, since SetNewCityDefaults emptied it, so that Save City
        // writes back to this file.
        g_cityFilePath = path;
        Host().UpdateAllViews(2);
        ShowCityViewControls();
        Host().PaintView();
        m_startState = START_STATE_RUNNING;
        const int16_t mode = g_gameMode;
        SetGameMode(mode);
        // A map saved in the terrain editor counts as an edited map, so New City will build on it
        // instead of generating another.
        g_keepEditedMap = mode == GAME_MODE_TERRAIN ? 1 : 0;
        Host().UpdateTitleLine();
        ShowModeToolBar();
        m_firstStart = 0;
        m_cityOpen = 1;
        UpdateToolsForMode();
        ShowFrame();
        return true;
    }
    ShowMessageById(MSG_LOAD_CITY_FAILED);
    m_fromMenu = 0;
    m_startState = START_STATE_SELECT_MODE;
    RefreshToolBarAndStopSounds();
    ShowModeToolBar();
    m_cityOpen = 0;
    UpdateToolsForMode();
    return false;
}

void CFileCommands::PromptAndLoadScenario()
{
    m_saveAsked = 0;
    m_ownLoopDialog = 1;
    const std::u16string path = RunLoadScenarioDialog();
    m_ownLoopDialog = 0;
    // Unlike Load City, the scenario is chosen first and the save question follows, so cancelling
    // the chooser asks nothing.
    if (!path.empty() && ConfirmCloseCity() != ANSWER_CANCEL) {
        SetNewCityDefaults();
        m_startState = START_STATE_LOAD_SCENARIO;
        PrepareCityStart();
        if (LoadScenarioFile(path)) {
            Host().UpdateAllViews(2);
            Host().RedrawDirtyRect();
            ShowCityViewControls();
            m_startState = START_STATE_RUNNING;
            SetGameMode(GAME_MODE_CITY);
            std::u16string briefing;
            if (ReadScenarioBriefing(path, briefing)) {
                // Carriage returns and tabs become spaces one for one; line feeds are left to
                // break the lines.
                std::replace(briefing.begin(), briefing.end(), u'\r', u' ');
                std::replace(briefing.begin(), briefing.end(), u'\t', u' ');
                ShellWindows().showTextWindow(briefing, 0);
                Host().UpdateTitleLine();
                g_keepEditedMap = 0;
                m_firstStart = 0;
                m_cityOpen = 1;
            }
            return;
        }
    }
    if (!m_fromMenu)
        m_startState = START_STATE_SELECT_MODE;
}

void CFileCommands::OnLoadTileSet()
{
    std::u16string folder = TileSetFolder();
    // "\Tile Sets\" and "\Tile Sets" thus give the dialog the same starting folder.
    if (!folder.empty() && folder.back() == u'\\')
        folder.pop_back();
    const std::u16string path =
        ChooseFile(true, LoadString(STR_TILE_SET_FILTER), LoadString(STR_TILE_SET_TITLE), std::u16string(), folder);
    if (!path.empty())
        LoadTileSet(path);
}

// The leading :: picks the global loader; without it the method would call itself.
void CFileCommands::LoadTileSet(const std::u16string& path) { ::LoadTileSet(path); }

// Reports through m_saveSucceeded, which is cleared first so that having no open city, a cancel or
// a failed write all read as not saved.
void CFileCommands::OnSaveCity()
{
    m_saveSucceeded = 0;
    if (m_cityOpen) {
        if (!g_cityFilePath.empty()) {
            std::u16string path = g_cityFilePath;
            if (SaveCityFile(path)) {
                ShowText(LoadString(MSG_GAME_SAVED_AS) + path);
                m_saveSucceeded = 1;
            } else {
                ShowText(LoadString(MSG_GAME_NOT_SAVED));
                ShowText(path);
            }
        } else {
            // Keeps the save question from coming up again while the Save As dialog is open.
            m_saveAsked = 1;
            OnSaveCityAs();
        }
    }
    m_saveAsked = 0;
}

void CFileCommands::OnSaveCityAs()
{
    m_saveSucceeded = 0;
    if (m_cityOpen) {
        const std::u16string chosen =
            ChooseFile(false, SAVE_AS_FILTER, SAVE_AS_TITLE, g_cityName.substr(0, 31) + u".trv", std::u16string());
        if (!chosen.empty()) {
            // The city takes the chosen file's name before it is written, so the save runs with
            // the new name in place.
            g_cityName = CityNameFromChosenPath(chosen);
            std::u16string path = SaveAsPath(chosen);
            if (SaveCityFile(path)) {
                ShowText(LoadString(MSG_GAME_SAVED_AS) + path);
                // Adopted only after a successful write, so a failed Save As leaves Save City
                // pointing at the earlier file.
                g_cityFilePath = path;
                m_saveSucceeded = 1;
            } else {
                ShowText(LoadString(MSG_GAME_NOT_SAVED));
            }
        }
    }
    m_saveAsked = 0;
}

// True means the id was recognised, not that the command succeeded: a cancelled New City returns
// true as well. Exit is not handled here and returns false; it goes through OnAppExit.
bool CFileCommands::RunCommand(UINT id)
{
    switch (id) {
    case FILE_COMMAND_NEW_CITY:
        OnNewCity();
        return true;
    case FILE_COMMAND_EDIT_NEW_MAP:
        OnEditNewMap();
        return true;
    case FILE_COMMAND_LOAD_CITY:
        OnLoadCity();
        return true;
    case FILE_COMMAND_LOAD_SCENARIO:
        OnLoadScenario();
        return true;
    case FILE_COMMAND_LOAD_TILE_SET:
        OnLoadTileSet();
        return true;
    case FILE_COMMAND_SAVE_CITY:
        OnSaveCity();
        return true;
    case FILE_COMMAND_SAVE_CITY_AS:
        OnSaveCityAs();
        return true;
    default:
        return false;
    }
}
