#pragma once
// Windows and their messages: command targets with message maps (tables of
// handlers looked up by message, command id or notification), and CWnd, a
// node of the window tree with its rectangle, state, text, timers and
// painting. The queue, the pumps and the screen are in window_system.h.

#include "platform/ui/messages.h"

#include <memory>
#include <vector>

class CCmdTarget;
class CCmdUI;
class CDC;
class CFont;
class CBrush;
class CMenu;
class CScrollBar;
class CBitmap;

// ---- Message maps ---------------------------------------------------------------
enum MessageEntryKind : uint8_t {
    MSGMAP_WINDOW,      // a window message (message .. messageLast)
    MSGMAP_COMMAND,     // a command or control notification (code, ids)
    MSGMAP_UPDATE_UI,   // the update of a command's user interface (ids)
    MSGMAP_NOTIFY,      // a WM_NOTIFY notification (code, ids)
};

using MessageThunk = LRESULT (*)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;
    UINT messageLast;
    int code;
    UINT idFirst;
    UINT idLast;
    MessageEntryKind kind;
    MessageThunk thunk;
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;   // ends with an entry whose thunk is null
};

// Codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Finds a handler for a command (code = CN_COMMAND or a control's
    // notification code) or its update (code = CN_UPDATE_COMMAND_UI, extra =
    // the CCmdUI). With probe set nothing is called: the result only says
    // whether a handler exists.
    virtual bool OnCmdMsg(UINT id, int code, void* extra, bool probe);

    // The first entry of the map chain for a window message, or null.
    const MessageMapEntry* FindMessageEntry(UINT message) const;
};

// Declares the message map of a class (inside the class; leaves the
// following declarations protected).
#define DECLARE_MESSAGE_MAP()                                   \
public:                                                         \
    static const MessageMap* GetThisMessageMap();               \
    const MessageMap* GetMessageMap() const override;           \
                                                                \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }  \
    const MessageMap* theClass::GetThisMessageMap()                                    \
    {                                                                                  \
        using ThisClass = theClass;                                                    \
        using TheBaseClass = baseClass;                                                \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                   \
    {0, 0, 0, 0, 0, MSGMAP_WINDOW, nullptr}                                 \
    };                                                                      \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                            \
    }

#define TV_MSG_ENTRY(msg, body)                                                                    \
    {msg, msg, 0, 0, 0, MSGMAP_WINDOW,                                                             \
     [](CCmdTarget* t, [[maybe_unused]] UINT m, [[maybe_unused]] WPARAM w,                         \
        [[maybe_unused]] LPARAM l) -> LRESULT {                                                    \
         auto* self = static_cast<ThisClass*>(t);                                                  \
         body                                                                                      \
     }},

#define TV_PT(l) POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}

#define ON_WM_CREATE() TV_MSG_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<CREATESTRUCT*>(l));)
#define ON_WM_DESTROY() TV_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_PAINT() TV_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() TV_MSG_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(reinterpret_cast<CDC*>(w));)
#define ON_WM_SIZE() TV_MSG_ENTRY(WM_SIZE, self->OnSize(UINT(w), GET_X_LPARAM(l), GET_Y_LPARAM(l)); return 0;)
#define ON_WM_TIMER() TV_MSG_ENTRY(WM_TIMER, self->OnTimer(UINT_PTR(w)); return 0;)
#define ON_WM_CLOSE() TV_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_LBUTTONDOWN() TV_MSG_ENTRY(WM_LBUTTONDOWN, self->OnLButtonDown(UINT(w), TV_PT(l)); return 0;)
#define ON_WM_LBUTTONUP() TV_MSG_ENTRY(WM_LBUTTONUP, self->OnLButtonUp(UINT(w), TV_PT(l)); return 0;)
#define ON_WM_LBUTTONDBLCLK() TV_MSG_ENTRY(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(UINT(w), TV_PT(l)); return 0;)
#define ON_WM_MOUSEMOVE() TV_MSG_ENTRY(WM_MOUSEMOVE, self->OnMouseMove(UINT(w), TV_PT(l)); return 0;)
#define ON_WM_RBUTTONDOWN() TV_MSG_ENTRY(WM_RBUTTONDOWN, self->OnRButtonDown(UINT(w), TV_PT(l)); return 0;)
#define ON_WM_KEYDOWN() TV_MSG_ENTRY(WM_KEYDOWN, self->OnKeyDown(UINT(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_KEYUP() TV_MSG_ENTRY(WM_KEYUP, self->OnKeyUp(UINT(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_CHAR() TV_MSG_ENTRY(WM_CHAR, self->OnChar(UINT(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_SYSKEYDOWN() TV_MSG_ENTRY(WM_SYSKEYDOWN, self->OnSysKeyDown(UINT(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_SYSKEYUP() TV_MSG_ENTRY(WM_SYSKEYUP, self->OnSysKeyUp(UINT(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_SYSCOMMAND() TV_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(UINT(w), l); return 0;)
#define ON_WM_SETCURSOR() \
    TV_MSG_ENTRY(WM_SETCURSOR, return self->OnSetCursor(reinterpret_cast<CWnd*>(w), LOWORD(l), HIWORD(l));)
