#pragma once
// The information windows the frame opens from its Windows menu and the
// build tool bar: Population (128), Graphs (152), Neighbours (157),
// Industry (160) and City Map (246). Each is built for one opening, run
// modally and destroyed, so every opening starts from its defaults.

#include "platform/gdi/gdi_types.h"

#include <cstdint>

class CWnd;

constexpr int DIALOG_POPULATION = 128;
constexpr int DIALOG_GRAPHS = 152;
constexpr int DIALOG_NEIGHBOURS = 157;
constexpr int DIALOG_INDUSTRY = 160;
constexpr int DIALOG_CITY_MAP = 246;

// Set once an information window could not get its off-screen pictures or
// its font; from then on none of them tries again, and they draw without.
extern int32_t g_windowBitmapsFailed;

// A control's rectangle in its dialog's client coordinates (empty when the
// dialog has no such control): where the windows paint their pictures.
RECT ControlClientRect(CWnd& dialog, unsigned id);

// Runs the information window of the dialog id over parent; false (and
// nothing shown) for any other id.
bool RunInformationWindow(int dialogId, CWnd* parent);
