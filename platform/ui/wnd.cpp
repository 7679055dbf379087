/*
 * Implements the window tree: creation and destruction, message dispatch, geometry, focus and
 * activation, invalidation, painting, timers and the drawing contexts. Each top-level window owns
 * an RGB565 surface that its descendants draw into, while the shared CWindowSystem holds the z
 * order, queue, timers, focus, capture and screenDirty. A message enters through SendMessage and
 * WindowProc, which looks for a handler in the message maps, derived class first, and falls back
 * to DefWindowProc. Invalidation only records areas; PaintTree later turns them into WM_PAINT,
 * parent before children, and CPaintDC takes over the recorded area. A window must have been
 * created before it receives messages, and handlers may destroy windows, so several methods look
 * at the state again after sending.
 */
#include "platform/ui/wnd.h"

#include "platform/core/tick.h"
#include "platform/gdi/font.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system_internal.h"

#include <algorithm>

// Markers for SetWindowPos, which compares their addresses and does not read their contents.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;

// ---- Message maps ------------------------------------------------------------------

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The loops over entries stop at the first null thunk, so this single entry makes an empty
    // map. Every map needs such a terminator.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, 0, MSGMAP_WINDOW, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Walks the maps from the most derived class to the base and stops at the first match, so a
// derived handler hides one of its base class. With probe set it only reports whether a handler
// exists and runs nothing; DoUpdate relies on that.
bool CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, bool probe)
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->thunk; ++e) {
            if (id < e->idFirst || id > e->idLast)
                continue;
            // For an update request, extra carries the CCmdUI and reaches the handler through
            // lParam. Plain command entries are skipped here, so a command with a handler but no
            // update handler returns false.
            if (code == CN_UPDATE_COMMAND_UI) {
                if (e->kind != MSGMAP_UPDATE_UI)
                    continue;
                if (!probe)
                    e->thunk(this, WM_COMMAND, id, reinterpret_cast<LPARAM>(extra));
                return true;
            }
            if (e->kind != MSGMAP_COMMAND || e->code != code)
                continue;
            if (!probe)
                e->thunk(this, WM_COMMAND, id, 0);
            return true;
        }
    }
    return false;
}

// Finds window message entries only, each of which covers the range message to messageLast;
// commands and notifications are looked up by OnCmdMsg and OnNotify instead.
const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->thunk; ++e) {
            if (e->kind == MSGMAP_WINDOW && message >= e->message && message <= e->messageLast)
                return e;
        }
    }
    return nullptr;
}

// Messages without a case of their own are treated as static controls.
UINT CtlColorTypeOf(UINT message)
{
    switch (message) {
    case WM_CTLCOLOREDIT: return CTLCOLOR_EDIT;
    case WM_CTLCOLORLISTBOX: return CTLCOLOR_LISTBOX;
    case WM_CTLCOLORBTN: return CTLCOLOR_BTN;
    case WM_CTLCOLORDLG: return CTLCOLOR_DLG;
    case WM_CTLCOLORSCROLLBAR: return CTLCOLOR_SCROLLBAR;
    default: return CTLCOLOR_STATIC;
    }
}

// ---- Command user interface --------------------------------------------------------

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = true;
    if (m_pOther)
        m_pOther->EnableWindow(on != 0);
}

void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(const CString& text)
{
    if (m_pOther)
        m_pOther->SetWindowText(text);
}

// Asks the target's update handler first. Without one, and with autoEnable set, the item is
// enabled exactly when the target has a handler for the command: the probe finds it without
// running it.
bool CCmdUI::DoUpdate(CCmdTarget* target, bool autoEnable)
{
    m_bEnableChanged = false;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, false))
        return true;
    if (autoEnable && !m_bEnableChanged) {
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, true) ? TRUE : FALSE);
        return true;
    }
    return false;
}

// ---- CWnd -----------------------------------------------------------------------------

const MessageMap* CWnd::GetThisMessageMap()
{
    // Holds no handlers of its own; the link to CCmdTarget's map is what lets a lookup continue
    // down to the root, where the null base ends it.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, 0, MSGMAP_WINDOW, nullptr}};
    static const MessageMap map = {&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // Covers an object deleted while its window still exists. WM_DESTROY and PostNcDestroy are not
    // sent for this window, but its children are still destroyed in the usual way.
    if (m_created) {
        // The object is going away: destroy the window without calling back
        // into the (already destroyed) derived parts.
        m_destroying = true;
        CWindowSystem::Get().ForgetWindow(this);
        DestroyChildren();
        RemoveFromParent();
        m_created = false;
    }
}

// Links the window into the tree, then sends WM_CREATE and WM_SIZE. For a child, rect is in the
// parent's client coordinates and the parent must already exist; for any other window, rect is in
// screen coordinates and parent, which may be null, becomes the owner.
bool CWnd::CreateEx(DWORD exStyle, const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                    void* createParams)
{
    if (m_created)
        return false;
    auto& ws = CWindowSystem::Get();
    m_style = style;
    m_exStyle = exStyle;
    m_text = text;
    m_id = id;
    m_rect = rect;
    m_destroying = false;
    if (style & WS_CHILD) {
        if (!parent || !parent->IsWindow())
            return false;
        m_parent = parent;
        m_owner = nullptr;
        parent->m_children.push_back(this);
    } else {
        m_parent = nullptr;
        m_owner = parent;
        ws.AddTopLevel(this);
        ResizeSurface();
    }
    // Must be set before WM_CREATE, since SendMessage drops messages to a window that is not
    // created.
    m_created = true;
    m_hasUpdate = false;
    m_ncDirty = true;

    CREATESTRUCT cs;
    cs.parent = parent;
    cs.id = id;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = style;
    cs.exStyle = exStyle;
    // Points at the window's own text, so a WM_CREATE handler sees the member itself and not a
    // copy.
    cs.name = &m_text;
    cs.createParams = createParams;
    // A handler refuses creation by returning -1; the window is then taken down through the normal
    // path, including WM_DESTROY.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return false;
    }
    // The WM_CREATE handler may have destroyed the window itself without returning -1.
    if (!m_created)
        return false;
    RECT client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (m_style & WS_VISIBLE) {
        Invalidate(true);
        if (IsTopLevel())
            ws.screenDirty = true;
    }
    return true;
}