#define ON_WM_GETDLGCODE() TV_MSG_ENTRY(WM_GETDLGCODE, return LRESULT(self->OnGetDlgCode());)
#define ON_WM_VSCROLL() \
    TV_MSG_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(w), HIWORD(w), reinterpret_cast<CScrollBar*>(l)); return 0;)
#define ON_WM_HSCROLL() \
    TV_MSG_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(w), HIWORD(w), reinterpret_cast<CScrollBar*>(l)); return 0;)
#define ON_WM_SHOWWINDOW() TV_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(BOOL(w), UINT(l)); return 0;)
#define ON_WM_ACTIVATE() \
    TV_MSG_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(w), reinterpret_cast<CWnd*>(l), HIWORD(w)); return 0;)
#define ON_WM_SETFOCUS() TV_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(reinterpret_cast<CWnd*>(w)); return 0;)
#define ON_WM_KILLFOCUS() TV_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(reinterpret_cast<CWnd*>(w)); return 0;)
#define ON_WM_INITMENUPOPUP() \
    TV_MSG_ENTRY(WM_INITMENUPOPUP, self->OnInitMenuPopup(reinterpret_cast<CMenu*>(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_QUERYNEWPALETTE() TV_MSG_ENTRY(WM_QUERYNEWPALETTE, return self->OnQueryNewPalette();)
#define ON_WM_PALETTECHANGED() \
    TV_MSG_ENTRY(WM_PALETTECHANGED, self->OnPaletteChanged(reinterpret_cast<CWnd*>(w)); return 0;)
#define ON_WM_SYSCOLORCHANGE() TV_MSG_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return 0;)
#define ON_WM_CANCELMODE() TV_MSG_ENTRY(WM_CANCELMODE, self->OnCancelMode(); return 0;)
#define ON_WM_DRAWITEM() \
    TV_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem(int(w), reinterpret_cast<DRAWITEMSTRUCT*>(l)); return TRUE;)
#define ON_WM_MEASUREITEM() \
    TV_MSG_ENTRY(WM_MEASUREITEM, self->OnMeasureItem(int(w), reinterpret_cast<MEASUREITEMSTRUCT*>(l)); return TRUE;)
// Every control colour message goes to OnCtlColor (dc, control, CTLCOLOR_ type).
#define ON_WM_CTLCOLOR()                                                                           \
    {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, 0, 0, 0, MSGMAP_WINDOW,                                   \
     [](CCmdTarget* t, UINT m, WPARAM w, LPARAM l) -> LRESULT {                                    \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnCtlColor(                  \
             reinterpret_cast<CDC*>(w), reinterpret_cast<CWnd*>(l), CtlColorTypeOf(m)));           \
     }},
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) TV_MSG_ENTRY(msg, return self->fn(w, l);)

