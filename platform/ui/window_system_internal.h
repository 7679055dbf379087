#pragma once
// The window system's shared state (for the window system's own files).

#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window_system.h"

#include <deque>
#include <vector>

struct TimerEntry {
    CWnd* window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    uint32_t next = 0;
    void (*callback)(CWnd*, UINT, UINT_PTR, DWORD) = nullptr;
};

class CWindowSystem {
public:
    static CWindowSystem& Get();

    std::vector<CWnd*> topLevels;   // bottom to top
    std::deque<MSG> queue;
    std::vector<TimerEntry> timers;
    CWnd* focus = nullptr;
    CWnd* capture = nullptr;
    CWnd* active = nullptr;
    CWnd* mainWindow = nullptr;
    CBitmap screen;
    bool screenDirty = true;
    bool quitPosted = false;
    int quitCode = 0;
    int cursor = 0;

    // Stylus state for double taps and the caption's close box.
    uint32_t lastDownTime = 0;
    POINT lastDownPoint;
    CWnd* lastDownWindow = nullptr;
    CWnd* closeBoxWindow = nullptr;
    bool stylusDown = false;

    // The input panel: the field it types into while it is shown; the
    // top-level window moved up clear of it, with its top before and after;
    // a placement waiting for the stylus or the capture to be let go.
    CWnd* panelField = nullptr;
    CWnd* raisedForPanel = nullptr;
    int raisedFrom = 0;
    int raisedTo = 0;
    bool panelPlacePending = false;

    CWindowSystem();
    void EnsureScreen();
    void AddTopLevel(CWnd* window);
    void RemoveTopLevel(CWnd* window);
    void RaiseTopLevel(CWnd* window);
    void ForgetWindow(CWnd* window);
    // Converts one input event of the backend into a queued message; false
    // when the backend had none.
    bool PullInput();
    void RouteInput(const struct InputEvent& event);
    // The earliest due timer that matches; null when none.
    TimerEntry* FindDueTimer(CWnd* filter, UINT first, UINT last, uint32_t now);
    bool NextTimerDue(uint32_t* when) const;
    void Compose();
    // True when the top-level window (and its owners) take input.
    static bool AcceptsInput(const CWnd* topLevel);
};

// Keeps the window of the field the input panel types into clear of the
// panel: a window the panel overlaps moves up by the overlap (never above the
// top of the screen) and back to its place once the panel closes or another
// window's field takes it; a window its program moved meanwhile stays where
// it was put. Nothing moves while the stylus is down or a window holds the
// capture (a dropped list), so that a tap ends on the control it began on
// and a list stays under its box: the placement waits until the input that
// was queued by then has been handled.
void PlaceAboveInputPanel();

bool MessageInRange(UINT message, UINT first, UINT last);
