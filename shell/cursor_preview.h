#pragma once
// The build cursor's preview: the footprint of the current building tool
// outlined under the stylus, the cursor chosen by tool and keys, and the
// running price label of the drag tools (white outline, red when the city
// cannot pay).

#include "platform/gdi/gdi_types.h"

#include <cstdint>

class CDC;

// Where the stylus is: 1 over the map, 2 over the build bar, 3 over the
// terrain bar, 0 elsewhere.
extern int32_t g_stylusOverMap;
extern int16_t g_highlightRow;
extern int16_t g_highlightCol;
extern int16_t g_footprintRect[4]; // first row, first column, last row, last column
extern RECT g_costLabelRect;

// The footprint edge of the current tool (0: no highlight).
int CurrentFootprintSize();
// The block a footprint of that size covers around (row, col); false when
// it would leave the map (or size is 0).
bool FootprintBlock(int row, int col, int size, int16_t block[4]);
// The cursor id for the current tool with the keys held.
int ChooseToolCursorId(bool ctrl, bool shift);

// What the preview needs of the city view.
class CPreviewView {
public:
    virtual ~CPreviewView() = default;
    virtual POINT LastPoint() = 0;           // the stylus in view coordinates
    virtual RECT ClientRect() = 0;           // the map area
    virtual bool InDoubleSize() = 0;
    virtual int ScreenToTile(int x, int y) = 0;
    virtual bool LockBuffer() = 0;           // false: nothing can be drawn
    virtual void UnlockBuffer() = 0;
    virtual void ToggleTileHighlight(int row, int col) = 0;
    virtual void InvalidateDirtyArea(int growBottom, int growRight) = 0;
    virtual bool KeyHeld(bool ctrl) = 0;     // Ctrl (true) or Shift (false)
};

// Toggles every tile of a block that lies wholly on the map.
void ToggleFootprintRect(CPreviewView& view, int firstRow, int firstCol, int lastRow, int lastCol);
// Chooses the cursor and moves the highlight to the tile under the stylus.
void ShowFootprintHighlight(CPreviewView& view);
void EraseFootprintHighlight(CPreviewView& view);

// The same on the application's city view (nothing without one).
void ShowFootprintHighlight();
void EraseFootprintHighlight();
// A drag tool's highlight of one tile in the view buffer, shown at the
// view's next paint.
void ToggleViewTileHighlight(int row, int col);
// The drag tools' price label on the view window, and its removal.
void DrawViewCostLabel(long cost, int x, int y);
void EraseViewCostLabel();

// The price colour: red below the cost, black otherwise.
COLORREF CostLabelColor(long cost, long funds);
// Draws the price label around (x, y) with the selected font of height fh;
// returns (and keeps in g_costLabelRect) its rectangle.
RECT DrawCostLabelOn(CDC& dc, long cost, int x, int y, int fontHeight);
// Adds the label's area to g_dirtyArea and forgets the label.
void EraseCostLabel(RECT& dirtyArea);
