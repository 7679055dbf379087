/*
 * Runs the game's main window: it builds the bars, drives the engine from a timer, keeps the game
 * palette realised and turns keys into scrolling, tool choices and code words. OnCreate sets up
 * the bars the other methods work with; OnDestroy, PostNcDestroy and DeleteClosedFrame take the
 * frame down in that order. OnTimer and the tick command both end in OnGameTick, which marks
 * colour cycling as due and does it itself only under a dialog with its own loop. Typed characters
 * go through OnKeyDown or OnChar to MatchCodeLetter, whose progress lives in two globals, and a
 * finished word goes to RunCodeWord.
 */
#include "shell/main_frame.h"

#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "platform/core/tick.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "shell/build_toolbar.h"
#include "shell/file_commands_menu.h"
#include "shell/menu_commands.h"
#include "shell/stand_ins.h"
#include "audio/sound_manager.h"
#include "shell/terrain_toolbar.h"
#include "shell/tarvale_app.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "windows/about_dialog.h"
#include "windows/start_screens.h"

#include <algorithm>
#include <cctype>

// Set by the constructor and cleared once the window is gone, so users of it have to test for
// null.
CMainFrame* g_mainFrame = nullptr;
// Row in g_codeWords of the word being typed, -1 while none is under way.
int32_t g_codeRow = -1;
// Letters of that word matched so far, which is also the index in its order table of the next
// letter expected.
int32_t g_codePosition = 0;

namespace {

// Owns a frame whose window is already destroyed, until DeleteClosedFrame frees it.
CMainFrame* g_closedFrame = nullptr;

// Upper bound in pixels for each side of the frame and of the buffer.
constexpr int CLIENT_LIMIT = 4096;
constexpr int BOND_CODE_RATE = 25;
constexpr int DISASTER_FIRE_STORM = 12;
constexpr int DISASTER_MAJOR_FLOOD = 14;

// Starts nothing itself: the kind and the city centre are left in two globals as a request. A
// second request made before the first is taken replaces it.
void RequestDisasterAtCentre(int kind)
{
    g_pendingDisaster = static_cast<int16_t>(kind);
    g_disasterPos = {g_cityCenterRow, g_cityCenterCol};
}

} // namespace

// The TV_MSG_ENTRY rows answer with a fixed result. WM_SYSCOMMAND counts as handled even when
// OnSysCommand ignores it, so the system's own handling runs only where that method calls Default.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
// The bars and the view cover the whole client area: nothing to erase.
TV_MSG_ENTRY(WM_ERASEBKGND, (void)self; return TRUE;)
TV_MSG_ENTRY(WM_CHAR, self->OnCharMessage(UINT(w)); return 0;)
TV_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(UINT(w), l); return 0;)
ON_WM_CLOSE()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    g_mainFrame = this;
    ComputeFrameSize();
}

