#pragma once
// The taps a new player makes from the logo to a running new city: the
// logo, the title, the mode selection's picture (its buttons show), its
// Start New City button and the new city dialog's OK. The buttons' places
// come from the dialog templates, so the taps follow the screens.

#include "platform/ui/dialog.h"
#include "platform/ui/window_system.h"

#include <string>
#include <vector>

namespace start_up {

// The screen point of a control's centre in a dialog whose window stands at
// (left, top) with a caption and a border.
inline POINT ControlCentre(UINT dialogId, UINT controlId)
{
    const DialogTemplate* t = FindDialogTemplate(dialogId);
    if (!t)
        return POINT{-1, -1};
    const int border = (t->style & WS_BORDER) ? 1 : 0;
    const int caption = (t->style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    for (const ControlTemplate& c : t->controls)
        if (c.id == controlId)
            return POINT{t->rect.left + border + (c.rect.left + c.rect.right) / 2,
                         t->rect.top + border + caption + (c.rect.top + c.rect.bottom) / 2};
    return POINT{-1, -1};
}

inline std::string Tap(POINT p)
{
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// The taps in their order: the logo, the title and the mode selection's
// picture anywhere, then Start New City and the new city dialog's OK.
inline std::vector<POINT> NewCityTaps()
{
    const POINT anywhere{120, 120};
    return {anywhere, anywhere, anywhere, ControlCentre(103, 112), ControlCentre(101, 1)};
}

// Script lines (CHeadlessBackend::LoadScript, the game's --script) that
// start a new city with the dialog's defaults (its paper opens 1.1 seconds
// after the first line) and, unless asked not to, close the paper that
// greets it (the city then runs 1.4 seconds after the first line).
inline std::string NewCityScript(bool closePaper = true)
{
    const std::vector<POINT> taps = NewCityTaps();
    const char* waits[] = {"wait 200\n", "wait 200\n", "wait 200\n", "wait 500\n", "wait 500\n"};
    std::string script;
    for (size_t i = 0; i < taps.size(); ++i)
        script += Tap(taps[i]) + waits[i];
    return closePaper ? script + "key ESCAPE\nwait 300\n" : script;
}

} // namespace start_up
