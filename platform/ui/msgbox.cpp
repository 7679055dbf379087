/*
 * Shows a message box and returns the id of the button that closed it. MessageBox first asks the
 * backend for a ready answer; without one it beeps, measures the wrapped text, and builds a dialog
 * template around it with the icon area at the left and a row of buttons below. CMessageBoxDialog
 * then runs that template modally, paints the icon itself, and ends with the id of the button
 * pressed. ButtonsFor is the common source of button ids and labels, so the layout, the default
 * button and the cancel handling all agree on the same set.
 */
#include "platform/ui/msgbox.h"

#include "platform/backend/backend.h"
#include "platform/gdi/font.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"

#include <algorithm>

namespace {

constexpr UINT ID_MESSAGE_TEXT = 0xFFFF;
constexpr int ICON_SIZE = 32;
constexpr int BUTTON_WIDTH = 56;
constexpr int BUTTON_HEIGHT = 22;

// Only the first count entries are meaningful; the rest are 0 and nullptr, so loops must stop at
// count.
struct ButtonSet {
    int ids[3];
    const char16_t* labels[3];
    int count;
};

// MB_OK and any type value not listed fall to the default and get a single OK button, so count is
// at least 1.
ButtonSet ButtonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, IDCANCEL, 0}, {u"OK", u"Cancel", nullptr}, 2};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDRETRY, IDIGNORE}, {u"Abort", u"Retry", u"Ignore"}, 3};
    case MB_YESNOCANCEL: return {{IDYES, IDNO, IDCANCEL}, {u"Yes", u"No", u"Cancel"}, 3};
    case MB_YESNO: return {{IDYES, IDNO, 0}, {u"Yes", u"No", nullptr}, 2};
    case MB_RETRYCANCEL: return {{IDRETRY, IDCANCEL, 0}, {u"Retry", u"Cancel", nullptr}, 2};
    default: return {{IDOK, 0, 0}, {u"OK", nullptr, nullptr}, 1};
    }
}

// MessageBox fills in m_type, m_hasCancel and m_iconRect before DoModal, because OnInitDialog and
// the painting read them.
class CMessageBoxDialog : public CDialog {
public:
    UINT m_type = 0;
    RECT m_iconRect;
    bool m_hasCancel = false;

    BOOL OnInitDialog() override
    {
        m_bFullScreen = FALSE;
        CDialog::OnInitDialog();
        ButtonSet set = ButtonsFor(m_type);
        int def = (m_type & MB_DEFBUTTON3) ? 2 : (m_type & MB_DEFBUTTON2) ? 1 : 0;
        // Keeps the default inside the set: MB_DEFBUTTON3 on an OK/Cancel box gives 2, which is
        // cut to 1, so Cancel becomes the default.
        def = std::min(def, set.count - 1);
        SetDefID(UINT(set.ids[def]));
        if (CWnd* button = GetDlgItem(UINT(set.ids[def]))) {
            button->ModifyStyle(BS_TYPEMASK, BS_DEFPUSHBUTTON);
            button->SetFocus();
        }
        // FALSE tells the dialog code that the focus has been set here, so it does not move it to
        // the first control.
        return FALSE;
    }

