/*
 * Runs the application from start-up to exit and serves as the host through which the simulation
 * reaches messages, sounds, tools and windows. InitInstance loads settings, display and shared
 * resources, then opens a city or the start-up screens. After that OnIdle drives RunIdleStep,
 * which handles colour cycling and the start state before giving the game loop one pass. Timer
 * flags, the start state, m_busy and m_speed decide whether a pass may step the simulation.
 * SetGameMode switches music, tools and bars together, and the destructor undoes the set-up while
 * g_app is still valid.
 */
#include "shell/tarvale_app.h"

#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "platform/core/crt_random.h"
#include "platform/core/strings.h"
#include "platform/core/tick.h"
#include "platform/settings/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/game_keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_system.h"
#include "shell/cursor_preview.h"
#include "shell/file_commands_menu.h"
#include "shell/main_frame.h"
#include "windows/number_format.h"
#include "shell/shared_resources.h"
#include "shell/stand_ins.h"
#include "audio/sound_manager.h"
#include "simulation/dispatch.h"
#include "shell/tarvale_doc.h"
#include "shell/tarvale_view.h"
#include "simulation/disasters.h"
#include "simulation/engine.h"
#include "simulation/events.h"
#include "simulation/game_loop.h"
#include "simulation/facilities.h"
#include "simulation/passes.h"
#include "simulation/things.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "windows/start_screens.h"
#include "windows/text_window.h"

CTarvaleApp* g_app = nullptr;
// Set once the shared resources have loaded; the destructor releases display, resources and key
// input just when it is set.
int32_t g_displayReady = 0;
GXKeyList g_gxKeys{};

