#pragma once
// A city view without a window, for the tests and tarvale-cli: tiles are
// squares of TILE_PIXELS (row downwards, column across, no height), stylus
// events come from a script, and the view's stylus flags are kept the way
// the real view keeps them, so tools and drags run exactly as under the
// shell's view.

#include "simulation/host.h"

#include <deque>
#include <utility>
#include <vector>

class CScriptedViewHost : public CSimHost {
public:
    static constexpr int TILE_PIXELS = 16;
    // The view point at the centre of a tile.
    static int PointX(int col) { return col * TILE_PIXELS + TILE_PIXELS / 2; }
    static int PointY(int row) { return row * TILE_PIXELS + TILE_PIXELS / 2; }

    std::deque<StylusEvent> stylusEvents;
    bool stylusDown = false;
    bool stroke = false;
    bool stylusMoved = false;
    bool busy = false;

    bool NextStylusEvent(StylusEvent& event) override;
    int ScreenToTile(int x, int y) override;
    void TileToScreen(int16_t row, int16_t col, int16_t& x, int16_t& y) override;
    void SetViewStroke(bool on) override { stroke = on; }
    void ClearViewStylusDown() override { stylusDown = false; }
    bool ViewStylusMoved() override { return stylusMoved; }
    void SetBusy(bool on) override { busy = on; }
    // The modifier keys of the stylus event taken last (the stroke's own at
    // its start); the scripted keyboard has them held for the whole event.
    int keyFlags = 0;
    int HeldKeys() override { return keyFlags; }

    // One stroke as the view runs it: the stylus goes down on the first tile
    // (the tool is applied), moves over the others (the tool is applied again
    // on each new tile while the stroke flag is set, unless a drag tool took
    // the events itself) and is lifted on the last. flags hold the modifier
    // keys of every event. Returns what each application of the tool
    // returned, in order; empty when the view ignored the stroke (the stylus
    // was still down, or the first tile is off the map). In the terrain
    // editor (GAME_MODE_TERRAIN) the editor's stroke runs instead, and each
    // application counts as 1.
    std::vector<int> RunStroke(int flags, const std::vector<std::pair<int, int>>& tiles);
    // A tap, and a stroke straight from one tile to another.
    std::vector<int> Tap(int row, int col, int flags = 0) { return RunStroke(flags, {{row, col}}); }
    std::vector<int> Drag(int row, int col, int toRow, int toCol, int flags = 0)
    {
        return RunStroke(flags, {{row, col}, {toRow, toCol}});
    }
};