    void OnCancel() override
    {
        // Boxes without a way to cancel ignore the close box and Escape.
        if (m_hasCancel)
            EndDialog(ButtonsFor(m_type).count == 1 ? IDOK : IDCANCEL);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        int id = int(LOWORD(wParam));
        // Cancel takes the same path as the close box, so m_hasCancel decides in one place; the
        // other answers end the dialog with their own id.
        if (id == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
        if (id == IDOK || id == IDYES || id == IDNO || id == IDRETRY || id == IDABORT || id == IDIGNORE) {
            EndDialog(id);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            CPaintDC dc(this);
            DrawIcon(dc);
            return 0;
        }
        return CDialog::DefWindowProc(message, wParam, lParam);
    }

    void DrawIcon(CDC& dc)
    {
        UINT icon = m_type & MB_ICONMASK;
        // A box without an icon still goes through the paint context above, which is what
        // validates the window.
        if (!icon)
            return;
        RECT r = m_iconRect;
        int cx = (r.left + r.right) / 2;
        CBrush fill;
        const char16_t* mark = u"i";
        COLORREF markColor = RGB(255, 255, 255);
        if (icon == MB_ICONEXCLAMATION) {
            fill.CreateSolidBrush(RGB(255, 220, 0));
            POINT triangle[3] = {{cx, r.top + 1}, {r.right - 1, r.bottom - 2}, {r.left + 1, r.bottom - 2}};
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            dc.SelectObject(&fill);
            dc.Polygon(triangle, 3);
            mark = u"!";
            markColor = RGB(0, 0, 0);
        } else {
            // Red is for MB_ICONHAND; a question and every other remaining icon value share the
            // blue badge and differ just in the mark.
            COLORREF color = icon == MB_ICONHAND ? RGB(220, 0, 0) : RGB(0, 64, 200);
            fill.CreateSolidBrush(color);
            // An octagon stands for the round badge.
            int a = 9;
            // Each corner is cut by a pixels: on the 32-pixel icon the top edge runs from 9 to 23
            // across.
            POINT octagon[8] = {{r.left + a, r.top},        {r.right - a, r.top},       {r.right, r.top + a},
                                {r.right, r.bottom - a},    {r.right - a, r.bottom},    {r.left + a, r.bottom},
                                {r.left, r.bottom - a},     {r.left, r.top + a}};
            CPen pen(PS_SOLID, 1, color);
            dc.SelectObject(&pen);
            dc.SelectObject(&fill);
            dc.Polygon(octagon, 8);
            mark = icon == MB_ICONHAND ? u"X" : icon == MB_ICONQUESTION ? u"?" : u"i";
        }
        CFont font;
        font.CreateFont(20, FW_BOLD, false, u"Arial");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(markColor);
        RECT text = r;
        text.top += 3;
        dc.DrawText(mark, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(static_cast<CFont*>(nullptr));
        dc.SelectObject(static_cast<CPen*>(nullptr));
        dc.SelectObject(static_cast<CBrush*>(nullptr));
    }
};

} // namespace

int MessageBox(CWnd* owner, const CString& text, const CString& caption, UINT type)
{
    MessageBoxRequest request{text, caption, type};
    int answer = 0;
    // The answer comes before the beep and the layout, so a scripted run makes no sound and
    // creates no window.
    if (GetBackend()->TakeMessageBoxAnswer(request, &answer))
        return answer;
    MessageBeep(type & MB_ICONMASK);

    // Layout: the icon at the left, the text wrapped beside it, the buttons
    // centred below.
    CFont* font = GetStockFont();
    bool icon = (type & MB_ICONMASK) != 0;
    int textLeft = icon ? 10 + ICON_SIZE + 8 : 10;
    int maxTextWidth = SCREEN_WIDTH - 20 - textLeft;
    // Measuring text needs a device context, and no window exists yet, so a one-pixel bitmap
    // serves as its surface.
    CBitmap scratch;
    scratch.CreateRgb565(1, 1);
    CDC measure(&scratch);
    measure.SelectObject(font);
    RECT textRect{0, 0, maxTextWidth, 0};
    // DT_CALCRECT draws nothing and shrinks or grows textRect to the wrapped text. DT_NOPREFIX
    // matches SS_NOPREFIX on the label, so an ampersand is measured as it will be shown.
    measure.DrawText(text, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ButtonSet set = ButtonsFor(type);
    int buttonsWidth = set.count * BUTTON_WIDTH + (set.count - 1) * 6;
    // The widest need wins. Three buttons take 3 * 56 + 2 * 6 = 180, so such a box is at least 200
    // wide even for a short text.
    int clientWidth = std::max({textLeft + int(textRect.right) + 10, buttonsWidth + 20, 120});
    int textHeight = std::max(int(textRect.bottom), icon ? ICON_SIZE : 0);
    // With an icon and a text 16 high, textHeight is 32 and the client height is 10 + 32 + 10 + 22
    // + 8 = 82.
    int clientHeight = 10 + textHeight + 10 + BUTTON_HEIGHT + 8;
    int captionHeight = GetSystemMetrics(SM_CYCAPTION);

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_BORDER | DS_CENTER;
    bool hasCancel = (type & MB_TYPEMASK) == MB_OK || (type & MB_TYPEMASK) == MB_OKCANCEL ||
                     (type & MB_TYPEMASK) == MB_YESNOCANCEL || (type & MB_TYPEMASK) == MB_RETRYCANCEL;
    if (hasCancel)
        t.style |= WS_SYSMENU;
    t.caption = caption;
    t.rect = RECT{0, 0, clientWidth + 2, clientHeight + captionHeight + 2};
    ControlTemplate label;
    label.kind = "static";
    label.id = ID_MESSAGE_TEXT;
    label.style = SS_LEFT | SS_NOPREFIX | WS_VISIBLE;
    // Centres a text shorter than the icon beside it: 16 high against 32 gives a top of 18. A
    // taller text starts at 10.
    int textTop = 10 + (textHeight - int(textRect.bottom)) / 2;
    label.rect = RECT{textLeft, textTop, textLeft + textRect.right, textTop + textRect.bottom};
    label.text = text;
    t.controls.push_back(label);
    int x = (clientWidth - buttonsWidth) / 2;
    int y = clientHeight - 8 - BUTTON_HEIGHT;
    for (int i = 0; i < set.count; ++i) {
        ControlTemplate button;
        button.kind = "button";
        button.id = UINT(set.ids[i]);
        // WS_GROUP on the first button ends the label's group and makes the buttons one group for
        // the arrow keys.
        button.style = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE | (i == 0 ? WS_GROUP : 0);
        button.rect = RECT{x, y, x + BUTTON_WIDTH, y + BUTTON_HEIGHT};
        button.text = set.labels[i];
        t.controls.push_back(button);
        x += BUTTON_WIDTH + 6;
    }
    CMessageBoxDialog box;
    box.m_type = type;
    box.m_hasCancel = hasCancel;
    box.m_iconRect = RECT{10, 10, 10 + ICON_SIZE, 10 + ICON_SIZE};
    // The dialog keeps a pointer to the local template, which stays alive until DoModal has
    // returned.
    box.m_lpDialogTemplate = &t;
    box.m_pParentWnd = owner;
    int result = int(box.DoModal());
    // A result of -1 means the dialog gave no answer; it is reported as OK for a single button and
    // as Cancel otherwise.
    return result == -1 ? (set.count == 1 ? IDOK : IDCANCEL) : result;
}

int AfxMessageBox(const CString& text, UINT type, UINT)
{
    CWinApp* app = AfxGetApp();
    // A missing application object or an empty application name falls back to the fixed caption.
    CString caption = app && !app->m_pszAppName.empty() ? app->m_pszAppName : CString(u"Tarvale");
    return MessageBox(nullptr, text, caption, type);
}
