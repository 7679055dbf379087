#pragma once
// The controls: buttons (push, default, check box, radio, group box,
// owner-drawn, bitmap), statics (text, frames, pictures), single-line
// edits, list boxes (plain and owner-drawn), drop-down lists, scroll bars,
// tab controls, and the on-screen keyboard (input panel). Each notifies
// its parent as the handheld's controls do.

#include "platform/gdi/gdi_objects.h"
#include "platform/ui/wnd.h"

#include <memory>
#include <string_view>
#include <vector>

// A window that paints all of itself (background included) in Paint.
class CControl : public CWnd {
public:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void Paint(CDC& dc) = 0;
};

// ---- Buttons ------------------------------------------------------------------------------
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;

class CButton : public CControl {
public:
    int GetCheck() const { return m_check; }
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(bool pushed);
    UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
    void SetButtonStyle(UINT style, bool redraw = true);
    bool IsPushed() const { return m_pushed; }
    // Acts as a tap: toggles or checks as its style says and notifies.
    void Click();

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* createParams = nullptr) override;

protected:
    int m_check = 0;
    bool m_pushed = false;
    bool m_tracking = false;
    void Paint(CDC& dc) override;
    void DrawOwner(UINT action);
    UINT OwnerState() const;
};

// An owner-drawn button that shows one of its pictures: up, down (pressed),
// focused and disabled.
class CBitmapButton : public CButton {
public:
    // Bitmap resources by name ("BOOKU") or number; the later ones may be
    // omitted (the up picture stands in).
    bool LoadBitmaps(std::string_view up, std::string_view down = {}, std::string_view focus = {},
                     std::string_view disabled = {});
    bool LoadBitmaps(int up, int down = 0, int focus = 0, int disabled = 0);
    void SizeToContent();
    void DrawItem(DRAWITEMSTRUCT* item) override;
    bool AutoLoad(UINT id, CWnd* parent);

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};

// ---- Statics -----------------------------------------------------------------------------------
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_BLACKRECT = 0x0004;
constexpr DWORD SS_GRAYRECT = 0x0005;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_WHITEFRAME = 0x0009;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr UINT STN_CLICKED = 0;

class CStatic : public CControl {
public:
    // The picture shown by an SS_BITMAP static (not owned; null shows none).
    CBitmap* SetBitmap(CBitmap* bitmap);
    CBitmap* GetBitmap() const { return m_bitmap; }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* createParams = nullptr) override;

protected:
    CBitmap* m_bitmap = nullptr;
    CBitmap m_ownBitmap;   // the picture named by the template
    void Paint(CDC& dc) override;
};

// ---- Edits ---------------------------------------------------------------------------------------
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_NUMBER = 0x2000;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;

class CEdit : public CControl {
public:
    void SetLimitText(UINT maxChars);
    void LimitText(UINT maxChars) { SetLimitText(maxChars); }
    UINT GetLimitText() const { return m_limit; }
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void SetSel(int start, int end, bool noScroll = false);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const CString& text);
    int GetCaret() const { return m_caret; }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    UINT m_limit = 30000;
    int m_caret = 0;
    int m_anchor = 0;
    int m_scroll = 0;   // pixels of text scrolled off to the left
    void Paint(CDC& dc) override;
    void Insert(char16_t ch);
    void Changed();
    int CharAt(int x) const;
};