#define TV_CMD_ENTRY(code, first, last, kind, body)                                                \
    {WM_COMMAND, WM_COMMAND, code, first, last, kind,                                              \
     [](CCmdTarget* t, [[maybe_unused]] UINT m, [[maybe_unused]] WPARAM w,                         \
        [[maybe_unused]] LPARAM l) -> LRESULT {                                                    \
         auto* self = static_cast<ThisClass*>(t);                                                  \
         body return 0;                                                                            \
     }},
// void fn()
#define ON_COMMAND(id, fn) TV_CMD_ENTRY(CN_COMMAND, id, id, MSGMAP_COMMAND, self->fn();)
// void fn(UINT id)
#define ON_COMMAND_RANGE(first, last, fn) TV_CMD_ENTRY(CN_COMMAND, first, last, MSGMAP_COMMAND, self->fn(UINT(w));)
// void fn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, fn) \
    TV_CMD_ENTRY(CN_UPDATE_COMMAND_UI, id, id, MSGMAP_UPDATE_UI, self->fn(reinterpret_cast<CCmdUI*>(l));)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
    TV_CMD_ENTRY(CN_UPDATE_COMMAND_UI, first, last, MSGMAP_UPDATE_UI, self->fn(reinterpret_cast<CCmdUI*>(l));)
// void fn(): a control's notification.
#define ON_CONTROL(code, id, fn) TV_CMD_ENTRY(int(code), id, id, MSGMAP_COMMAND, self->fn();)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, fn)                                                                    \
    {WM_NOTIFY, WM_NOTIFY, code, id, id, MSGMAP_NOTIFY,                                            \
     [](CCmdTarget* t, UINT, WPARAM w, LPARAM l) -> LRESULT {                                      \
         static_cast<ThisClass*>(t)->fn(reinterpret_cast<NMHDR*>(l), reinterpret_cast<LRESULT*>(w)); \
         return 0;                                                                                 \
     }},

UINT CtlColorTypeOf(UINT message);

// ---- Command user interface --------------------------------------------------------
// What an update handler changes: a menu item or a control bar button.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;     // the popup holding the item, or null
    CWnd* m_pOther = nullptr;     // the control bar or control, or null
    bool m_bEnableChanged = false;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const CString& text);
    // Asks target for the update; with autoEnable, an item without an update
    // handler is enabled exactly when a command handler exists. True when
    // some handler answered.
    bool DoUpdate(CCmdTarget* target, bool autoEnable);
};

// ---- Window styles ---------------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;

// Extended flags of our own (second style word).
constexpr DWORD WS_EX_NOACTIVATE = 0x0001;     // taps never take the focus (input panel)
constexpr DWORD WS_EX_TRANSPARENT = 0x0002;    // taps pass through to the parent
constexpr DWORD WS_EX_DBLCLKS = 0x0004;        // a second quick tap is a double tap
constexpr DWORD WS_EX_TOPMOST = 0x0008;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNOACTIVATE = 4;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ALLCHILDREN = 0x0080;

struct CREATESTRUCT {
    CWnd* parent = nullptr;
    UINT id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    const CString* name = nullptr;
    void* createParams = nullptr;
};

struct TimerEntry;