// Empties m_children. Each pass must remove the last child, which DestroyWindow does through
// RemoveFromParent; a child already being destroyed is only unlinked, because DestroyWindow would
// refuse it and the loop would never end. Adopted objects are deleted last, once their windows are
// gone.
void CWnd::DestroyChildren()
{
    // Children are destroyed from the top down.
    while (!m_children.empty()) {
        CWnd* child = m_children.back();
        if (child->m_created && !child->m_destroying)
            child->DestroyWindow();
        else
            child->RemoveFromParent();
    }
    m_ownedChildren.clear();
}

void CWnd::RemoveFromParent()
{
    auto& ws = CWindowSystem::Get();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // The parent repaints the uncovered area, but not while it is being destroyed itself.
        if (m_parent->m_created && !m_parent->m_destroying && (m_style & WS_VISIBLE))
            m_parent->InvalidateRect(&m_rect, true);
        m_parent = nullptr;
    } else {
        ws.RemoveTopLevel(this);
    }
}

// Takes the window down in a fixed order: owned windows, capture, WM_DESTROY, children, then the
// links to the window system and the parent. Returns false when the window does not exist or is
// already being destroyed, so a second call from a handler does nothing.
bool CWnd::DestroyWindow()
{
    if (!m_created || m_destroying)
        return false;
    auto& ws = CWindowSystem::Get();
    m_destroying = true;
    // Windows owned by this one go first.
    for (bool found = true; found;) {
        found = false;
        for (CWnd* top : ws.topLevels) {
            if (top != this && top->m_owner == this && top->m_created && !top->m_destroying) {
                top->DestroyWindow();
                found = true;
                break;
            }
        }
    }
    // Done while the window still exists, so that the holder gets WM_CAPTURECHANGED.
    if (ws.capture && (ws.capture == this || IsChild(ws.capture)))
        ReleaseCapture();
    // Sent before the children go, so that a handler can still read its controls.
    SendMessage(WM_DESTROY);
    DestroyChildren();
    ws.ForgetWindow(this);
    RemoveFromParent();
    m_created = false;
    m_destroying = false;
    m_surface.reset();
    if (ws.mainWindow == this)
        ws.mainWindow = nullptr;
    // A window destroyed by its own handler (a frame closing itself) is
    // finished when that handler returns: PostNcDestroy may delete it.
    if (m_procDepth > 0)
        m_postNcPending = true;
    else
        PostNcDestroy();
    return true;
}

// Takes ownership of the object only; the caller still has to create its window. The object is
// deleted when this window's children are destroyed, so the returned pointer is valid no longer
// than that.
CWnd* CWnd::AdoptChild(std::unique_ptr<CWnd> child)
{
    CWnd* raw = child.get();
    m_ownedChildren.push_back(std::move(child));
    return raw;
}

// Replaces the control with this object instead of hooking it: the old window is destroyed and a
// new one is created with its id, place, styles, text and font. State the old control kept
// elsewhere, such as list contents, is not carried over.
bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || m_created)
        return false;
    CWnd* old = parent->GetDlgItem(id);
    if (!old)
        return false;
    auto& kids = parent->m_children;
    size_t index = size_t(std::find(kids.begin(), kids.end(), old) - kids.begin());
    RECT rect = old->m_rect;
    DWORD style = old->m_style;
    DWORD exStyle = old->m_exStyle;
    CString text = old->m_text;
    CFont* font = old->m_font;
    bool hadFocus = CWindowSystem::Get().focus == old;
    old->DestroyWindow();
    // Deletes the old object if the parent had adopted it. From here on the pointer serves only
    // for comparison.
    auto& owned = parent->m_ownedChildren;
    owned.erase(std::remove_if(owned.begin(), owned.end(), [old](const std::unique_ptr<CWnd>& p) { return p.get() == old; }),
                owned.end());
    // Set before CreateEx so that the WM_CREATE and WM_SIZE handlers already measure with the
    // right font.
    m_font = font;
    if (!CreateEx(exStyle, text, style, rect, parent, id))
        return false;
    // CreateEx appended the window at the end; it goes back to the old index, because child order
    // is both the z order and the tab order. With the old control at index 2 of 5, the new one is
    // appended at 4 and moved to 2.
    kids.pop_back();
    kids.insert(kids.begin() + std::ptrdiff_t(std::min(index, kids.size())), this);
    if (hadFocus)
        SetFocus();
    return true;
}