// Each global is cleared only if it still names this frame or its bar, so that deleting an old
// frame late does not unregister the objects of a newer one.
CMainFrame::~CMainFrame()
{
    // The bars die with the frame: nothing may reach them afterwards.
    if (m_buildBar && GetBuildToolBar() == m_buildBar.get())
        SetBuildToolBar(nullptr);
    if (m_terrainBar && GetTerrainToolBar() == m_terrainBar.get())
        SetTerrainToolBar(nullptr);
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

// Works out the frame size, the largest size and a buffer for it. A 240 x 320 screen with a 24
// pixel caption gives a frame of 240 x 344 and a maximum of 720 x 984.
void CMainFrame::ComputeFrameSize()
{
    int w = GetSystemMetrics(SM_CXSCREEN);
    int h = GetSystemMetrics(SM_CYSCREEN);
    int c = GetSystemMetrics(SM_CYCAPTION);
    // A frame without borders: the client is the window.
    int bx = 0, by = 0;
    m_frameWidth = std::min(w, CLIENT_LIMIT + bx);
    m_frameHeight = std::min(h + c, CLIENT_LIMIT + by);
    // A side that was not cut by the limit grows by two more screens; a side that was cut stays at
    // the limit.
    m_maxWidth = m_frameWidth == w ? m_frameWidth + 2 * w : m_frameWidth;
    m_maxHeight = m_frameHeight == h + c ? m_frameHeight + 2 * h : m_frameHeight;
    // The width is rounded up to a multiple of 4: a screen 241 wide has a maximum of 723 and a
    // buffer width of 724.
    m_bufferWidth = (std::min(m_maxWidth - bx, CLIENT_LIMIT) + 3) & ~3;
    m_bufferHeight = std::min(m_maxHeight - by, CLIENT_LIMIT);
}

// Returning -1 makes Windows abandon the creation of the window, so every step that the frame
// cannot do without ends that way. A failing timer does not: StartGameTimer warns and the frame
// still opens.
int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    // The command bar holds the game's menu bar (menu 132); the document
    // template's menu is only the class library's default.
    CMenu menuBar;
    if (!GetCommandBar() || !menuBar.LoadMenu(MENU_BAR_ID))
        return -1;
    GetCommandBar()->SetMenu(menuBar);
    if (!m_messageBar.Create(this))
        return -1;
    m_messageBar.ShowWindow(SW_HIDE);
    m_messageBarShown = false;
    if (g_app)
        g_app->m_soundManager->Init(this, g_app->m_store.GetString(u"PATHS", u"MUSIC", u".\\sounds"));
    // The two tool bars, hidden until a game mode shows one.
    auto buildBar = std::make_unique<CBuildToolBar>();
    auto terrainBar = std::make_unique<CTerrainToolBar>();
    if (!buildBar->SetUpButtons() || !buildBar->Create(this, WS_CHILD | CBRS_ALIGN_TOP) ||
        !terrainBar->SetUpButtons() || !terrainBar->Create(this, WS_CHILD | CBRS_ALIGN_TOP))
        return -1;
    // The globals hold plain pointers. Moving the unique_ptrs into the members afterwards leaves
    // the bars at the same addresses, so the pointers stay valid.
    SetBuildToolBar(buildBar.get());
    // From here on the menu commands can write changed options to the store; without a store they
    // skip the write.
    if (g_app)
        SetMenuSettingsStore(&g_app->m_store);
    SetTerrainToolBar(terrainBar.get());
    m_buildBar = std::move(buildBar);
    m_terrainBar = std::move(terrainBar);
    m_toolBarsCreated = m_buildBar != nullptr && m_terrainBar != nullptr;
    // Comes after the bars exist, since ticks may arrive as soon as messages are handled.
    StartGameTimer(GAME_TIMER_PERIOD, GAME_TIMER_PERIOD);
    // Full screen: the task bar hidden, the frame at the top of the screen
    // above the command bar.
    if (SHFullScreen(this, SHFS_HIDETASKBAR)) {
        RECT r;
        GetWindowRect(&r);
        MoveWindow(r.left, 0, r.right - r.left, GetSystemMetrics(SM_CYSCREEN) - COMMAND_BAR_HEIGHT, false);
    }
    RecalcLayout();
    // The seeds of the game's generators come from the clock, odd.
    uint32_t seed = GetTickCount() | 1;
    SetRandomSeed(static_cast<int32_t>(seed));
    SetLcgSeed(static_cast<int32_t>(seed));
    if (g_app)
        g_app->SetCursorId(0);
    return 0;
}

// Runs while the window handle still exists, which the save question and the timer's removal rely
// on. The base class comes last.
void CMainFrame::OnDestroy()
{
    if (g_app && !g_app->m_exiting) {
        // Set before the question is asked: the dialog changes the active window, and OnActivate
        // ignores that once the flag is up. A frame closed with the flag already set does not ask
        // here.
        g_app->m_exiting = 1;
        if (g_app->AskToSaveCity(false) == IDYES)
            g_app->OnSaveCity();
    }
    PostQuitMessage(0);
    if (g_app) {
        g_app->m_soundManager->Shutdown();
        g_app->StopMusic();
    }
    StopGameTimer();
    CFrameWnd::OnDestroy();
}