// ---- Windows -----------------------------------------------------------------------------
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    // Places for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;

    // ---- Creation and destruction ----------------------------------------------------
    // rect is in the parent's client coordinates (screen coordinates for a
    // window without WS_CHILD; its parent is then its owner).
    virtual bool CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, void* createParams = nullptr);
    bool Create(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, text, style, rect, parent, id);
    }
    // Sends WM_DESTROY to the window and its children, takes it out of the
    // tree and calls PostNcDestroy.
    virtual bool DestroyWindow();
    bool IsWindow() const { return m_created; }
    // Called last when the window is gone; frames and views delete themselves.
    virtual void PostNcDestroy() {}
    // Replaces the control with this id in parent by this object, keeping its
    // place, rectangle, style and text (the data exchange's control binding).
    bool SubclassDlgItem(UINT id, CWnd* parent);

    // ---- Messages ----------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends the message to every child (and their children when deep).
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, bool deep = true);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own behaviour for messages its map does not take (the
    // "window class"); controls override it.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    const MSG* GetCurrentMessage() const;

    // ---- Tree --------------------------------------------------------------------------
    CWnd* GetParent() const { return m_parent; }
    // The owner: the parent of a child, the owner of a top-level window.
    CWnd* GetOwner() const { return m_owner ? m_owner : m_parent; }
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(UINT id) const;
    UINT GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(UINT id) { m_id = id; }
    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    bool IsChild(const CWnd* other) const;
    bool IsTopLevel() const { return (m_style & WS_CHILD) == 0; }
    CWnd* GetNextDlgTabItem(CWnd* from, bool previous = false) const;
    CWnd* GetNextDlgGroupItem(CWnd* from, bool previous = false) const;

    // ---- Geometry ----------------------------------------------------------------------
    void GetWindowRect(RECT* rect) const;   // screen coordinates
    void GetClientRect(RECT* rect) const;   // (0, 0, width, height) of the client area
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    // The window rectangle in its parent's client coordinates.
    RECT GetRectInParent() const { return m_rect; }
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const RECT& rect, bool repaint = true)
    {
        MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
    }
    // insertAfter: null keeps the z order unless SWP_NOZORDER is clear, then it
    // brings the window to the top.
    bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void BringWindowToTop();
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // Height of the caption bar and width of the border (the non-client part).
    int GetCaptionHeight() const;
    int GetBorderWidth() const;

    // ---- State -------------------------------------------------------------------------
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    void ModifyStyle(DWORD remove, DWORD add);
    void ModifyStyleEx(DWORD remove, DWORD add) { m_exStyle = (m_exStyle & ~remove) | add; }
    bool ShowWindow(int command);
    bool IsWindowVisible() const;   // this window and every ancestor shown
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const { return (m_style & WS_DISABLED) == 0; }
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static bool ReleaseCapture();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    void SetForegroundWindow() { SetActiveWindow(); }

    // ---- Text and font ---------------------------------------------------------------------
    void SetWindowText(const CString& text);
    CString GetWindowText() const { return m_text; }
    const CString& WindowText() const { return m_text; }
    void SetFont(CFont* font, bool redraw = true);
    // The window's font (the parent's when none was set; the stock font last).
    CFont* GetFont() const;

    // ---- Painting ----------------------------------------------------------------------
    void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* rect, bool erase = true);
    void ValidateRect(const RECT* rect);
    bool UpdateWindow();
    bool RedrawWindow(const RECT* rect = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    bool GetUpdateRect(RECT* rect, bool erase = false) const;
    bool HasUpdate() const { return m_hasUpdate; }
    // A context over the client area (release with ReleaseDC or let CClientDC do it).
    CDC* GetDC();
    void ReleaseDC(CDC* dc);

    // ---- Timers ----------------------------------------------------------------------------
    // Timer messages come no more often than the period; a timer that fell
    // behind gives one message, not a burst. Returns the id, 0 on failure.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void (*callback)(CWnd*, UINT, UINT_PTR, DWORD) = nullptr);
    bool KillTimer(UINT_PTR id);

    // ---- Dialog item helpers ----------------------------------------------------------------
    void SetDlgItemText(UINT id, const CString& text);
    CString GetDlgItemText(UINT id) const;
    void SetDlgItemInt(UINT id, int value, bool isSigned = true);
    int GetDlgItemInt(UINT id, bool* translated = nullptr, bool isSigned = true) const;
    void CheckDlgButton(UINT id, int check);
    int IsDlgButtonChecked(UINT id) const;
    void CheckRadioButton(UINT first, UINT last, UINT checked);
    int GetCheckedRadioButton(UINT first, UINT last) const;
    LRESULT SendDlgItemMessage(UINT id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // ---- Menus ---------------------------------------------------------------------------------
    virtual CMenu* GetMenu() const { return nullptr; }
    virtual void DrawMenuBar() {}

    // ---- Default handlers (called by derived handlers for the default processing) --------
    int OnCreate(CREATESTRUCT*) { return int(Default()); }
    void OnDestroy() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return BOOL(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnClose() { Default(); }
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnLButtonUp(UINT, POINT) { Default(); }
    void OnLButtonDblClk(UINT, POINT) { Default(); }
    void OnMouseMove(UINT, POINT) { Default(); }
    void OnRButtonDown(UINT, POINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnSysKeyUp(UINT, UINT, UINT) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
    UINT OnGetDlgCode() { return UINT(Default()); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    BOOL OnQueryNewPalette() { return BOOL(Default()); }
    void OnPaletteChanged(CWnd*) { Default(); }
    void OnSysColorChange() { Default(); }
    void OnCancelMode() { Default(); }
    void OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
    void OnMeasureItem(int, MEASUREITEMSTRUCT*) { Default(); }
    CBrush* OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<CBrush*>(Default()); }

    // ---- Owner drawing hooks of controls (the parent did not draw the item) --------------
    virtual void DrawItem(DRAWITEMSTRUCT*) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT*) {}

    // ---- For the window system -------------------------------------------------------------
    // The offscreen picture of a top-level window (its children draw into it).
    CBitmap* GetSurface() const { return m_surface.get(); }
    // The client origin and the visible client area inside the top-level
    // window's surface.
    POINT ClientOriginInSurface() const;
    bool VisibleClientInSurface(RECT* out) const;
    // Paints what is invalid in this window and its children.
    void PaintTree();
    // The deepest visible child under a point of the client area (this window
    // when none); taps skip transparent children.
    CWnd* ChildFromPoint(POINT client, bool forInput) const;
    bool NeedsPaint() const;
    void MarkNonClientDirty() { m_ncDirty = true; }
    void PaintNonClient();
    // Moves the window to the end of its parent's children (the top).
    void RaiseInParent();

    // The brush the window fills its background with on WM_ERASEBKGND.
    virtual CBrush* GetBackgroundBrush() const;

protected:
    CWnd* m_parent = nullptr;
    CWnd* m_owner = nullptr;
    std::vector<CWnd*> m_children;   // bottom to top
    std::vector<std::unique_ptr<CWnd>> m_ownedChildren;   // controls made from templates
    RECT m_rect;                     // in the parent's client coordinates
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_id = 0;
    CString m_text;
    CFont* m_font = nullptr;
    bool m_created = false;
    bool m_destroying = false;
    bool m_hasUpdate = false;
    bool m_updateErase = false;
    bool m_ncDirty = false;
    RECT m_update;                   // client coordinates
    std::unique_ptr<CBitmap> m_surface;

    // Adopts a child made by this window (owned and deleted with it).
    CWnd* AdoptChild(std::unique_ptr<CWnd> child);
    // Draws the caption bar and border of a top-level window.
    virtual void DrawNonClient(CDC& dc, const RECT& window);
    // The caption's close box in window coordinates (empty without caption).
    RECT GetCloseBoxRect() const;
    // Hit-test of a window point (HTCLIENT, HTCAPTION, HTCLOSE, HTNOWHERE).
    int HitTestWindowPoint(POINT windowPoint) const;

    RECT m_paintRect;                // what the WM_PAINT being handled covers
    bool m_paintErase = false;
    bool m_paintPending = false;
    const MSG* m_currentMsg = nullptr;
    int m_procDepth = 0;              // WindowProc calls in progress
    bool m_postNcPending = false;     // destroyed inside one: PostNcDestroy waits

private:
    friend class CWindowSystem;
    friend class CPaintDC;
    void InvalidateWithin(const RECT& clientRect, bool erase);
    void InvalidateChildrenAndAbove(const RECT& clientRect, bool erase);
    void RemoveFromParent();
    void ResizeSurface();
    void DestroyChildren();
};

// ---- Device contexts of windows -----------------------------------------------------------
// CPaintDC brackets a WM_PAINT handler (erases when asked, clipped to the
// area to paint); CClientDC draws on the client area at any time.
struct PAINTSTRUCT {
    CDC* hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
