#pragma once
// The simulation's host: every question, message, picture, sound, music,
// redraw or window that the simulation asks for goes through this interface.
// The application shell implements it with real windows; tarvale-cli and the
// tests use their own hosts. The default host answers every question with its
// default and shows nothing.
//
// Areas add what they need here as virtual functions with a harmless default,
// so that a host only implements what it cares about.

#include <cstdint>
#include <string>

// Answers of AskQuestion, as the platform's message boxes give them.
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

// Button sets of AskQuestion.
constexpr int QUESTION_OK = 0;
constexpr int QUESTION_OK_CANCEL = 1;
constexpr int QUESTION_YES_NO_CANCEL = 3;
constexpr int QUESTION_YES_NO = 4;

// Repeat count of PlayLoopSound for a loop that plays until stopped.
constexpr int LOOP_FOREVER = -1;

// Application start states (the shell's m_startState).
constexpr int START_STATE_RUNNING = -1;
constexpr int START_STATE_TERRAIN_EDIT = 0;
constexpr int START_STATE_SELECT_MODE = 7;
constexpr int START_STATE_LOAD_CITY = 10;
constexpr int START_STATE_NEW_CITY = 11;
constexpr int START_STATE_EDIT_NEW_MAP = 12;
constexpr int START_STATE_LOAD_SCENARIO = 13;

// Stylus events of the city view, in the view's client coordinates. The
// flags are the key-state flags of the stylus messages.
constexpr int STYLUS_MOVE = 1;
constexpr int STYLUS_UP = 2;
constexpr int KEYFLAG_SHIFT = 4;
constexpr int KEYFLAG_CONTROL = 8;
// Alt is no stylus flag: HeldKeys reports it beside Shift and Control.
constexpr int KEYFLAG_ALT = 0x20;
struct StylusEvent {
    int kind = STYLUS_UP;
    int x = 0;
    int y = 0;
    int flags = 0;
};

// What the Budget window shows in its title and column headings.
struct BudgetWindowTexts {
    std::u16string title;
    std::u16string expenseHeading;
    std::u16string estimateHeading;
    bool noParent = false;
};

// What the city view shows, as the moving things' redraw boxes need it: the
// zoom level (0-2), the scroll origin of the projection, the view's client
// rectangle in view pixels and whether the view is in double-size mode.
struct CityViewGeometry {
    int zoom = 0;
    int originX = 0;
    int originY = 0;
    int clientLeft = 0;
    int clientTop = 0;
    int clientRight = 240;
    int clientBottom = 320;
    bool doubleSize = false;
};

class CSimHost {
public:
    virtual ~CSimHost() = default;

    // ---- Messages and questions ---------------------------------------------
    // Shows a string resource in an OK message box.
    virtual void ShowMessage(int stringId) { (void)stringId; }
    // Shows a composed text in a message box with the given buttons and
    // returns the answer (ANSWER_...).
    virtual int MessageBoxText(const std::u16string& text, int buttons)
    {
        (void)text;
        return buttons == QUESTION_YES_NO || buttons == QUESTION_YES_NO_CANCEL ? ANSWER_YES : ANSWER_OK;
    }
    // Asks a question given by a string resource; returns ANSWER_....
    virtual int AskQuestion(int stringId, int buttons)
    {
        (void)stringId;
        return buttons == QUESTION_YES_NO || buttons == QUESTION_YES_NO_CANCEL ? ANSWER_YES : ANSWER_OK;
    }
    // Shows a picture message: a picture resource with a string resource.
    virtual void ShowPictureMessage(int pictureId, int stringId) { (void)pictureId, (void)stringId; }

    // ---- Sound and music ------------------------------------------------------
    virtual void PlaySoundEffect(int soundId) { (void)soundId; }
    virtual void PlayMusic(int trackId) { (void)trackId; }
    virtual void StopMusic() {}
    virtual void StopSoundEffects() {}
    // Starts a music track when none plays: the next of the rotation when
    // rotate is set, else a random one.
    virtual void PlayMusicIfIdle(bool rotate) { (void)rotate; }
    virtual void PlayNextMusicTrack() {}
    // The sounding effect's count is over (or effects were switched on): the
    // loop sound it interrupted resumes.
    virtual void ResumeLoopSound() {}
    // The tool changed: its sound is made ready.
    virtual void PreloadToolSound() {}

