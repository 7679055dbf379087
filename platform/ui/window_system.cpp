/*
 * Keeps the desktop of the program: the stack of top-level windows, the message queue, the timers
 * and the screen bitmap, all held in the one CWindowSystem object. Backend events are pulled one
 * at a time when the queue has nothing suitable, and RouteInput turns them into queued messages
 * for the window concerned. PeekMessage hands those out, then a posted quit, then due timers, and
 * the pumps filter and dispatch them. Before a wait the windows are painted into their own
 * surfaces, and a changed screen is composed from these and presented. Tick times are compared
 * through signed differences, so they keep working when the 32-bit counter wraps.
 */
#include "platform/ui/window_system.h"

#include "platform/backend/backend.h"
#include "platform/core/tick.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/png_io.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/window_system_internal.h"
#include "platform/waveout/waveout.h"

#include <algorithm>
#include <cstdio>

// ---- State --------------------------------------------------------------------------------

CWindowSystem& CWindowSystem::Get()
{
    // Built at the first call, so the constructor must not reach back through Get.
    static CWindowSystem system;
    return system;
}

CWindowSystem::CWindowSystem()
{
    EnsureScreen();
}

// Creates the bitmap once and does nothing while it is valid, so Compose can call it every time.
void CWindowSystem::EnsureScreen()
{
    if (!screen.IsValid()) {
        screen.CreateRgb565(SCREEN_WIDTH, SCREEN_HEIGHT);
        SetScreenCaps(SCREEN_WIDTH, SCREEN_HEIGHT, 16);
    }
}

// The position given by push_back is provisional; RaiseTopLevel moves the window to its place
// below the topmost ones.
void CWindowSystem::AddTopLevel(CWnd* window)
{
    topLevels.push_back(window);
    RaiseTopLevel(window);
}

void CWindowSystem::RemoveTopLevel(CWnd* window)
{
    topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), window), topLevels.end());
    screenDirty = true;
}

// The list runs from the bottom window to the top one, and painting and hit testing both rely on
// that order. With A, B and a topmost T, raising A gives B, A, T.
void CWindowSystem::RaiseTopLevel(CWnd* window)
{
    // Topmost windows stay above the others.
    topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), window), topLevels.end());
    // Looked up after the erase, which would have invalidated an earlier iterator.
    auto it = topLevels.end();
    if (!(window->GetExStyle() & WS_EX_TOPMOST))
        it = std::find_if(topLevels.begin(), topLevels.end(),
                          [](const CWnd* w) { return (w->GetExStyle() & WS_EX_TOPMOST) != 0; });
    topLevels.insert(it, window);
    screenDirty = true;
}

// Drops what the system still holds for a window that is going away: its timers, its queued
// messages and the input pointers to it. Without this a later message or timer would be delivered
// through a stale pointer. The topLevels list and mainWindow are not changed here.
void CWindowSystem::ForgetWindow(CWnd* window)
{
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const TimerEntry& t) { return t.window == window; }),
                 timers.end());
    queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const MSG& m) { return m.hwnd == window; }),
                queue.end());
    if (focus == window)
        focus = nullptr;
    if (capture == window)
        capture = nullptr;
    // Activation passes to the top-level window of the owner, so closing a dialog leaves keyboard
    // input with the window behind it. Without a live owner nothing is active.
    if (active == window) {
        active = nullptr;
        CWnd* owner = window->GetOwner();
        if (owner && owner->IsWindow() && owner != window)
            active = owner->GetTopLevelParent();
    }
    if (lastDownWindow == window)
        lastDownWindow = nullptr;
    if (closeBoxWindow == window)
        closeBoxWindow = nullptr;
    if (raisedForPanel == window)
        raisedForPanel = nullptr;
    if (panelField == window) {
        // The field goes without losing the focus first: its panel goes too,
        // and a window going with it is left where it is.
        panelField = nullptr;
        if (raisedForPanel && raisedForPanel->m_destroying)
            raisedForPanel = nullptr;
        SHSipPreference(nullptr, SIP_DOWN);
    }
}

