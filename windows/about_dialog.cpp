/*
 * Draws the credits whole into an off-screen bitmap when the box opens, then scrolls by copying a
 * window of that bitmap, one row further down at each timer tick. The timer invalidates just the
 * text area, which lets OnPaint leave the background picture alone. m_pictureStale, set at
 * creation and whenever the window is shown or hidden, makes the next paint load the picture from
 * disk. The same timer starts the music again after a silence. OnDestroyDialog stops the timer
 * before it frees the bitmaps.
 */
#include "windows/about_dialog.h"

#include "files/game_paths.h"
#include "files/narrow_text.h"
#include "graphics/label_draw.h"
#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "graphics/resource_stream.h"
#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/signs.h"
#include "simulation/world.h"
#include "windows/window_host.h"

#include <algorithm>

int32_t g_aboutQuietTicks = 0;

namespace {

constexpr int STRING_GREETING = 4001;
constexpr uint8_t COLOR_ABOUT_PANEL = 158;
constexpr COLORREF kCreditsColor = RGB(255, 255, 255);
constexpr COLORREF kGreetingColor = RGB(255, 255, 255);
// The layout on the handheld's screen, in the client area's pixels: the
// credits' panel with a margin on each side, the greeting under it and OK
// under the greeting.
constexpr int TEXT_MARGIN = 14;
constexpr int TEXT_TOP = 48;
// The two gaps take 12 of these 76 pixels, which leaves 64 for the greeting's line and the OK
// button.
constexpr int TEXT_BOTTOM_ROOM = 76; // below the panel: greeting and OK
constexpr int GREETING_GAP = 6;
constexpr int BUTTON_GAP = 6;
constexpr unsigned kTextFormat = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;

COLORREF PanelColor()
{
    const PALETTEENTRY& e = g_paletteEntries[COLOR_ABOUT_PANEL];
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// The larger label font on a screen wider than 800 pixels.
int AboutFontLevel()
{
    return GetSystemMetrics(SM_CXSCREEN) > 800 ? 2 : 1;
}

CFont& AboutFont()
{
    return LabelFont(AboutFontLevel());
}

int AboutFontHeight()
{
    return g_labelFontHeights[AboutFontLevel()];
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutDialog, CGameDialog)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* parent) : CGameDialog(DIALOG_ABOUT, parent) {}

CAboutDialog::~CAboutDialog() = default;

BOOL CAboutDialog::OnInitDialog()
{
    // The library's full-screen handling stays on: the box fills the screen.
    CGameDialog::OnInitDialog();
    CGameWindowHost& host = GameWindowHost();
    host.StopMusic();
    m_picture.reset();
    m_scroll = 0;
    m_pictureStale = 1;
    std::u16string credits;
    // The text is converted into a string of its own, so the record can be freed at once. Without
    // the record the credits stay empty and the panel is blank.
    if (uint8_t* record = LoadDatRecord("TEXT", CREDITS_TEXT_RECORD)) {
        credits = NarrowToWide(reinterpret_cast<const char*>(record));
        FreeDatRecord(record);
    }

    // The layout fits the client area the full-screen box has: the panel,
    // the greeting a line under it, OK under the greeting, all centred.
    GetClientRect(&m_windowRect);
    const int cx = (m_windowRect.left + m_windowRect.right) / 2;
    m_textArea = RECT{TEXT_MARGIN, TEXT_TOP, m_windowRect.right - TEXT_MARGIN, m_windowRect.bottom - TEXT_BOTTOM_ROOM};
    const int lineHeight = AboutFontHeight();
    m_greetingY = m_textArea.bottom + GREETING_GAP;
    if (CWnd* ok = GetDlgItem(IDOK)) {
        RECT r = ok->GetRectInParent();
        const int w = r.right - r.left, h = r.bottom - r.top;
        ok->MoveWindow(cx - w / 2, m_greetingY + lineHeight + BUTTON_GAP, w, h);
    }

    // The whole text drawn once into a picture as wide as it needs.
    CClientDC dc(this);
    dc.SelectObject(&AboutFont());
    // DT_CALCRECT takes the width as the limit for wrapping and sets the height, so the rectangle
    // starts as wide as the panel and 0 high.
    m_textRect = RECT{0, 0, m_textArea.right - m_textArea.left, 0};
    if (!credits.empty())
        dc.DrawText(credits, &m_textRect, kTextFormat | DT_CALCRECT);
    // Without text the height is still 0 here, and a bitmap needs at least one pixel each way.
    m_textRect.right = std::max(m_textRect.right, 1);
    m_textRect.bottom = std::max(m_textRect.bottom, 1);
    // OnPaint halves this spare width to centre the text: a panel of 212 pixels and text of 200
    // leave 12, so the copy starts 6 pixels in.
    m_textOffset = std::max<int32_t>(0, (m_textArea.right - m_textArea.left) - (m_textRect.right - m_textRect.left));
    m_textBitmap = std::make_unique<CBitmap>();
    if (m_textBitmap->CreateRgb565(m_textRect.right, m_textRect.bottom)) {
        CDC text(m_textBitmap.get());
        text.FillSolidRect(m_textRect, PanelColor());
        text.SelectObject(&AboutFont());
        text.SetBkColor(PanelColor());
        text.SetTextColor(kCreditsColor);
        RECT r = m_textRect;
        text.DrawText(credits, &r, kTextFormat);
    }

    SetTimer(TIMER_ABOUT_SCROLL, ABOUT_SCROLL_MS);
    m_greeting = LoadString(STRING_GREETING);
    // The search ends at LABEL_CHARS, so a name that fills the whole field without a terminator is
    // not read past its end.
    if (g_labelTable)
        m_greeting += std::u16string(g_labelTable[0].text, std::find(g_labelTable[0].text, g_labelTable[0].text + LABEL_CHARS, u'\0'));
    return TRUE;
}

BOOL CAboutDialog::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(client, PanelColor());
    return TRUE;
}