// ---- Messages ------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_created)
        return 0;
    return WindowProc(message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(this, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    // A copy, because a handler may add or remove children during the loop.
    std::vector<CWnd*> kids = m_children;
    for (CWnd* child : kids) {
        child->SendMessage(message, wParam, lParam);
        if (deep && child->m_created)
            child->SendMessageToDescendants(message, wParam, lParam, true);
    }
}

// Dispatches one message. WM_COMMAND and WM_NOTIFY go to OnCommand and OnNotify, other messages to
// the first matching map entry, and whatever stays unhandled to DefWindowProc. A handled command
// gives 0.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG current;
    current.hwnd = this;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    current.time = GetTickCount();
    // Messages nest when a handler sends another one to the same window. The outer message is put
    // back afterwards, so that Default still refers to the right one.
    const MSG* saved = m_currentMsg;
    m_currentMsg = &current;
    ++m_procDepth;
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            result = DefWindowProc(message, wParam, lParam);
    } else if (message == WM_NOTIFY) {
        LRESULT notifyResult = 0;
        if (OnNotify(wParam, lParam, &notifyResult))
            result = notifyResult;
        else
            result = DefWindowProc(message, wParam, lParam);
    } else if (const MessageMapEntry* entry = FindMessageEntry(message)) {
        result = entry->thunk(this, message, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    m_currentMsg = saved;
    // Only the outermost call finishes a destroyed window. WM_CLOSE shows why: DefWindowProc calls
    // DestroyWindow at depth 1, which only sets m_postNcPending, and PostNcDestroy runs here once
    // the handler has returned.
    if (--m_procDepth == 0 && m_postNcPending) {
        m_postNcPending = false;
        PostNcDestroy();   // may delete this: nothing of the window is used after it
    }
    return result;
}

const MSG* CWnd::GetCurrentMessage() const
{
    return m_currentMsg;
}

// Lets a handler pass on the message it is handling with its original parameters. Outside a
// message it does nothing and returns 0.
LRESULT CWnd::Default()
{
    if (!m_currentMsg)
        return 0;
    MSG m = *m_currentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus (high word 0) and accelerators (1) send plain commands; only a
    // control's message carries a notification code.
    int code = lParam ? int(HIWORD(wParam)) : CN_COMMAND;
    return OnCmdMsg(LOWORD(wParam), code, nullptr, false) ? TRUE : FALSE;
}

// Matches both the notification code and the sender's id range. False sends the message on to
// DefWindowProc.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* e = map->entries; e->thunk; ++e) {
            if (e->kind == MSGMAP_NOTIFY && e->code == header->code && header->idFrom >= e->idFirst &&
                header->idFrom <= e->idLast) {
                // The thunk gets the address of the result in place of wParam, so the handler's
                // answer travels back through it. WindowProc presets it to 0.
                e->thunk(this, WM_NOTIFY, reinterpret_cast<WPARAM>(result), lParam);
                return TRUE;
            }
        }
    }
    return FALSE;
}

CBrush* CWnd::GetBackgroundBrush() const
{
    return GetSysColorBrush(IsTopLevel() ? COLOR_BTNFACE : COLOR_WINDOW);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        // Constructing the context does the work: it takes over the pending area and, if asked,
        // sends WM_ERASEBKGND. A window without a paint handler thus still shows its background.
        CPaintDC dc(this);
        return 0;
    }
    case WM_ERASEBKGND: {
        // In this window system wParam carries a pointer to the CDC itself.
        auto* dc = reinterpret_cast<CDC*>(wParam);
        RECT client;
        GetClientRect(&client);
        dc->FillRect(client, GetBackgroundBrush());
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before the comparison, as Win32 reserves them for the
        // system.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(WM_CLOSE);
        return 0;
    case WM_SETCURSOR:
        // The parents are asked first, each through its own parent; a nonzero answer from one of
        // them ends the matter.
        if (m_parent && m_parent->SendMessage(WM_SETCURSOR, wParam, lParam))
            return TRUE;
        return FALSE;
    // Owner-draw requests arrive at the parent and are handed back to the control named in them,
    // so a control class can draw itself without help from the parent.
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (item && item->hwndItem) {
            item->hwndItem->DrawItem(item);
            return TRUE;
        }
        return FALSE;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (CWnd* control = item ? GetDlgItem(item->CtlID) : nullptr) {
            control->MeasureItem(item);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return 0;
    }
}

// ---- Tree ----------------------------------------------------------------------------------

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (w->m_parent)
        w = w->m_parent;
    return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    for (CWnd* child : m_children)
        if (child->m_id == id)
            return child;
    return nullptr;
}

// Tests for a descendant at any depth. A window is not its own child, and null gives false.
bool CWnd::IsChild(const CWnd* other) const
{
    for (const CWnd* w = other ? other->m_parent : nullptr; w; w = w->m_parent)
        if (w == this)
            return true;
    return false;
}

// The dialog may not be shown yet: only the control's own state counts.
static bool IsTabStop(const CWnd* w)
{
    return (w->GetStyle() & WS_TABSTOP) && (w->GetStyle() & WS_VISIBLE) && w->IsWindowEnabled();
}

// Searches the direct children in a circle, starting next to from and trying from itself last, so
// a lone tab stop finds itself. Null when no child qualifies.
CWnd* CWnd::GetNextDlgTabItem(CWnd* from, bool previous) const
{
    const auto& kids = m_children;
    if (kids.empty())
        return nullptr;
    size_t n = kids.size();
    size_t start = n - 1;
    for (size_t i = 0; i < n; ++i)
        if (kids[i] == from)
            start = i;
    // With no starting control the first candidate is an end of the list: start n - 1 going
    // forward tries index 0 first, and start 0 going backward tries n - 1.
    if (!from)
        start = previous ? 0 : n - 1;
    for (size_t step = 1; step <= n; ++step) {
        size_t i = previous ? (start + n - step % n) % n : (start + step) % n;
        if (IsTabStop(kids[i]))
            return kids[i];
    }
    return nullptr;
}

// Moves within the group of from, wrapping at its ends, and passes over hidden and disabled
// controls. Returns null when from is not a child of this window.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* from, bool previous) const
{
    const auto& kids = m_children;
    auto it = std::find(kids.begin(), kids.end(), from);
    if (it == kids.end())
        return nullptr;
    size_t index = size_t(it - kids.begin());
    // The group runs from the control with WS_GROUP up to the next one.
    size_t first = index;
    while (first > 0 && !(kids[first]->GetStyle() & WS_GROUP))
        --first;
    size_t last = index;
    while (last + 1 < kids.size() && !(kids[last + 1]->GetStyle() & WS_GROUP))
        ++last;
    size_t count = last - first + 1;
    // Offsets count from the start of the group. In a group at indexes 3 to 5 with from at 5, the
    // first step forward gives (2 + 1) % 3 = 0, which is index 3.
    for (size_t step = 1; step <= count; ++step) {
        size_t offset = previous ? (index - first + count - step) % count : (index - first + step) % count;
        CWnd* candidate = kids[first + offset];
        if ((candidate->GetStyle() & WS_VISIBLE) && candidate->IsWindowEnabled())
            return candidate;
    }
    return from;
}