// A modal dialog disables its owner, but a bar is a top-level window of its own and would stay
// enabled, hence the second test through the owner.
bool CWindowSystem::AcceptsInput(const CWnd* topLevel)
{
    if (!topLevel->IsWindowEnabled())
        return false;
    // Bars that belong to a window (the command bar of a frame) take no
    // input while their owner is disabled by a modal dialog.
    if (topLevel->GetExStyle() & WS_EX_NOACTIVATE) {
        const CWnd* owner = topLevel->GetOwner();
        if (owner && owner != topLevel && owner->IsWindow() && !owner->IsWindowEnabled())
            return false;
    }
    return true;
}

// Both ends are inclusive, and a range of 0 to 0 stands for no limit.
bool MessageInRange(UINT message, UINT first, UINT last)
{
    if (first == 0 && last == 0)
        return true;
    return message >= first && message <= last;
}

// ---- Input --------------------------------------------------------------------------------

static UINT MouseKeyFlags()
{
    // Button flags are left to RouteInput, which knows the event and whether the stylus is down.
    UINT flags = 0;
    if (GetAsyncKeyState(VK_SHIFT))
        flags |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

// The message joins the end of the queue, behind whatever was posted earlier, so handlers see
// input in order. The screen point travels along unchanged, even where lParam holds client
// coordinates.
static void QueueInputMessage(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint)
{
    MSG msg;
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = screenPoint;
    CWindowSystem::Get().queue.push_back(msg);
}

// Turns one backend event into at most one queued input message. Quit, screenshots and keys are
// finished in the switch; pointer events go on to the caption check, then to the capture window or
// the window under the point. Many paths end without a message, so a caller can't assume that the
// queue has grown.
void CWindowSystem::RouteInput(const InputEvent& event)
{
    POINT pt{event.x, event.y};
    switch (event.kind) {
    case InputKind::Quit:
        // Closing the real window is the main window's close command.
        if (mainWindow && mainWindow->IsWindow())
            QueueInputMessage(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0, pt);
        else
            PostQuitMessage(0);
        return;
    case InputKind::Screenshot: {
        std::string why;
        // Runs at once instead of through the queue; a failure is reported on stderr and the
        // program goes on.
        if (!SaveScreenshot(event.path, &why))
            std::fprintf(stderr, "tarvale: screenshot %s not written: %s\n", event.path.c_str(), why.c_str());
        return;
    }
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::Char: {
        // Keys go to the focus window, or to the active one when there is no focus; with neither
        // they are dropped.
        CWnd* target = focus ? focus : active;
        if (!target || !target->IsWindow())
            return;
        // The Alt key itself is left out, so pressing it alone gives WM_KEYDOWN; another key
        // pressed while it is held gives WM_SYSKEYDOWN. Characters stay WM_CHAR either way.
        bool alt = GetAsyncKeyState(VK_MENU) != 0 && event.key != VK_MENU;
        UINT message = event.kind == InputKind::Char ? WM_CHAR
                       : event.kind == InputKind::KeyDown ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                                          : (alt ? WM_SYSKEYUP : WM_KEYUP);
        WPARAM w = event.kind == InputKind::Char ? WPARAM(event.ch) : WPARAM(event.key);
        // The low word is a repeat count of 1. For a release, 0xC000 sets the top two bits of
        // lParam: the key was down before and is now going up.
        LPARAM l = MAKELPARAM(1, event.kind == InputKind::KeyUp ? 0xC000 : 0);
        QueueInputMessage(target, message, w, l, pt);
        return;
    }
    default:
        break;
    }

    bool down = event.kind == InputKind::StylusDown || event.kind == InputKind::RightDown;
    bool up = event.kind == InputKind::StylusUp || event.kind == InputKind::RightUp;
    // Noted before any of the returns below, so the state stays right even when the caption or a
    // disabled window swallows the event.
    if (event.kind == InputKind::StylusDown)
        stylusDown = true;
    if (event.kind == InputKind::StylusUp)
        stylusDown = false;

    // The caption's close box acts on the release over it.
    if (!capture) {
        // With a capture this is skipped and the capture window gets everything. Otherwise an
        // event over the caption or close box of a window that takes input ends here whatever its
        // kind, so moves and right clicks there give no message.
        if (CWnd* top = TopLevelWindowFromPoint(pt); top && AcceptsInput(top)) {
            RECT wr;
            top->GetWindowRect(&wr);
            // The hit test wants a point relative to the window's own corner, not to the screen.
            int hit = top->HitTestWindowPoint(POINT{pt.x - wr.left, pt.y - wr.top});
            if (hit == HTCLOSE || hit == HTCAPTION) {
                if (event.kind == InputKind::StylusDown) {
                    // Arms the close box, or disarms it when the press lands elsewhere on the
                    // caption. Bars with WS_EX_NOACTIVATE are not activated by the press.
                    closeBoxWindow = hit == HTCLOSE ? top : nullptr;
                    if (!(top->GetExStyle() & WS_EX_NOACTIVATE))
                        top->SetActiveWindow();
                } else if (event.kind == InputKind::StylusUp) {
                    // The press and the release must both be on the close box of the same window;
                    // the command is queued, so the window closes from the pump and not from
                    // within this routing.
                    if (hit == HTCLOSE && closeBoxWindow == top)
                        QueueInputMessage(top, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(pt.x, pt.y), pt);
                    closeBoxWindow = nullptr;
                }
                return;
            }
        }
    }
    // A release away from the caption disarms the close box, so a later release over it does not
    // close the window by itself.
    if (up)
        closeBoxWindow = nullptr;

    // A capture window receives the event wherever the point is, without the checks for disabled
    // windows below.
    CWnd* target = capture;
    if (!target) {
        target = WindowFromPoint(pt);
        if (!target)
            return;
        CWnd* top = target->GetTopLevelParent();
        // Only a press beeps; moves and releases over a blocked window are dropped silently.
        if (!AcceptsInput(top)) {
            if (down)
                MessageBeep(0);
            return;
        }
        // A move with the stylus lifted (a mouse hovering) goes to the
        // window under it without MK_LBUTTON.
        for (CWnd* w = target; w; w = w->GetParent())
            if (!w->IsWindowEnabled())
                return;
    }
    POINT client = pt;
    target->ScreenToClient(&client);
    // Each coordinate is packed into 16 bits. A captured stylus can be left of or above the client
    // area, so readers must take the halves as signed: -5 arrives as 0xFFFB.
    LPARAM l = MAKELPARAM(client.x, client.y);
    UINT flags = MouseKeyFlags();

    UINT message = WM_MOUSEMOVE;
    switch (event.kind) {
    case InputKind::StylusDown: message = WM_LBUTTONDOWN; flags |= MK_LBUTTON; break;
    case InputKind::StylusUp: message = WM_LBUTTONUP; break;
    // The event does not say whether the stylus touches the screen, so the flag comes from the
    // tracked stylusDown.
    case InputKind::StylusMove: message = WM_MOUSEMOVE; flags |= stylusDown ? MK_LBUTTON : 0; break;
    case InputKind::RightDown: message = WM_RBUTTONDOWN; flags |= MK_RBUTTON; break;
    case InputKind::RightUp: message = WM_RBUTTONUP; break;
    default: break;
    }
    if (event.kind == InputKind::StylusDown) {
        uint32_t now = GetTickCount();
        // A second tap counts as quick on the same window within 500 ticks and 4 pixels each way,
        // half the metric of 8. The unsigned subtraction stays right when the tick counter wraps
        // between the taps.
        bool quick = lastDownWindow == target && now - lastDownTime <= 500 &&
                     std::abs(pt.x - lastDownPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     std::abs(pt.y - lastDownPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // Windows without WS_EX_DBLCLKS get a plain press each time, and that press becomes the
        // new first tap.
        if (quick && (target->GetExStyle() & WS_EX_DBLCLKS)) {
            message = WM_LBUTTONDBLCLK;
            // Forgetting the window makes a third fast tap a fresh single press instead of a
            // second double click.
            lastDownWindow = nullptr;
        } else {
            lastDownWindow = target;
            lastDownTime = now;
            lastDownPoint = pt;
        }
    }
    // The window under the stylus picks the cursor first (the capture's
    // window gets none while it holds the stylus).
    if (!capture && (event.kind == InputKind::StylusDown || event.kind == InputKind::StylusMove ||
                     event.kind == InputKind::RightDown))
        target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
    // WM_SETCURSOR was sent directly, and its handler may have destroyed the window.
    if (!target->IsWindow())
        return;
    QueueInputMessage(target, message, flags, l, pt);
}

// Takes one event from the backend and routes it. True means that an event was consumed, not that
// a message was queued, so PeekMessage searches again and comes back for more until this returns
// false.
bool CWindowSystem::PullInput()
{
    // The input panel's window placement that waited for the stylus runs
    // once the tap that let it go has been handled.
    if (panelPlacePending && queue.empty())
        PlaceAboveInputPanel();
    InputEvent event;
    if (!GetBackend()->PollInput(&event))
        return false;
    RouteInput(event);
    return true;
}

// Returns the due timer that has waited longest, or null when none is due or the range excludes
// WM_TIMER. The result points into timers, so it must be used before that list changes.
TimerEntry* CWindowSystem::FindDueTimer(CWnd* filter, UINT first, UINT last, uint32_t now)
{
    if (!MessageInRange(WM_TIMER, first, last))
        return nullptr;
    TimerEntry* best = nullptr;
    for (TimerEntry& t : timers) {
        if (filter && t.window != filter)
            continue;
        // The signed difference survives the wrap: with next at 0xFFFFFFFB and now at 5 it is 10,
        // so the timer is due.
        if (int32_t(now - t.next) < 0)
            continue;
        if (!best || int32_t(t.next - best->next) < 0)
            best = &t;
    }
    return best;
}

// Gives the earliest due time, which may already have passed. Without timers it returns false and
// leaves *when unwritten.
bool CWindowSystem::NextTimerDue(uint32_t* when) const
{
    bool any = false;
    for (const TimerEntry& t : timers) {
        // Testing any first keeps *when from being read before the first timer has set it.
        if (!any || int32_t(t.next - *when) < 0)
            *when = t.next;
        any = true;
    }
    return any;
}

// Copies the window surfaces from bottom to top, so higher windows cover lower ones. It paints no
// window itself: callers that need current content run UpdateAllWindows first.
void CWindowSystem::Compose()
{
    EnsureScreen();
    CDC screenDC(&screen);
    screenDC.FillSolidRect(RECT{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, GetSysColor(COLOR_BACKGROUND));
    for (CWnd* top : topLevels) {
        if (!top->IsWindowVisible() || !top->GetSurface())
            continue;
        CDC source(top->GetSurface());
        RECT r = top->GetRectInParent();
        screenDC.BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &source, 0, 0, SRCCOPY);
    }
    screenDirty = false;
}

// ---- Queue and pumps ------------------------------------------------------------------

bool PeekMessage(MSG* msg, CWnd* filter, UINT first, UINT last, UINT remove)
{
    auto& ws = CWindowSystem::Get();
    // Each round looks at the queue, then at a posted quit, and then pulls one more event. Timers
    // come up only once the backend has no more input, so they give way to everything else.
    for (;;) {
        for (auto it = ws.queue.begin(); it != ws.queue.end(); ++it) {
            // WM_QUIT passes any window filter and message range, so a filtered loop can't miss
            // the end of the program.
            bool quit = it->message == WM_QUIT;
            if (!quit && filter && it->hwnd != filter)
                continue;
            if (!quit && !MessageInRange(it->message, first, last))
                continue;
            *msg = *it;
            // The iterator is invalid after the erase, which is why the message was copied out
            // first and the search ends here.
            if (remove & PM_REMOVE)
                ws.queue.erase(it);
            return true;
        }
        if (ws.quitPosted) {
            msg->hwnd = nullptr;
            msg->message = WM_QUIT;
            msg->wParam = WPARAM(ws.quitCode);
            msg->lParam = 0;
            if (remove & PM_REMOVE)
                ws.quitPosted = false;
            return true;
        }
        if (!ws.PullInput())
            break;
    }
    uint32_t now = GetTickCount();
    // Timer messages are made on demand and not stored in the queue, so a slow handler does not
    // find a pile of old ticks.
    if (TimerEntry* t = ws.FindDueTimer(filter, first, last, now)) {
        msg->hwnd = t->window;
        msg->message = WM_TIMER;
        msg->wParam = t->id;
        // The callback travels in lParam; DispatchMessage casts it back and calls it in place of
        // the window.
        msg->lParam = reinterpret_cast<LPARAM>(t->callback);
        msg->time = now;
        msg->pt = POINT{};
        if (remove & PM_REMOVE) {
            // Adding the period to the planned time keeps the beat: with period 100, next 1000 and
            // now 1030, the new time is 1100. If that is already past, as with now 1250, missed
            // ticks are dropped and the next is 1350.
            t->next += t->period;
            if (int32_t(t->next - now) <= 0)
                t->next = now + t->period;
        }
        return true;
    }
    return false;
}

bool GetMessage(MSG* msg, CWnd* filter, UINT first, UINT last)
{
    // A wait can end without a matching message, hence the loop. When the backend closes, the wait
    // posts a quit, which the next look finds.
    while (!PeekMessage(msg, filter, first, last, PM_REMOVE))
        WaitMessage();
    return msg->message != WM_QUIT;
}

namespace {

// What a wait does first: the windows drawn, a changed screen shown, the
// sound device fed.
void BeforeWaiting()
{
    // Painting comes first, so changes it makes are presented before this same wait begins.
    UpdateAllWindows();
    PresentScreenIfChanged();
    ServiceWaveOut();
}

// Waits for input, up to `until` when limited; false (with the quit posted)
// when the backend is closing.
bool WaitForInputUntil(bool limited, uint32_t until)
{
    if (!GetBackend()->WaitForInput(limited, until)) {
        PostQuitMessage(0);
        return false;
    }
    return true;
}

} // namespace

// Returns true whenever the caller should look for messages again, which does not promise that
// there is one; false means that the backend is closing. Windows are painted and the sound is fed
// even when it returns without waiting.
bool WaitMessage(bool hasDeadline, uint32_t deadline)
{
    auto& ws = CWindowSystem::Get();
    BeforeWaiting();
    if (!ws.queue.empty() || ws.quitPosted)
        return true;
    uint32_t now = GetTickCount();
    uint32_t when = 0;
    bool haveTimer = ws.NextTimerDue(&when);
    if (haveTimer && int32_t(when - now) <= 0)
        return true;
    bool limited = hasDeadline || haveTimer;
    // The earlier of the two limits counts: a deadline of 1500 and a timer at 1200 wait until
    // 1200. With neither, limited is false and the wait is open-ended.
    uint32_t until = hasDeadline ? deadline : when;
    if (hasDeadline && haveTimer && int32_t(when - deadline) < 0)
        until = when;
    if (hasDeadline && int32_t(deadline - now) <= 0)
        return true;
    return WaitForInputUntil(limited, until);
}

// Unlike WaitMessage, this does not return early for ordinary queued messages; it goes on to the
// next timer or the deadline. False means that a quit is pending or the backend is closing.
bool WaitTimerMessage(uint32_t deadline)
{
    auto& ws = CWindowSystem::Get();
    BeforeWaiting();
    if (ws.quitPosted)
        return false;
    // A quit may also have been posted as a plain message, which quitPosted does not show.
    for (const MSG& queued : ws.queue)
        if (queued.message == WM_QUIT)
            return false;
    uint32_t now = GetTickCount();
    uint32_t until = deadline;
    uint32_t when = 0;
    if (ws.NextTimerDue(&when) && int32_t(when - deadline) < 0)
        until = when;
    if (int32_t(until - now) <= 0)
        return true;
    // Input that arrives meanwhile ends the wait early; it is queued by the
    // next look at the queue and the caller waits again.
    return WaitForInputUntil(true, until);
}

bool TranslateMessage(const MSG*)
{
    // Characters come from the backend as they are typed.
    return false;
}

LRESULT DispatchMessage(const MSG* msg)
{
    // Messages without a window, or for one that has been destroyed since, are dropped.
    if (!msg->hwnd || !msg->hwnd->IsWindow())
        return 0;
    // A timer with a callback bypasses the window procedure entirely.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto callback = reinterpret_cast<void (*)(CWnd*, UINT, UINT_PTR, DWORD)>(msg->lParam);
        callback(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return msg->hwnd->SendMessage(msg->message, msg->wParam, msg->lParam);
}

// Sets a flag and leaves the queue alone, so messages already waiting are handed out first. A
// second call before the quit is taken replaces the exit code.
void PostQuitMessage(int exitCode)
{
    auto& ws = CWindowSystem::Get();
    ws.quitPosted = true;
    ws.quitCode = exitCode;
}

// A null window is accepted: such a message can be seen by filters and by the caller of
// PeekMessage, but DispatchMessage delivers it nowhere.
bool PostMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !window->IsWindow())
        return false;
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    CWindowSystem::Get().queue.push_back(msg);
    return true;
}

// Offers the message to its target and then to each parent in turn. True means that it must not be
// dispatched, because a window took it or the target is gone.
bool WalkPreTranslateTree(MSG* msg)
{
    for (CWnd* w = msg->hwnd; w && w->IsWindow(); w = w->GetParent()) {
        if (w->PreTranslateMessage(msg))
            return true;
        // A filter may have destroyed the target, for instance by closing its dialog, so
        // dispatching has to stop.
        if (!msg->hwnd || !msg->hwnd->IsWindow())
            return true;
    }
    return false;
}

void FilterAndDispatch(MSG* msg)
{
    CWinApp* app = AfxGetApp();
    // When there is an application object its filter decides alone; the walk through the parents
    // is the substitute without one.
    if (app ? app->PreTranslateMessage(msg) != 0 : WalkPreTranslateTree(msg))
        return;
    TranslateMessage(msg);
    DispatchMessage(msg);
}

// Handles messages until none is ready, and returns false at a quit. The quit is looked at without
// removal, so it stays for the outer loop, and nested pumps all unwind.
bool PumpPendingMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            return false;
        // This second look fills msg again, so the message dispatched is the one that was taken
        // out.
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        FilterAndDispatch(&msg);
    }
    return true;
}

