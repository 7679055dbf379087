/*
 * Implements the child controls as windows that paint themselves: buttons, statics, edits, list
 * boxes, drop-down lists, scroll bars and tabs. A message enters a control's DefWindowProc, which
 * changes the state kept in the object, invalidates the window and tells the parent; what it does
 * not handle goes to CControl, which turns WM_PAINT into a call of Paint. Paint draws from that
 * state after asking the parent for colours, and owner-drawn items are left to the parent
 * altogether. List boxes and drop-down lists share ListItems for texts, item data and selection.
 * Notifications are sent, not posted, so the parent's handler runs in the middle of the control's
 * own method.
 */
#include "platform/ui/controls.h"

#include "platform/gdi/bmp.h"
#include "platform/gdi/font.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <cwctype>

namespace {

// Packs the control's id into the low word and the code into the high word, with the control
// itself in lParam. The call returns after the parent has handled it, so the caller's state may
// have changed by then. Without a parent nothing is sent.
void Notify(CWnd* control, UINT code)
{
    if (CWnd* parent = control->GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetDlgCtrlID(), code),
                            reinterpret_cast<LPARAM>(control));
}

// The coordinates are signed: while a control holds the capture, a point left of or above it comes
// out negative.
POINT PointOf(LPARAM l)
{
    return POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
}

// PtInRect leaves out the right and bottom edges, so a point at x equal to the width is outside.
bool IsInside(const CWnd* w, POINT client)
{
    RECT r;
    w->GetClientRect(&r);
    return PtInRect(r, client);
}

// Filled circle rows of a 12-pixel radio mark: (start, length) per row.
constexpr int kRadioRows[12][2] = {{4, 4}, {2, 8}, {1, 10}, {1, 10}, {0, 12}, {0, 12},
                                   {0, 12}, {0, 12}, {1, 10}, {1, 10}, {2, 8}, {4, 4}};

// The inset cuts that many pixels off each side of the 12-pixel mark, and the first and last rows
// drawn are narrowed to columns 4 to 7 to look round. With inset 4, rows 4 to 7 remain and each
// spans columns 4 to 7, which gives the 4 by 4 dot of a chosen radio button.
void FillCircle(CDC& dc, int x, int y, int inset, COLORREF color)
{
    for (int row = inset; row < 12 - inset; ++row) {
        int start = kRadioRows[row][0], length = kRadioRows[row][1];
        int a = std::max(start, inset), b = std::min(start + length, 12 - inset);
        if (row == inset || row == 11 - inset) {
            a = std::max(a, 4);
            b = std::min(b, 8);
        }
        if (b > a)
            dc.FillSolidRect(RECT{x + a, y + row, x + b, y + row + 1}, color);
    }
}

void DrawCheckMark(CDC& dc, int x, int y, COLORREF color)
{
    // A tick over a 9 x 7 area: down two rows, then up to the right.
    static const int rows[7][2] = {{6, 1}, {5, 2}, {0, 1}, {0, 2}, {1, 5}, {2, 3}, {3, 1}};
    static const int ys[7] = {0, 1, 2, 3, 4, 5, 6};
    // Each run is drawn one pixel wider and two rows high, so the strokes overlap into a thick
    // tick. The first entry, start 6 and length 1, fills columns 6 and 7 of rows 0 and 1.
    for (int i = 0; i < 7; ++i)
        dc.FillSolidRect(RECT{x + rows[i][0], y + ys[i], x + rows[i][0] + rows[i][1] + 1, y + ys[i] + 2}, color);
}

} // namespace

// The common end of the controls' message handling. A derived class passes on what it does not
// handle, so painting reaches its Paint from here.
LRESULT CControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        Paint(dc);
        return 0;
    }
    // Reports the background as erased without drawing, so whatever background a control shows has
    // to come from its Paint.
    case WM_ERASEBKGND:
        return 1;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Draws two one-pixel frames, one inside the other, and leaves the middle to the caller.
// Draw3dRect takes the top and left colour first, then the bottom and right one, so swapping light
// and dark turns a raised edge into a sunk one.
void DrawButtonEdge(CDC& dc, const RECT& r, bool sunk)
{
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF dark = GetSysColor(COLOR_WINDOWFRAME);
    if (sunk) {
        dc.Draw3dRect(r, dark, light);
        RECT in = r;
        InflateRect(&in, -1, -1);
        dc.Draw3dRect(in, shadow, GetSysColor(COLOR_BTNFACE));
    } else {
        dc.Draw3dRect(r, light, dark);
        RECT in = r;
        InflateRect(&in, -1, -1);
        dc.Draw3dRect(in, GetSysColor(COLOR_BTNFACE), shadow);
    }
}

// Asks the parent for the background brush with one of the WM_CTLCOLOR messages. The parent also
// gets the DC and may set colours on it, so what a caller sets before this call can be overridden
// and what it sets afterwards cannot. The answer is a CBrush pointer, not a handle. A null answer
// gives the fallback, which may itself be null.
CBrush* PrepareControlColors(CWnd* control, CDC& dc, UINT message, CBrush* fallback)
{
    CBrush* brush = nullptr;
    if (CWnd* parent = control->GetParent())
        brush = reinterpret_cast<CBrush*>(
            parent->SendMessage(message, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(control)));
    return brush ? brush : fallback;
}

// ---- Buttons ----------------------------------------------------------------------------------

bool CButton::CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       void* createParams)
{
    // The button kind is a number in the low style bits, not a set of flags, so it is compared
    // under the mask.
    if ((style & BS_TYPEMASK) == BS_GROUPBOX)
        exStyle |= WS_EX_TRANSPARENT;
    return CWnd::CreateEx(exStyle, text, style, rect, parent, id, createParams);
}

// Changes the mark without telling the parent; BN_CLICKED comes from Click alone.
void CButton::SetCheck(int check)
{
    if (m_check != check) {
        m_check = check;
        Invalidate(true);
    }
}

UINT CButton::GetState() const
{
    // The check value fills the two low bits, and pushed and focus are added as flags above them.
    UINT state = UINT(m_check) & 3;
    if (m_pushed)
        state |= BST_PUSHED;
    if (GetFocus() == this)
        state |= BST_FOCUS;
    return state;
}

// An owner-drawn button is redrawn at once through the parent, with the reason for it; the other
// kinds wait for the next paint.
void CButton::SetState(bool pushed)
{
    if (m_pushed == pushed)
        return;
    m_pushed = pushed;
    if (GetButtonStyle() == BS_OWNERDRAW)
        DrawOwner(ODA_SELECT);
    else
        Invalidate(true);
}

void CButton::SetButtonStyle(UINT style, bool redraw)
{
    // Replaces the kind and leaves the other style bits alone.
    ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
    if (redraw)
        Invalidate(true);
}

// The common end of a stylus click, the space key and BM_CLICK. The automatic kinds change their
// mark before the parent is told, so its handler reads the new state; for other kinds the mark is
// left to the parent.
void CButton::Click()
{
    UINT type = GetButtonStyle();
    if (type == BS_AUTOCHECKBOX) {
        SetCheck(m_check ? 0 : 1);
    } else if (type == BS_AUTORADIOBUTTON) {
        // Checks this one and clears the others of its group.
        if (CWnd* parent = GetParent()) {
            CWnd* other = this;
            // The group is walked as a ring that leads back to this button, which ends the loop.
            // The limit of 256 steps ends it as well if the ring never returns here.
            for (int guard = 0; guard < 256; ++guard) {
                other = parent->GetNextDlgGroupItem(other);
                if (!other || other == this)
                    break;
                if (auto* radio = dynamic_cast<CButton*>(other); radio && radio->GetButtonStyle() == BS_AUTORADIOBUTTON)
                    radio->SetCheck(0);
            }
        }
        SetCheck(1);
    }
    Notify(this, BN_CLICKED);
}

// Translates the button's state into the flags an owner-drawing parent expects; a disabled button
// is reported as both disabled and grayed.
UINT CButton::OwnerState() const
{
    UINT state = 0;
    if (m_pushed)
        state |= ODS_SELECTED;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED | ODS_GRAYED;
    if (GetFocus() == this)
        state |= ODS_FOCUS;
    if (m_check)
        state |= ODS_CHECKED;
    return state;
}

