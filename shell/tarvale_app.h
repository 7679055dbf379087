#pragma once
// CTarvaleApp, the game's application object: the start-up order, the game
// loop run from idle processing, the start-up state machine, the game mode
// switch, the message bar's fields and the exit question. It is also the
// simulation's host: questions, messages, sounds, redraws and the stylus
// events of the tools' own loops go through it to the real windows.

#include "platform/ui/app.h"
#include "platform/settings/settings.h"
#include "shell/game_settings.h"
#include "simulation/game_loop.h"
#include "simulation/host.h"
#include "windows/window_host.h"

#include <cstdint>
#include <memory>
#include <string>

class CPalette;
class CSoundManager;
class CDocTemplate;
class CFileCommands;

constexpr int START_STATE_INITIAL = 3;

// How the program was started (the game's command line).
struct StartOptions {
    std::u16string cityPath; // a city file to open instead of a new city
};

// One field of the message bar: its text and colour.
struct MessageField {
    std::u16string text;
    COLORREF color = 0;
};

class CTarvaleApp : public CWinApp, public CSimHost, public CGameWindowHost {
public:
    CTarvaleApp();
    ~CTarvaleApp() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Sends a key meant for a control of the frame to the city view.
    void ReturnKeysToTheView(MSG* msg);
    BOOL OnIdle(long count) override;
    int ExitInstance() override;
    virtual CTarvaleApp* GetTheApp() { return this; }

    // One pass of the game loop.
    void RunIdleStep();
    // Whether the next idle pass has work at once (else the loop waits for
    // a message).
    bool MoreIdleWork() const;
    void SetGameMode(int16_t mode) override;
    void UpdateMessageBar(int force);
    void UpdateMessageBar() override { UpdateMessageBar(0); }
    // The text and colour of message bar field 0-2 as they stand now.
    MessageField ComposeMessageField(int index) const;
    void RebuildNewspaperMenu() override;
    void RunNewspaper(int paper) override;
    void OnAppExit();
    int AskToSaveCity(bool allowCancel);
    int MessageBoxId(int stringId, UINT type);
    int MessageBoxText(const std::u16string& text, int type) override;
    CPalette* GetPalette() const { return m_palette; }
    void SetCursorId(int cursorId) override;

    // ---- File commands ----------------------------------------------------------------
    // Every command runs on the application's one set of file commands, so
    // the menu, the terrain editor's DONE and the start-up share their steps.
    void OnNewCity();
    bool OpenCityFile(const std::u16string& path);
    void OnSaveCity();
    void CreateDocTemplates();
    CFileCommands& FileCommands() { return *m_fileCommands; }
    // Invalidates the whole city view for the next paint.
    void PaintInvalidateView();
    // Makes the document, the frame and the view when they do not exist yet.
    bool EnsureCityWindows();

    // ---- The simulation's host ----------------------------------------------------
    void ShowMessage(int stringId) override;
    int AskQuestion(int stringId, int buttons) override;
    void ShowPictureMessage(int pictureId, int stringId) override;
    void PlaySoundEffect(int soundId) override;
    void PlayMusic(int trackId) override;
    void StopMusic() override;
    void StopSoundEffects() override;
    void PlayMusicIfIdle(bool rotate) override;
    void PlayLoopSound(int soundId, int repeats) override;
    void StopLoopSound() override;
    void ResumeLoopSound() override;
    void PreloadToolSound() override;
    bool EffectPlaying() override;
    void UpdateTitleLine() override;
    void UpdateAllViews(int hint) override;
    void InvalidateDemandStrip() override;
    void RefreshTools() override;
    void UpdateToolsForMode() override;
    void SetBusy(bool on) override { m_busy = on ? 1 : 0; }
    void WaitPumpingTimers(int milliseconds) override;
    void BusyWait(int milliseconds) override;
    void ShowFootprintHighlight() override;
    void EraseFootprintHighlight() override;
    int StartState() override { return m_startState; }
    void LeaveCityForModeSelection() override;
    std::string Language() override { return m_language; }
    int AutoSaveYears() override { return m_autoSaveYears; }
    int GameSpeed() override { return m_speed - 1; }
    void SetGameSpeed(int speed) override { m_speed = static_cast<int16_t>(speed + 1); }
    int SoundOn() override { return m_soundOn; }
    void SetSoundOn(int on) override { m_soundOn = on; }
    int MusicOn() override { return m_musicOn; }
    void SetMusicOn(int on) override { m_musicOn = on; }
    void SelectToolGroupButton(int button) override;
    // The city view, for the simulation and the tools.
    void CenterViewOnTile(int row, int col) override;
    void EmptyDirtyRect() override;
    void InvalidateTile(int16_t row, int16_t col) override;
    void RedrawDirtyRect() override;
    void RedrawCityView() override;
    void RedrawCityViewFrom(int16_t row, int16_t col) override;
    void PaintView() override;
    void CenterViewOnAtZoom(int16_t row, int16_t col, int zoom) override;
    bool NextStylusEvent(StylusEvent& event) override;
    int ScreenToTile(int x, int y) override;
    void TileToScreen(int16_t row, int16_t col, int16_t& x, int16_t& y) override;
    void SetViewStroke(bool on) override;
    void ClearViewStylusDown() override;
    bool ViewStylusMoved() override;
    void ScrollViewToTile(int16_t row, int16_t col) override;
    void ToggleTileHighlight(int16_t row, int16_t col) override;
    void DrawCostLabel(int32_t cost, int x, int y) override;
    void EraseCostLabel() override;
    CityViewGeometry ViewGeometry() override;
    void AddDirtyRect(int left, int top, int right, int bottom) override;
    void InvalidateWholeView() override;
    bool SignsLayerShown() override;
    void ShowSignsLayer(bool on) override;
    int ViewCentreTile() override;
    int ViewZoom() override;
    bool ViewInDoubleSize() override;
    void ZoomViewOut() override;
    void ZoomViewIn() override;
    // The tools' questions (tarvale_app_tools.cpp).
    int RunBridgeChooser(int length, int allowedMask) override;
    int HeldKeys() override;
    bool UndergroundViewOn() override;
    std::u16string MoneyText(int32_t amount) override;
    bool RunSignDialog(std::u16string& text) override;
    void RunTeamNameDialog(int16_t row, int16_t col) override;
    void QueryTile(int16_t row, int16_t col) override;
    void ShowTileQuery(int16_t row, int16_t col) override;
    // The Budget window (tarvale_app_windows.cpp).
    void RunBudgetWindow(const BudgetWindowTexts& texts) override;

