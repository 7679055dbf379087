/*
 * Runs two modal message windows: a word-wrapped text page that scrolls when it is tall, and a
 * picture with a short text that closes on a timer. The Show functions fill in the dialog's
 * members and then block in DoModal, so the members must be set before that call. Each
 * OnInitDialog computes the layout once and OnPaint draws from the stored rectangles. In the text
 * window, scroll messages and arrow keys both end in OnVScroll, which alone moves m_scrollPos
 * after set-up.
 */
#include "windows/text_window.h"

#include "files/narrow_text.h"
#include "graphics/offscreen_bitmap.h"
#include "graphics/resource_stream.h"
#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "simulation/host.h"

#include <algorithm>

namespace {

constexpr int PAGE_WIDTH = 240;
constexpr int PAGE_HEIGHT = 320;
// A text taller than this scrolls; the window of a shorter one is the
// text's height and this margin.
constexpr int SCROLL_ABOVE = 240;
constexpr int SHORT_MARGIN = 50;
// The part of the page a scrolled text keeps below its last line.
constexpr int SCROLL_KEEP = 210;
constexpr int LINE_STEP = 10;
constexpr int PAGE_STEP = 50;
constexpr COLORREF kPageGrey = RGB(192, 192, 192);

// Bitmaps of picture indexes 400-412.
constexpr int kPictureBitmaps[13] = {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 206};
constexpr int PICTURE_INDEX_FIRST = 400;
constexpr int PICTURE_INDEX_SCENARIO = 128;

// Screen places of the picture message's layout.
constexpr RECT kMessageTextOnScreen{20, 170, 220, 240};
constexpr POINT kMessagePictureOnScreen{40, 65};
constexpr int BUTTON_GAP = 10;
constexpr int BOTTOM_MARGIN = 40;

} // namespace

// ---- The text window ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTextWindowDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_VSCROLL()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

UINT CTextWindowDialog::DrawFormat() const
{
    // Texts are plain: an ampersand is shown, never taken for a shortcut.
    return m_format | DT_WORDBREAK | DT_NOPREFIX;
}

void CTextWindowDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, TEXT_WINDOW_SCROLL_BAR, m_scrollBar);
}

BOOL CTextWindowDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    SetDialogSize(PAGE_WIDTH, PAGE_HEIGHT);
    m_scrollPos = 0;
    m_scrollBar.MoveWindow(224, 20, 15, 230);
    CenterDialog();

    GetClientRect(&m_textRect);
    // In a client area 240 wide the text runs from 9 to 222, which leaves the right edge free for
    // the scroll bar at 224.
    m_textRect = RECT{m_textRect.left + 6 + 3, m_textRect.top + 6 + 3, m_textRect.right - 6 + 3 - 15,
                      m_textRect.bottom - 6 + 3};
    {
        CClientDC dc(this);
        // Measuring works on a copy because DT_CALCRECT can change the right edge too; only the
        // bottom is taken over. The format must match the one used in OnPaint, or the lines would
        // wrap differently from the measured height.
        RECT measured = m_textRect;
        dc.DrawText(m_text, &measured, DrawFormat() | DT_CALCRECT);
        m_textRect.bottom = measured.bottom;
    }
    const int height = m_textRect.bottom - m_textRect.top;
    if (height > SCROLL_ABOVE) {
        // A text 500 pixels high scrolls from 0 to 290.
        m_scrollBar.SetScrollRange(0, height - SCROLL_KEEP);
    } else {
        m_scrollBar.ShowWindow(SW_HIDE);
        // A text 100 pixels high gets a window of 150, which has to be centred again because its
        // size changed.
        SetDialogSize(PAGE_WIDTH, height + SHORT_MARGIN);
        CenterDialog();
    }
    return TRUE;
}

void CTextWindowDialog::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // OnVScroll invalidates without erasing, so the old text disappears only because the whole
    // client area is filled here.
    dc.FillSolidRect(client, kPageGrey);
    dc.SetBkColor(kPageGrey);
    // The shift is applied to a copy; m_textRect stays the unscrolled layout that each paint
    // starts from.
    RECT shown = m_textRect;
    shown.top -= m_scrollPos;
    dc.DrawText(m_text, &shown, DrawFormat());
}

// Works out the wanted position, limits it to the bar's range and moves the thumb to match. With a
// range of 0 to 290, a page down from 260 asks for 310 and ends at 290.
void CTextWindowDialog::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    int pos = m_scrollPos;
    switch (code) {
    case SB_LINEUP:
        pos -= LINE_STEP;
        break;
    case SB_LINEDOWN:
        pos += LINE_STEP;
        break;
    case SB_PAGEUP:
        pos -= PAGE_STEP;
        break;
    case SB_PAGEDOWN:
        pos += PAGE_STEP;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = int(position);
        break;
    default:
        break;
    }
    int low = 0, high = 0;
    m_scrollBar.GetScrollRange(&low, &high);
    // std::clamp needs its lower bound not above the upper one, which the max ensures.
    m_scrollPos = std::clamp(pos, low, std::max(low, high));
    m_scrollBar.SetScrollPos(m_scrollPos);
    // Dragging moves the position without a repaint; the page is redrawn when the thumb is
    // released and SB_THUMBPOSITION arrives.
    if (code != SB_THUMBTRACK && code != SB_ENDSCROLL)
        InvalidateRect(nullptr, false);
}

