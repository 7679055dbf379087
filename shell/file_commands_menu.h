#pragma once
// The File menu's commands: New City, Edit New Map, Load City, Load
// Scenario, Load Tile Set, Save City, Save City As and Exit, with the save
// question before anything replaces the open city. The Select Mode screen
// calls the same commands. The application supplies the steps that need its
// windows by overriding the hooks; their defaults stand in for windows that
// are not there yet.

#include "platform/ui/wnd.h"

#include <cstdint>
#include <memory>
#include <string>

extern int32_t g_generateAtEdit;
extern int16_t g_lastDialogResult;

constexpr int FILE_COMMAND_NEW_CITY = 32802;
constexpr int FILE_COMMAND_EDIT_NEW_MAP = 32803;
constexpr int FILE_COMMAND_LOAD_CITY = 32801;
constexpr int FILE_COMMAND_LOAD_SCENARIO = 32804;
constexpr int FILE_COMMAND_LOAD_TILE_SET = 32917;
constexpr int FILE_COMMAND_SAVE_CITY = 32805;
constexpr int FILE_COMMAND_SAVE_CITY_AS = 32806;
constexpr int FILE_COMMAND_EXIT = 57665;

// The city's name from the chosen file: the part after the last folder
// separator, without ".trv" when it ends in exactly those characters.
std::u16string CityNameFromChosenPath(const std::u16string& path);
// The path a city is saved to: the name as chosen, with the extension made
// ".trv" (an extension of those letters in another case is replaced).
std::u16string SaveAsPath(const std::u16string& chosen);
// Applies the new-city defaults before a city is created, loaded or edited.
void SetNewCityDefaults();

struct NewCityChoice {
    std::u16string name;
    int yearChoice = 0;
    int difficultyChoice = 0;
};

class CFileCommands {
public:
    virtual ~CFileCommands() = default;

    // The commands.
    void OnNewCity();
    void OnEditNewMap();
    void OnLoadCity();
    void OnLoadScenario();
    void PromptAndLoadCity();
    void PromptAndLoadScenario();
    // Load City's steps after its file dialog: true when the city runs.
    bool LoadChosenCity(const std::u16string& path);
    void OnLoadTileSet();
    void OnSaveCity();
    void OnSaveCityAs();
    // File > Exit and the close command: true when the program is to close.
    bool OnAppExit();
    // Runs a File menu command by id; false for other ids.
    bool RunCommand(UINT id);

    // 6 (Yes), 7 (No) or 2 (Cancel).
    int AskToSaveCity(bool allowCancel);
    // 2 when the player cancelled, else 6.
    int ConfirmCloseCity();
    void PrepareCityStart();
    void SetUpNewCity();
    void ShowCityViewControls();
    void RefreshToolBarAndStopSounds();

    // The application's state the commands move through.
    int32_t m_startState = 7; // START_STATE_SELECT_MODE
    int32_t m_firstStart = 1;
    int32_t m_cityOpen = 0;
    int32_t m_saveAsked = 0;
    int32_t m_fromMenu = 0;
    int32_t m_saveSucceeded = 0;
    int32_t m_ownLoopDialog = 0;
    int32_t m_tileSetsEnabled = 0;
    int32_t m_exiting = 0;
    bool m_documentMade = false;
    bool m_tileSetItemsRemoved = false;

protected:
    // ---- Hooks of the application ------------------------------------------------------
    // Makes the document with its engine, the frame and the view.
    virtual void CreateDocument() {}
    virtual void ActivateFrameAndResetView() {}
    virtual void ShowModeToolBar() {}
    virtual void ShowMessageBarAndScrollBars(bool messageBar) { (void)messageBar; }
    virtual void RemoveTileSetMenuItems() {}
    virtual void ShowFrame() {}
    virtual void SetGameMode(int mode);
    virtual void UpdateToolsForMode() {}
    // The open and save dialogs: the chosen path, empty for Cancel.
    virtual std::u16string ChooseFile(bool open, const std::u16string& filter, const std::u16string& title,
                                      const std::u16string& initialName, const std::u16string& folder);
    virtual bool RunNewCityDialog(NewCityChoice& choice);
    // The Load Scenario dialog: the chosen scenario's path, empty for none.
    virtual std::u16string RunLoadScenarioDialog();
    // The tile-set loader (which reads nothing).
    virtual void LoadTileSet(const std::u16string& path);
    virtual std::u16string TileSetFolder() { return u"\\Tile Sets"; }
    // Shows a text in an OK message box of the main frame.
    virtual void ShowText(const std::u16string& text);
};

// The application's one set of file commands (the application owns it).
std::unique_ptr<CFileCommands> MakeAppFileCommands();
// Runs a File menu command with the application's state and windows; false
// for other ids (or without an application).
bool RunAppFileCommand(UINT id);
// New City as the menu runs it (the terrain editor's DONE).
void RunNewCityCommand();
// The mode selection's Load Saved City and Load Scenario with the
// application's state.
void RunAppPromptAndLoadCity();
void RunAppPromptAndLoadScenario();
