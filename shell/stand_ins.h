#pragma once
// Entry points of windows and services that later parts of the game build
// (the tool bars, rotation of the view, the build cursor).
// Each one here is the smallest form that lets the program run: the real
// one replaces it under the same name.

#include "simulation/bulldozer.h"

#include <cstdint>
#include <string>

class CWnd;

// ---- Tool bars and the build cursor ---------------------------------------------------
// Selects a build tool bar action or tool (action 19 zooms out, 20 zooms in).
void SelectBuildTool(int group, int item);
// A terrain tool bar action (11 zooms out, 12 zooms in).
void RunTerrainBarAction(int action);
// The terrain editor's current tool and stroke are the simulation's.

// ---- The view ----------------------------------------------------------------------------
// Turns the map a quarter turn and redraws.
void RotateView(bool clockwise);
// Shows the scroll bars and the message bar once a city is up.
void ShowCityViewControls();
// Set once the first city or map has been shown.
extern int32_t g_cityShown;

// ---- Menu commands ---------------------------------------------------------------------------
// The Debug menu's Add All Gifts: every invention and reward building.
void AddAllGifts();
