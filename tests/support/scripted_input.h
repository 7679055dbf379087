#pragma once
// Input for the headless backend at later ticks of the virtual clock (taps,
// keys, typed text), and the screen point of a dialog's control: what the
// tests queue to answer a game window from inside its modal run.

#include "platform/backend/headless.h"
#include "platform/core/tick.h"
#include "platform/ui/wnd.h"

#include <string>

// The screen centre of a control of a dialog.
inline POINT ControlCentre(const CWnd& dialog, UINT id)
{
    RECT r{};
    if (CWnd* control = dialog.GetDlgItem(id))
        control->GetWindowRect(&r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A tap `after` milliseconds from now (the stylus lifts 20 ms later).
inline void QueueTapAfter(CHeadlessBackend& backend, POINT p, uint32_t after)
{
    InputEvent e;
    e.x = p.x;
    e.y = p.y;
    e.kind = InputKind::StylusDown;
    backend.QueueInput(e, GetTickCount() + after);
    e.kind = InputKind::StylusUp;
    backend.QueueInput(e, GetTickCount() + after + 20);
}

// A key pressed `after` milliseconds from now and released 10 ms later (or
// only pressed, or only released).
inline void QueueKeyAfter(CHeadlessBackend& backend, UINT key, uint32_t after, bool down = true, bool up = true)
{
    InputEvent e;
    e.key = key;
    if (down) {
        e.kind = InputKind::KeyDown;
        backend.QueueInput(e, GetTickCount() + after);
    }
    if (up) {
        e.kind = InputKind::KeyUp;
        backend.QueueInput(e, GetTickCount() + after + 10);
    }
}

// Characters typed `after` milliseconds from now ('\b' rubs one out).
inline void QueueTextAfter(CHeadlessBackend& backend, const std::u16string& text, uint32_t after)
{
    for (char16_t c : text) {
        InputEvent e;
        e.kind = InputKind::Char;
        e.ch = c;
        backend.QueueInput(e, GetTickCount() + after);
    }
}