// ---- Geometry ------------------------------------------------------------------------------

int CWnd::GetCaptionHeight() const
{
    // WS_CAPTION is a combination of bits in Win32 that includes WS_BORDER, so the whole mask must
    // match; otherwise a window with just a border would count as having a caption.
    return (m_style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

int CWnd::GetBorderWidth() const
{
    return (m_style & WS_BORDER) ? 1 : 0;
}

// The client area always starts at 0, 0 and loses the border on both sides and the caption once. A
// 100 x 60 window with a border of 1 and a caption of 18 has a client area of 98 x 40. Sizes do
// not go below zero.
void CWnd::GetClientRect(RECT* rect) const
{
    int b = GetBorderWidth();
    int w = m_rect.right - m_rect.left - 2 * b;
    int h = m_rect.bottom - m_rect.top - 2 * b - GetCaptionHeight();
    *rect = RECT{0, 0, std::max(0, w), std::max(0, h)};
}

// m_rect is relative to the parent's client area, so the parent's client origin is added. That
// call comes back here for the parent and climbs until a top-level window, whose m_rect is in
// screen coordinates.
void CWnd::GetWindowRect(RECT* rect) const
{
    *rect = m_rect;
    if (m_parent) {
        POINT origin{0, 0};
        m_parent->ClientToScreen(&origin);
        OffsetRect(rect, origin.x, origin.y);
    }
}

// For a top-level window at 10, 20 with a border of 1 and a caption of 18, client point 0, 0
// becomes 11, 39. A frameless child at 5, 5 in it then has its origin at 16, 44.
void CWnd::ClientToScreen(POINT* point) const
{
    RECT window;
    GetWindowRect(&window);
    point->x += window.left + GetBorderWidth();
    point->y += window.top + GetBorderWidth() + GetCaptionHeight();
}

void CWnd::ClientToScreen(RECT* rect) const
{
    POINT origin{0, 0};
    ClientToScreen(&origin);
    OffsetRect(rect, origin.x, origin.y);
}

void CWnd::ScreenToClient(POINT* point) const
{
    POINT origin{0, 0};
    ClientToScreen(&origin);
    point->x -= origin.x;
    point->y -= origin.y;
}

void CWnd::ScreenToClient(RECT* rect) const
{
    POINT origin{0, 0};
    ClientToScreen(&origin);
    OffsetRect(rect, -origin.x, -origin.y);
}

// Keeps the surface at the size of the whole window, frame included, and at least 1 x 1. A change
// of size makes a new bitmap and loses the old picture, so the caller has to invalidate the
// window.
void CWnd::ResizeSurface()
{
    if (!IsTopLevel())
        return;
    int w = std::max(1, m_rect.right - m_rect.left);
    int h = std::max(1, m_rect.bottom - m_rect.top);
    if (m_surface && m_surface->GetWidth() == w && m_surface->GetHeight() == h)
        return;
    m_surface = std::make_unique<CBitmap>();
    m_surface->CreateRgb565(w, h);
}

// Sets the rectangle, repaints what is needed, then sends WM_SIZE and WM_MOVE for what really
// changed. An unchanged rectangle sends nothing.
void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    RECT old = m_rect;
    RECT now{x, y, x + width, y + height};
    if (old == now)
        return;
    m_rect = now;
    auto& ws = CWindowSystem::Get();
    bool resized = (old.right - old.left != width) || (old.bottom - old.top != height);
    // A top-level window that only moves keeps its picture, and composing the screen again is
    // enough. A child shares its parent's surface, so both the uncovered area and the child itself
    // must be painted again.
    if (IsTopLevel()) {
        ResizeSurface();
        ws.screenDirty = true;
        if (resized) {
            m_ncDirty = true;
            Invalidate(true);
        }
    } else if (m_parent && (m_style & WS_VISIBLE)) {
        m_parent->InvalidateRect(&old, true);
        m_ncDirty = true;
        Invalidate(true);
    }
    (void)repaint;
    if (resized) {
        RECT client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    if (old.left != x || old.top != y)
        SendMessage(WM_MOVE, 0, MAKELPARAM(x, y));
}

// Applies position and size first, then the z order, then visibility, so a window being shown
// appears where it belongs. The SWP_NO flags replace the matching arguments with the current
// values.
bool CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_created)
        return false;
    int nx = (flags & SWP_NOMOVE) ? m_rect.left : x;
    int ny = (flags & SWP_NOMOVE) ? m_rect.top : y;
    int nw = (flags & SWP_NOSIZE) ? m_rect.right - m_rect.left : cx;
    int nh = (flags & SWP_NOSIZE) ? m_rect.bottom - m_rect.top : cy;
    MoveWindow(nx, ny, nw, nh, !(flags & SWP_NOREDRAW));
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == &wndTopMost) {
            m_exStyle |= WS_EX_TOPMOST;
            RaiseInParent();
        } else if (insertAfter == &wndTop || insertAfter == nullptr) {
            RaiseInParent();
        }
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNOACTIVATE : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return true;
}

// The end of m_children is the top of the z order, so raising a child also makes it the last one
// in tab order.
void CWnd::RaiseInParent()
{
    if (m_parent) {
        auto& kids = m_parent->m_children;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
        kids.push_back(this);
        Invalidate(true);
    } else {
        CWindowSystem::Get().RaiseTopLevel(this);
    }
}

void CWnd::BringWindowToTop()
{
    RaiseInParent();
}