// Pumps at least once, even when the deadline has already passed, and can return late if a handler
// takes long.
bool PumpMessagesUntil(uint32_t deadline)
{
    for (;;) {
        if (!PumpPendingMessages())
            return false;
        if (int32_t(GetTickCount() - deadline) >= 0)
            return true;
        // The result can be ignored: if the backend closed, a quit was posted and the next pump
        // returns false.
        WaitMessage(true, deadline);
    }
}

size_t GetQueueLength()
{
    // Counts stored messages; a posted quit, due timers and input still held by the backend are
    // not in it.
    return CWindowSystem::Get().queue.size();
}

void ResetWindowSystem()
{
    auto& ws = CWindowSystem::Get();
    // Works on a copy because destroying windows changes topLevels. The order is top to bottom,
    // and IsWindow skips those that went with an earlier one.
    std::vector<CWnd*> tops = ws.topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if ((*it)->IsWindow())
            (*it)->DestroyWindow();
    // Cleared after the windows are gone, as their destruction can still post messages or change
    // the focus.
    ws.topLevels.clear();
    ws.queue.clear();
    ws.timers.clear();
    ws.focus = ws.capture = ws.active = ws.mainWindow = nullptr;
    ws.quitPosted = false;
    ws.lastDownWindow = ws.closeBoxWindow = nullptr;
    ws.panelField = ws.raisedForPanel = nullptr;
    ws.raisedFrom = ws.raisedTo = 0;
    ws.panelPlacePending = false;
    ws.stylusDown = false;
    ws.screenDirty = true;
}