    // ---- Redraws and windows of the shell ---------------------------------------
    // Refreshes the document's title line.
    virtual void UpdateTitleLine() {}
    // The document's view update with a hint (2 = the monthly full redraw).
    virtual void UpdateAllViews(int hint) { (void)hint; }
    // Invalidates the zone-demand strip of the build tool bar.
    virtual void InvalidateDemandStrip() {}
    // The main frame's refresh of an information window, by its dialog id.
    virtual void RefreshWindow(int dialogId) { (void)dialogId; }
    // Rebuilds the Newspaper menu (one item per reached milestone).
    virtual void RebuildNewspaperMenu() {}
    // Refreshes the main frame's tool bars and menus after the tools'
    // availability changed.
    virtual void RefreshTools() {}
    // Centres the view on a tile.
    virtual void CenterViewOnTile(int row, int col) { (void)row, (void)col; }
    // Refreshes the message bar (its hint field shows g_statusHint).
    virtual void UpdateMessageBar() {}
    // Sets the application's cursor id.
    virtual void SetCursorId(int cursorId) { (void)cursorId; }
    // Runs the Budget window modally.
    virtual void RunBudgetWindow(const BudgetWindowTexts& texts) { (void)texts; }
    // The Auto-Budget option was switched off by a fiscal crisis (its menu
    // item is greyed).
    virtual void AutoBudgetSwitchedOff() {}
    // Runs the Newspaper window modally on a paper.
    virtual void RunNewspaper(int paper) { (void)paper; }
    // Forgets the view's dirty rectangle: what changed is drawn by a later
    // full redraw.
    virtual void EmptyDirtyRect() {}

    // ---- The city view ------------------------------------------------------------
    // Marks one tile for the next dirty-rectangle redraw.
    virtual void InvalidateTile(int16_t row, int16_t col) { (void)row, (void)col; }
    // Redraws the dirty rectangle of the view.
    virtual void RedrawDirtyRect() {}
    // Redraws the whole city view into its picture.
    virtual void RedrawCityView() {}
    // Paints the view window at once.
    virtual void PaintView() {}
    // Centres the view on a tile at a zoom level (0-2).
    virtual void CenterViewOnAtZoom(int16_t row, int16_t col, int zoom) { (void)row, (void)col, (void)zoom; }

    // ---- The city view, for the tools -----------------------------------------
    // The next stylus event of the current stroke; false when the stream has
    // none left (the tools then end the stroke as if the stylus was lifted).
    virtual bool NextStylusEvent(StylusEvent& event) { (void)event; return false; }
    // The tile under a view point (row + 256 x column), or -1.
    virtual int ScreenToTile(int x, int y) { (void)x, (void)y; return -1; }
    // The view point of a tile.
    virtual void TileToScreen(int16_t row, int16_t col, int16_t& x, int16_t& y)
    {
        (void)row, (void)col;
        x = y = 0;
    }
    // The view's stroke flag (tools are applied on every new tile while set).
    virtual void SetViewStroke(bool on) { (void)on; }
    // Clears the view's stylus-down flag (the stroke has been handled).
    virtual void ClearViewStylusDown() {}
    // True when the stylus reached another tile since it went down.
    virtual bool ViewStylusMoved() { return false; }
    // Scrolls the view (clamped to its limits) so that a tile is at its centre.
    virtual void ScrollViewToTile(int16_t row, int16_t col) { (void)row, (void)col; }
    // The application's busy flag: the idle loop steps nothing while set.
    virtual void SetBusy(bool on) { (void)on; }
    // Drag previews: inverts one tile's ground (a second call restores it),
    // erases the building footprint under the cursor, draws and erases the
    // running price label at a view point.
    virtual void ToggleTileHighlight(int16_t row, int16_t col) { (void)row, (void)col; }
    virtual void EraseFootprintHighlight() {}
    virtual void DrawCostLabel(int32_t cost, int x, int y) { (void)cost, (void)x, (void)y; }
    virtual void EraseCostLabel() {}
    // Demolition: one explosion sprite over a tile, lifted by some pixels;
    // the dirty rectangle grown to the top of the view (tall buildings);
    // a pause that serves only timer messages.
    virtual void DrawExplosion(int spriteId, int16_t row, int16_t col, int lift, bool mirrored)
    {
        (void)spriteId, (void)row, (void)col, (void)lift, (void)mirrored;
    }
    virtual void ExtendDirtyRectToTop() {}
    virtual void WaitPumpingTimers(int milliseconds) { (void)milliseconds; }
    // Stops the loop sound of the current tool.
    virtual void StopLoopSound() {}
    // The main frame's tool bar: selects a button of the build tool bar, and
    // refreshes the tool bars and popups from the availability words.
    virtual void SelectToolGroupButton(int button) { (void)button; }
    virtual void UpdateToolsForMode() {}
    // The stadium's team-name dialog, the facility query and the tile query.
    virtual void RunTeamNameDialog(int16_t row, int16_t col) { (void)row, (void)col; }
    virtual void QueryTile(int16_t row, int16_t col) { (void)row, (void)col; }
    virtual void ShowTileQuery(int16_t row, int16_t col) { (void)row, (void)col; }

