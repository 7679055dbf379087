/*
 * Carries the program from its first screen to a running game through nested modal dialogs. The
 * logo stays open underneath while its Tap runs the title, enters the mode selection state and
 * makes one idle pass of the host; it ends only when that pass returns. On the mode selection a
 * timer advances the shared title colours and invalidates the window, and painting then maps the
 * 8-bit title picture through the resulting RGB565 table. Each game button enters a start state
 * and runs a host command, and the state found afterwards decides whether the dialog closes.
 */
#include "windows/start_screens.h"

#include "graphics/palette.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/dc.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/host.h"
#include "windows/window_host.h"

#include <cstring>

bool g_logoTapped = false;

namespace {

constexpr int TITLE_WIDTH = 240;
constexpr int TITLE_HEIGHT = 320;
// The picture's top rows lie under the caption: the window shows it from
// this row on.
constexpr int TITLE_FIRST_ROW = 24;
constexpr int BITMAP_TITLE = 134;
constexpr int BITMAP_GAME_PALETTE = 135;
// A position in the picture, not the window: row 26 shows on window row 2, since the window starts
// at picture row 24.
constexpr POINT kVersionAt{185, 26};
constexpr COLORREF kVersionColor = RGB(255, 255, 0);

// Set once the title's tap has acted (each title clears it).
bool g_titleTapped = false;

CTitleColors g_titleColors;

// Keeps the top 5, 6 and 5 bits of red, green and blue. Yellow (255, 255, 0) becomes 31 << 11 | 63
// << 5 | 0, which is 0xFFE0.
uint16_t ToRgb565(const RGBQUAD& c)
{
    return uint16_t((c.rgbRed >> 3) << 11 | (c.rgbGreen >> 2) << 5 | c.rgbBlue >> 3);
}

constexpr UINT kSelectButtons[] = {BUTTON_LOAD_SAVED_CITY, BUTTON_START_NEW_CITY, BUTTON_EDIT_NEW_MAP,
                                   BUTTON_LOAD_SCENARIO,   BUTTON_ABOUT,          BUTTON_QUIT};

} // namespace

CTitleColors& TitleColors() { return g_titleColors; }

// ---- The logo -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLogoDialog, CDialog)
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CLogoDialog::OnInitDialog()
{
    // The library's full-screen handling stays on: the logo fills the screen.
    CDialog::OnInitDialog();
    m_timer = SetTimer(TIMER_LOGO, LOGO_MS);
    return TRUE;
}

void CLogoDialog::OnTimer(UINT_PTR)
{
    KillTimer(m_timer);
    Tap();
}

void CLogoDialog::OnLButtonDown(UINT, POINT)
{
    Default();
    Tap();
}

void CLogoDialog::OnSysCommand(UINT id, LPARAM)
{
    // Windows uses the low four bits of a system command itself, so they are masked off before the
    // comparison. Until the tap has acted, a close takes the default path.
    if ((id & 0xFFF0) == SC_CLOSE && g_logoTapped) {
        PostQuitMessage(0);
        return;
    }
    Default();
}

void CLogoDialog::Tap()
{
    if (g_logoTapped)
        return;
    // Set before the title runs: its modal loop still dispatches messages, and a second timer
    // tick, click or key must not start the sequence again.
    g_logoTapped = true;
    KillTimer(m_timer);
    CGameWindowHost& host = GameWindowHost();
    host.SetMainWindow(this);
    CTitleDialog title(this);
    title.DoModal();
    host.EnterStartState(START_STATE_SELECT_MODE);
    host.RunIdlePass();
    EndDialog(1);
}

int RunLogoDialog()
{
    CLogoDialog logo(nullptr);
    return int(logo.DoModal());
}

// ---- The title --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTitleDialog, CDialog)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTitleDialog::CTitleDialog(CWnd* parent) : CDialog(DIALOG_TITLE, parent)
{
    // The title is shown at start-up and again by the About button, so each new one must accept a
    // tap afresh.
    g_titleTapped = false;
}

void CTitleDialog::OnLButtonDown(UINT, POINT)
{
    Default();
    Tap();
}

void CTitleDialog::Tap()
{
    if (g_titleTapped)
        return;
    g_titleTapped = true;
    EndDialog(1);
}

// ---- The title's colours ------------------------------------------------------------------

void CTitleColors::Init(const RGBQUAD titleColors[256], const RGBQUAD gameColors[256])
{
    std::memcpy(m_colors, titleColors, sizeof m_colors);
    // The two sets are only stored here. The table keeps the title's own colours in the cycling
    // entries until the first Tick writes the sets over them.
    std::memcpy(m_setA, gameColors + CYCLE_A_FIRST, sizeof m_setA);
    std::memcpy(m_setB, gameColors + CYCLE_B_FIRST, sizeof m_setB);
    for (int i = 0; i < 256; ++i)
        m_rgb565[i] = ToRgb565(m_colors[i]);
}