// ---- Screen ----------------------------------------------------------------------------------

CBitmap& GetScreenBitmap()
{
    auto& ws = CWindowSystem::Get();
    // Composes just when something changed; the windows themselves are not painted here.
    if (ws.screenDirty)
        ws.Compose();
    return ws.screen;
}

void UpdateAllWindows()
{
    auto& ws = CWindowSystem::Get();
    // Painting runs window handlers that may add or remove top-level windows, so the loop goes
    // over a copy.
    std::vector<CWnd*> tops = ws.topLevels;
    for (CWnd* top : tops)
        if (top->IsWindow())
            top->PaintTree();
}

// Composes and presents even when nothing changed; PresentScreenIfChanged is the variant that
// skips a clean screen.
void PresentScreen()
{
    auto& ws = CWindowSystem::Get();
    ws.Compose();
    GetBackend()->Present(ws.screen);
}

bool PresentScreenIfChanged()
{
    if (!CWindowSystem::Get().screenDirty)
        return false;
    PresentScreen();
    return true;
}

bool SaveScreenshot(const std::string& path, std::string* error)
{
    // Pending painting is done first, or the picture would show old window content.
    UpdateAllWindows();
    return WritePng(GetScreenBitmap(), path, error);
}

// ---- Windows -----------------------------------------------------------------------------