    // ---- Disasters ---------------------------------------------------------------
    // Switches the game mode (GAME_MODE_...): the application changes its
    // menus, tool bars, music and speed with it; the default host only sets
    // g_gameMode.
    virtual void SetGameMode(int16_t mode);
    // Plays an effect as the loop sound `repeats` times (LOOP_FOREVER: until
    // stopped).
    virtual void PlayLoopSound(int soundId, int repeats) { (void)soundId, (void)repeats; }
    // Redraws the city view from a tile onward, without clearing it first.
    virtual void RedrawCityViewFrom(int16_t row, int16_t col) { (void)row, (void)col; }
    // Shows the build cursor's footprint highlight again, with no row
    // highlighted.
    virtual void ShowFootprintHighlight() {}
    // The earthquake's shake: copies the view's picture to the screen, moved
    // left by 4 << zoom pixels when `shifted`.
    virtual void ShakeView(bool shifted) { (void)shifted; }
    // Waits busy on the tick count with the game loop blocked.
    virtual void BusyWait(int milliseconds) { (void)milliseconds; }
    // The signs layer switch of the view.
    virtual bool SignsLayerShown() { return true; }
    virtual void ShowSignsLayer(bool on) { (void)on; }

    // ---- Moving things ------------------------------------------------------------
    // The view's zoom, origin and client rectangle.
    virtual CityViewGeometry ViewGeometry() { return CityViewGeometry(); }
    // Unions a box (view pixels, right and bottom exclusive) into the view's
    // dirty rectangle.
    virtual void AddDirtyRect(int left, int top, int right, int bottom) { (void)left, (void)top, (void)right, (void)bottom; }
    // Invalidates the whole view window (double-size mode).
    virtual void InvalidateWholeView() {}

    // ---- Highways, bridges, tunnels, trees, bulldozer, terrain, dispatch -------------
    // The bridge chooser: offers the types of allowedMask (bit n = type n) for
    // a span of `length` tiles or blocks; the chosen type, or -1 for Cancel.
    virtual int RunBridgeChooser(int length, int allowedMask) { (void)length, (void)allowedMask; return -1; }
    // The modifier keys held now (KEYFLAG_SHIFT, KEYFLAG_CONTROL, KEYFLAG_ALT).
    virtual int HeldKeys() { return 0; }
    // True while the underground view is shown.
    virtual bool UndergroundViewOn() { return false; }
    // True while a sound effect is still playing.
    virtual bool EffectPlaying() { return false; }
    // An amount of money as the language setting shows it, without leading
    // blanks (the default host writes "$1,234").
    virtual std::u16string MoneyText(int32_t amount);

    // ---- Application state ------------------------------------------------------
    // Auto-save interval in years (0 = off) and the hook called at its points.
    virtual int AutoSaveYears() { return 0; }
    virtual void AutoSaveHook() {}
    // Leaves the running city for the Select Mode screen without a save
    // question (the city-open flag is cleared, the start state set to
    // START_STATE_SELECT_MODE and marked as newly entered).
    virtual void LeaveCityForModeSelection() {}
    // The application's start state (START_STATE_...).
    virtual int StartState() { return START_STATE_RUNNING; }
    // Runs the sign text dialog on `text`; true for OK (text holds the new
    // text, empty for Delete), false for Cancel.
    virtual bool RunSignDialog(std::u16string& text) { (void)text; return false; }
    // The language setting: "aus", "fre", "ger" or empty for the default.
    virtual std::string Language() { return std::string(); }
    // Messages shown even while the program is inactive.
    virtual void SetForceModal(bool on) { (void)on; }

    // ---- Values of the application saved with the city ------------------------------
    // The game speed (0 pause, 1-4), the sound and music options. A host
    // without an application keeps them here, so they survive a load and save.
    virtual int GameSpeed() { return m_speed; }
    virtual void SetGameSpeed(int speed) { m_speed = speed; }
    virtual int SoundOn() { return m_soundOn; }
    virtual void SetSoundOn(int on) { m_soundOn = on; }
    virtual int MusicOn() { return m_musicOn; }
    virtual void SetMusicOn(int on) { m_musicOn = on; }

    // ---- The view, as the city file saves and restores it ------------------------------
    // The packed tile (row + 256 x column) at the view's centre, or -1 when
    // the centre shows no tile. Without a view: the position the last loaded
    // city gave (g_loadedViewRow, g_loadedViewCol).
    virtual int ViewCentreTile();
    // The view's zoom level 0-2; without a view the last loaded one.
    virtual int ViewZoom();
    // Double-size mode, left for the time of a save and entered again after it.
    virtual bool ViewInDoubleSize() { return false; }
    virtual void ZoomViewOut() {}
    virtual void ZoomViewIn() {}
    // Changes the state of a button of the build tool bar (the rewards button
    // 5 when the reward word turns zero or non-zero).
    virtual void DisableBuildButton(int button) { (void)button; }

protected:
    int m_speed = 3;
    int m_soundOn = 1;
    int m_musicOn = 1;
};

// The current host (never null: a default host until one is set).
CSimHost& Host();
// Sets the host; nullptr restores the default one.
void SetHost(CSimHost* host);

// Shows a string resource in an OK message box through the host.
void ShowMessageById(int stringId);