    // ---- The game windows' host (tarvale_app_windows.cpp) ------------------------------
    int16_t Speed() override { return m_speed; }
    void SetSpeed(int16_t speed) override { m_speed = speed; }
    void SetModalDialogRunning(int32_t running) override;
    CWnd* MainFrame() override;
    void SetCursorId(int cursorId, bool restore) override;
    void SetStylusOverMap(int32_t where) override { m_stylusOverMap = where; }
    bool IsMusicPlaying() override;
    // The next track of the three-track rotation (for the windows and the
    // simulation's host alike).
    void PlayNextMusicTrack() override;
    int AppStartState() override { return m_startState; }
    void EnterStartState(int state) override;
    void SetFromMenu(int32_t fromMenu) override { m_fromMenu = fromMenu; }
    void SetSaveAsked(int32_t asked) override { m_saveAsked = asked; }
    bool TileSetsEnabled() override { return m_tileSetsEnabled != 0; }
    void PromptAndLoadCity() override;
    void StartNewCity() override;
    void EditNewMap() override;
    void PromptAndLoadScenario() override;
    void ExitApp() override { OnAppExit(); }
    void SetMainWindow(CWnd* window) override;
    void RunIdlePass() override { OnIdle(1); }
    std::u16string ProfilePath(const std::u16string& section, const std::u16string& entry) override;
    // Help > About: the About box.
    void OnAppAbout();
    // Puts the game's own About background into the Graphics folder when
    // no file is there.
    void InstallAboutBackground();

    // ---- State (see the members' comments) --------------------------------------------------
    // The file commands hold the start-up state they move through; the
    // members below of the same names are that state.
    std::unique_ptr<CFileCommands> m_fileCommands;
    int32_t m_autoSaveYears = 0;
    int32_t& m_stylusOverMap;       // 1 over the city view, 2 over the build tool bar (the preview's)
    int32_t m_paletteBackground = 0;
    int32_t m_modalDialogRunning = 0;
    int32_t m_debugMenuAdded = 0;
    int32_t m_busy = 0;             // a tool's own loop runs: the idle step does nothing
    int32_t& m_saveAsked;
    int32_t& m_exiting;
    int32_t& m_cityOpen;
    int32_t m_newspaperUnavailable = 0;
    CPalette* m_palette = nullptr;
    CPalette* m_plainPalette = nullptr;
    std::u16string m_homePath;
    std::string m_language;
    int32_t& m_tileSetsEnabled;
    int32_t& m_saveSucceeded;
    std::unique_ptr<CSoundManager> m_soundManager;
    int32_t m_stateEntered = 1;
    CDocTemplate* m_cityTemplate = nullptr;
    CDocTemplate* m_scenarioTemplate = nullptr;
    int32_t m_cursorId = 0;
    int32_t m_musicOn = 0;
    int32_t m_soundOn = 1;
    std::u16string m_monthNames[12];
    std::u16string m_monthShortNames[12];
    int16_t m_speed = SPEED_HARE;
    int32_t m_tickDue = 0;
    int32_t m_cycleBDue = 0;
    int32_t m_cycleADue = 0;
    int32_t& m_ownLoopDialog;
    int32_t& m_startState;
    int32_t m_startMenuChoice = 0;
    int32_t m_lastStartState = START_STATE_INITIAL; // to see a change of m_startState
    int32_t& m_firstStart;
    int32_t& m_fromMenu;

    StartOptions m_startOptions;
    CSettingsStore m_store;
    // Engine steps run by the idle loop (for the scripted runs).
    int64_t m_engineSteps = 0;

    DECLARE_MESSAGE_MAP()
};

extern CTarvaleApp* g_app;
extern int32_t g_displayReady;

// The month names, loaded at start-up (strings 33220-33231 and 33240-33251).
void LoadMonthNames(std::u16string names[12], std::u16string shortNames[12]);