CWnd* TopLevelWindowFromPoint(POINT screen)
{
    auto& ws = CWindowSystem::Get();
    // Searches from the end of the list, where the top window is. Disabled windows are found too,
    // so callers check AcceptsInput for themselves.
    for (auto it = ws.topLevels.rbegin(); it != ws.topLevels.rend(); ++it) {
        CWnd* top = *it;
        if (top->IsWindowVisible() && PtInRect(top->GetRectInParent(), screen))
            return top;
    }
    return nullptr;
}

CWnd* WindowFromPoint(POINT screen)
{
    CWnd* top = TopLevelWindowFromPoint(screen);
    if (!top)
        return nullptr;
    POINT client = screen;
    top->ScreenToClient(&client);
    return top->ChildFromPoint(client, true);
}

const std::vector<CWnd*>& GetTopLevelWindows()
{
    return CWindowSystem::Get().topLevels;
}

// Posts to the visible and hidden top-level windows alike, so the handlers run later from the
// pump. With deep it also reaches every descendant.
void BroadcastMessage(UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    std::vector<CWnd*> tops = CWindowSystem::Get().topLevels;
    for (CWnd* top : tops) {
        if (!top->IsWindow())
            continue;
        top->PostMessage(message, wParam, lParam);
        if (deep) {
            // An explicit stack replaces recursion, and the last child comes first: with children
            // A and B, and C inside A, the order is B, A, C.
            std::vector<CWnd*> stack(top->GetChildren().begin(), top->GetChildren().end());
            while (!stack.empty()) {
                CWnd* w = stack.back();
                stack.pop_back();
                w->PostMessage(message, wParam, lParam);
                stack.insert(stack.end(), w->GetChildren().begin(), w->GetChildren().end());
            }
        }
    }
}