// Parks the object instead of deleting it. There is one slot, so a frame parked earlier is deleted
// first, and g_mainFrame is cleared now because this object outlives its window.
void CMainFrame::PostNcDestroy()
{
    DeleteClosedFrame();
    g_closedFrame = this;
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

// Clearing the pointer makes a second call do nothing, as deleting null has no effect.
void DeleteClosedFrame()
{
    delete g_closedFrame;
    g_closedFrame = nullptr;
}

// With an application the window is not destroyed here; the request goes to OnAppExit, the same
// way out as the system menu's close command.
void CMainFrame::OnClose()
{
    if (g_app)
        g_app->OnAppExit();
    else
        DestroyWindow();
}

// Until a city or the terrain editor is running, system commands are dropped, the close command
// included.
void CMainFrame::OnSysCommand(UINT id, LPARAM)
{
    if (!g_app || (g_app->m_startState != START_STATE_RUNNING && g_app->m_startState != START_STATE_TERRAIN_EDIT))
        return;
    // Windows uses the low four bits of the id for itself, so they are masked off: 0xF063 still
    // compares equal to SC_CLOSE, 0xF060.
    if ((id & 0xFFF0) == SC_CLOSE)
        g_app->OnAppExit();
    else
        Default();
}

// TRUE tells Windows that a palette was realised. The flag stays up until the repaint messages are
// out, because realising colours can bring palette messages straight back to this frame.
BOOL CMainFrame::OnQueryNewPalette()
{
    if (m_inPaletteChange || !g_app || !CWnd::GetActiveWindow())
        return FALSE;
    m_inPaletteChange = true;
    CClientDC dc(this);
    RealizeGamePalette(dc, g_app->m_palette);
    CycleColors(0);
    BroadcastGameRepaint(this);
    m_inPaletteChange = false;
    return TRUE;
}

// Windows sends this message to the window that caused it too. Realising the palette again for the
// frame's own change would raise the message once more and never settle, hence the test of the
// cause.
void CMainFrame::OnPaletteChanged(CWnd* cause)
{
    if (m_inPaletteChange || cause == this || !g_app || !g_app->m_palette || !IsWindowVisible())
        return;
    m_inPaletteChange = true;
    CClientDC dc(this);
    CPalette* old = dc.SelectPalette(g_app->m_palette, g_app->m_paletteBackground != 0);
    dc.RealizePalette();
    // The device context must get its old palette back before it is released at the end of the
    // function.
    dc.SelectPalette(old, false);
    BroadcastGameRepaint(cause);
    m_inPaletteChange = false;
}

// The repaint is requested even when there is no palette yet, and without erasing the background.
void CMainFrame::RealizePaletteAndRepaint()
{
    if (g_app && g_app->m_palette) {
        CClientDC dc(this);
        RealizeGamePalette(dc, g_app->m_palette);
    }
    Invalidate(false);
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    // Only stops the sound: regaining the size does not start the music here, OnShowWindow does
    // that when the frame is shown.
    if (type == SIZE_MINIMIZED && g_app) {
        g_app->StopMusic();
        g_app->StopSoundEffects();
    }
    RealizePaletteAndRepaint();
    CFrameWnd::OnSize(type, cx, cy);
}

void CMainFrame::OnShowWindow(BOOL show, UINT)
{
    if (!g_app)
        return;
    if (show) {
        RealizePaletteAndRepaint();
        // The tool bar waits for the city or map (it is shown when one starts).
        if (g_app->m_startState == START_STATE_RUNNING || g_app->m_startState == START_STATE_TERRAIN_EDIT)
            ShowModeToolBar(true);
        g_app->PlayMusicIfIdle(false);
    } else {
        g_app->StopMusic();
        g_app->StopSoundEffects();
    }
    g_app->UpdateTitleLine();
}

// Nothing is done once the game is exiting, so activation changes caused by closing dialogs do not
// touch the title line.
void CMainFrame::OnActivate(UINT, CWnd*, BOOL)
{
    if (!g_app || g_app->m_exiting)
        return;
    Default();
    g_app->UpdateTitleLine();
}

BOOL CMainFrame::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    // The hit code arrives as an unsigned word, so HTERROR, -2, comes in as 65534. The cast to 16
    // signed bits turns it back into -2 for the comparison.
    const int16_t hit = static_cast<int16_t>(hitTest);
    if (g_app && hit != HTNOWHERE && hit != HTERROR)
        g_app->m_stylusOverMap = 0;
    return BOOL(Default());
}