void CTextWindowDialog::OnLButtonUp(UINT flags, POINT point)
{
    // A tap on the page (the scroll bar takes its own) closes the window.
    const bool tappedPage = m_stylusDown != 0;
    // The stylus flag was read before this call, so a change to it in the base handler cannot
    // affect the decision to close.
    CGameDialog::OnLButtonUp(flags, point);
    if (tappedPage)
        OnOK();
}

void CTextWindowDialog::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        OnVScroll(SB_PAGEUP, 0, &m_scrollBar);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        OnVScroll(SB_PAGEDOWN, 0, &m_scrollBar);
        break;
    default:
        OnOK();
        break;
    }
}

int ShowTextWindow(const std::u16string& text, UINT format, CWnd* parent)
{
    if (text.empty())
        return 0;
    CTextWindowDialog window(parent ? parent : AfxGetMainWnd());
    // Only the pointer is kept. The caller's string outlives it because DoModal returns before
    // this function does.
    window.m_text = text.c_str();
    window.m_format = format;
    return int(window.DoModal());
}

int ShowTextRecord(int recordId, UINT format, CWnd* parent)
{
    uint8_t* record = LoadDatRecord("TEXT", recordId);
    if (!record)
        return 0;
    const std::u16string text = NarrowToWide(reinterpret_cast<const char*>(record));
    // The record can be freed here because the text is already converted into a string of its own.
    FreeDatRecord(record);
    return ShowTextWindow(text, format, parent);
}

// ---- The picture message ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPictureMessageDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

int PictureMessageBitmap(int pictureIndex)
{
    if (pictureIndex == PICTURE_INDEX_SCENARIO)
        return kPictureBitmaps[12];
    // Index 405 gives n = 5 and bitmap 155; 413 falls outside the table and gives 0.
    const int n = pictureIndex - PICTURE_INDEX_FIRST;
    if (n >= 0 && n < int(std::size(kPictureBitmaps)))
        return kPictureBitmaps[n];
    return 0;
}

CPictureMessageDialog::CPictureMessageDialog() : CGameDialog(DIALOG_PICTURE_MESSAGE, nullptr) {}

// Defined here, where OffscreenBitmap is a complete type, because the header only declares it and
// the unique_ptr member has to delete it.
CPictureMessageDialog::~CPictureMessageDialog() = default;

BOOL CPictureMessageDialog::OnInitDialog()
{
    // A message raised in the middle of a stylus action must not leave the
    // view tracking the stylus.
    Host().ClearViewStylusDown();
    ReleaseCapture();

    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    m_picture = std::make_unique<OffscreenBitmap>();
    // After this a non-null m_picture means a loaded bitmap. With no bitmap for the index, or a
    // failed load, the message appears with its text alone.
    if (const int bitmap = PictureMessageBitmap(m_pictureIndex); !bitmap || !m_picture->LoadResource(bitmap))
        m_picture.reset();

    m_textRect = kMessageTextOnScreen;
    ScreenToClient(&m_textRect);
    POINT corner = kMessagePictureOnScreen;
    ScreenToClient(&corner);
    m_pictureRect = RECT{corner.x, corner.y, corner.x, corner.y};
    if (m_picture) {
        m_pictureRect.right += m_picture->GetWidth();
        m_pictureRect.bottom += m_picture->GetHeight();
    }
    // The dialog's height follows from the text and the button. With the text ending at 200 and a
    // button 20 high, the button spans 210 to 230 and the dialog is made 270 high.
    int buttonBottom = m_textRect.bottom + BUTTON_GAP;
    if (CWnd* ok = GetDlgItem(IDOK)) {
        RECT r = ok->GetRectInParent();
        const int w = r.right - r.left, h = r.bottom - r.top;
        const int x = (m_textRect.left + m_textRect.right - w) / 2;
        ok->MoveWindow(x, m_textRect.bottom + BUTTON_GAP, w, h);
        buttonBottom += h;
    }
    SetDialogSize(PAGE_WIDTH, buttonBottom + BOTTOM_MARGIN);
    CenterDialog();
    SetTimer(TIMER_PICTURE_MESSAGE, PICTURE_MESSAGE_MS);
    return TRUE;
}

void CPictureMessageDialog::OnPaint()
{
    CPaintDC dc(this);
    // Lets the dialog's background show between the letters.
    dc.SetBkMode(TRANSPARENT);
    RECT text = m_textRect;
    dc.DrawText(m_text, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    if (m_picture) {
        // Set at each paint, before drawing, so the picture uses the application's palette as it
        // is now.
        m_picture->SetColorTableFromAppPalette();
        m_picture->DrawAt(dc, m_pictureRect.left, m_pictureRect.top);
    }
}

void CPictureMessageDialog::OnTimer(UINT_PTR id)
{
    if (id != TIMER_PICTURE_MESSAGE)
        return;
    // A window timer repeats until it is killed, so it is stopped before closing to make this a
    // single shot.
    KillTimer(TIMER_PICTURE_MESSAGE);
    OnOK();
}

void CPictureMessageDialog::OnDestroyDialog()
{
    // Covers a message closed before its time ran out, when OnTimer has not stopped the timer.
    KillTimer(TIMER_PICTURE_MESSAGE);
    CGameDialog::OnDestroyDialog();
    m_picture.reset();
}

void ShowPictureMessage(int pictureIndex, const std::u16string& text)
{
    CPictureMessageDialog dialog;
    dialog.m_text = text;
    dialog.m_pictureIndex = pictureIndex;
    dialog.DoModal();
}

void ShowPictureMessageId(int pictureIndex, int stringId)
{
    ShowPictureMessage(pictureIndex, LoadString(stringId));
}