CWnd* AfxGetMainWnd()
{
    return CWindowSystem::Get().mainWindow;
}

// With null here, a quit event from the backend ends the program directly instead of going through
// a close command.
void AfxSetMainWnd(CWnd* window)
{
    CWindowSystem::Get().mainWindow = window;
}

// ---- Metrics and input state ---------------------------------------------------------------

int GetSystemMetrics(int index)
{
    // Fixed values in pixels, with 0 for an index not listed. Other code builds on them: the
    // message box adds the caption height of 20 to its client height.
    switch (index) {
    case SM_CXSCREEN: return SCREEN_WIDTH;
    case SM_CYSCREEN: return SCREEN_HEIGHT;
    case SM_CXFULLSCREEN: return SCREEN_WIDTH;
    case SM_CYFULLSCREEN: return SCREEN_HEIGHT - COMMAND_BAR_HEIGHT;
    case SM_CXVSCROLL: return 13;
    case SM_CYHSCROLL: return 13;
    case SM_CYVSCROLL: return 13;
    case SM_CXHSCROLL: return 13;
    case SM_CYVTHUMB: return 13;
    case SM_CXHTHUMB: return 13;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 1;
    case SM_CYDLGFRAME: return 1;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CYMENU: return COMMAND_BAR_HEIGHT;
    case SM_CXDOUBLECLK: return 8;
    case SM_CYDOUBLECLK: return 8;
    default: return 0;
    }
}

int16_t GetAsyncKeyState(UINT virtualKey)
{
    // Just the top bit is used, which makes the result negative while the key is down; there is no
    // record of earlier presses.
    return GetBackend()->IsKeyDown(virtualKey) ? int16_t(0x8000) : int16_t(0);
}

void MessageBeep(UINT type)
{
    GetBackend()->Beep(type);
}

// Records the id and returns the previous one, so a caller can put it back. The screen is not
// marked as changed.
int SetCursor(int cursorId)
{
    auto& ws = CWindowSystem::Get();
    int old = ws.cursor;
    ws.cursor = cursorId;
    return old;
}

int GetCursor()
{
    return CWindowSystem::Get().cursor;
}

// Changes nothing and ignores the flags; the result merely tells whether the window exists.
bool SHFullScreen(CWnd* window, DWORD)
{
    return window != nullptr && window->IsWindow();
}
