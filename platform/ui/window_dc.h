#pragma once
// Device contexts of windows: each draws into the surface of the window's
// top-level window, with the client origin and the visible client area set.

#include "platform/gdi/dc.h"
#include "platform/ui/wnd.h"

// A context over a window's client area (or its whole window with
// wholeWindow), clipped to what of it can be seen.
class CWindowAreaDC : public CDC {
public:
    CWindowAreaDC(CWnd* window, bool wholeWindow);
    // What was drawn shows at the next presentation of the screen.
    ~CWindowAreaDC() override;
    CWnd* GetWindow() const { return m_window; }

protected:
    CWnd* m_window;
};

class CClientDC : public CWindowAreaDC {
public:
    explicit CClientDC(CWnd* window) : CWindowAreaDC(window, false) {}
};

class CWindowDC : public CWindowAreaDC {
public:
    explicit CWindowDC(CWnd* window) : CWindowAreaDC(window, true) {}
};

// Brackets a WM_PAINT handler: clipped to the area to paint, erased first
// when the invalidation asked for it.
class CPaintDC : public CWindowAreaDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
};