// The strings, item data and selection of a list box or drop-down list.
struct ListItems {
    std::vector<CString> texts;
    std::vector<uintptr_t> data;
    int sel = -1;
    int Count() const { return int(texts.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    // Sorted: after every string that is not greater.
    int Add(const CString& text, bool sorted);
    int Insert(int index, const CString& text);
    // The count left, -1 for a bad index.
    int Delete(int index);
    void Clear();
    // The next match after startAfter (wrapping), compared without case;
    // prefix matches the start of the strings only. -1 when none.
    int Find(int startAfter, const CString& text, bool prefix) const;
};

// ---- List boxes --------------------------------------------------------------------------------
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr int LB_ERR = -1;

class CListBox : public CControl {
public:
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    int GetCurSel() const { return m_items.sel; }
    int SetCurSel(int index);
    int GetText(int index, CString& text) const;
    CString GetItemText(int index) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    int SetItemHeight(int index, int height);
    int GetItemHeight(int index = 0) const;
    int GetTopIndex() const { return m_top; }
    int SetTopIndex(int index);
    int FindStringExact(int startAfter, const CString& text) const;
    int GetItemRect(int index, RECT* rect) const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* createParams = nullptr) override;

protected:
    ListItems m_items;
    int m_top = 0;
    int m_itemHeight = 0;
    bool m_ownerDraw = false;
    int VisibleRows() const;
    RECT ListArea() const;
    void Paint(CDC& dc) override;
    void DrawOwnerItem(CDC& dc, int index, UINT action);
    void SelectAndNotify(int index);
};

// ---- Drop-down lists -----------------------------------------------------------------------------
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr int CB_ERR = -1;

class CComboBox : public CControl {
public:
    int AddString(const CString& text);
    int InsertString(int index, const CString& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    int GetCurSel() const { return m_items.sel; }
    int SetCurSel(int index);
    int GetLBText(int index, CString& text) const;
    int SelectString(int startAfter, const CString& text);
    int FindStringExact(int startAfter, const CString& text) const;
    int SetItemData(int index, uintptr_t data);
    uintptr_t GetItemData(int index) const;
    void ShowDropDown(bool show = true);
    bool GetDroppedState() const { return m_dropped != nullptr; }
    // The rectangle of the open list (screen), empty when closed.
    RECT GetDroppedRect() const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    ~CComboBox() override;

    // For the drop list.
    void ChooseFromList(int index);
    const std::vector<CString>& Items() const { return m_items.texts; }

protected:
    ListItems m_items;
    std::unique_ptr<CWnd> m_dropped;
    std::unique_ptr<CWnd> m_closing;
    void Paint(CDC& dc) override;
};

// ---- Scroll bars ----------------------------------------------------------------------------------
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// A tap on an arrow sends the arrow's code at once and SB_ENDSCROLL when the
// stylus lifts (a held arrow repeats after 400 ms, every 100 ms, while the
// stylus stays on it); a tap on
// the track sends a page code the same way; dragging the thumb sends
// SB_THUMBTRACK, then SB_THUMBPOSITION and SB_ENDSCROLL. The bar never moves
// its own position for line and page codes: the parent does. A range of
// 0-0 still sends the arrow codes.
class CScrollBar : public CControl {
public:
    void SetScrollRange(int minPos, int maxPos, bool redraw = true);
    void GetScrollRange(int* minPos, int* maxPos) const;
    int SetScrollPos(int pos, bool redraw = true);
    int GetScrollPos() const { return m_pos; }
    bool SetScrollInfo(const SCROLLINFO* info, bool redraw = true);
    bool GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
    bool EnableScrollBar(UINT arrows = 0);
    bool IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }
    // The parts in client coordinates: the two arrows and the thumb.
    RECT GetArrowRect(bool second) const;
    RECT GetThumbRect() const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_pos = 0;
    enum class Part { None, ArrowUp, ArrowDown, PageUp, PageDown, Thumb };
    Part m_tracking = Part::None;
    int m_trackPos = 0;
    int m_grabOffset = 0;
    bool m_repeating = false;
    bool m_onPart = false; // the stylus is on the held arrow or page
    void Send(UINT code, int pos = 0);
    Part PartAt(POINT p) const;
    UINT CodeOf(Part part) const;
    int TrackLength() const;
    int ThumbLength() const;
    int PosFromOffset(int offset) const;
    void Paint(CDC& dc) override;
};

// ---- Tab controls ----------------------------------------------------------------------------------
// Tabs that do not fit in one row wrap into rows as wide as the control;
// the row of the selected tab lies next to the page.
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;

struct TCITEM {
    UINT mask = TCIF_TEXT;
    const char16_t* pszText = nullptr;
    int iImage = -1;
};

// Pictures of one size side by side in one strip.
class CImageList {
public:
    // Copies the strip; each image is width pixels wide and the strip's height.
    bool Create(const CBitmap& strip, int width, COLORREF transparent = CLR_INVALID);
    int GetImageCount() const;
    SIZE GetImageSize() const { return SIZE{m_width, m_strip.GetHeight()}; }
    bool Draw(CDC* dc, int index, POINT at) const;

private:
    CBitmap m_strip;
    int m_width = 0;
    COLORREF m_transparent = CLR_INVALID;
};

class CTabCtrl : public CControl {
public:
    int InsertItem(int index, const CString& text);
    int InsertItem(int index, const TCITEM* item);
    bool DeleteAllItems();
    int GetItemCount() const { return int(m_tabs.size()); }
    int GetCurSel() const { return m_sel; }
    int SetCurSel(int index);
    int GetCurFocus() const { return m_sel; }
    void SetCurFocus(int index) { SetCurSel(index); }
    CImageList* SetImageList(CImageList* list);
    // The space left and right of each tab's picture and text (6 pixels
    // unless set); the height is the tabs' own.
    void SetPadding(SIZE padding) { m_padding = padding.cx; }
    bool GetItemRect(int index, RECT* rect) const;
    // Turns a window rectangle into the page area below the tabs (or back).
    void AdjustRect(bool larger, RECT* rect) const;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    struct Tab {
        CString text;
        int image = -1;
    };
    std::vector<Tab> m_tabs;
    int m_sel = -1;
    CImageList* m_images = nullptr;
    int m_padding = 6;
    int TabHeight() const;
    // Every tab's rectangle, and the height of the rows above the page.
    std::vector<RECT> Layout(int* rowsHeight = nullptr) const;
    void Paint(CDC& dc) override;
    void Notify(int code);
};

// ---- The input panel -----------------------------------------------------------------------------------
// The on-screen keyboard at the bottom of the screen above the command bar.
// It opens when an editable field takes the focus and closes when the focus
// leaves it; its keys type into the focused window as a physical keyboard
// does (key down, character, key up).
constexpr DWORD SIP_UP = 0;
constexpr DWORD SIP_DOWN = 1;
constexpr int INPUT_PANEL_HEIGHT = 80;
bool SHSipPreference(CWnd* window, DWORD state);
bool IsInputPanelShown();
CWnd* GetInputPanelWindow();
// The screen rectangle of the key that types ch (empty when there is none).
RECT GetInputPanelKeyRect(char16_t ch);

// ---- Helpers ------------------------------------------------------------------------------------------
// Makes a control object for a template's kind (button, static, edit, ...).
std::unique_ptr<CWnd> CreateControlObject(std::string_view kind);
// Draws a raised (or sunk) button edge inside rect.
void DrawButtonEdge(CDC& dc, const RECT& rect, bool sunk);
// Asks the parent for the control's colours (WM_CTLCOLOR...) and fills rect
// with the brush it gives, or the default brush.
CBrush* PrepareControlColors(CWnd* control, CDC& dc, UINT message, CBrush* fallback);