// Centres a child in its parent's client area, and a top-level window over the given window, its
// owner or the free screen. On the empty screen the area is 240 x 294, so a 200 x 100 window lands
// at 20, 97.
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    RECT area{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT};
    CWnd* over = alternateOwner ? alternateOwner : GetOwner();
    if (over && over->IsWindow() && !m_parent)
        over->GetWindowRect(&area);
    else if (m_parent)
        m_parent->GetClientRect(&area);
    int w = m_rect.right - m_rect.left;
    int h = m_rect.bottom - m_rect.top;
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    if (!m_parent) {
        // A window of its own stays on the screen, above the command bar.
        x = std::max(0, std::min(x, SCREEN_WIDTH - w));
        y = std::max(0, std::min(y, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT - h));
    }
    MoveWindow(x, y, w, h, true);
}

// ---- State -----------------------------------------------------------------------------------

void CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    DWORD before = m_style;
    m_style = (m_style & ~remove) | add;
    if (before != m_style) {
        m_ncDirty = true;
        Invalidate(true);
    }
}

// The whole chain of parents must be created and visible; the window's own WS_VISIBLE bit is not
// enough.
bool CWnd::IsWindowVisible() const
{
    for (const CWnd* w = this; w; w = w->m_parent)
        if (!w->m_created || !(w->m_style & WS_VISIBLE))
            return false;
    return true;
}

// Returns whether the window was visible before, not whether the call succeeded. Hiding also gives
// up focus, capture and activation.
bool CWnd::ShowWindow(int command)
{
    bool wasVisible = (m_style & WS_VISIBLE) != 0;
    if (!m_created)
        return wasVisible;
    auto& ws = CWindowSystem::Get();
    bool show = command != SW_HIDE;
    if (show == wasVisible)
        return wasVisible;
    // Sent before the style changes, so a handler still sees the old state in WS_VISIBLE.
    SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (show) {
        m_style |= WS_VISIBLE;
        m_ncDirty = true;
        Invalidate(true);
        for (CWnd* child : m_children)
            if (child->m_style & WS_VISIBLE)
                child->Invalidate(true);
        if (IsTopLevel()) {
            ws.screenDirty = true;
            if (command != SW_SHOWNOACTIVATE && !(m_exStyle & WS_EX_NOACTIVATE))
                SetActiveWindow();
        }
    } else {
        m_style &= ~WS_VISIBLE;
        if (ws.focus && (ws.focus == this || IsChild(ws.focus))) {
            CWnd* old = ws.focus;
            // Cleared before the message goes out, so that a WM_KILLFOCUS handler can set a new
            // focus without having it wiped out afterwards.
            ws.focus = nullptr;
            old->SendMessage(WM_KILLFOCUS, 0, 0);
        }
        if (ws.capture && (ws.capture == this || IsChild(ws.capture)))
            ReleaseCapture();
        if (m_parent)
            m_parent->InvalidateRect(&m_rect, true);
        else {
            ws.screenDirty = true;
            if (ws.active == this) {
                ws.active = nullptr;
                SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
                // Activation returns to a visible owner, so that closing a popup leaves its owner
                // in front instead of no active window.
                CWnd* owner = GetOwner();
                if (owner && owner->IsWindow() && owner->IsWindowVisible())
                    owner->SetActiveWindow();
            }
        }
    }
    return wasVisible;
}

// Returns whether the window was disabled before. Disabling takes the focus and the capture away
// from the window and its descendants.
bool CWnd::EnableWindow(bool enable)
{
    bool wasDisabled = (m_style & WS_DISABLED) != 0;
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable)
        m_style &= ~WS_DISABLED;
    else
        m_style |= WS_DISABLED;
    auto& ws = CWindowSystem::Get();
    if (!enable && ws.focus && (ws.focus == this || IsChild(ws.focus))) {
        CWnd* old = ws.focus;
        ws.focus = nullptr;
        old->SendMessage(WM_KILLFOCUS, 0, 0);
    }
    if (!enable && ws.capture && (ws.capture == this || IsChild(ws.capture))) {
        // A press or drag in progress is cancelled.
        CWnd* holder = ws.capture;
        holder->SendMessage(WM_CANCELMODE);
        if (ws.capture == holder)
            ReleaseCapture();
    }
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    Invalidate(true);
    return wasDisabled;
}

// Activates the top-level window first, then moves the focus, and returns the previous holder.
// Nothing happens when the window already has the focus or does not exist.
CWnd* CWnd::SetFocus()
{
    auto& ws = CWindowSystem::Get();
    CWnd* old = ws.focus;
    if (old == this || !m_created)
        return old;
    CWnd* top = GetTopLevelParent();
    if (ws.active != top && !(top->m_exStyle & WS_EX_NOACTIVATE))
        SetActiveWindow();
    ws.focus = this;
    if (old && old->m_created)
        old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; in that case this window must
    // not be told that it has it.
    if (ws.focus == this)
        SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return CWindowSystem::Get().focus;
}

CWnd* CWnd::SetCapture()
{
    auto& ws = CWindowSystem::Get();
    CWnd* old = ws.capture;
    ws.capture = this;
    return old;
}

CWnd* CWnd::GetCapture()
{
    return CWindowSystem::Get().capture;
}

// The capture is cleared before the former holder is told, so its WM_CAPTURECHANGED handler finds
// it free and can call this method again without looping.
bool CWnd::ReleaseCapture()
{
    auto& ws = CWindowSystem::Get();
    CWnd* old = ws.capture;
    if (!old)
        return false;
    ws.capture = nullptr;
    old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return true;
}

CWnd* CWnd::GetActiveWindow()
{
    return CWindowSystem::Get().active;
}

// Always activates the top-level window, even when called on a child, and returns the one that was
// active before.
CWnd* CWnd::SetActiveWindow()
{
    auto& ws = CWindowSystem::Get();
    CWnd* top = GetTopLevelParent();
    CWnd* old = ws.active;
    if (old == top)
        return old;
    ws.active = top;
    if (old && old->m_created) {
        // The caption colours depend on which window is active, so both frames are drawn again.
        old->m_ncDirty = true;
        old->SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    }
    top->m_ncDirty = true;
    top->SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    // The window coming to the front may realise its palette.
    if (top->IsWindow())
        top->SendMessage(WM_QUERYNEWPALETTE);
    ws.screenDirty = true;
    return old;
}