void CMainFrame::BroadcastGameRepaint(CWnd* cause)
{
    // A copy: a repaint may open or close windows.
    const std::vector<CWnd*> tops = GetTopLevelWindows();
    for (CWnd* top : tops)
        if (top->IsWindow())
            top->SendMessage(WM_GAME_REPAINT, 0, reinterpret_cast<LPARAM>(cause));
    // The view is a child window and so not among the top-level ones; it needs its own message.
    if (CView* view = GetActiveView(); view && view->IsWindow())
        view->SendMessage(WM_GAME_REPAINT, 0, reinterpret_cast<LPARAM>(cause));
}

// The shell's commands get the first look; the base class routing sees an id only when
// RouteShellCommand declines it.
bool CMainFrame::OnCmdMsg(UINT id, int code, void* extra, bool probe)
{
    if (RouteShellCommand(id, code, extra, probe))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, extra, probe);
}

// A command with the tick's id does the same as the timer message, so a tick can also be sent as a
// command.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ID_GAME_TICK) {
        OnGameTick();
        return TRUE;
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

// The period is in milliseconds. The value is only remembered, and the result tells whether ticks
// will come.
bool CMainFrame::StartGameTimer(UINT period, UINT value)
{
    m_timerPeriod = period;
    m_timerValue = value;
    m_timerHandle = SetTimer(GAME_TIMER_ID, period);
    m_timerStarted = m_timerHandle != 0;
    if (!m_timerStarted) {
        MessageBeep(MB_ICONEXCLAMATION);
        MessageBox(this,
                   u"Unable to start the timer. Tarvale cities won't grow. Please refer to the README for more "
                   u"information.",
                   u"Tarvale", MB_OK | MB_ICONEXCLAMATION);
    }
    return m_timerStarted;
}

void CMainFrame::StopGameTimer()
{
    if (m_timerStarted)
        KillTimer(GAME_TIMER_ID);
    m_timerStarted = false;
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id == GAME_TIMER_ID)
        OnGameTick();
}

// One tick, every 200 ms. The first range of colours is due each time, the second only when the
// phase is even. Normally the flags wait for the idle loop.
void CMainFrame::OnGameTick()
{
    if (!g_app)
        return;
    CTarvaleApp& app = *g_app;
    app.m_tickDue = PaceFrameTick(app.m_speed, app.m_tickDue);
    app.m_cycleADue = 1;
    if ((g_tickPhase & 1) == 0)
        app.m_cycleBDue = 1;
    if (app.m_ownLoopDialog) {
        // No idle loop runs under a dialog with its own loop: cycle here.
        if (app.m_cycleADue) {
            CycleColors(0);
            app.m_cycleADue = 0;
        }
        if (app.m_cycleBDue) {
            CycleColors(1);
            app.m_cycleBDue = 0;
        }
    }
    // The first test keeps a count of zero from running below zero. A count of 5 lets the effect
    // sound for about a second, and the step from 1 to 0 resumes the loop sound once.
    if (g_soundTicksLeft != 0 && --g_soundTicksLeft == 0)
        app.ResumeLoopSound();
}