void CTitleColors::Tick()
{
    ++m_ticks;
    // Tick 1 only rebuilds the table, tick 2 also permutes range A, and so on. Init leaves the
    // count alone, so it runs on when the mode selection opens again.
    if (m_ticks % 2 == 0) {
        RGBQUAD before[CYCLE_A_COUNT];
        // The permutation reads from a copy, because moving entries in place would read some that
        // were already overwritten.
        std::memcpy(before, m_setA, sizeof before);
        for (int i = 0; i < CYCLE_A_COUNT; ++i)
            m_setA[i] = before[g_cycleOrderA[i]];
    }
    Rebuild();
}

void CTitleColors::Rebuild()
{
    std::memcpy(m_colors + CYCLE_A_FIRST, m_setA, sizeof m_setA);
    std::memcpy(m_colors + CYCLE_B_FIRST, m_setB, sizeof m_setB);
    for (int i = 0; i < 256; ++i)
        m_rgb565[i] = ToRgb565(m_colors[i]);
}

// ---- The mode selection ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelectModeDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(BUTTON_LOAD_SAVED_CITY, OnLoadSavedCity)
ON_BN_CLICKED(BUTTON_START_NEW_CITY, OnStartNewCity)
ON_BN_CLICKED(BUTTON_EDIT_NEW_MAP, OnEditNewMap)
ON_BN_CLICKED(BUTTON_LOAD_SCENARIO, OnLoadScenario)
ON_BN_CLICKED(BUTTON_ABOUT, OnAbout)
ON_BN_CLICKED(BUTTON_QUIT, OnQuit)
END_MESSAGE_MAP()

CSelectModeDialog::CSelectModeDialog(CWnd* parent) : CGameDialog(DIALOG_SELECT_MODE, parent) {}

// Defaulted here rather than in the class, since unique_ptr needs the complete CBitmap type
// wherever its destructor is generated.
CSelectModeDialog::~CSelectModeDialog() = default;

BOOL CSelectModeDialog::OnInitDialog()
{
    CGameWindowHost& host = GameWindowHost();
    host.SetFromMenu(0);
    // The library's full-screen handling stays on.
    CGameDialog::OnInitDialog();

    if (host.TileSetsEnabled()) {
        CWnd* scenario = GetDlgItem(BUTTON_LOAD_SCENARIO);
        CWnd* quit = GetDlgItem(BUTTON_QUIT);
        if (scenario && quit) {
            RECT s = scenario->GetRectInParent(), q = quit->GetRectInParent();
            // Quit moves down by its own distance from the scenario button, and the dialog grows
            // by the same amount. With tops at 200 and 230, Quit goes to 260 and the dialog
            // becomes 30 taller.
            const int down = q.top - s.top;
            quit->MoveWindow(q.left, q.top + down, q.right - q.left, q.bottom - q.top);
            RECT w;
            GetWindowRect(&w);
            SetDialogSize(w.right - w.left, w.bottom - w.top + down);
        }
    }
    // The buttons stay hidden until the first tap on the picture, which OnLButtonDown handles.
    for (UINT id : kSelectButtons)
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    m_buttonsShown = false;
    // Centring comes after the possible resize above, so that it uses the final size.
    CenterDialog();

    // make_unique zeroes both arrays, so a missing or smaller title bitmap leaves index 0 in the
    // uncovered pixels, and a missing one leaves a black table.
    m_titlePixels = std::make_unique<uint8_t[]>(size_t(TITLE_WIDTH) * TITLE_HEIGHT);
    m_colorTable = std::make_unique<RGBQUAD[]>(256);
    m_screenPicture = std::make_unique<CBitmap>();
    m_screenPicture->CreateRgb565(TITLE_WIDTH, TITLE_HEIGHT);
    CBitmap title, palette;
    if (LoadBitmapResource(BITMAP_TITLE, &title) && title.IsIndexed()) {
        const int w = std::min(title.GetWidth(), TITLE_WIDTH), h = std::min(title.GetHeight(), TITLE_HEIGHT);
        for (int y = 0; y < h; ++y)
            std::memcpy(&m_titlePixels[size_t(y) * TITLE_WIDTH], title.Row(y), size_t(w));
        std::memcpy(m_colorTable.get(), title.GetColorTable(), 256 * sizeof(RGBQUAD));
    }
    // Without the palette bitmap, the cycling ranges come from the title's own table.
    const RGBQUAD* gameColors = m_colorTable.get();
    if (LoadBitmapResource(BITMAP_GAME_PALETTE, &palette) && palette.IsIndexed())
        gameColors = palette.GetColorTable();
    // Init copies what it needs, so the local palette bitmap may go when this method returns.
    g_titleColors.Init(m_colorTable.get(), gameColors);

    SetTimer(TIMER_TITLE_CYCLE, TITLE_CYCLE_MS);
    if (!host.IsMusicPlaying())
        host.PlayNextMusicTrack();
    return TRUE;
}