// ---- Text and font ---------------------------------------------------------------------

void CWnd::SetWindowText(const CString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_ncDirty = true;
    Invalidate(true);
}

void CWnd::SetFont(CFont* font, bool redraw)
{
    m_font = font;
    if (redraw)
        Invalidate(true);
}

// A window without a font of its own uses that of its nearest ancestor with one, and finally the
// stock font.
CFont* CWnd::GetFont() const
{
    for (const CWnd* w = this; w; w = w->m_parent)
        if (w->m_font)
            return w->m_font;
    return GetStockFont();
}

// ---- Painting ----------------------------------------------------------------------------

void CWnd::InvalidateWithin(const RECT& clientRect, bool erase)
{
    RECT client;
    GetClientRect(&client);
    RECT r;
    if (!IntersectRect(&r, client, clientRect))
        return;
    if (m_hasUpdate)
        UnionRect(&m_update, m_update, r);
    else
        m_update = r;
    m_hasUpdate = true;
    m_updateErase = m_updateErase || erase;
    // Children over the area are painted again after this window.
    for (CWnd* child : m_children) {
        if (!(child->m_style & WS_VISIBLE))
            continue;
        RECT overlap;
        if (IntersectRect(&overlap, child->m_rect, r)) {
            child->m_ncDirty = true;
            // The overlap moves from this window's client coordinates to the child's. The child
            // erases in any case, because this window's painting goes over the same surface.
            int dx = child->m_rect.left + child->GetBorderWidth();
            int dy = child->m_rect.top + child->GetBorderWidth() + child->GetCaptionHeight();
            OffsetRect(&overlap, -dx, -dy);
            child->InvalidateWithin(overlap, true);
        }
    }
}

void CWnd::InvalidateChildrenAndAbove(const RECT& clientRect, bool)
{
    // Siblings above this window (and above each ancestor) that overlap the
    // area are painted again after it.
    RECT area = clientRect;
    const CWnd* w = this;
    while (w->m_parent) {
        // Moves the area from the client coordinates of w to those of its parent, which the
        // siblings' m_rect uses too. For w at 10, 20 with a border of 1, the area 0, 0, 5, 5
        // becomes 11, 21, 16, 26.
        int dx = w->m_rect.left + w->GetBorderWidth();
        int dy = w->m_rect.top + w->GetBorderWidth() + w->GetCaptionHeight();
        OffsetRect(&area, dx, dy);
        const auto& siblings = w->m_parent->m_children;
        auto it = std::find(siblings.begin(), siblings.end(), w);
        for (++it; it != siblings.end(); ++it) {
            CWnd* s = *it;
            if (!(s->m_style & WS_VISIBLE))
                continue;
            RECT overlap;
            if (IntersectRect(&overlap, s->m_rect, area)) {
                s->m_ncDirty = true;
                int sx = s->m_rect.left + s->GetBorderWidth();
                int sy = s->m_rect.top + s->GetBorderWidth() + s->GetCaptionHeight();
                OffsetRect(&overlap, -sx, -sy);
                s->InvalidateWithin(overlap, true);
            }
        }
        w = w->m_parent;
    }
}

// Marks an area for painting later; nothing is drawn or sent here. Null means the whole client
// area and the frame as well.
void CWnd::InvalidateRect(const RECT* rect, bool erase)
{
    if (!m_created)
        return;
    RECT client;
    GetClientRect(&client);
    RECT r = rect ? *rect : client;
    if (!rect)
        m_ncDirty = true;
    InvalidateWithin(r, erase);
    InvalidateChildrenAndAbove(r, erase);
}

// Null drops the whole pending update. A rectangle drops it only when it covers the update
// completely; otherwise the update stays as it was, since a partly valid area cannot be expressed
// in one rectangle.
void CWnd::ValidateRect(const RECT* rect)
{
    if (!rect) {
        m_hasUpdate = false;
        m_updateErase = false;
        return;
    }
    RECT r;
    if (m_hasUpdate && IntersectRect(&r, m_update, *rect) && r == m_update) {
        m_hasUpdate = false;
        m_updateErase = false;
    }
}

bool CWnd::GetUpdateRect(RECT* rect, bool) const
{
    if (rect)
        *rect = m_hasUpdate ? m_update : RECT{};
    return m_hasUpdate;
}

// Looks through the visible tree for a pending update. A dirty frame alone counts only for a
// top-level window; PaintTree draws a child's dirty frame when it comes past.
bool CWnd::NeedsPaint() const
{
    if (!IsWindowVisible())
        return false;
    if (m_hasUpdate || (m_ncDirty && IsTopLevel()))
        return true;
    for (const CWnd* child : m_children)
        if (child->NeedsPaint())
            return true;
    return false;
}