// Letters and digits are matched at once and remembered, so OnChar can drop the character message
// that follows. The keys handled below are no letters, and the memory is cleared for them.
void CMainFrame::OnKeyDown(UINT key)
{
    if (key < 0x80 && std::isalnum(static_cast<int>(key))) {
        // The character message of the same key follows on some routes; it
        // must not count the letter again.
        m_letterFromKeyDown = static_cast<UINT>(std::tolower(static_cast<int>(key)));
        MatchCodeLetter(key);
        return;
    }
    m_letterFromKeyDown = 0;
    switch (key) {
    case VK_CONTROL:
    case VK_SHIFT:
        // A tap now demolishes or queries: the message bar says so. The
        // modifiers are no letters of the code words.
        if (g_app)
            g_app->UpdateMessageBar(0);
        break;
    case VK_NEXT:
        RotateView(true);
        break;
    case VK_DELETE:
        RotateView(false);
        break;
    // End and Home depend on the mode: the terrain editor runs an action of its own bar, the city
    // modes choose a build tool.
    case VK_END:
        if (g_gameMode == GAME_MODE_TERRAIN)
            RunTerrainBarAction(11);
        else
            SelectBuildTool(19, 0);
        break;
    case VK_HOME:
        if (g_gameMode == GAME_MODE_TERRAIN)
            RunTerrainBarAction(12);
        else
            SelectBuildTool(20, 0);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (CView* view = GetActiveView())
            view->SendMessage(WM_HSCROLL, key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
        break;
    case VK_UP:
    case VK_DOWN:
        if (CView* view = GetActiveView())
            view->SendMessage(WM_VSCROLL, key == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0);
        break;
    case VK_ESCAPE:
        break;
    // A key without a job here still goes to the matcher, where it breaks off a word under way.
    default:
        MatchCodeLetter(key);
        break;
    }
}

void CMainFrame::OnKeyUp(UINT key)
{
    if ((key == VK_CONTROL || key == VK_SHIFT) && g_app)
        g_app->UpdateMessageBar(0);
}

// Drops a character once if the key-down already counted it. Pressing V stores v, matches it, and
// the v that follows ends here; a character without such a key-down is matched.
void CMainFrame::OnChar(UINT character)
{
    UINT lower = character < 0x80 ? static_cast<UINT>(std::tolower(static_cast<int>(character))) : character;
    if (m_letterFromKeyDown != 0 && lower == m_letterFromKeyDown) {
        m_letterFromKeyDown = 0;
        return;
    }
    m_letterFromKeyDown = 0;
    MatchCodeLetter(character);
}

void CMainFrame::OnCharMessage(UINT character)
{
    OnChar(character);
}

// Follows one word at a time, regardless of case. Typing "noah" picks the row "nhao" by its n,
// then expects the stored letters 3, 2 and 1, which are o, a and h; the -1 at position 4 completes
// the word.
void CMainFrame::MatchCodeLetter(UINT character)
{
    // Characters outside ASCII become zero, which equals no stored letter: they start no word and
    // break one under way.
    if (character >= 0x80)
        character = 0;
    char c = static_cast<char>(std::tolower(static_cast<int>(character)));
    if (g_codeRow == -1) {
        // The words all begin with different letters, so the first hit settles the row. A new word
        // sharing a first letter with an earlier row would never be reached.
        for (int row = 0; row < CODE_WORDS; ++row) {
            if (g_codeWords[row].stored[0] == c) {
                g_codeRow = row;
                g_codePosition = 1;
                return;
            }
        }
        g_codePosition = 0;
        return;
    }
    const CodeWord& word = g_codeWords[g_codeRow];
    int expected = word.order[g_codePosition];
    // A wrong letter drops the word and is not tried as the start of another: the second n of
    // "nnoah" resets the match, and the rest then finds no word beginning with o.
    if (expected < 0 || word.stored[expected] != c) {
        g_codeRow = -1;
        g_codePosition = 0;
        return;
    }
    ++g_codePosition;
    // The test for 9 must come first, because a nine-letter word has no -1 and reading order[9]
    // would run past the array. The state is reset before the word runs, so a dialog it opens
    // starts with a clean match.
    if (g_codePosition == 9 || word.order[g_codePosition] == -1) {
        int row = g_codeRow;
        g_codeRow = -1;
        g_codePosition = 0;
        RunCodeWord(row);
    }
}

// The case numbers are the row numbers of g_codeWords, so both must be changed together.
void CMainFrame::RunCodeWord(int row)
{
    switch (row) {
    case 0:
        IssueBond(BOND_CODE_RATE);
        break;
    case 1:
        g_cityFunds += 250;
        // The fire storm comes only when Random(16) gives zero; the money is added either way.
        if (Random(16) == 0)
            RequestDisasterAtCentre(DISASTER_FIRE_STORM);
        break;
    case 2:
        if (GetActiveView())
            AddAllGifts();
        break;
    case 3:
        RequestDisasterAtCentre(DISASTER_MAJOR_FLOOD);
        break;
    case 4:
        RequestDisasterAtCentre(DISASTER_FIRE_STORM);
        break;
    case 5:
        // The flag lets the popup be inserted only once, and GetMenuPopup uses it to correct its
        // positions.
        if (g_app && !g_app->m_debugMenuAdded) {
            if (CMenu* menu = GetMenu()) {
                // Menu 223 holds the Debug popup as its one item.
                CMenu debug;
                if (debug.LoadMenu(223) && debug.GetSubMenu(0))
                    menu->InsertMenu(6, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(debug.GetSubMenu(0)),
                                     u"Debug");
            }
            g_app->RebuildNewspaperMenu();
            DrawMenuBar();
            g_app->m_debugMenuAdded = 1;
        }
        break;
    case 6:
        OfferMilitaryBase();
        break;
    case 7:
        RunCreditsDialog(this);
        break;
    default:
        break;
    }
    if (g_app)
        g_app->UpdateMessageBar(0);
}

// The red alert tools belong to a disaster, so a city without one falls back to the centre tool
// before the bars are brought up to date.
void CMainFrame::UpdateToolsForMode()
{
    if (g_gameMode == GAME_MODE_CITY && g_currentToolGroup == TOOL_REDALERT)
        g_currentToolGroup = TOOL_CENTER;
    m_messageBar.ShowGoButton(g_gameMode == GAME_MODE_DISASTER);
    if (CBuildToolBar* bar = GetBuildToolBar()) {
        bar->ResetButtons(false);
        if (g_toolAvailable[TOOL_BUILDINGS] == 0)
            bar->EnableButton(BUILD_BUTTON_REWARDS, false);
        bar->CheckCurrentToolButton();
    }
    if (CTerrainToolBar* bar = GetTerrainToolBar(); bar && g_gameMode == GAME_MODE_TERRAIN)
        bar->ResetTerrainBar();
}

// Picks the bar by game mode and hides the other first, so the two are not shown together. With
// show false nothing is hidden: the current bar is just repainted and the layout redone.
void CMainFrame::ShowModeToolBar(bool show)
{
    if (!m_toolBarsCreated || !GetActiveView())
        return;
    CControlBar* bar = g_gameMode == GAME_MODE_TERRAIN ? m_terrainBar.get() : m_buildBar.get();
    CControlBar* other = g_gameMode == GAME_MODE_TERRAIN ? m_buildBar.get() : m_terrainBar.get();
    if (show) {
        ShowControlBar(other, false, false);
        // A bar already on screen needs no new layout or repaint.
        if (bar->IsWindowVisible())
            return;
        ShowControlBar(bar, true, false);
    } else {
        bar->Invalidate(false);
    }
    bar->UpdateWindow();
    RecalcLayout();
    Invalidate(false);
    UpdateWindow();
}

// Acts only on a change, so repeated calls cost no new layout.
void CMainFrame::ShowMessageBar(bool show)
{
    if (show == m_messageBarShown || !m_messageBar.IsWindow())
        return;
    ShowControlBar(&m_messageBar, show, false);
    m_messageBarShown = show;
}

void CMainFrame::SetMessageField(int index, const std::u16string& text, COLORREF color)
{
    m_messageBar.SetField(index, text, color);
}

void CMainFrame::SetMessageField(int index, const std::u16string& text)
{
    SetMessageField(index, text, RGB(0, 0, 0));
}

void CMainFrame::OpenInfoWindow(int dialogId)
{
    for (const InfoWindowEntry& entry : g_infoWindows) {
        if (entry.dialogId != dialogId)
            continue;
        // Calls runInfoWindow and not openInfoWindow: the default openInfoWindow comes back to
        // this method and would recurse without end.
        ShellWindows().runInfoWindow(dialogId);
        if (CBuildToolBar* bar = GetBuildToolBar())
            bar->SetButtonState(entry.button, 0);
        if (CMenu* menu = GetMenu())
            menu->CheckMenuItem(entry.menuItem, MF_BYCOMMAND | MF_UNCHECKED);
        return;
    }
}

void CMainFrame::InvalidateDemandStrip()
{
    if (m_buildBar)
        m_buildBar->Invalidate(false);
}

void CMainFrame::DisableBuildButton(int index)
{
    if (CBuildToolBar* bar = GetBuildToolBar())
        bar->EnableButton(index, false);
}

void CMainFrame::EnableBuildButton(int index)
{
    if (CBuildToolBar* bar = GetBuildToolBar())
        bar->EnableButton(index, true);
}

void CMainFrame::SelectToolGroup(int group)
{
    SelectBuildTool(group, 0);
}

// Callers count the positions without the Debug popup. That popup sits at position 6, so once it
// is there 6 means 7, while 0 to 5 stay as they are.
CMenu* CMainFrame::GetMenuPopup(int position)
{
    CMenu* menu = GetMenu();
    if (!menu)
        return nullptr;
    if (position >= 6 && g_app && g_app->m_debugMenuAdded)
        ++position;
    return menu->GetSubMenu(position);
}

int CMainFrame::RunSelectModeDialog()
{
    if (!g_app)
        return 0;
    // While the dialog's own loop runs, this flag makes OnGameTick cycle the colours itself.
    g_app->m_ownLoopDialog = 1;
    // The leading :: names the free function; without it the method would call itself.
    int result = ::RunSelectModeDialog();
    g_app->m_ownLoopDialog = 0;
    return result;
}

void CMainFrame::CenterOnDisaster()
{
    Host().PlaySoundEffect(SOUND_CENTER);
    // The tile is packed as row + 256 x column, so 1539 unpacks to row 3, column 6. The sound is
    // played even when no tile is found.
    int tile = FindDisasterTile(Host().ViewCentreTile());
    if (tile >= 0)
        Host().CenterViewOnTile(tile & 0xFF, tile >> 8);
}

int FindDisasterTile(int startTile)
{
    // From the tile under the view centre (the map centre when the centre
    // shows no tile), the next row and column on, wrapping at the edge;
    // every tile is looked at once.
    int row = startTile >= 0 ? startTile & 0xFF : MAP_SIZE / 2;
    int col = startTile >= 0 ? (startTile >> 8) & 0xFF : MAP_SIZE / 2;
    row = std::clamp(row, 0, MAP_SIZE - 1);
    col = std::clamp(col, 0, MAP_SIZE - 1);
    // Things are marked on the label layer as 201 plus their slot, so slot 0 is looked for as 201.
    // With no disaster thing only codes above 250 count.
    int thingCode = g_disasterThingSlot >= 0 ? 201 + g_disasterThingSlot : -1;
    // Counting from 1 leaves the start tile for last: from row 3, column 5 the first tile tested
    // is row 3, column 6, and the final step wraps round to the start.
    for (int n = 1; n <= MAP_SIZE * MAP_SIZE; ++n) {
        int index = (row * MAP_SIZE + col + n) % (MAP_SIZE * MAP_SIZE);
        int r = index / MAP_SIZE, c = index % MAP_SIZE;
        int code = g_labelLayer[r][c];
        if (code > 250 || code == thingCode)
            return r + 256 * c;
    }
    return -1;
}