void CAboutDialog::OnPaint()
{
    CPaintDC dc(this);
    const RECT& painted = dc.m_ps.rcPaint;
    // True for the timer's own invalidation; a different rectangle means that the picture around
    // the text may need drawing too.
    const bool onlyText = painted == m_textArea;
    if (m_pictureStale) {
        m_pictureStale = 0;
        // The object stays even when no file is found or loaded, and OnTimer scrolls as soon as it
        // exists.
        m_picture = std::make_unique<OffscreenBitmap>();
        const std::u16string folder = GameWindowHost().ProfilePath(u"Paths", u"Graphics");
        const std::string file = folder.empty() ? std::string() : MapGamePath(folder + ABOUT_BACKGROUND_FILE);
        if (!file.empty() && m_picture->LoadFile(file)) {
            m_picture->SetColorTableFromAppPalette();
            m_picture->DrawAt(dc, 0, 0);
        }
    } else if (!onlyText && m_picture) {
        m_picture->DrawAt(dc, 0, 0);
    }
    if (m_textBitmap && m_textBitmap->IsValid()) {
        CDC text(m_textBitmap.get());
        const int w = m_textArea.right - m_textArea.left, h = m_textArea.bottom - m_textArea.top;
        // Below the text's end the panel's colour.
        dc.FillSolidRect(m_textArea, PanelColor());
        // Copies the rows from m_scroll on, but no more than the bitmap has left, so text shorter
        // than the panel is followed by plain panel colour.
        dc.BitBlt(m_textArea.left + m_textOffset / 2, m_textArea.top, std::min<int>(w, m_textRect.right),
                  std::min<int>(h, m_textRect.bottom - m_scroll), &text, 0, m_scroll, SRCCOPY);
    }
    dc.SelectObject(&AboutFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kGreetingColor);
    RECT line{m_windowRect.left, m_greetingY, m_windowRect.right, m_greetingY + AboutFontHeight() + 4};
    dc.DrawText(m_greeting, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CAboutDialog::OnTimer(UINT_PTR id)
{
    if (id != TIMER_ABOUT_SCROLL) {
        Default();
        return;
    }
    if (m_picture) {
        const int areaHeight = m_textArea.bottom - m_textArea.top;
        // With 500 rows of text and a panel 100 high, m_scroll runs from 0 to 400, where the last
        // row is at the bottom, then jumps back to 0. Text no taller than the panel stays at 0.
        m_scroll = m_scroll + areaHeight >= m_textRect.bottom ? 0 : m_scroll + 1;
        InvalidateRect(&m_textArea, false);
        UpdateWindow();
    }
    CGameWindowHost& host = GameWindowHost();
    // Ticks with music playing are not counted, but they do not clear the count either. From 0,
    // the track starts on silent tick 101, after about 5 seconds at 50 ms.
    if (!host.IsMusicPlaying() && ++g_aboutQuietTicks > ABOUT_QUIET_TICKS) {
        host.PlayMusic(ABOUT_MUSIC_TRACK);
        g_aboutQuietTicks = 0;
    }
}

void CAboutDialog::OnShowWindow(BOOL show, UINT)
{
    Default();
    m_pictureStale = 1;
    InvalidateRect(nullptr, true);
    UpdateWindow();
    if (show)
        GameWindowHost().PlayMusic(ABOUT_MUSIC_TRACK);
}

void CAboutDialog::OnDestroyDialog()
{
    KillTimer(TIMER_ABOUT_SCROLL);
    m_textBitmap.reset();
    m_picture.reset();
    CGameDialog::OnDestroyDialog();
}

BOOL CCreditsDialog::OnInitDialog()
{
    // The page keeps its template's size and place.
    m_bFullScreen = FALSE;
    return CDialog::OnInitDialog();
}

void RunAboutDialog(CWnd* parent)
{
    CAboutDialog dialog(parent);
    // DoModal returns once the box is closed, so the dialog can live on the stack.
    dialog.DoModal();
}

void RunCreditsDialog(CWnd* parent)
{
    CCreditsDialog dialog(parent);
    dialog.DoModal();
}
