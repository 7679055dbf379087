#pragma once
// The view's part of a quarter turn of the map: the world turns in place
// (RotateWorld) while the view keeps the tile at its centre at the same
// place on the screen, leaving double-size mode for the turn.

#include <cstdint>

// What a turn needs of the city view.
class CRotationView {
public:
    virtual ~CRotationView() = default;
    virtual int ScreenToTile(int x, int y) = 0; // row + 256 x column, or -1
    virtual void TileToScreen(int row, int col, int& x, int& y) = 0;
    virtual int HalfWidth() = 0;
    virtual int HalfHeight() = 0;
    virtual int Zoom() = 0;
    virtual bool InDoubleSize() = 0;
    virtual void LeaveDoubleSize() = 0;
    virtual void EnterDoubleSize() = 0;
    virtual void MoveOrigin(int dx, int dy) = 0; // g_viewOriginX += dx, g_viewOriginY += dy
    virtual void UpdateScrollBars() = 0;
    virtual void Redraw() = 0;
};

// The view the turns act on (set by the city view when it is made).
void SetRotationView(CRotationView* view);
CRotationView* GetRotationView();

// One quarter turn of the world and the view. Without a view only the world
// turns and the city is redrawn.
void RotateView(bool clockwise);
void RotateViewClockwise(CRotationView& view);
void RotateViewCounterClockwise(CRotationView& view);