namespace {

constexpr int STRING_PAUSED = 528;
// The weather kind is added to this: kind 3 uses string 33203. The 12 kinds end at 33211, just
// before the first disaster name.
constexpr int STRING_WEATHER_FIRST = 33200;
// Months take 33220-33231 and their short forms 33240-33251. These blocks split the disaster
// names, which is why those need a table and not a first id plus kind.
constexpr int STRING_MONTH_FIRST = 33220;
constexpr int STRING_MONTH_SHORT_FIRST = 33240;
constexpr int WEATHER_KINDS = 12;
// Names of the disaster kinds 0-16.
constexpr int kDisasterNameIds[17] = {33212, 33213, 33214, 33215, 33216, 33217, 33218, 33219, 33232,
                                      33233, 33234, 33235, 33236, 33237, 33238, 33239, 33252};
constexpr COLORREF kPausedColor = RGB(0, 100, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

} // namespace

// Both arrays must hold 12 strings; index 0 is the first month.
void LoadMonthNames(std::u16string names[12], std::u16string shortNames[12])
{
    for (int i = 0; i < 12; ++i) {
        names[i] = LoadString(STRING_MONTH_FIRST + i);
        shortNames[i] = LoadString(STRING_MONTH_SHORT_FIRST + i);
    }
}

BEGIN_MESSAGE_MAP(CTarvaleApp, CWinApp)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CTarvaleApp::CTarvaleApp()
    : m_fileCommands(MakeAppFileCommands()), m_stylusOverMap(g_stylusOverMap), m_saveAsked(m_fileCommands->m_saveAsked),
      m_exiting(m_fileCommands->m_exiting), m_cityOpen(m_fileCommands->m_cityOpen),
      m_tileSetsEnabled(m_fileCommands->m_tileSetsEnabled), m_saveSucceeded(m_fileCommands->m_saveSucceeded),
      m_soundManager(std::make_unique<CSoundManager>()), m_ownLoopDialog(m_fileCommands->m_ownLoopDialog),
      m_startState(m_fileCommands->m_startState), m_firstStart(m_fileCommands->m_firstStart),
      m_fromMenu(m_fileCommands->m_fromMenu)
{
    m_startState = START_STATE_INITIAL;
    // Set this early because shared loading and tool code reach the application through g_app.
    g_app = this;
    m_pszAppName = u"Tarvale";
    g_gameMode = GAME_MODE_CITY;
    g_cityName.clear();
    g_cityFilePath.clear();
    g_doc = nullptr;
    g_cityShown = 0;
    g_nextAnimTime = GetTickCount();
    // A new run of the program: no screen has been through start-up yet.
    g_logoTapped = false;
    g_cityShown = 0;
    // From here on the simulation's Host() calls arrive at this object; the destructor withdraws
    // both registrations.
    SetHost(this);
    SetGameWindowHost(this);
}

CTarvaleApp::~CTarvaleApp()
{
    DeleteClosedFrame();
    // The global is cleared only if it refers to the palette about to be deleted, so it cannot be
    // left dangling.
    if (g_gamePalette == m_palette)
        g_gamePalette = nullptr;
    delete m_palette;
    delete m_plainPalette;
    m_palette = m_plainPalette = nullptr;
    // Skipped when start-up did not get as far as loading the resources. It has to precede the
    // clearing of g_app, since FreeSharedResources reads the newspaper flag from the application.
    if (g_displayReady) {
        ShutDownDisplay();
        FreeSharedResources();
        GXCloseInput();
        g_displayReady = 0;
    }
    if (m_soundManager)
        m_soundManager->Shutdown();
    SetHost(nullptr);
    // Another object may have registered itself since; its registration is left in place.
    if (&GameWindowHost() == this)
        SetGameWindowHost(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

// Returning FALSE ends the program without entering the message loop. That happens when shared
// resources fail to load, when the start-up screens are left without a start, or when no main
// frame exists afterwards.
BOOL CTarvaleApp::InitInstance()
{
    SetRegistryKey(u"Olvex");
    GXOpenInput();
    g_gxKeys = GXGetDefaultKeys(GX_NORMALKEYS);

    m_store = CSettingsStore(GetSettingsFile(), u"Software\\Olvex\\Tarvale");
    // The store, home path and tile set switch must be filled before LoadSharedResources, which
    // uses all three.
    m_store.Load();
    CSettingsStore& store = m_store;
    AppSettings settings = LoadSettings(store);
    m_language = settings.language;
    m_homePath = settings.homePath;
    m_speed = static_cast<int16_t>(settings.speed);
    m_soundOn = settings.soundOn;
    m_musicOn = settings.musicOn;
    m_autoSaveYears = settings.autoSaveYears;
    m_tileSetsEnabled = settings.tileSetsEnabled;
    InstallAboutBackground();
    SetCursorId(0);

    // The callback receives the title first, while MessageBox wants the text first. The box has no
    // owner because the main frame does not exist yet.
    CheckDisplayColorDepth(store, 16, 1, false,
                           [](int titleId, int textId) {
                               MessageBox(nullptr, LoadString(textId), LoadString(titleId), MB_OK | MB_ICONWARNING);
                           });
    SetUpDisplay();
    CreateGamePalettes(&m_palette, &m_plainPalette);
    // The palette may be missing, in which case the tables are left alone.
    if (m_palette)
        InitPaletteTables(*m_palette);

    if (!LoadSharedResources())
        return FALSE;
    // Only a full load sets this, so the destructor does not release a partial one.
    g_displayReady = 1;

    // Templates and texts are prepared before a city can be opened by either path below.
    CreateDocTemplates();
    LoadMonthNames(m_monthNames, m_monthShortNames);
    LoadToolItemNames();
    LoadFacilityTexts();

    // A city named on the command line opens at once; otherwise the logo
    // runs the start-up screens, inside which the first city starts.
    bool started = false;
    if (!m_startOptions.cityPath.empty()) {
        OpenCityFile(m_startOptions.cityPath);
        started = true;
    } else {
        started = RunLogoDialog() > 0;
    }
    if (started && g_mainFrame) {
        // RunIdleStep takes a main window to mean that a city is shown, and from now on it also
        // repaints the active view at the end of a pass.
        m_pMainWnd = g_mainFrame;
        AfxSetMainWnd(g_mainFrame);
        g_mainFrame->ShowWindow(SW_SHOW);
        // The start-up screens had the input until now.
        g_mainFrame->SetActiveWindow();
        // The bars and the city were laid out and drawn while the frame was
        // still hidden.
        g_mainFrame->RecalcLayout();
        PaintInvalidateView();
        g_mainFrame->UpdateWindow();
        g_mainFrame->SetWindowText(u"Tarvale for PocketPC");
        return TRUE;
    }
    return FALSE;
}

BOOL CTarvaleApp::PreTranslateMessage(MSG* msg)
{
    // Done before the base class looks at the message, so that its handling already sees the view
    // as the target.
    ReturnKeysToTheView(msg);
    return CWinApp::PreTranslateMessage(msg);
}

void CTarvaleApp::ReturnKeysToTheView(MSG* msg)
{
    // A key for a window of the frame (a button of the message bar, a tool
    // bar, a scroll bar) goes to the view, which takes the focus back: the
    // view has the keys whenever no dialog or edit field holds them.
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP || msg->message == WM_CHAR ||
                     msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP;
    CTarvaleView* view = GetView();
    if (!key || !view || !g_mainFrame || !msg->hwnd || msg->hwnd == view || !view->IsWindowVisible())
        return;
    // Dialogs have a different top-level window and keep their keys, as do edit fields inside the
    // frame.
    if (msg->hwnd->GetTopLevelParent() != g_mainFrame || dynamic_cast<CEdit*>(msg->hwnd))
        return;
    view->SetFocus();
    // Moving the focus affects later keys only; this message already carries its target, so that
    // is changed as well.
    msg->hwnd = view;
}

// TRUE asks for another idle pass at once, FALSE lets the message loop wait. The base class's
// answer is not used.
BOOL CTarvaleApp::OnIdle(long count)
{
    CWinApp::OnIdle(count);
    RunIdleStep();
    return MoreIdleWork() ? TRUE : FALSE;
}

bool CTarvaleApp::MoreIdleWork() const
{
    // The Select Mode screen comes back every second pass while its state
    // stays; at the top speed every pass steps while a step is due.
    // Anything else waits for the next frame tick or input, so that a paused
    // or slow game sleeps instead of spinning.
    if (m_startState == START_STATE_SELECT_MODE)
        return true;
    // These are the states in which RunIdleStep returns before reaching the game loop, so asking
    // for more passes would achieve nothing.
    const bool loopRuns = m_startState != START_STATE_TERRAIN_EDIT && m_startState != START_STATE_LOAD_CITY &&
                          m_startState != START_STATE_NEW_CITY && m_startState != START_STATE_EDIT_NEW_MAP &&
                          m_startState != START_STATE_LOAD_SCENARIO;
    const bool stepping = g_gameMode == GAME_MODE_CITY || g_gameMode == GAME_MODE_DISASTER;
    // RunIdleStep does not clear m_tickDue at comet speed, so once a tick has come this stays true
    // and passes follow each other without a wait.
    return loopRuns && stepping && !m_busy && m_speed == SPEED_COMET && m_tickDue != 0;
}

int CTarvaleApp::ExitInstance()
{
    FreeFacilityTexts();
    return CWinApp::ExitInstance();
}

// One pass: note a change of start state, do the colour cycling that is due, act on the start
// state, then step the game loop and paint. Cycling comes before the early returns, so it goes on
// in the editor and while m_busy is set.
void CTarvaleApp::RunIdleStep()
{
    // A new start state runs its entry action once.
    if (m_startState != m_lastStartState) {
        m_lastStartState = m_startState;
        m_stateEntered = 1;
    }
    bool didRangeA = false;
    if (m_cycleADue == 1) {
        // While the first range cycles, the frame is put back to the top of the screen with room
        // left for the command bar. No repaint is asked for here because the view is invalidated
        // just below.
        if (g_mainFrame && SHFullScreen(g_mainFrame, SHFS_HIDETASKBAR)) {
            RECT r;
            g_mainFrame->GetWindowRect(&r);
            g_mainFrame->MoveWindow(r.left, 0, r.right - r.left, GetSystemMetrics(SM_CYSCREEN) - COMMAND_BAR_HEIGHT,
                                    false);
        }
        CycleColors(0);
        m_cycleADue = 0;
        PaintInvalidateView();
        // Only this range counts as a frame tick for the game loop; the second range neither sets
        // it nor invalidates the view.
        didRangeA = true;
    }
    if (m_cycleBDue == 1) {
        CycleColors(1);
        m_cycleBDue = 0;
    }

    switch (m_startState) {
    case START_STATE_TERRAIN_EDIT:
        ::ShowFootprintHighlight();
        return;
    case START_STATE_SELECT_MODE:
        // With the state unchanged, one pass runs the dialog and clears the flag, the next sets it
        // again, and the one after reopens the dialog. If the choice changes the state, the
        // comparison at the top sets the flag for the new state.
        if (m_stateEntered) {
            m_startMenuChoice = g_mainFrame ? g_mainFrame->RunSelectModeDialog() : ::RunSelectModeDialog();
            m_stateEntered = 0;
        } else {
            m_stateEntered = 1;
        }
        return;
    case START_STATE_LOAD_CITY:
    case START_STATE_NEW_CITY:
    case START_STATE_EDIT_NEW_MAP:
    case START_STATE_LOAD_SCENARIO:
        return;
    default:
        break;
    }

    // WaitPumpingTimers holds m_busy, so no simulation step can begin inside a wait.
    if (m_busy)
        return;

    GameLoopPass pass;
    pass.speed = m_speed;
    pass.frameTicked = didRangeA;
    pass.stepDue = m_tickDue != 0;
    pass.cityShown = m_pMainWnd != nullptr;
    pass.now = GetTickCount();
    // Without a document the loop is still called, with a null engine.
    const GameLoopResult result = StepGameLoop(g_doc ? g_doc->m_engine.get() : nullptr, pass);
    if (result.engineStepped)
        ++m_engineSteps;
    // Below comet speed a step uses up the tick, so the next step waits for a new one. A pass that
    // did not step leaves the tick due.
    if (result.stepped && m_speed != SPEED_COMET)
        m_tickDue = 0;
    // Paints what the step invalidated now, without waiting for a paint message.
    if (m_pMainWnd) {
        if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame && frame->GetActiveView())
            frame->GetActiveView()->UpdateWindow();
    }
}

void CTarvaleApp::PaintInvalidateView()
{
    if (CTarvaleView* view = GetView())
        view->InvalidateView(nullptr, false);
}

// Hides the old mode's tool bar while g_gameMode still has its old value and shows the new one
// after the value changes, so keep the assignment between those calls. An unknown mode changes
// nothing.
void CTarvaleApp::SetGameMode(int16_t mode)
{
    if (mode == GAME_MODE_CITY) {
        if (g_mainFrame) {
            g_mainFrame->DrawMenuBar();
            g_mainFrame->ShowModeToolBar(false);
        }
        PickMonthlyEvents();
        // The message bar stays away until ShowCityViewControls has marked a first city as shown.
        if (g_mainFrame && g_cityShown)
            g_mainFrame->ShowMessageBar(true);
        UpdateMessageBar(0);
        g_gameMode = GAME_MODE_CITY;
        if (g_mainFrame) {
            g_mainFrame->UpdateToolsForMode();
            g_mainFrame->ShowModeToolBar(true);
        }
        // Leaves playing music alone, whereas the disaster branch starts its track regardless.
        PlayMusicIfIdle(true);
        UpdateTitleLine();
    } else if (mode == GAME_MODE_DISASTER) {
        UpdateMessageBar(0);
        // The bar is hidden first only when coming from the terrain editor, not from a running
        // city.
        if (g_gameMode == GAME_MODE_TERRAIN && g_mainFrame)
            g_mainFrame->ShowModeToolBar(false);
        PrepareEmergencyUnits();
        PlayMusic(MUSIC_DISASTER);
        g_gameMode = GAME_MODE_DISASTER;
        // A disaster is not run at comet speed. The lower speed stays in m_speed, and nothing in
        // this method raises it again afterwards.
        if (m_speed == SPEED_COMET)
            m_speed = SPEED_FALCON;
        if (g_mainFrame) {
            g_mainFrame->UpdateToolsForMode();
            g_mainFrame->ShowModeToolBar(true);
        }
        UpdateTitleLine();
    } else if (mode == GAME_MODE_TERRAIN) {
        if (g_mainFrame) {
            g_mainFrame->DrawMenuBar();
            g_mainFrame->ShowModeToolBar(false);
            g_mainFrame->UpdateToolsForMode();
            g_mainFrame->ShowMessageBar(false);
        }
        PlayMusicIfIdle(false);
        // The terrain editor has no city, so funds and name are reset before the title is
        // composed.
        g_cityFunds = 0;
        g_cityName.clear();
        UpdateTitleLine();
        g_gameMode = GAME_MODE_TERRAIN;
        if (g_mainFrame) {
            g_mainFrame->UpdateToolsForMode();
            g_mainFrame->ShowModeToolBar(true);
        }
        UpdateTitleLine();
    }
}

// Builds one field from the current globals without changing anything. An index other than 0-2, or
// an invalid tool, gives empty black text.
MessageField CTarvaleApp::ComposeMessageField(int index) const
{
    MessageField field;
    field.color = kBlack;
    if (index == 0) {
        // The tool a tap applies now: Control demolishes and Shift queries,
        // whatever tool is selected.
        int group = g_currentToolGroup;
        // The group is checked before it indexes g_toolItem; an invalid one gets item 0 and is
        // rejected below unless a modifier key replaces it.
        int item = group >= 0 && group < TOOL_GROUPS ? g_toolItem[group] : 0;
        // The high bit means the key is down now. With both keys held, Control wins.
        if (GetAsyncKeyState(VK_CONTROL) & 0x8000) {
            group = TOOL_BULLDOZE;
            item = 0;
        } else if (GetAsyncKeyState(VK_SHIFT) & 0x8000) {
            group = TOOL_QUERY;
            item = 0;
        }
        if (group < 0 || group >= TOOL_GROUPS || item < 0 || item >= TOOL_ITEMS)
            return field;
        field.text = g_toolItemNames[group][item];
        int32_t price = g_toolCosts[group][item];
        // A price of 0 or -1 is not shown as an amount.
        if (price != 0 && price != -1) {
            field.text += u"  ";
            field.text += FormatMoney(price, m_language);
        }
        // Red means the tool costs more than the city has: 500 against funds of 300 is red, 300
        // against 300 is black.
        field.color = price > g_cityFunds ? kRed : kBlack;
    } else if (index == 1) {
        // Pause comes first, so a paused disaster shows the pause text in place of its name.
        if (m_speed == SPEED_PAUSE) {
            field.text = LoadString(STRING_PAUSED);
            field.color = kPausedColor;
        } else if (g_gameMode == GAME_MODE_DISASTER) {
            // Keeps the index inside the 17-entry table; any other kind leaves the text empty.
            if (g_disasterKind >= 0 && g_disasterKind <= 16)
                field.text = LoadString(kDisasterNameIds[g_disasterKind]);
            field.color = kRed;
        } else {
            field.text = g_statusHint;
        }
    } else if (index == 2) {
        // Left empty during a disaster, which shrinks the third box to its minimum, in the corner
        // where the Go! button lies.
        if (g_gameMode != GAME_MODE_DISASTER && g_weatherKind < WEATHER_KINDS)
            field.text = LoadString(STRING_WEATHER_FIRST + g_weatherKind);
    }
    return field;
}

void CTarvaleApp::UpdateMessageBar(int force)
{
    if (!g_mainFrame)
        return;
    // A disabled frame usually means a modal window is open; the bar is then left as it is unless
    // force is nonzero.
    if (!force && !g_mainFrame->IsWindowEnabled())
        return;
    for (int i = 0; i < 3; ++i) {
        MessageField field = ComposeMessageField(i);
        g_mainFrame->SetMessageField(i, field.text, field.color);
    }
}

int CTarvaleApp::AskToSaveCity(bool allowCancel) { return m_fileCommands->AskToSaveCity(allowCancel); }

// The question and the save are the File commands' own; closing the frame
// ends the message loop.
void CTarvaleApp::OnAppExit()
{
    // A false answer calls the exit off, and the program goes on unchanged.
    if (!m_fileCommands->OnAppExit())
        return;
    if (g_mainFrame) {
        g_mainFrame->ShowModeToolBar(false);
        g_mainFrame->DestroyWindow();
    } else {
        // With no frame to destroy, the message loop has to be ended directly.
        PostQuitMessage(0);
    }
}

int CTarvaleApp::MessageBoxId(int stringId, UINT type)
{
    return MessageBoxText(LoadString(stringId), static_cast<int>(type));
}

int CTarvaleApp::MessageBoxText(const std::u16string& text, int type)
{
    CWnd* bar = g_mainFrame ? g_mainFrame->m_buildBar.get() : nullptr;
    // Remembers the state so that a message opened during another one finds the build bar disabled
    // and leaves enabling it to the outer call.
    bool wasEnabled = bar && bar->IsWindow() && bar->IsWindowEnabled();
    if (wasEnabled)
        bar->EnableWindow(false);
    int answer = AfxMessageBox(text, static_cast<UINT>(type));
    if (wasEnabled)
        bar->EnableWindow(true);
    return answer;
}

void CTarvaleApp::SetCursorId(int cursorId)
{
    m_cursorId = cursorId;
    SetCursor(cursorId);
}

// ---- The simulation's host: messages, sounds, windows ---------------------------------

void CTarvaleApp::ShowMessage(int stringId)
{
    MessageBoxId(stringId, MB_OK);
}

int CTarvaleApp::AskQuestion(int stringId, int buttons)
{
    return MessageBoxId(stringId, static_cast<UINT>(buttons));
}

void CTarvaleApp::ShowPictureMessage(int pictureId, int stringId)
{
    ShowPictureMessageId(pictureId, stringId);
}

void CTarvaleApp::PlaySoundEffect(int soundId)
{
    // With sound off the effect is dropped here, before the sound manager is asked.
    if (m_soundOn)
        m_soundManager->PlayEffect(soundId);
}

void CTarvaleApp::PlayMusic(int trackId)
{
    m_soundManager->PlayMusic(trackId);
}

void CTarvaleApp::StopMusic()
{
    m_soundManager->StopMusic();
}

void CTarvaleApp::StopSoundEffects()
{
    m_soundManager->StopAll();
}

void CTarvaleApp::PlayLoopSound(int soundId, int repeats)
{
    m_soundManager->PlayLoop(soundId, repeats);
}

void CTarvaleApp::StopLoopSound()
{
    // The tools stop the one loop they start: the bulldozer's.
    m_soundManager->StopLoop(SOUND_LOOP_BULLDOZER);
}

void CTarvaleApp::ResumeLoopSound()
{
    m_soundManager->OnEffectEnded();
}

void CTarvaleApp::PreloadToolSound()
{
    m_soundManager->LoadToolSound();
}

bool CTarvaleApp::EffectPlaying()
{
    return m_soundManager->IsEffectPlaying();
}

void CTarvaleApp::PlayNextMusicTrack()
{
    // Changes the track even if music is playing; PlayMusicIfIdle is the one that waits for
    // silence.
    PlayMusic(IdleMusicTrack(true));
}

void CTarvaleApp::PlayMusicIfIdle(bool rotate)
{
    if (!m_soundManager->IsMusicPlaying())
        PlayMusic(IdleMusicTrack(rotate));
}

void CTarvaleApp::UpdateTitleLine()
{
    if (g_doc)
        g_doc->UpdateTitleLine();
}

void CTarvaleApp::UpdateAllViews(int hint)
{
    // The null sender means that no view is left out of the update.
    if (g_doc)
        g_doc->UpdateAllViews(nullptr, hint, nullptr);
}

void CTarvaleApp::InvalidateDemandStrip()
{
    if (g_mainFrame)
        g_mainFrame->InvalidateDemandStrip();
}

void CTarvaleApp::RefreshTools()
{
    UpdateToolsForMode();
}

void CTarvaleApp::UpdateToolsForMode()
{
    if (g_mainFrame)
        g_mainFrame->UpdateToolsForMode();
}

void CTarvaleApp::SelectToolGroupButton(int button)
{
    if (g_mainFrame)
        g_mainFrame->SelectToolGroup(button);
}

// Waits while timers keep running, so animation and colour flags still advance. Zero milliseconds
// returns at once.
void CTarvaleApp::WaitPumpingTimers(int milliseconds)
{
    // Restored at the end, not cleared, so that a wait inside another wait leaves m_busy set for
    // the outer one.
    int32_t wasBusy = m_busy;
    m_busy = 1;
    uint32_t deadline = GetTickCount() + static_cast<uint32_t>(milliseconds);
    MSG msg;
    bool quitting = false;
    // The signed difference keeps this right when the tick counter wraps: with a deadline of 0x10
    // and a tick of 0xFFFFFFF0 it is -32, so the wait goes on.
    while (int32_t(GetTickCount() - deadline) < 0) {
        // WM_QUIT passes the WM_TIMER filter, hence the test inside the loop.
        while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Left for the main loop, which ends the program.
                PostQuitMessage(int(msg.wParam));
                quitting = true;
                break;
            }
            FilterAndDispatch(&msg);
        }
        if (quitting)
            break;
        // A stylus or key message that arrives meanwhile stays queued for
        // later; waiting for it would never end the wait.
        if (!WaitTimerMessage(deadline))
            break;
    }
    m_busy = wasBusy;
}

// Waits without handling any message, timers included.
void CTarvaleApp::BusyWait(int milliseconds)
{
    uint32_t deadline = GetTickCount() + static_cast<uint32_t>(milliseconds);
    // A virtual clock is moved forward by the time remaining instead of being polled in a loop.
    if (IsVirtualClock()) {
        if (int32_t(deadline - GetTickCount()) > 0)
            AdvanceVirtualClock(deadline - GetTickCount());
        return;
    }
    while (int32_t(GetTickCount() - deadline) < 0) {
    }
}

void CTarvaleApp::ShowFootprintHighlight()
{
    ::ShowFootprintHighlight();
}

void CTarvaleApp::EraseFootprintHighlight()
{
    ::EraseFootprintHighlight();
}

void CTarvaleApp::LeaveCityForModeSelection()
{
    m_cityOpen = 0;
    m_startState = START_STATE_SELECT_MODE;
    // Set directly because RunIdleStep notices only a change of state; if the state was already
    // Select Mode, the dialog would otherwise not be sure to open on the next pass.
    m_stateEntered = 1;
}