void CWnd::PaintNonClient()
{
    // Cleared first, so the mark also goes away for a child that has no frame to draw.
    m_ncDirty = false;
    if (!IsTopLevel() && !GetBorderWidth() && !GetCaptionHeight())
        return;
    CWindowDC dc(this);
    RECT window{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    DrawNonClient(dc, window);
}

// Paints the frame, then the client area, then the children from bottom to top, because later
// drawing covers earlier drawing on the shared surface.
void CWnd::PaintTree()
{
    if (!m_created || !(m_style & WS_VISIBLE))
        return;
    auto& ws = CWindowSystem::Get();
    if (m_ncDirty) {
        PaintNonClient();
        ws.screenDirty = true;
    }
    if (m_hasUpdate) {
        // The update moves to the paint fields before WM_PAINT. An area invalidated by the handler
        // therefore starts a new update and is not lost, and a handler that creates no CPaintDC
        // does not get the same area again.
        m_paintRect = m_update;
        m_paintErase = m_updateErase;
        m_paintPending = true;
        m_hasUpdate = false;
        m_updateErase = false;
        SendMessage(WM_PAINT);
        m_paintPending = false;
        ws.screenDirty = true;
    }
    // A paint handler may change the list of children, so the loop runs over a copy and passes
    // over those that no longer belong here.
    std::vector<CWnd*> kids = m_children;
    for (CWnd* child : kids)
        if (child->m_created && child->m_parent == this)
            child->PaintTree();
}

bool CWnd::UpdateWindow()
{
    if (!m_created)
        return false;
    PaintTree();
    return true;
}

bool CWnd::RedrawWindow(const RECT* rect, UINT flags)
{
    if (flags & RDW_INVALIDATE)
        InvalidateRect(rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return true;
}

// Gives the client origin within the surface of the top-level window, whose outer corner is 0, 0.
// With a border of 1 and a caption of 18 the top-level client starts at 1, 19, and a frameless
// child at 5, 5 starts at 6, 24.
POINT CWnd::ClientOriginInSurface() const
{
    POINT p{GetBorderWidth(), GetBorderWidth() + GetCaptionHeight()};
    if (m_parent) {
        POINT parentOrigin = m_parent->ClientOriginInSurface();
        p.x += parentOrigin.x + m_rect.left;
        p.y += parentOrigin.y + m_rect.top;
    }
    return p;
}

// Clips the client area by that of every ancestor and returns false when nothing is left. Siblings
// lying on top are not cut out; InvalidateChildrenAndAbove has them painted again instead.
bool CWnd::VisibleClientInSurface(RECT* out) const
{
    if (!IsWindowVisible())
        return false;
    RECT client;
    GetClientRect(&client);
    POINT origin = ClientOriginInSurface();
    OffsetRect(&client, origin.x, origin.y);
    if (m_parent) {
        RECT parentArea;
        if (!m_parent->VisibleClientInSurface(&parentArea))
            return false;
        if (!IntersectRect(&client, client, parentArea))
            return false;
    }
    *out = client;
    return !IsRectEmpty(client);
}

// The context is allocated here and belongs to the caller, who must hand it back to ReleaseDC.
CDC* CWnd::GetDC()
{
    return new CClientDC(this);
}

void CWnd::ReleaseDC(CDC* dc)
{
    delete dc;
}

// Takes the deepest visible window under the point, searching from the topmost child down, and
// returns this window when no child is hit. For input, children with WS_EX_TRANSPARENT let the
// point through to what lies below.
CWnd* CWnd::ChildFromPoint(POINT client, bool forInput) const
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CWnd* child = *it;
        if (!(child->m_style & WS_VISIBLE) || !PtInRect(child->m_rect, client))
            continue;
        if (forInput && (child->m_exStyle & WS_EX_TRANSPARENT))
            continue;
        POINT inner{client.x - child->m_rect.left - child->GetBorderWidth(),
                    client.y - child->m_rect.top - child->GetBorderWidth() - child->GetCaptionHeight()};
        return child->ChildFromPoint(inner, forInput);
    }
    return const_cast<CWnd*>(this);
}

// A square as high as the caption at its right end, in window coordinates; empty without a caption
// or WS_SYSMENU. A width of 240, a border of 1 and a caption of 18 give 221, 1, 239, 19.
RECT CWnd::GetCloseBoxRect() const
{
    int caption = GetCaptionHeight();
    if (!caption || !(m_style & WS_SYSMENU))
        return RECT{};
    int b = GetBorderWidth();
    int w = m_rect.right - m_rect.left;
    return RECT{w - b - caption, b, w - b, b + caption};
}

int CWnd::HitTestWindowPoint(POINT p) const
{
    int w = m_rect.right - m_rect.left;
    int h = m_rect.bottom - m_rect.top;
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h)
        return HTNOWHERE;
    // Tested before the caption, because the close box lies inside it.
    if (PtInRect(GetCloseBoxRect(), p))
        return HTCLOSE;
    int b = GetBorderWidth();
    if (p.y < b + GetCaptionHeight())
        return HTCAPTION;
    return HTCLIENT;
}