// Draws outside WM_PAINT, for a change of state or focus. The structure points to a DC on this
// stack frame, so the parent must not keep it after the message.
void CButton::DrawOwner(UINT action)
{
    if (!IsWindowVisible())
        return;
    CClientDC dc(this);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = GetDlgCtrlID();
    item.itemAction = action;
    item.itemState = OwnerState();
    item.hwndItem = this;
    item.hDC = &dc;
    GetClientRect(&item.rcItem);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
    else
        DrawItem(&item);
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    UINT type = GetButtonStyle();
    switch (message) {
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so quick taps are not lost.
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX)
            return 0;
        SetFocus();
        // The capture brings the moves and the release here even after the stylus has left the
        // button.
        SetCapture();
        m_tracking = true;
        SetState(true);
        return 0;
    case WM_MOUSEMOVE:
        // Sliding off the button raises it and sliding back presses it again, while the capture is
        // held.
        if (m_tracking && GetCapture() == this)
            SetState(IsInside(this, PointOf(lParam)));
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            // Cleared before ReleaseCapture, which can lead to WM_CAPTURECHANGED; that case would
            // otherwise end the press a second time.
            m_tracking = false;
            bool inside = IsInside(this, PointOf(lParam));
            if (GetCapture() == this)
                ReleaseCapture();
            // The button is raised before Click tells the parent, and nothing of the button is
            // used after Click, whose notification runs the parent's code.
            SetState(false);
            if (inside)
                Click();
        }
        return 0;
    // Losing the capture or a cancel ends the press without a click.
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        if (m_tracking) {
            m_tracking = false;
            SetState(false);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (type == BS_OWNERDRAW)
            DrawOwner(ODA_FOCUS);
        else
            Invalidate(true);
        return 0;
    case WM_KEYDOWN:
        // The space key clicks as it goes down, without a pressed look in between. Other keys end
        // here.
        if (wParam == VK_SPACE) {
            Click();
            return 0;
        }
        return 0;
    // Tells the dialog what kind of button this is, so it can find the default button and treat
    // radio buttons as a group.
    case WM_GETDLGCODE: {
        UINT code = DLGC_BUTTON;
        if (type == BS_DEFPUSHBUTTON)
            code |= DLGC_DEFPUSHBUTTON;
        else if (type == BS_PUSHBUTTON)
            code |= DLGC_UNDEFPUSHBUTTON;
        else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            code |= DLGC_RADIOBUTTON;
        return LRESULT(code);
    }
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        SetCheck(int(wParam));
        return 0;
    case BM_GETSTATE:
        return LRESULT(GetState());
    case BM_SETSTATE:
        SetState(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        SetButtonStyle(UINT(wParam), lParam != 0);
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    case WM_ENABLE:
        if (type == BS_OWNERDRAW)
            Invalidate(true);
        return 0;
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CButton::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    UINT type = GetButtonStyle();
    // The parent draws everything, background included, so nothing is painted before or after its
    // turn.
    if (type == BS_OWNERDRAW) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = GetDlgCtrlID();
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = OwnerState();
        item.hwndItem = this;
        item.hDC = &dc;
        item.rcItem = r;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
        return;
    }
    bool enabled = IsWindowEnabled();
    bool focus = GetFocus() == this;
    // The text colour is set after this call, so of the parent's answer only the brush counts
    // here. Push buttons keep the system face; group boxes, check boxes and radio buttons use the
    // brush as their background.
    CBrush* face = PrepareControlColors(this, dc, WM_CTLCOLORBTN, GetSysColorBrush(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        dc.FillRect(r, GetSysColorBrush(COLOR_BTNFACE));
        RECT edge = r;
        // The default button has an extra dark frame, and its raised edge moves in by one pixel to
        // make room.
        if (type == BS_DEFPUSHBUTTON) {
            dc.FrameRect(r, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&edge, -1, -1);
        }
        DrawButtonEdge(dc, edge, m_pushed);
        RECT text = edge;
        // The label moves one pixel down and right with the press.
        if (m_pushed)
            OffsetRect(&text, 1, 1);
        dc.DrawText(m_text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (focus) {
            RECT f = edge;
            InflateRect(&f, -3, -3);
            dc.DrawFocusRect(f);
        }
        return;
    }
    dc.FillRect(r, face);
    if (type == BS_GROUPBOX) {
        SIZE ext = dc.GetTextExtent(m_text);
        // The frame line runs through the middle of the caption: a text 14 pixels high puts the
        // top of the frame at row 7.
        int mid = ext.cy / 2;
        RECT frame{r.left, r.top + mid, r.right, r.bottom};
        dc.Draw3dRect(frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        if (!m_text.empty()) {
            // The label's strip is filled with the background to break the frame line. It is 4
            // pixels wider than the text, which then starts 2 pixels in.
            RECT label{r.left + 6, r.top, r.left + 10 + ext.cx, r.top + ext.cy};
            dc.FillRect(label, face);
            OffsetRect(&label, 2, 0);
            dc.DrawText(m_text, &label, DT_LEFT | DT_TOP | DT_SINGLELINE);
        }
        return;
    }
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    // Centres the 12-pixel mark in the height: in a control 20 pixels high it starts at row 4.
    int boxY = (r.bottom - r.top - 12) / 2;
    if (radio) {
        FillCircle(dc, r.left, boxY, 0, GetSysColor(COLOR_BTNSHADOW));
        // A circle one pixel smaller over the shadow circle leaves a one-pixel ring. It takes the
        // face colour while pressed.
        FillCircle(dc, r.left, boxY, 1, GetSysColor(m_pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        if (m_check)
            FillCircle(dc, r.left, boxY, 4, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    } else {
        RECT box{r.left, boxY, r.left + 12, boxY + 12};
        dc.FillSolidRect(box, GetSysColor(m_pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        dc.Draw3dRect(box, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        if (m_check)
            DrawCheckMark(dc, box.left + 1, box.top + 2, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    // The text starts 16 pixels in, past the 12-pixel mark and a gap of 4.
    RECT text{r.left + 16, r.top, r.right, r.bottom};
    dc.DrawText(m_text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (focus) {
        SIZE ext = dc.GetTextExtent(m_text);
        // The focus rectangle surrounds the text by one pixel and uses the same vertical centring
        // as the text itself.
        RECT f{text.left - 1, (r.bottom - ext.cy) / 2 - 1, text.left + ext.cx + 1, (r.bottom + ext.cy) / 2 + 1};
        dc.DrawFocusRect(f);
    }
}

// ---- Bitmap buttons ------------------------------------------------------------------------------

static bool LoadNamedPicture(std::string_view name, CBitmap* out)
{
    // An empty name stands for a picture that was not given, so no resource is looked up.
    if (name.empty())
        return false;
    return LoadBitmapResource(name, out);
}

// Replaces the whole set of pictures. The first one is required; the others may be missing, and
// DrawItem then falls back on what there is.
bool CBitmapButton::LoadBitmaps(std::string_view up, std::string_view down, std::string_view focus,
                                std::string_view disabled)
{
    // The old pictures go first, so when the first name cannot be loaded the button is left
    // without a picture.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!LoadNamedPicture(up, &m_bitmap))
        return false;
    LoadNamedPicture(down, &m_bitmapSel);
    LoadNamedPicture(focus, &m_bitmapFocus);
    LoadNamedPicture(disabled, &m_bitmapDisabled);
    Invalidate(true);
    return true;
}

bool CBitmapButton::LoadBitmaps(int up, int down, int focus, int disabled)
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!LoadBitmapResource(up, &m_bitmap))
        return false;
    // Zero means that no picture was given for the state. The result of these loads is ignored, as
    // the first picture can stand in for them.
    if (down)
        LoadBitmapResource(down, &m_bitmapSel);
    if (focus)
        LoadBitmapResource(focus, &m_bitmapFocus);
    if (disabled)
        LoadBitmapResource(disabled, &m_bitmapDisabled);
    Invalidate(true);
    return true;
}

void CBitmapButton::SizeToContent()
{
    if (!m_bitmap.IsValid())
        return;
    // Keeps the top left corner and takes the size of the first picture.
    RECT r = GetRectInParent();
    MoveWindow(r.left, r.top, m_bitmap.GetWidth(), m_bitmap.GetHeight(), true);
}

// Takes over the dialog's control of this id and derives the picture names from its caption: the
// caption OK loads OKU, OKD, OKF and OKX, of which only the first must exist.
bool CBitmapButton::AutoLoad(UINT id, CWnd* parent)
{
    if (!SubclassDlgItem(id, parent))
        return false;
    std::string name;
    // Each character is cut down to one byte, so the caption must be plain ASCII to match a
    // resource name.
    for (char16_t c : m_text)
        name.push_back(char(c));
    if (!LoadBitmaps(name + "U", name + "D", name + "F", name + "X"))
        return false;
    SizeToContent();
    return true;
}

// Pressed goes before focused, and focused before disabled. A state without its picture falls
// through to the next test: a button both pressed and focused shows the focus picture when it has
// no pressed one.
void CBitmapButton::DrawItem(DRAWITEMSTRUCT* item)
{
    CBitmap* picture = &m_bitmap;
    if ((item->itemState & ODS_SELECTED) && m_bitmapSel.IsValid())
        picture = &m_bitmapSel;
    else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus.IsValid())
        picture = &m_bitmapFocus;
    else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled.IsValid())
        picture = &m_bitmapDisabled;
    if (!picture->IsValid())
        return;
    CDC source(picture);
    // Drawn at its own size from the item's corner, never stretched.
    item->hDC->BitBlt(item->rcItem.left, item->rcItem.top, picture->GetWidth(), picture->GetHeight(), &source, 0, 0,
                      SRCCOPY);
}

// ---- Statics ------------------------------------------------------------------------------------------

bool CStatic::CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       void* createParams)
{
    if (!(style & SS_NOTIFY))
        exStyle |= WS_EX_TRANSPARENT;
    if (!CWnd::CreateEx(exStyle, text, style, rect, parent, id, createParams))
        return false;
    if ((style & SS_TYPEMASK) == SS_BITMAP && !text.empty()) {
        // The template names the picture: a bitmap number or name.
        std::string name;
        for (char16_t c : text)
            name.push_back(char(c));
        // A caption made of digits alone is a resource number, so 120 loads bitmap 120, while any
        // other text is looked up as a name.
        bool numeric = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numeric ? LoadBitmapResource(std::atoi(name.c_str()), &m_ownBitmap) : LoadBitmapResource(name, &m_ownBitmap))
            m_bitmap = &m_ownBitmap;
    }
    return true;
}

// Stores the pointer alone, so the caller must keep the bitmap alive while it is shown. The
// pointer handed back may be the static's own picture loaded at creation, which the caller must
// not delete.
CBitmap* CStatic::SetBitmap(CBitmap* bitmap)
{
    CBitmap* old = m_bitmap;
    m_bitmap = bitmap;
    Invalidate(true);
    return old;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // Without SS_NOTIFY a press ends here and the parent hears nothing.
        if (GetStyle() & SS_NOTIFY)
            Notify(this, STN_CLICKED);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CStatic::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    DWORD type = GetStyle() & SS_TYPEMASK;
    // The plain rectangles and frames use fixed system colours and return before the parent is
    // asked for any.
    switch (type) {
    case SS_BLACKRECT: dc.FillSolidRect(r, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: dc.FillSolidRect(r, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: dc.FillSolidRect(r, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: dc.FrameRect(r, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: dc.FrameRect(r, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: dc.FrameRect(r, GetSysColorBrush(COLOR_WINDOW)); return;
    default: break;
    }
    CBrush* brush = PrepareControlColors(this, dc, WM_CTLCOLORSTATIC, nullptr);
    // The null fallback passed above shows whether the parent answered. Only without an answer are
    // the default colours set, so those the parent put on the DC survive.
    if (!brush) {
        dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_STATICTEXT : COLOR_GRAYTEXT));
        dc.SetBkColor(GetSysColor(COLOR_STATIC));
        brush = GetSysColorBrush(COLOR_STATIC);
    }
    dc.FillRect(r, brush);
    if (type == SS_BITMAP) {
        if (m_bitmap && m_bitmap->IsValid()) {
            CDC source(m_bitmap);
            int x = 0, y = 0;
            // A picture 40 pixels wide in a control of 100 starts at column 30. A larger picture
            // gets a negative start and loses the same amount on both sides.
            if (GetStyle() & SS_CENTERIMAGE) {
                x = (r.right - m_bitmap->GetWidth()) / 2;
                y = (r.bottom - m_bitmap->GetHeight()) / 2;
            }
            dc.BitBlt(x, y, m_bitmap->GetWidth(), m_bitmap->GetHeight(), &source, 0, 0, SRCCOPY);
        }
        return;
    }
    dc.SetBkMode(TRANSPARENT);
    // An ampersand in a static's text is drawn as it is, not as a mark for the next letter.
    UINT format = DT_NOPREFIX;
    if (type == SS_CENTER)
        format |= DT_CENTER | DT_WORDBREAK;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT | DT_WORDBREAK;
    else if (type == SS_LEFTNOWORDWRAP)
        format |= DT_LEFT | DT_SINGLELINE;
    else
        format |= DT_LEFT | DT_WORDBREAK;
    // For texts this style means vertical centring, which DT_VCENTER gives only together with a
    // single line, so word wrap is taken out.
    if (GetStyle() & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    dc.DrawText(m_text, &r, format);
}

// ---- Edits ----------------------------------------------------------------------------------------------

void CEdit::SetLimitText(UINT maxChars)
{
    // Zero restores the default limit. A text already longer is not cut; the limit is checked as
    // characters are inserted.
    m_limit = maxChars ? maxChars : 30000;
}

void CEdit::SetReadOnly(bool readOnly)
{
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    // With the focus here the input panel follows the change at once; without it the panel is left
    // alone.
    if (GetFocus() == this)
        SHSipPreference(this, readOnly ? SIP_DOWN : SIP_UP);
}

// A negative start drops the selection and leaves the caret in place. A negative or too large end
// means the end of the text, so 0 and -1 select everything. The caret goes to the end of the
// selection.
void CEdit::SetSel(int start, int end, bool)
{
    int n = int(m_text.size());
    if (start < 0) {
        m_anchor = m_caret;
        Invalidate(true);
        return;
    }
    if (end < 0 || end > n)
        end = n;
    m_anchor = std::min(start, n);
    m_caret = end;
    Invalidate(true);
}

// The anchor may lie on either side of the caret, depending on the direction of selecting. The
// result is ordered, and end is the position after the last selected character.
void CEdit::GetSel(int& start, int& end) const
{
    start = std::min(m_anchor, m_caret);
    end = std::max(m_anchor, m_caret);
}

void CEdit::ReplaceSel(const CString& text)
{
    int a, b;
    GetSel(a, b);
    m_text.erase(size_t(a), size_t(b - a));
    m_caret = m_anchor = a;
    // Inserting one character at a time applies the text limit: the rest is dropped, with a beep
    // and EN_MAXTEXT for each refused character.
    for (char16_t c : text)
        Insert(c);
    Changed();
}

// Insert does not call this itself, so ReplaceSel reports a whole text with a single EN_CHANGE.
void CEdit::Changed()
{
    Invalidate(true);
    Notify(this, EN_CHANGE);
}

void CEdit::Insert(char16_t ch)
{
    int a, b;
    GetSel(a, b);
    // The selection is removed before the limit is checked, so a full edit still takes a character
    // typed over a selection.
    if (b > a) {
        m_text.erase(size_t(a), size_t(b - a));
        m_caret = m_anchor = a;
    }
    if (m_text.size() >= m_limit) {
        MessageBeep(0);
        Notify(this, EN_MAXTEXT);
        return;
    }
    m_text.insert(m_text.begin() + m_caret, ch);
    ++m_caret;
    m_anchor = m_caret;
}

// Finds the caret position for a client x. A character is split at its middle: for one that spans
// 10 to 18, a target of 13 gives the position before it and 14 goes on to the next.
int CEdit::CharAt(int x) const
{
    CFont* font = GetFont();
    // Adds the scrolled-off part and takes away the left margin of 2, the reverse of where Paint
    // puts left-aligned text.
    int target = x + m_scroll - 2;
    for (int i = 0; i < int(m_text.size()); ++i) {
        int left = font->MeasureWidth(std::u16string_view(m_text).substr(0, size_t(i)));
        int right = font->MeasureWidth(std::u16string_view(m_text).substr(0, size_t(i) + 1));
        if (target < (left + right) / 2)
            return i;
    }
    return int(m_text.size());
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // Taking the focus selects the whole text, so it must come before the caret is placed; in
        // the other order the click's position would be lost.
        SetFocus();
        m_caret = m_anchor = CharAt(GET_X_LPARAM(lParam));
        Invalidate(true);
        return 0;
    case WM_SETFOCUS:
        m_anchor = 0;
        m_caret = int(m_text.size());
        Invalidate(true);
        if (!IsReadOnly())
            SHSipPreference(this, SIP_UP);
        Notify(this, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The selection collapses to the caret, so nothing is selected when the focus is
        // elsewhere.
        m_anchor = m_caret;
        Invalidate(true);
        SHSipPreference(this, SIP_DOWN);
        Notify(this, EN_KILLFOCUS);
        return 0;
    case WM_CHAR: {
        if (IsReadOnly())
            return 0;
        char16_t ch = char16_t(wParam);
        if (ch == u'\b') {
            int a, b;
            GetSel(a, b);
            // Backspace removes the selection if there is one, else the character before the
            // caret. At the start of the text it does nothing and sends no EN_CHANGE.
            if (b > a) {
                m_text.erase(size_t(a), size_t(b - a));
                m_caret = m_anchor = a;
            } else if (m_caret > 0) {
                m_text.erase(size_t(m_caret - 1), 1);
                m_anchor = --m_caret;
            } else {
                return 0;
            }
            Changed();
            return 0;
        }
        // Other control characters, such as Return, Tab and Escape, do not enter the text.
        if (ch < 0x20)
            return 0;
        if ((GetStyle() & ES_NUMBER) && (ch < u'0' || ch > u'9')) {
            MessageBeep(0);
            return 0;
        }
        // Insert may refuse the character at the limit, so the texts are compared to decide
        // whether EN_CHANGE is due. Typing the same letter over a selected one counts as no
        // change.
        CString before = m_text;
        Insert(ch);
        if (m_text != before)
            Changed();
        else
            Invalidate(true);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT: m_caret = std::max(0, m_caret - 1); break;
        case VK_RIGHT: m_caret = std::min(int(m_text.size()), m_caret + 1); break;
        case VK_HOME: m_caret = 0; break;
        case VK_END: m_caret = int(m_text.size()); break;
        case VK_DELETE:
            if (!IsReadOnly() && m_caret < int(m_text.size())) {
                m_text.erase(size_t(m_caret), 1);
                m_anchor = m_caret;
                Changed();
            }
            return 0;
        default: return 0;
        }
        // Without Shift the anchor follows the caret and the selection is gone. With Shift it
        // stays behind, so the selection grows or shrinks with the move.
        if (!GetAsyncKeyState(VK_SHIFT))
            m_anchor = m_caret;
        Invalidate(true);
        return 0;
    // Asks the dialog to leave characters and arrow keys to the edit.
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case EM_LIMITTEXT:
        SetLimitText(UINT(wParam));
        return 0;
    case EM_SETREADONLY:
        SetReadOnly(wParam != 0);
        return TRUE;
    case EM_SETSEL:
        SetSel(int(intptr_t(wParam)), int(lParam));
        return 0;
    case EM_GETSEL: {
        int a, b;
        GetSel(a, b);
        return MAKELPARAM(a, b);
    }
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CEdit::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    // A disabled edit is coloured like a read-only one.
    bool readOnly = IsReadOnly() || !IsWindowEnabled();
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.SetBkColor(GetSysColor(readOnly ? COLOR_STATIC : COLOR_WINDOW));
    // Here the colours are set before the parent is asked, so it can change them through the DC.
    CBrush* brush = PrepareControlColors(this, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                         GetSysColorBrush(readOnly ? COLOR_STATIC : COLOR_WINDOW));
    dc.FillRect(r, brush);
    if (!(GetStyle() & WS_BORDER))
        dc.FrameRect(r, GetSysColorBrush(COLOR_WINDOWFRAME));
    CFont* font = GetFont();
    TEXTMETRIC tm = font->GetTextMetrics();
    // The caret's distance from the start of the text, before scrolling.
    int caretX = font->MeasureWidth(std::u16string_view(m_text).substr(0, size_t(m_caret)));
    int inner = r.right - 4;
    // Scrolls just far enough to keep the caret inside. In an edit 100 pixels wide inner is 96, so
    // a caret at 150 sets m_scroll to 54.
    if (caretX - m_scroll > inner)
        m_scroll = caretX - inner;
    // The caret has moved off the left side, so the view goes back to where it is.
    if (caretX - m_scroll < 0)
        m_scroll = caretX;
    int top = (r.bottom - tm.tmHeight) / 2;
    RECT clip{2, 1, r.right - 2, r.bottom - 1};
    int saved = dc.SaveDC();
    // Keeps long texts off the frame; RestoreDC at the end lifts the clip again.
    dc.IntersectClipRect(clip);
    bool focus = GetFocus() == this;
    int a, b;
    GetSel(a, b);
    dc.SetBkMode(TRANSPARENT);
    int x = 2 - m_scroll;
    // Centred and right-aligned texts are placed by their width alone, without the scroll offset.
    if (GetStyle() & ES_CENTER)
        x = (r.right - font->MeasureWidth(m_text)) / 2;
    else if (GetStyle() & ES_RIGHT)
        x = r.right - 2 - font->MeasureWidth(m_text);
    // The selection is kept but not shown while the focus is elsewhere.
    if (focus && b > a) {
        int sx = x + font->MeasureWidth(std::u16string_view(m_text).substr(0, size_t(a)));
        int ex = x + font->MeasureWidth(std::u16string_view(m_text).substr(0, size_t(b)));
        dc.FillSolidRect(RECT{sx, top, ex, top + tm.tmHeight}, GetSysColor(COLOR_HIGHLIGHT));
    }
    dc.ExtTextOut(x, top, 0, nullptr, m_text);
    if (focus && b > a) {
        // The selected part again in the highlight text colour.
        int sx = x + font->MeasureWidth(std::u16string_view(m_text).substr(0, size_t(a)));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc.ExtTextOut(sx, top, 0, nullptr, std::u16string_view(m_text).substr(size_t(a), size_t(b - a)));
    }
    // The caret is a line one pixel wide, drawn only when the edit has the focus, can be typed in
    // and has no selection.
    if (focus && !IsReadOnly() && a == b)
        dc.FillSolidRect(RECT{x + caretX, top, x + caretX + 1, top + tm.tmHeight}, GetSysColor(COLOR_WINDOWTEXT));
    dc.RestoreDC(saved);
}

// ---- List boxes ------------------------------------------------------------------------------------

bool CListBox::CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        void* createParams)
{
    // Set before the window exists, so messages that arrive during creation already find it right.
    m_ownerDraw = (style & LBS_OWNERDRAWFIXED) != 0;
    if (!CWnd::CreateEx(exStyle | WS_EX_DBLCLKS, text, style, rect, parent, id, createParams))
        return false;
    m_itemHeight = GetFont()->GetTextMetrics().tmHeight + 2;
    if (m_ownerDraw && parent) {
        // The parent of an owner-drawn list may choose the row height. The default is filled in
        // beforehand, and an answer of zero keeps it.
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = id;
        measure.itemHeight = UINT(m_itemHeight);
        parent->SendMessage(WM_MEASUREITEM, WPARAM(id), reinterpret_cast<LPARAM>(&measure));
        if (measure.itemHeight > 0)
            m_itemHeight = int(measure.itemHeight);
    }
    return true;
}

// In a sorted list the text goes after those that are less or equal, so equal texts keep their
// order of arrival: b added to a, b, c lands at index 2. This relies on the list being in order
// already.
int ListItems::Add(const CString& text, bool sorted)
{
    int at = Count();
    if (sorted) {
        at = 0;
        while (at < Count() && texts[size_t(at)] <= text)
            ++at;
    }
    return Insert(at, text);
}

int ListItems::Insert(int index, const CString& text)
{
    // An index out of range, such as -1, appends.
    if (index < 0 || index > Count())
        index = Count();
    // Texts and data run in parallel, so both must change together or item data would belong to
    // the wrong row.
    texts.insert(texts.begin() + index, text);
    data.insert(data.begin() + index, 0);
    // The selection stays on the same item as the rows shift. With nothing selected it is -1 and
    // is never moved.
    if (sel >= index)
        ++sel;
    return index;
}

// Returns the number of items left, or -1 for a bad index. Deleting the selected item leaves
// nothing selected; deleting one above it moves the selection up with its item.
int ListItems::Delete(int index)
{
    if (!Valid(index))
        return -1;
    texts.erase(texts.begin() + index);
    data.erase(data.begin() + index);
    if (sel == index)
        sel = -1;
    else if (sel > index)
        --sel;
    return Count();
}

void ListItems::Clear()
{
    texts.clear();
    data.clear();
    sel = -1;
}

// Searches from the item after startAfter, wraps round and looks at startAfter last: with 4 items
// and startAfter 2 the order is 3, 0, 1, 2, and -1 starts at the top. Letters are compared without
// case. In prefix mode a longer item matches too.
int ListItems::Find(int startAfter, const CString& text, bool prefix) const
{
    int n = Count();
    auto same = [](char16_t a, char16_t b) { return std::towlower(wint_t(a)) == std::towlower(wint_t(b)); };
    for (int k = 1; k <= n; ++k) {
        // The second remainder keeps the index from being negative when startAfter is.
        int i = ((startAfter + k) % n + n) % n;
        const CString& s = texts[size_t(i)];
        // The length test also keeps std::equal from reading past the end of a shorter item.
        bool fits = prefix ? s.size() >= text.size() : s.size() == text.size();
        if (fits && std::equal(text.begin(), text.end(), s.begin(), same))
            return i;
    }
    return -1;
}

int CListBox::AddString(const CString& text)
{
    int at = m_items.Add(text, (GetStyle() & LBS_SORT) != 0);
    Invalidate(true);
    return at;
}

int CListBox::InsertString(int index, const CString& text)
{
    int at = m_items.Insert(index, text);
    Invalidate(true);
    return at;
}

int CListBox::DeleteString(int index)
{
    int left = m_items.Delete(index);
    // Keeps the first visible row on an existing item; the outer max covers a list that has become
    // empty.
    m_top = std::max(0, std::min(m_top, m_items.Count() - 1));
    Invalidate(true);
    return left;
}

void CListBox::ResetContent()
{
    m_items.Clear();
    m_top = 0;
    Invalidate(true);
}

// Selects from code, without telling the parent; SelectAndNotify is the way for user input. An
// index out of range clears the selection.
int CListBox::SetCurSel(int index)
{
    if (index < -1 || index >= m_items.Count())
        index = -1;
    if (index == m_items.sel)
        return index;
    int old = m_items.sel;
    m_items.sel = index;
    if (index >= 0) {
        // Scrolls as little as needed to show the item: with 5 rows from the top, selecting index
        // 7 makes 3 the first row.
        int rows = std::max(1, VisibleRows());
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + rows)
            m_top = index - rows + 1;
    }
    if (m_ownerDraw && IsWindowVisible() && !HasUpdate()) {
        CClientDC dc(this);
        if (old >= 0)
            DrawOwnerItem(dc, old, ODA_SELECT);
        if (index >= 0)
            DrawOwnerItem(dc, index, ODA_SELECT);
    } else {
        Invalidate(true);
    }
    return index == -1 ? LB_ERR : index;
}

// Returns the length of the text. A bad index gives LB_ERR and leaves text untouched, which is why
// GetItemText returns an empty string for it.
int CListBox::GetText(int index, CString& text) const
{
    if (!m_items.Valid(index))
        return LB_ERR;
    text = m_items.texts[size_t(index)];
    return int(text.size());
}

CString CListBox::GetItemText(int index) const
{
    CString text;
    GetText(index, text);
    return text;
}

int CListBox::GetTextLen(int index) const
{
    return m_items.Valid(index) ? int(m_items.texts[size_t(index)].size()) : LB_ERR;
}

int CListBox::SetItemData(int index, uintptr_t data)
{
    if (!m_items.Valid(index))
        return LB_ERR;
    m_items.data[size_t(index)] = data;
    return 0;
}

uintptr_t CListBox::GetItemData(int index) const
{
    // A bad index gives LB_ERR converted to the data type, so an item that holds that same value
    // looks like an error.
    return m_items.Valid(index) ? m_items.data[size_t(index)] : uintptr_t(LB_ERR);
}

int CListBox::SetItemHeight(int, int height)
{
    // One height from 1 to 255 serves for all rows; the index argument is ignored.
    if (height <= 0 || height > 255)
        return LB_ERR;
    m_itemHeight = height;
    Invalidate(true);
    return 0;
}

int CListBox::GetItemHeight(int) const
{
    return m_itemHeight;
}

int CListBox::SetTopIndex(int index)
{
    // The max lets index 0 through for an empty list. The last item may become the first row, with
    // blank space below it.
    if (index < 0 || index >= std::max(1, m_items.Count()))
        return LB_ERR;
    m_top = index;
    Invalidate(true);
    return 0;
}

int CListBox::FindStringExact(int startAfter, const CString& text) const
{
    return m_items.Find(startAfter, text, false);
}

// The part that holds the rows: inside the one-pixel frame, and without the scroll strip. The
// strip is reserved whenever the style asks for it, even if everything fits.
RECT CListBox::ListArea() const
{
    RECT r;
    GetClientRect(&r);
    InflateRect(&r, -1, -1);
    if (GetStyle() & WS_VSCROLL)
        r.right -= GetSystemMetrics(SM_CXVSCROLL);
    return r;
}

int CListBox::VisibleRows() const
{
    RECT area = ListArea();
    // Counts whole rows only, so 100 pixels at a height of 16 make 6.
    return m_itemHeight > 0 ? (area.bottom - area.top) / m_itemHeight : 0;
}

int CListBox::GetItemRect(int index, RECT* rect) const
{
    if (index < 0 || index >= m_items.Count())
        return LB_ERR;
    RECT area = ListArea();
    // Rows are counted from the first visible one, so an item scrolled off above gets a rectangle
    // over the list. With area.top 1, m_top 3 and a height of 16, item 5 starts at 33.
    int y = area.top + (index - m_top) * m_itemHeight;
    *rect = RECT{area.left, y, area.right, y + m_itemHeight};
    return 0;
}

void CListBox::DrawOwnerItem(CDC& dc, int index, UINT action)
{
    RECT item;
    if (GetItemRect(index, &item) == LB_ERR)
        return;
    RECT area = ListArea();
    // Rows entirely outside the list area are not offered to the parent.
    if (item.bottom <= area.top || item.top >= area.bottom)
        return;
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = GetDlgCtrlID();
    dis.itemID = UINT(index);
    dis.itemAction = action;
    dis.itemState = (index == m_items.sel ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED);
    dis.hwndItem = this;
    dis.hDC = &dc;
    dis.rcItem = item;
    dis.itemData = m_items.data[size_t(index)];
    // The clip keeps the parent's drawing off the frame and the scroll strip, and restoring the DC
    // also undoes the state the parent changed on it.
    int saved = dc.SaveDC();
    dc.IntersectClipRect(area);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
    dc.RestoreDC(saved);
}

void CListBox::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    CBrush* brush = PrepareControlColors(this, dc, WM_CTLCOLORLISTBOX, GetSysColorBrush(COLOR_WINDOW));
    dc.FillRect(r, brush);
    dc.FrameRect(r, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT area = ListArea();
    int rows = VisibleRows();
    // Read back after the parent was asked, since it may have set its own colour; the loop needs
    // it again after each selected row.
    COLORREF text = dc.GetTextColor();
    // Goes one row past the whole ones, so a row cut off by the bottom edge is drawn as well.
    for (int i = m_top; i < m_items.Count() && i <= m_top + rows; ++i) {
        if (m_ownerDraw) {
            DrawOwnerItem(dc, i, ODA_DRAWENTIRE);
            continue;
        }
        RECT item;
        GetItemRect(i, &item);
        // Cuts the row to the list area and skips it when nothing is left.
        if (!IntersectRect(&item, item, area))
            continue;
        bool selected = i == m_items.sel;
        if (selected)
            dc.FillSolidRect(item, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        RECT t{item.left + 2, item.top, item.right, item.bottom};
        int saved = dc.SaveDC();
        dc.IntersectClipRect(area);
        dc.DrawText(m_items.texts[size_t(i)], &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc.RestoreDC(saved);
    }
    if (GetStyle() & WS_VSCROLL) {
        // A plain scroll strip: two arrow boxes and the thumb between.
        int w = GetSystemMetrics(SM_CXVSCROLL);
        RECT strip{area.right, 1, r.right - 1, r.bottom - 1};
        dc.FillSolidRect(strip, GetSysColor(COLOR_SCROLLBAR));
        RECT up{strip.left, strip.top, strip.right, strip.top + w};
        RECT down{strip.left, strip.bottom - w, strip.right, strip.bottom};
        for (const RECT& box : {up, down}) {
            dc.FillSolidRect(box, GetSysColor(COLOR_BTNFACE));
            DrawButtonEdge(dc, box, false);
        }
        int count = m_items.Count();
        if (count > rows && rows > 0) {
            int track = down.top - up.bottom;
            // The thumb's share of the track is that of the visible rows, but at least 8 pixels.
            // With a track of 100, 5 rows and 20 items it is 25 long, and m_top 15, the last page,
            // moves it down by 75, to the end of the track.
            int thumb = std::max(8, track * rows / count);
            int y = up.bottom + (track - thumb) * m_top / std::max(1, count - rows);
            RECT t{strip.left, y, strip.right, y + thumb};
            dc.FillSolidRect(t, GetSysColor(COLOR_BTNFACE));
            DrawButtonEdge(dc, t, false);
        }
        COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
        int cx = (strip.left + strip.right) / 2;
        for (int k = 0; k < 3; ++k) {
            dc.FillSolidRect(RECT{cx - k, up.top + 5 + k, cx + k + 1, up.top + 6 + k}, arrow);
            dc.FillSolidRect(RECT{cx - k, down.bottom - 6 - k, cx + k + 1, down.bottom - 5 - k}, arrow);
        }
    }
}

// The path for stylus and keys. Choosing the selected item again sends nothing, and LBN_SELCHANGE
// needs the LBS_NOTIFY style.
void CListBox::SelectAndNotify(int index)
{
    if (index == m_items.sel)
        return;
    SetCurSel(index);
    if (GetStyle() & LBS_NOTIFY)
        Notify(this, LBN_SELCHANGE);
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus();
        POINT p = PointOf(lParam);
        RECT area = ListArea();
        // The strip has no dragging. A press on an arrow box moves one row; between the boxes the
        // upper half of the control pages up and the lower half down, wherever the thumb is.
        if ((GetStyle() & WS_VSCROLL) && p.x >= area.right) {
            int rows = VisibleRows();
            int w = GetSystemMetrics(SM_CXVSCROLL);
            RECT client;
            GetClientRect(&client);
            // The last first row that still fills the list; zero when all items fit.
            int maxTop = std::max(0, m_items.Count() - rows);
            if (p.y < w + 1)
                m_top = std::max(0, m_top - 1);
            else if (p.y >= client.bottom - 1 - w)
                m_top = std::min(maxTop, m_top + 1);
            else
                m_top = p.y < client.bottom / 2 ? std::max(0, m_top - rows) : std::min(maxTop, m_top + rows);
            Invalidate(true);
            return 0;
        }
        if (!PtInRect(area, p))
            return 0;
        // Whole row heights below the top of the area are added to the first visible row. A press
        // below the last item is ignored and keeps the selection.
        int index = m_top + (p.y - area.top) / std::max(1, m_itemHeight);
        if (index >= m_items.Count())
            return 0;
        SelectAndNotify(index);
        // Sent after the selection is settled, so the parent can read the chosen item.
        if (message == WM_LBUTTONDBLCLK && (GetStyle() & LBS_NOTIFY))
            Notify(this, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: {
        int n = m_items.Count();
        if (n == 0)
            return 0;
        int index = m_items.sel;
        // With nothing selected the index is -1, and both Up and Down then lead to the first item.
        if (wParam == VK_UP)
            index = std::max(0, m_items.sel - 1);
        else if (wParam == VK_DOWN)
            index = std::min(n - 1, m_items.sel + 1);
        else if (wParam == VK_HOME)
            index = 0;
        else if (wParam == VK_END)
            index = n - 1;
        else
            return 0;
        SelectAndNotify(index);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

// ---- Drop-down lists ------------------------------------------------------------------------------

namespace {

// The open list of a drop-down list: a topmost window under the box that
// takes the stylus until an item is chosen or the list is dismissed.
class CDropList : public CControl {
public:
    // The drop-down list owns this window and destroys it before going away itself, so the pointer
    // stays good.
    CComboBox* m_combo = nullptr;
    int m_itemHeight = 16;
    // The row under the stylus, or -1 for none.
    int m_highlight = -1;

    void Paint(CDC& dc) override
    {
        RECT r;
        GetClientRect(&r);
        dc.FillSolidRect(r, GetSysColor(COLOR_WINDOW));
        dc.SetBkMode(TRANSPARENT);
        // The items are read from the owner at each paint; the list keeps no copy.
        const auto& items = m_combo->Items();
        for (int i = 0; i < int(items.size()); ++i) {
            RECT item{0, i * m_itemHeight, r.right, (i + 1) * m_itemHeight};
            bool lit = i == m_highlight;
            if (lit)
                dc.FillSolidRect(item, GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT t{item.left + 3, item.top, item.right, item.bottom};
            dc.DrawText(items[size_t(i)], &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE: {
            POINT p = PointOf(lParam);
            RECT r;
            GetClientRect(&r);
            // The capture brings presses outside the list here too. They dismiss it: -2 is no
            // valid index, so ChooseFromList closes without a choice.
            if (message == WM_LBUTTONDOWN && !PtInRect(r, p)) {
                m_combo->ChooseFromList(-2);
                return 0;
            }
            int index = PtInRect(r, p) ? p.y / m_itemHeight : -1;
            // Repaints only when the stylus reaches another row, not at every move.
            if (index != m_highlight) {
                m_highlight = index;
                Invalidate(true);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            POINT p = PointOf(lParam);
            RECT r;
            GetClientRect(&r);
            // A release outside leaves the list open. The one that ends the press which opened it
            // falls on the box, so the list stays up for a second tap.
            if (PtInRect(r, p))
                m_combo->ChooseFromList(p.y / m_itemHeight);
            return 0;
        }
        // Return takes the highlighted row; with none highlighted it passes -1, which closes the
        // list without a change.
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE)
                m_combo->ChooseFromList(-2);
            else if (wParam == VK_RETURN)
                m_combo->ChooseFromList(m_highlight);
            return 0;
        default:
            return CControl::DefWindowProc(message, wParam, lParam);
        }
    }
};

} // namespace

CComboBox::~CComboBox()
{
    // Both lists hold a pointer to this object, so they go while it is still whole.
    m_dropped.reset();
    m_closing.reset();
}

int CComboBox::AddString(const CString& text)
{
    return m_items.Add(text, (GetStyle() & CBS_SORT) != 0);
}

int CComboBox::InsertString(int index, const CString& text)
{
    return m_items.Insert(index, text);
}

int CComboBox::DeleteString(int index)
{
    int left = m_items.Delete(index);
    Invalidate(true);
    return left;
}

void CComboBox::ResetContent()
{
    m_items.Clear();
    Invalidate(true);
}

// Selects from code, without a notification. m_text mirrors the chosen item, because Paint draws
// the box from it, and is empty when nothing is selected.
int CComboBox::SetCurSel(int index)
{
    if (index < -1 || index >= m_items.Count())
        index = -1;
    m_items.sel = index;
    m_text = index >= 0 ? m_items.texts[size_t(index)] : CString();
    Invalidate(true);
    return index == -1 ? CB_ERR : index;
}

int CComboBox::GetLBText(int index, CString& text) const
{
    if (!m_items.Valid(index))
        return CB_ERR;
    text = m_items.texts[size_t(index)];
    return int(text.size());
}

int CComboBox::FindStringExact(int startAfter, const CString& text) const
{
    return m_items.Find(startAfter, text, false);
}

int CComboBox::SelectString(int startAfter, const CString& text)
{
    // Matches the beginning of an item, where FindStringExact wants the whole text; both ignore
    // case.
    int index = m_items.Find(startAfter, text, true);
    return index < 0 ? CB_ERR : SetCurSel(index);
}

int CComboBox::SetItemData(int index, uintptr_t data)
{
    if (!m_items.Valid(index))
        return CB_ERR;
    m_items.data[size_t(index)] = data;
    return 0;
}

uintptr_t CComboBox::GetItemData(int index) const
{
    return m_items.Valid(index) ? m_items.data[size_t(index)] : uintptr_t(CB_ERR);
}

// The rectangle is in screen coordinates, and empty while the list is closed.
RECT CComboBox::GetDroppedRect() const
{
    if (!m_dropped)
        return RECT{};
    RECT r;
    m_dropped->GetWindowRect(&r);
    return r;
}

void CComboBox::ShowDropDown(bool show)
{
    if (show == GetDroppedState())
        return;
    if (!show) {
        m_dropped.reset();
        Invalidate(true);
        Notify(this, CBN_CLOSEUP);
        return;
    }
    // Lets go of the hidden list that ChooseFromList set aside.
    m_closing.reset();
    // Sent before the list is measured, so the parent can still fill in the items from its
    // handler.
    Notify(this, CBN_DROPDOWN);
    auto list = std::make_unique<CDropList>();
    list->m_combo = this;
    list->m_itemHeight = GetFont()->GetTextMetrics().tmHeight + 3;
    list->m_highlight = m_items.sel;
    RECT box;
    GetWindowRect(&box);
    // Between one and eight rows, so an empty list still opens with one. The 2 added below are for
    // the border: 8 rows of 17 pixels give a height of 138.
    int rows = std::max(1, std::min(m_items.Count(), 8));
    int h = rows * list->m_itemHeight + 2;
    RECT r{box.left, box.bottom, box.right, box.bottom + h};
    // Opens above the box when it would otherwise run into the command bar.
    if (r.bottom > SCREEN_HEIGHT - COMMAND_BAR_HEIGHT)
        r = RECT{box.left, box.top - h, box.right, box.top};
    // A topmost popup that takes no activation, so it lies over its neighbours while the box's
    // window stays active.
    list->CreateEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, CString(), WS_POPUP | WS_BORDER | WS_VISIBLE, r,
                   GetTopLevelParent(), 0);
    list->SetFont(GetFont(), false);
    // Needed for dismissal: with the capture, a press anywhere else still reaches the list.
    list->SetCapture();
    m_dropped = std::move(list);
    Invalidate(true);
}

// Called by the open list with a row to take, or with an index out of range to close only.
// CBN_CLOSEUP goes out first, with the old selection still in place; CBN_SELCHANGE follows only
// for a different item.
void CComboBox::ChooseFromList(int index)
{
    // The list took the capture when it opened, so it has to be given back before the list is
    // hidden.
    if (CWnd::GetCapture() == m_dropped.get())
        CWnd::ReleaseCapture();
    // The list is deleted later: this call comes from its own handler.
    if (m_dropped) {
        m_dropped->ShowWindow(SW_HIDE);
        // Keeps the hidden list alive until the next opening or the end of the control.
        m_closing = std::move(m_dropped);
    }
    Invalidate(true);
    Notify(this, CBN_CLOSEUP);
    if (index >= 0 && index < m_items.Count() && index != m_items.sel) {
        SetCurSel(index);
        Notify(this, CBN_SELCHANGE);
    }
}

LRESULT CComboBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus();
        // A press on the box opens the list, and closes it if it is open.
        ShowDropDown(!GetDroppedState());
        return 0;
    case WM_KEYDOWN: {
        int n = m_items.Count();
        if (n == 0)
            return 0;
        int index = m_items.sel;
        if (wParam == VK_UP)
            index = std::max(0, m_items.sel - 1);
        else if (wParam == VK_DOWN)
            index = std::min(n - 1, m_items.sel + 1);
        else
            return 0;
        // Up and Down change the selection without opening the list. At either end the index does
        // not move, and the parent is not told.
        if (index != m_items.sel) {
            SetCurSel(index);
            Notify(this, CBN_SELCHANGE);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate(true);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    // The open list is a popup of its own, so it is taken down together with the box.
    case WM_DESTROY:
        m_dropped.reset();
        return 0;
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CComboBox::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    CBrush* brush = PrepareControlColors(this, dc, WM_CTLCOLOREDIT, GetSysColorBrush(COLOR_WINDOW));
    dc.FillRect(r, brush);
    dc.FrameRect(r, GetSysColorBrush(COLOR_WINDOWFRAME));
    int w = GetSystemMetrics(SM_CXVSCROLL);
    // The arrow button sits inside the frame and is as wide as a vertical scroll bar.
    RECT button{r.right - w - 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.FillSolidRect(button, GetSysColor(COLOR_BTNFACE));
    DrawButtonEdge(dc, button, GetDroppedState());
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    // The arrow is three lines, 5, 3 and 1 pixels wide, pointing down.
    for (int k = 0; k < 3; ++k)
        dc.FillSolidRect(RECT{cx - 2 + k, cy + k, cx + 3 - k, cy + k + 1}, GetSysColor(COLOR_BTNTEXT));
    RECT text{r.left + 1, r.top + 1, button.left, r.bottom - 1};
    // The box is highlighted only while the list is closed; once it is open the highlight belongs
    // to the list.
    bool focus = GetFocus() == this && !GetDroppedState();
    if (focus)
        dc.FillSolidRect(text, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetBkMode(TRANSPARENT);
    if (focus)
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    RECT t{text.left + 2, text.top, text.right, text.bottom};
    dc.DrawText(m_text, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---- Scroll bars ------------------------------------------------------------------------------------

constexpr UINT_PTR SCROLL_REPEAT_TIMER = 0x5C01;

void CScrollBar::SetScrollRange(int minPos, int maxPos, bool redraw)
{
    m_min = minPos;
    // A range given the wrong way round shrinks to the single position minPos, so m_max is never
    // below m_min. The current position is pulled into the new range.
    m_max = std::max(minPos, maxPos);
    m_pos = std::max(m_min, std::min(m_pos, m_max));
    if (redraw)
        Invalidate(true);
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const
{
    if (minPos)
        *minPos = m_min;
    if (maxPos)
        *maxPos = m_max;
}

// Moves the thumb without telling the parent, and returns the old position.
int CScrollBar::SetScrollPos(int pos, bool redraw)
{
    int old = m_pos;
    // With a page size the position names the first line shown, so it ends a page before the end:
    // a range of 0 to 99 with a page of 10 stops at 90. The inner max below covers a page larger
    // than the range.
    int top = m_page ? m_max - int(m_page) + 1 : m_max;
    m_pos = std::max(m_min, std::min(pos, std::max(m_min, top)));
    if (redraw && old != m_pos)
        Invalidate(true);
    return old;
}

bool CScrollBar::SetScrollInfo(const SCROLLINFO* info, bool redraw)
{
    if (!info)
        return false;
    // Range and page are taken over before the position, because SetScrollPos limits the position
    // by them.
    if (info->fMask & SIF_RANGE) {
        m_min = info->nMin;
        m_max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        m_page = info->nPage;
    // Without a new position the current one is set again, so that it fits the changed range or
    // page.
    if (info->fMask & SIF_POS)
        SetScrollPos(info->nPos, false);
    else
        SetScrollPos(m_pos, false);
    if (redraw)
        Invalidate(true);
    return true;
}

bool CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const
{
    if (!info)
        return false;
    // The mask is only passed back; the fields are filled in whatever it says.
    info->fMask = mask;
    info->nMin = m_min;
    info->nMax = m_max;
    info->nPage = m_page;
    info->nPos = m_pos;
    // Differs from nPos during a drag, when m_pos keeps the old position until the release.
    info->nTrackPos = m_tracking == Part::Thumb ? m_trackPos : m_pos;
    return true;
}

bool CScrollBar::EnableScrollBar(UINT arrows)
{
    // Only the value 3 disables, and it disables the bar as a whole; other values enable it.
    EnableWindow(arrows != 3);
    return true;
}

// The length between the two arrows; zero in a bar too short to leave any.
int CScrollBar::TrackLength() const
{
    RECT r;
    GetClientRect(&r);
    int length = IsVertical() ? r.bottom : r.right;
    RECT a = GetArrowRect(false);
    int arrow = IsVertical() ? a.bottom - a.top : a.right - a.left;
    return std::max(0, length - 2 * arrow);
}

RECT CScrollBar::GetArrowRect(bool second) const
{
    RECT r;
    GetClientRect(&r);
    int length = IsVertical() ? r.bottom : r.right;
    // In a short bar the arrows shrink to half its length: with a system size of 13, a bar of 20
    // pixels has two arrows of 10.
    int arrow = std::min(IsVertical() ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), length / 2);
    if (IsVertical())
        return second ? RECT{0, r.bottom - arrow, r.right, r.bottom} : RECT{0, 0, r.right, arrow};
    return second ? RECT{r.right - arrow, 0, r.right, r.bottom} : RECT{0, 0, arrow, r.bottom};
}

// With a page the thumb is to the track as the page is to the range: a track of 100, a page of 10
// and a range of 0 to 99 give 10. Without one it has the system size. It is at least 8 pixels, but
// never longer than the track. The product is taken in 64 bits, as large ranges would overflow.
int CScrollBar::ThumbLength() const
{
    int track = TrackLength();
    int range = m_max - m_min + 1;
    int length = m_page ? int(int64_t(track) * int64_t(m_page) / std::max(1, range))
                        : (IsVertical() ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB));
    return std::min(track, std::max(8, length));
}

RECT CScrollBar::GetThumbRect() const
{
    int track = TrackLength();
    int thumb = ThumbLength();
    // The empty rectangle means no thumb: nothing to scroll, no room, or a disabled bar. PartAt
    // and Paint both test for it.
    if (m_max <= m_min || track < 8 || !IsWindowEnabled())
        return RECT{};
    int top = m_page ? m_max - int(m_page) + 1 : m_max;
    int span = std::max(1, top - m_min);
    // During a drag the thumb follows the stylus, though m_pos has not changed yet.
    int pos = m_tracking == Part::Thumb ? m_trackPos : m_pos;
    // Spreads the positions over the free part of the track. With a track of 100, a thumb of 10
    // and a top position of 90, position 45 lies 45 pixels in.
    int offset = int(int64_t(track - thumb) * int64_t(std::max(0, pos - m_min)) / span);
    RECT a = GetArrowRect(false);
    RECT r;
    GetClientRect(&r);
    if (IsVertical())
        return RECT{0, a.bottom + offset, r.right, a.bottom + offset + thumb};
    return RECT{a.right + offset, 0, a.right + offset + thumb, r.bottom};
}

// The reverse of GetThumbRect: turns pixels along the track into a position. With a range of 0 to
// 199, a page of 20 and a track of 100, the thumb is 10, 90 pixels are free and the top position
// is 180, so offset 45 gives 90. Offsets beyond either end stop at the limits.
int CScrollBar::PosFromOffset(int offset) const
{
    int track = TrackLength() - ThumbLength();
    int top = m_page ? m_max - int(m_page) + 1 : m_max;
    if (track <= 0)
        return m_min;
    int pos = m_min + int(int64_t(offset) * int64_t(top - m_min) / track);
    return std::max(m_min, std::min(pos, top));
}

// The arrows are tested first, then the thumb; the rest of the track pages towards the stylus.
// Without a thumb the track gives None, so a press on it does nothing.
CScrollBar::Part CScrollBar::PartAt(POINT p) const
{
    if (PtInRect(GetArrowRect(false), p))
        return Part::ArrowUp;
    if (PtInRect(GetArrowRect(true), p))
        return Part::ArrowDown;
    RECT thumb = GetThumbRect();
    if (!IsRectEmpty(thumb)) {
        if (PtInRect(thumb, p))
            return Part::Thumb;
        bool before = IsVertical() ? p.y < thumb.top : p.x < thumb.left;
        return before ? Part::PageUp : Part::PageDown;
    }
    return Part::None;
}

// The vertical codes serve for horizontal bars too, as the left and right codes have the same
// values.
UINT CScrollBar::CodeOf(Part part) const
{
    switch (part) {
    case Part::ArrowUp: return SB_LINEUP;
    case Part::ArrowDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

// The position travels in the high word and so has 16 bits; a handler with larger ranges reads it
// through GetScrollInfo. A bar without a parent reports to its owner.
void CScrollBar::Send(UINT code, int pos)
{
    CWnd* parent = GetParent() ? GetParent() : GetOwner();
    if (!parent)
        return;
    parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, UINT(pos)),
                        reinterpret_cast<LPARAM>(this));
}

LRESULT CScrollBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A second press during a press or drag is ignored, so the part being tracked stays the
        // same until the release.
        if (m_tracking != Part::None)
            return 0;
        POINT p = PointOf(lParam);
        Part part = PartAt(p);
        if (part == Part::None)
            return 0;
        SetCapture();
        m_tracking = part;
        if (part == Part::Thumb) {
            RECT thumb = GetThumbRect();
            // Remembers where the thumb was taken, so it does not jump to put its edge under the
            // stylus.
            m_grabOffset = IsVertical() ? p.y - thumb.top : p.x - thumb.left;
            m_trackPos = m_pos;
        } else {
            // The first step goes out at once and repeats start after 400 milliseconds. The bar
            // does not move itself for arrows and pages; the parent answers by setting the new
            // position.
            Send(CodeOf(part));
            m_repeating = false;
            m_onPart = true;
            SetTimer(SCROLL_REPEAT_TIMER, 400);
        }
        Invalidate(true);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_tracking != Part::None && m_tracking != Part::Thumb) {
            // A held arrow or page repeats only while the stylus stays on it.
            const bool on = PartAt(PointOf(lParam)) == m_tracking;
            if (on != m_onPart) {
                m_onPart = on;
                Invalidate(true);
            }
        }
        if (m_tracking == Part::Thumb) {
            POINT p = PointOf(lParam);
            RECT a = GetArrowRect(false);
            // The stylus position measured from the start of the track, less the point where the
            // thumb was held.
            int offset = IsVertical() ? p.y - a.bottom - m_grabOffset : p.x - a.right - m_grabOffset;
            int pos = PosFromOffset(offset);
            // A move that stays on the same position sends nothing.
            if (pos != m_trackPos) {
                m_trackPos = pos;
                Invalidate(true);
                Send(SB_THUMBTRACK, pos);
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == SCROLL_REPEAT_TIMER && m_tracking != Part::None && m_tracking != Part::Thumb) {
            // The first tick ends the long delay and switches to the repeat rate of 100
            // milliseconds.
            if (!m_repeating) {
                m_repeating = true;
                SetTimer(SCROLL_REPEAT_TIMER, 100);
            }
            // The timer goes on while the stylus is off the part, so scrolling resumes when it
            // returns.
            if (m_onPart)
                Send(CodeOf(m_tracking));
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        if (m_tracking == Part::None)
            return 0;
        Part part = m_tracking;
        // Cleared before ReleaseCapture: a WM_CAPTURECHANGED that follows from it then finds
        // nothing tracked and returns, so the end is reported once.
        m_tracking = Part::None;
        KillTimer(SCROLL_REPEAT_TIMER);
        if (message == WM_LBUTTONUP && GetCapture() == this)
            ReleaseCapture();
        if (part == Part::Thumb) {
            // The dragged position becomes the real one before the parent hears of it. Losing the
            // capture ends a drag in the same way and also keeps the position reached.
            m_pos = m_trackPos;
            Send(SB_THUMBPOSITION, m_trackPos);
        }
        Send(SB_ENDSCROLL);
        Invalidate(true);
        return 0;
    }
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CScrollBar::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    // The null fallback tells a parent's brush from no answer, in which case the pattern below is
    // drawn.
    CBrush* track = PrepareControlColors(this, dc, WM_CTLCOLORSCROLLBAR, nullptr);
    if (track) {
        dc.FillRect(r, track);
    } else {
        // The track: a half-tone of the face and highlight colours.
        dc.FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
        COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        // The start of each row shifts by one pixel, so every second pixel is lit in a
        // checkerboard.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2)
                dc.SetPixel(x, y, light);
    }
    COLORREF arrowColor = GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int second = 0; second < 2; ++second) {
        RECT a = GetArrowRect(second != 0);
        // An arrow looks pressed only while it is held and the stylus is on it.
        bool pushed = m_onPart && m_tracking == (second ? Part::ArrowDown : Part::ArrowUp);
        dc.FillSolidRect(a, GetSysColor(COLOR_BTNFACE));
        DrawButtonEdge(dc, a, pushed);
        int cx = (a.left + a.right) / 2 + (pushed ? 1 : 0);
        int cy = (a.top + a.bottom) / 2 + (pushed ? 1 : 0);
        for (int k = 0; k < 3; ++k) {
            if (IsVertical()) {
                int y = second ? cy + 1 - k : cy - 1 + k;
                dc.FillSolidRect(RECT{cx - k, y, cx + k + 1, y + 1}, arrowColor);
            } else {
                int x = second ? cx + 1 - k : cx - 1 + k;
                dc.FillSolidRect(RECT{x, cy - k, x + 1, cy + k + 1}, arrowColor);
            }
        }
    }
    RECT thumb = GetThumbRect();
    if (!IsRectEmpty(thumb)) {
        dc.FillSolidRect(thumb, GetSysColor(COLOR_BTNFACE));
        DrawButtonEdge(dc, thumb, false);
    }
}

// ---- Tab controls -------------------------------------------------------------------------------

bool CImageList::Create(const CBitmap& strip, int width, COLORREF transparent)
{
    if (!strip.IsValid() || width <= 0)
        return false;
    m_width = width;
    m_transparent = transparent;
    // The strip is copied, so the caller may drop its bitmap afterwards. An indexed strip keeps
    // its colour table in the copy.
    if (strip.IsIndexed())
        m_strip.CreateIndexed(strip.GetWidth(), strip.GetHeight(), strip.GetColorTable());
    else
        m_strip.CreateRgb565(strip.GetWidth(), strip.GetHeight());
    CDC to(&m_strip);
    CDC from(const_cast<CBitmap*>(&strip));
    to.BitBlt(0, 0, strip.GetWidth(), strip.GetHeight(), &from, 0, 0, SRCCOPY);
    return true;
}

int CImageList::GetImageCount() const
{
    // A remainder narrower than one image is not counted: a strip of 70 pixels with a width of 16
    // holds 4.
    return m_width > 0 ? m_strip.GetWidth() / m_width : 0;
}

bool CImageList::Draw(CDC* dc, int index, POINT at) const
{
    if (index < 0 || index >= GetImageCount())
        return false;
    CDC source(const_cast<CBitmap*>(&m_strip));
    // Each image is a slice of the strip starting at index times the width. CLR_INVALID stands for
    // a list without a transparent colour, which is copied as it is.
    if (m_transparent != CLR_INVALID)
        return dc->TransparentBlt(at.x, at.y, m_width, m_strip.GetHeight(), &source, index * m_width, 0, m_width,
                                  m_strip.GetHeight(), m_transparent);
    return dc->BitBlt(at.x, at.y, m_width, m_strip.GetHeight(), &source, index * m_width, 0, SRCCOPY);
}

int CTabCtrl::InsertItem(int index, const CString& text)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text.c_str();
    return InsertItem(index, &item);
}

int CTabCtrl::InsertItem(int index, const TCITEM* item)
{
    if (!item)
        return -1;
    // An index out of range appends the tab.
    if (index < 0 || index > int(m_tabs.size()))
        index = int(m_tabs.size());
    Tab tab;
    // Only the fields named in the mask are read; the others keep the tab's defaults.
    if ((item->mask & TCIF_TEXT) && item->pszText)
        tab.text = item->pszText;
    if (item->mask & TCIF_IMAGE)
        tab.image = item->iImage;
    m_tabs.insert(m_tabs.begin() + index, tab);
    // The first tab inserted becomes the selected one. Later the selection moves along with its
    // tab when another goes in before it. The parent is not told.
    if (m_sel < 0)
        m_sel = 0;
    else if (m_sel >= index && int(m_tabs.size()) > 1)
        ++m_sel;
    Invalidate(true);
    return index;
}

bool CTabCtrl::DeleteAllItems()
{
    m_tabs.clear();
    m_sel = -1;
    Invalidate(true);
    return true;
}

// Returns the tab selected before, so -1 means either a bad index or that nothing was selected.
// The notifications are left to the callers that handle input.
int CTabCtrl::SetCurSel(int index)
{
    int old = m_sel;
    if (index < 0 || index >= int(m_tabs.size()))
        return -1;
    m_sel = index;
    Invalidate(true);
    return old;
}

CImageList* CTabCtrl::SetImageList(CImageList* list)
{
    // The list is not owned, so the caller must keep it alive while the control uses it.
    CImageList* old = m_images;
    m_images = list;
    Invalidate(true);
    return old;
}

// The taller of the text and the images, with 6 pixels added.
int CTabCtrl::TabHeight() const
{
    int h = GetFont()->GetTextMetrics().tmHeight + 6;
    if (m_images)
        h = std::max(h, int(m_images->GetImageSize().cy) + 6);
    return h;
}

// Works out the rectangles of all tabs. Nothing is stored: painting, hit testing and AdjustRect
// each ask again, so they agree with the current width, texts and selection.
std::vector<RECT> CTabCtrl::Layout(int* rowsHeight) const
{
    CFont* font = GetFont();
    const int h = TabHeight();
    std::vector<int> widths;
    for (const Tab& tab : m_tabs) {
        // Padding on both sides, the image if there is one, a gap of 3 between image and text, and
        // the text.
        int w = 2 * m_padding;
        if (tab.image >= 0 && m_images)
            w += m_images->GetImageSize().cx + (tab.text.empty() ? 0 : 3);
        widths.push_back(w + font->MeasureWidth(tab.text));
    }
    // Rows of consecutive tabs: one row, or as many as the width needs.
    std::vector<std::pair<size_t, size_t>> rows{{0, widths.size()}};
    RECT client;
    GetClientRect(&client);
    // Leaves 2 pixels free at each side of the row.
    const int room = client.right - 4;
    if ((GetStyle() & TCS_MULTILINE) && room > 0) {
        rows.clear();
        size_t first = 0;
        int used = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            // A row is closed when the next tab would not fit: with a room of 100, widths of 40,
            // 50 and 30 give two tabs and then one. Testing i against first lets a tab wider than
            // the room have a row to itself and leaves no row empty.
            if (i > first && used + widths[i] > room) {
                rows.emplace_back(first, i - first);
                first = i;
                used = 0;
            }
            used += widths[i];
        }
        rows.emplace_back(first, widths.size() - first);
    }
    // Stays 0 when nothing is selected.
    size_t selectedRow = 0;
    for (size_t r = 0; r < rows.size(); ++r)
        if (m_sel >= int(rows[r].first) && m_sel < int(rows[r].first + rows[r].second))
            selectedRow = r;
    std::vector<RECT> rects(widths.size());
    const size_t n = rows.size();
    for (size_t r = 0; r < n; ++r) {
        // The selected row comes last, the others keep their turn.
        const int place = int((r + n - selectedRow - 1) % n);
        // With three rows and the first one selected, the places are 2, 0 and 1, so the selected
        // row touches the page. Rows are h - 2 apart: a height of 20 puts their tops at 2, 20 and
        // 38.
        const int top = 2 + place * (h - 2);
        int sum = 0;
        for (size_t k = 0; k < rows[r].second; ++k)
            sum += widths[rows[r].first + k];
        // Wrapped rows are stretched to the control's width.
        const int spare = n > 1 ? std::max(0, room - sum) : 0;
        int x = 2;
        for (size_t k = 0; k < rows[r].second; ++k) {
            const size_t i = rows[r].first + k;
            // The spare width is shared evenly and the last tab takes the remainder: 10 spare
            // pixels over 3 tabs add 3, 3 and 4.
            int w = widths[i] + spare / int(rows[r].second);
            if (k + 1 == rows[r].second)
                w += spare % int(rows[r].second);
            rects[i] = RECT{x, top, x + w, top + h - 2};
            x += w;
        }
    }
    // The height of all rows together, where the page below begins.
    if (rowsHeight)
        *rowsHeight = 2 + int(n) * (h - 2);
    return rects;
}

bool CTabCtrl::GetItemRect(int index, RECT* rect) const
{
    if (index < 0 || index >= int(m_tabs.size()))
        return false;
    *rect = Layout()[size_t(index)];
    return true;
}

// Converts between the control's rectangle and that of the page inside it; larger goes from the
// page outwards. With one row and h 20, a control of 100 by 100 at the origin has its page from 2,
// 22 to 98, 98. The number of rows comes from the control's present width, not from rect.
void CTabCtrl::AdjustRect(bool larger, RECT* rect) const
{
    int h = 0;
    Layout(&h);
    if (larger) {
        rect->top -= h;
        InflateRect(rect, 2, 2);
    } else {
        rect->top += h;
        InflateRect(rect, -2, -2);
    }
}

// Within this class the name hides the free function above, so tabs report with WM_NOTIFY instead
// of WM_COMMAND. The header is on the stack and valid only during the message.
void CTabCtrl::Notify(int code)
{
    NMHDR header;
    header.hwndFrom = this;
    header.idFrom = GetDlgCtrlID();
    header.code = code;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        POINT p = PointOf(lParam);
        for (int i = 0; i < int(m_tabs.size()); ++i) {
            RECT r;
            GetItemRect(i, &r);
            if (!PtInRect(r, p))
                continue;
            // The click is reported after the selection has changed.
            if (i != m_sel) {
                // Sent here and not through Notify, because the answer counts: a non-zero result
                // refuses the change, and then neither TCN_SELCHANGE nor NM_CLICK follows. Without
                // a parent nothing refuses.
                NMHDR header;
                header.hwndFrom = this;
                header.idFrom = GetDlgCtrlID();
                header.code = TCN_SELCHANGING;
                LRESULT refuse = GetParent() ? GetParent()->SendMessage(WM_NOTIFY, WPARAM(header.idFrom),
                                                                        reinterpret_cast<LPARAM>(&header))
                                             : 0;
                if (refuse)
                    return 0;
                SetCurSel(i);
                Notify(TCN_SELCHANGE);
            }
            // Also sent for a press on the tab already selected, which reports no change.
            Notify(NM_CLICK);
            return 0;
        }
        return 0;
    }
    case WM_KEYDOWN:
        // The arrow keys stop at the first and last tab and do not wrap.
        if ((wParam == VK_LEFT && m_sel > 0) || (wParam == VK_RIGHT && m_sel + 1 < int(m_tabs.size()))) {
            SetCurSel(m_sel + (wParam == VK_LEFT ? -1 : 1));
            Notify(TCN_SELCHANGE);
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    default:
        return CControl::DefWindowProc(message, wParam, lParam);
    }
}

void CTabCtrl::Paint(CDC& dc)
{
    RECT r;
    GetClientRect(&r);
    CBrush* face = PrepareControlColors(this, dc, WM_CTLCOLORSTATIC, GetSysColorBrush(COLOR_BTNFACE));
    dc.FillRect(r, face);
    int h = 0;
    const std::vector<RECT> rects = Layout(&h);
    // The page starts one row up, under the last pixel row of the tabs, so that the selected tab
    // can cover the line between them.
    RECT body{r.left, h - 1, r.right, r.bottom};
    dc.Draw3dRect(body, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_WINDOWFRAME));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        RECT tab = rects[size_t(i)];
        bool selected = i == m_sel;
        if (selected) {
            // The selected tab is drawn 2 pixels larger to each side and at the top, so it stands
            // out from its neighbours.
            InflateRect(&tab, 2, 0);
            tab.top -= 2;
        }
        // One more row at the bottom covers the page's top line, so the selected tab opens into
        // the page.
        RECT outline{tab.left, tab.top, tab.right, tab.bottom + (selected ? 1 : 0)};
        dc.FillRect(outline, GetSysColorBrush(COLOR_BTNFACE));
        // The lines stop one pixel short of the upper corners, which makes these look rounded.
        dc.FillSolidRect(RECT{tab.left, tab.top + 1, tab.left + 1, tab.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(RECT{tab.left + 1, tab.top, tab.right - 1, tab.top + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(RECT{tab.right - 1, tab.top + 1, tab.right, tab.bottom}, GetSysColor(COLOR_WINDOWFRAME));
        int x = tab.left + m_padding;
        const Tab& t = m_tabs[size_t(i)];
        if (t.image >= 0 && m_images) {
            SIZE s = m_images->GetImageSize();
            // The image is centred in the tab's height, and the text follows after the same gap of
            // 3 that Layout allows for.
            m_images->Draw(&dc, t.image, POINT{x, tab.top + (tab.bottom - tab.top - s.cy) / 2});
            x += s.cx + 3;
        }
        RECT text{x, tab.top, tab.right - 4, tab.bottom};
        dc.DrawText(t.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// ---- Factory ----------------------------------------------------------------------------------------

std::unique_ptr<CWnd> CreateControlObject(std::string_view kind)
{
    // The kinds are compared exactly, so they must be given in lower case.
    if (kind == "button")
        return std::make_unique<CButton>();
    if (kind == "bitmapbutton")
        return std::make_unique<CBitmapButton>();
    if (kind == "static")
        return std::make_unique<CStatic>();
    if (kind == "edit")
        return std::make_unique<CEdit>();
    if (kind == "listbox")
        return std::make_unique<CListBox>();
    if (kind == "combobox")
        return std::make_unique<CComboBox>();
    if (kind == "scrollbar")
        return std::make_unique<CScrollBar>();
    if (kind == "tab")
        return std::make_unique<CTabCtrl>();
    // An unknown kind gives a plain window rather than null, so callers get an object for any
    // name.
    return std::make_unique<CWnd>();
}