void CSelectModeDialog::OnTimer(UINT_PTR id)
{
    if (id != TIMER_TITLE_CYCLE) {
        Default();
        return;
    }
    g_titleColors.Tick();
    // No background erase is asked for, since the paint covers the picture area anyway and erasing
    // would flicker.
    InvalidateRect(nullptr, false);
}

void CSelectModeDialog::OnPaint()
{
    // Constructed before the early return because it validates the update region; otherwise
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!m_screenPicture || !m_screenPicture->IsValid())
        return;
    const uint16_t* table = g_titleColors.Rgb565();
    // The whole picture is converted again on each paint, which also wipes the version text, so
    // that is drawn anew afterwards.
    for (int y = 0; y < TITLE_HEIGHT; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(m_screenPicture->Row(y));
        const uint8_t* source = &m_titlePixels[size_t(y) * TITLE_WIDTH];
        for (int x = 0; x < TITLE_WIDTH; ++x)
            row[x] = table[source[x]];
    }
    CDC picture(m_screenPicture.get());
    picture.SetBkMode(TRANSPARENT);
    picture.SetTextColor(kVersionColor);
    picture.SelectObject(GetFont());
    picture.TextOut(kVersionAt.x, kVersionAt.y, u"Ver 1.0");
    // Only the rows the picture holds below the hidden top rows.
    dc.BitBlt(0, 0, TITLE_WIDTH, TITLE_HEIGHT - TITLE_FIRST_ROW, &picture, 0, TITLE_FIRST_ROW, SRCCOPY);
}

void CSelectModeDialog::OnLButtonDown(UINT flags, POINT point)
{
    CGameDialog::OnLButtonDown(flags, point);
    if (m_buttonsShown)
        return;
    m_buttonsShown = true;
    for (UINT id : kSelectButtons)
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_SHOW);
}

void CSelectModeDialog::RunGameButton(int state, void (*step)(), int result)
{
    CGameWindowHost& host = GameWindowHost();
    // Disabled so that no other button can be pressed while the command runs windows of its own.
    EnableWindow(false);
    host.EnterStartState(state);
    step();
    // The command may have destroyed this dialog, so the window is checked before it is enabled
    // again.
    if (IsWindow())
        EnableWindow(true);
    // A command that fell back to the mode selection state leaves the dialog open for another
    // choice.
    if (host.AppStartState() != START_STATE_SELECT_MODE)
        EndDialog(result);
}

void CSelectModeDialog::OnLoadSavedCity()
{
    GameWindowHost().SetFromMenu(0);
    RunGameButton(START_STATE_LOAD_CITY, [] { GameWindowHost().PromptAndLoadCity(); }, SELECT_LOAD_SAVED_CITY);
}

void CSelectModeDialog::OnStartNewCity()
{
    RunGameButton(START_STATE_NEW_CITY, [] { GameWindowHost().StartNewCity(); }, SELECT_START_NEW_CITY);
}

void CSelectModeDialog::OnEditNewMap()
{
    RunGameButton(START_STATE_EDIT_NEW_MAP, [] { GameWindowHost().EditNewMap(); }, SELECT_EDIT_NEW_MAP);
}

void CSelectModeDialog::OnLoadScenario()
{
    GameWindowHost().SetFromMenu(0);
    RunGameButton(START_STATE_LOAD_SCENARIO, [] { GameWindowHost().PromptAndLoadScenario(); },
                  SELECT_LOAD_SCENARIO);
}

void CSelectModeDialog::OnAbout()
{
    EnableWindow(false);
    // Reuses the start-up title as the about box; the start state is not touched, so the selection
    // carries on afterwards.
    CTitleDialog title(this);
    title.DoModal();
    EnableWindow(true);
}

void CSelectModeDialog::OnQuit()
{
    CGameWindowHost& host = GameWindowHost();
    host.SetSaveAsked(1);
    host.ExitApp();
    EndDialog(SELECT_QUIT);
}

void CSelectModeDialog::OnDestroyDialog()
{
    // The timer stops before the buffers go. OnPaint tests m_screenPicture before it reads
    // m_titlePixels, so the two must be released together.
    KillTimer(TIMER_TITLE_CYCLE);
    m_titlePixels.reset();
    m_screenPicture.reset();
    m_colorTable.reset();
    // The window's own destroy handling; the cursor stays as it is.
    CWnd::DefWindowProc(WM_DESTROY, 0, 0);
}

int RunSelectModeDialog()
{
    CSelectModeDialog dialog(AfxGetMainWnd());
    return int(dialog.DoModal());
}