void CWnd::DrawNonClient(CDC& dc, const RECT& window)
{
    int b = GetBorderWidth();
    if (b)
        dc.Draw3dRect(window, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    int caption = GetCaptionHeight();
    if (!caption)
        return;
    bool active = CWindowSystem::Get().active == this;
    RECT bar{window.left + b, window.top + b, window.right - b, window.top + b + caption};
    dc.FillSolidRect(bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT closeBox = GetCloseBoxRect();
    // The text ends two pixels before the close box, or before the end of the bar when there is
    // none.
    RECT textRect{bar.left + 4, bar.top, (IsRectEmpty(closeBox) ? bar.right : closeBox.left) - 2, bar.bottom};
    int saved = dc.SaveDC();
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    dc.DrawText(m_text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (!IsRectEmpty(closeBox)) {
        // The close box: a cross in a frame.
        RECT box = closeBox;
        InflateRect(&box, -4, -4);
        CPen pen(PS_SOLID, 1, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        dc.SelectObject(&pen);
        dc.SelectObject(GetStockBrush(NULL_BRUSH));
        dc.Rectangle(box);
        // Each stroke of the cross is drawn twice, one pixel apart, to make it two pixels wide.
        for (int i = 0; i < 2; ++i) {
            dc.MoveTo(box.left + 3 + i, box.top + 3);
            dc.LineTo(box.right - 3 + i, box.bottom - 2);
            dc.MoveTo(box.right - 4 + i, box.top + 3);
            dc.LineTo(box.left + 2 + i, box.bottom - 2);
        }
        // Restored inside this block so that the pen is no longer selected when it goes out of
        // scope.
        dc.RestoreDC(saved);
    } else {
        dc.RestoreDC(saved);
    }
}

// ---- Timers --------------------------------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void (*callback)(CWnd*, UINT, UINT_PTR, DWORD))
{
    if (!m_created)
        return 0;
    auto& ws = CWindowSystem::Get();
    // A period of zero becomes one tick, so the next due time lies after the current tick count.
    UINT period = std::max<UINT>(elapse, 1);
    for (TimerEntry& t : ws.timers) {
        if (t.window == this && t.id == id) {
            t.period = period;
            t.next = GetTickCount() + period;
            t.callback = callback;
            return id ? id : 1;
        }
    }
    TimerEntry t;
    t.window = this;
    t.id = id;
    t.period = period;
    t.next = GetTickCount() + period;
    t.callback = callback;
    ws.timers.push_back(t);
    return id ? id : 1;
}

bool CWnd::KillTimer(UINT_PTR id)
{
    auto& ws = CWindowSystem::Get();
    auto it = std::find_if(ws.timers.begin(), ws.timers.end(),
                           [&](const TimerEntry& t) { return t.window == this && t.id == id; });
    if (it == ws.timers.end())
        return false;
    ws.timers.erase(it);
    // A timer message already queued for it is dropped too.
    auto& q = ws.queue;
    q.erase(std::remove_if(q.begin(), q.end(),
                           [&](const MSG& m) { return m.hwnd == this && m.message == WM_TIMER && m.wParam == id; }),
            q.end());
    return true;
}

// ---- Dialog item helpers ---------------------------------------------------------------

void CWnd::SetDlgItemText(UINT id, const CString& text)
{
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

CString CWnd::GetDlgItemText(UINT id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : CString();
}

// The same bits can give different text: -1 is written as 4294967295 when isSigned is false.
void CWnd::SetDlgItemInt(UINT id, int value, bool isSigned)
{
    std::string s = isSigned ? std::to_string(value) : std::to_string(unsigned(value));
    SetDlgItemText(id, CString(s.begin(), s.end()));
}

// Reads leading spaces, an optional minus when signed, then digits up to the first other
// character. "  -42x" gives -42 and translated true; text without digits gives 0 and false.
int CWnd::GetDlgItemInt(UINT id, bool* translated, bool isSigned) const
{
    CString text = GetDlgItemText(id);
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    bool any = false;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        any = true;
        // A value above 2147483647 counts as not translated, so "2147483648" gives 0 and false.
        // Further digits only make it larger, and the test clears the flag again after each one.
        if (value > 0x7FFFFFFF)
            any = false;
    }
    if (translated)
        *translated = any;
    return any ? int(negative ? -value : value) : 0;
}

void CWnd::CheckDlgButton(UINT id, int check)
{
    if (CWnd* item = GetDlgItem(id))
        item->SendMessage(BM_SETCHECK, WPARAM(check));
}

int CWnd::IsDlgButtonChecked(UINT id) const
{
    CWnd* item = GetDlgItem(id);
    return item ? int(item->SendMessage(BM_GETCHECK)) : 0;
}

// Every id in the range is set or cleared, which keeps a single button checked; ids without a
// control are passed over.
void CWnd::CheckRadioButton(UINT first, UINT last, UINT checked)
{
    for (UINT id = first; id <= last; ++id)
        CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the first checked id in the range, or 0 when none is checked.
int CWnd::GetCheckedRadioButton(UINT first, UINT last) const
{
    for (UINT id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id))
            return int(id);
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(UINT id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

// ---- Window contexts --------------------------------------------------------------------------

CWindowAreaDC::CWindowAreaDC(CWnd* window, bool wholeWindow) : CDC(window->GetTopLevelParent()->GetSurface()),
                                                               m_window(window)
{
    RECT visible{};
    if (wholeWindow) {
        POINT origin = window->ClientOriginInSurface();
        origin.x -= window->GetBorderWidth();
        origin.y -= window->GetBorderWidth() + window->GetCaptionHeight();
        SetDeviceOrigin(origin);
        RECT own = window->GetRectInParent();
        visible = RECT{origin.x, origin.y, origin.x + own.right - own.left, origin.y + own.bottom - own.top};
        SetDeviceClip(&visible);
        return;
    }
    SetDeviceOrigin(window->ClientOriginInSurface());
    // A hidden or fully clipped window gets an empty clip, so drawing through the context leaves
    // the surface unchanged.
    if (!window->VisibleClientInSurface(&visible))
        visible = RECT{0, 0, 0, 0};
    SetDeviceClip(&visible);
    SelectObject(window->GetFont());
}

// Drawing through any of these contexts, including one from GetDC outside WM_PAINT, changes a
// surface, so the screen must be composed again.
CWindowAreaDC::~CWindowAreaDC() { CWindowSystem::Get().screenDirty = true; }

CPaintDC::CPaintDC(CWnd* window) : CWindowAreaDC(window, false)
{
    m_ps.hdc = this;
    // The first context made during WM_PAINT takes the recorded area. A second one, or one made
    // outside painting, covers the whole client area and does not erase.
    if (window->m_paintPending) {
        m_ps.rcPaint = window->m_paintRect;
        m_ps.fErase = window->m_paintErase ? TRUE : FALSE;
        window->m_paintPending = false;
    } else {
        window->GetClientRect(&m_ps.rcPaint);
        m_ps.fErase = FALSE;
    }
    // Only the area to paint is touched.
    RECT visible;
    if (window->VisibleClientInSurface(&visible)) {
        RECT paint = m_ps.rcPaint;
        POINT origin = window->ClientOriginInSurface();
        // rcPaint is in client coordinates and the clip in surface coordinates, so the area is
        // shifted by the client origin before the two are intersected.
        OffsetRect(&paint, origin.x, origin.y);
        if (!IntersectRect(&visible, visible, paint))
            visible = RECT{0, 0, 0, 0};
    } else {
        visible = RECT{0, 0, 0, 0};
    }
    SetDeviceClip(&visible);
    // Sent after the clip is set, so that the background is erased only within the area to paint.
    if (m_ps.fErase)
        window->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0);
}

CPaintDC::~CPaintDC() = default;
