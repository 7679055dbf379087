/*
 * Lets the player drag a line or an area over the map with a running price, then charges for it
 * and builds or zones the tiles. RunDrag consumes stylus events and keeps the highlight and price
 * label current; BuildLine and ZoneArea start it and act on the end tile it returns. Lines follow
 * a path that StartLinePath opens and StepLinePath extends tile by tile, and preview and
 * construction share that walk, so both see the same tiles. The walk's state lives in the g_line
 * globals, so g_lineKind must be set before a trace, and a new trace overwrites the direction, end
 * and box of the last.
 */
#include "simulation/line_drag.h"

#include "simulation/bridges.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/network_pieces.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Selects the rules of the walk: surface pieces and water for kinds up to LINE_POWER, the
// underground layer for those above.
int16_t g_lineKind;
// 0 and 2 move to a lower and a higher column, 3 and 1 to a lower and a higher row. Bit 0
// therefore tells the axis.
int16_t g_lineDirection;
// The walk's target. StartLinePath pulls it back to the start tile when the slope there blocks
// both directions.
int16_t g_lineEndRow, g_lineEndCol;
int16_t g_lineMinRow, g_lineMinCol, g_lineMaxRow, g_lineMaxCol;
int16_t g_zoneToPaint;
// Result of the latest preview trace; RunDrag shows it on the label and ZoneArea charges it.
int32_t g_dragCost;
int32_t g_dragTileCount;
int32_t g_dragGradeCount;

namespace {

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

bool IsMilitary(int row, int col)
{
    return (g_zoneLayer[row][col] & ZONE_CODE_MASK) == ZONE_MILITARY;
}

bool Underground()
{
    // Depends on the numbering of the line kinds: the underground ones must come after LINE_POWER.
    return g_lineKind > LINE_POWER;
}

// A straight piece lying across the direction of travel: the path goes
// straight over it and may not turn there.
bool StraightAcrossSurface(int id, int direction)
{
    // The two orientations of a piece have neighbouring ids, and adding the axis bit folds them
    // together. Id 14 with direction 1 gives 15 and passes, as does id 15 with direction 0; id 14
    // with direction 0 stays 14 and fails.
    int v = id + (direction & 1);
    return id >= 14 && (v == 15 || v == 30 || v == 45 || v == 74);
}

bool StraightAcrossUnderground(int id, int direction)
{
    // The same folding with the underground ids: 1 and 16 are crossed along directions 1 and 3, 2
    // and 17 along 0 and 2.
    int v = id + (direction & 1);
    return v == 17 || v == 2;
}

bool InBox(int row, int col)
{
    return row >= g_lineMinRow && row <= g_lineMaxRow && col >= g_lineMinCol && col <= g_lineMaxCol;
}

// The turn tests of the path: the next tile cannot be entered that way.
bool TurnFails(int row, int col, int h, int direction)
{
    // Must come first, since the layers below are indexed with these coordinates.
    if (!OnMap(row, col))
        return true;
    int code = g_terrainLayer[row][col];
    int alt = LandAltitude(g_altitudeLayer[row][col]);
    if (SlopeBlocks(code, direction))
        return true;
    // h is the height at which the current tile is left. With h = 5, a raised tile of altitude 5
    // or 3 is refused here, and a flat one of altitude 4 by the last test.
    if (g_slopeRaised[code & 0x0F] && (h == alt || h == alt + 2))
        return true;
    return code == 0 && h == alt + 1;
}

// Spans the box between the given tile and the walk's end, whichever lies lower, so g_lineEndRow
// and g_lineEndCol must be final before the call.
void SetBox(int16_t row, int16_t col)
{
    g_lineMinRow = std::min(row, g_lineEndRow);
    g_lineMaxRow = std::max(row, g_lineEndRow);
    g_lineMinCol = std::min(col, g_lineEndCol);
    g_lineMaxCol = std::max(col, g_lineEndCol);
}

int Pack(int row, int col)
{
    return row + col * 256;
}

bool InRect(int row, int col, int r0, int c0, int r1, int c1)
{
    return row >= std::min(r0, r1) && row <= std::max(r0, r1) && col >= std::min(c0, c1) &&
           col <= std::max(c0, c1);
}

// Toggles the highlight of the zoneable tiles of one rectangle.
void ToggleArea(int16_t row, int16_t col, int16_t endRow, int16_t endCol)
{
    // Toggling is its own inverse, so a second call with the same corners restores the tiles, as
    // long as the map has not changed in between.
    for (int r = std::min(row, endRow); r <= std::max(row, endRow); ++r)
        for (int c = std::min(col, endCol); c <= std::max(col, endCol); ++c)
            if (IsZoneableTile(static_cast<int16_t>(r), static_cast<int16_t>(c)))
                Host().ToggleTileHighlight(static_cast<int16_t>(r), static_cast<int16_t>(c));
}

// Toggles a line preview off again without changing the counts.
void RemoveLinePreview(int16_t row, int16_t col, int16_t endRow, int16_t endCol, int32_t tileCost)
{
    // The trace recomputes the three totals as a side effect, so they are saved around it.
    // Retracing with the same ends over an unchanged map visits the same tiles, and the second
    // toggle restores them.
    int32_t cost = g_dragCost, tiles = g_dragTileCount, grades = g_dragGradeCount;
    TraceLinePreview(row, col, endRow, endCol, tileCost, true);
    g_dragCost = cost, g_dragTileCount = tiles, g_dragGradeCount = grades;
}

// Ends a drag's loop: the view takes the stylus-up that the loop consumed.
void EndDrag()
{
    CSimHost& host = Host();
    host.EraseCostLabel();
    host.PaintView();
    // Undoes the stroke and busy flags that RunDrag set before its loop. Each exit from that loop
    // must come through here, or the idle loop would stay halted.
    host.SetViewStroke(true);
    host.SetBusy(false);
    host.ClearViewStylusDown();
}

// Returns the end tile as row + 256 x column, or -1 when the drag could not start or was
// cancelled. The map itself is not changed, and the highlight is toggled off again before the
// return.
int RunDrag(bool area, int16_t row, int16_t col, int32_t tileCost)
{
    CSimHost& host = Host();
    if (!OnMap(row, col))
        return -1;
    if (area && IsWater(row, col))
        return -1;
    host.EraseFootprintHighlight();
    if (area) {
        // Used here just as a test of the start tile; an area has no path to walk.
        if (!StartLinePath(row, col, row, col))
            return -1;
        // The first price is that of the one-tile area, so a tap on a tile
        // that already has the zone costs nothing.
        TraceAreaPreview(row, col, -1, -1, row, col, tileCost, true);
    } else {
        // A refused start tile gives an empty path and a price of 0 here, and the drag still runs;
        // BuildLine then gives up on the zero price.
        TraceLinePreview(row, col, row, col, tileCost, true);
    }
    host.SetViewStroke(false);
    host.SetBusy(true);
    int16_t labelX = 0, labelY = 0;
    // The label stays at the start tile for the whole drag; later redraws reuse this point.
    host.TileToScreen(row, col, labelX, labelY);
    host.DrawCostLabel(g_dragCost, labelX, labelY);

    int16_t endRow = row, endCol = col;
    for (;;) {
        StylusEvent event;
        bool got = host.NextStylusEvent(event);
        if (!got)
            event = StylusEvent{}; // the stream ended: the stylus was lifted where it was
        // Shift cancels the drag, even on the event that lifts the stylus, so it is tested before
        // the position and the kind.
        if (event.flags & KEYFLAG_SHIFT) {
            if (area)
                ToggleArea(row, col, endRow, endCol);
            else
                RemoveLinePreview(row, col, endRow, endCol, tileCost);
            EndDrag();
            return -1;
        }
        // Without an event there is no real position, so the point 0,0 of the substitute event
        // must not be looked up.
        int tile = got ? host.ScreenToTile(event.x, event.y) : -1;
        if (tile != -1) {
            // Unpacks row + 256 x column: 1290 is row 10, column 5.
            int16_t r = static_cast<int16_t>(tile & 0xFF), c = static_cast<int16_t>(tile >> 8);
            if (OnMap(r, c) && (r != endRow || c != endCol)) {
                host.EraseCostLabel();
                if (area) {
                    // An area just toggles the difference between the old and new rectangles. A
                    // line is removed and traced anew, because moving the end can change the path
                    // from its first tile on.
                    TraceAreaPreview(row, col, endRow, endCol, r, c, tileCost, true);
                } else {
                    RemoveLinePreview(row, col, endRow, endCol, tileCost);
                    TraceLinePreview(row, col, r, c, tileCost, true);
                }
                endRow = r, endCol = c;
                host.PaintView();
                host.DrawCostLabel(g_dragCost, labelX, labelY);
            }
        }
        // Tested after the move handling, so the tile where the stylus is lifted becomes the end
        // tile.
        if (event.kind == STYLUS_UP) {
            if (area)
                ToggleArea(row, col, endRow, endCol);
            else
                RemoveLinePreview(row, col, endRow, endCol, tileCost);
            EndDrag();
            return Pack(endRow, endCol);
        }
    }
}

struct LineTool {
    int16_t kind;
    int group, item;
    void (*place)(int16_t, int16_t);
    int (*bridge)(int16_t, int16_t, int); // nullptr: no water test
    int questionId;                       // 0: no neighbour connection
    int32_t connectionCost;
};

// Indexed by line kind in the Build functions at the end, so the rows must keep the order of the
// LINE_ constants.
const LineTool kLineTools[] = {
    {LINE_ROAD, TOOL_ROADS, 0, PlaceRoadPiece, BuildRoadBridge, 109, ROAD_CONNECTION_COST},
    {LINE_RAIL, TOOL_RR, 0, PlaceRailPiece, BuildRailBridge, 110, RAIL_CONNECTION_COST},
    {LINE_POWER, TOOL_POWER, 0, PlacePowerLinePiece, BuildPowerLineBridge, 0, 0},
    {LINE_SUBWAY, TOOL_RR, 1, PlaceSubwayPiece, nullptr, 0, 0},
    {LINE_PIPE, TOOL_WATER, 0, PlacePipePiece, nullptr, 0, 0},
};

// Grading is charged on top of the tile cost: five tiles at 10, two of them graded, cost 50 plus
// twice GRADING_COST. An empty path costs 0.
int32_t PathPrice(const std::vector<LinePathTile>& path, int32_t tileCost)
{
    int32_t graded = 0;
    for (const LinePathTile& t : path)
        graded += t.graded ? 1 : 0;
    return tileCost * static_cast<int32_t>(path.size()) + GRADING_COST * graded;
}

bool OnBorder(int row, int col)
{
    return row == 0 || col == 0 || row == MAP_SIZE - 1 || col == MAP_SIZE - 1;
}

// Returns 0 when no line is built, 1 after one is, or the bridge function's own result when the
// stroke starts on water.
int BuildLine(const LineTool& tool, int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    // A stroke that starts on water skips the drag and goes straight to the bridge, with the map
    // rotation as its direction.
    if (tool.bridge && IsWater(row, col) && g_terrainLayer[row][col] < 64) {
        g_lineDirection = g_mapRotation;
        return tool.bridge(row, col, 1);
    }
    g_lineKind = tool.kind;
    int32_t tileCost = g_toolCosts[tool.group][tool.item];
    int end = RunLineDrag(row, col, tileCost);
    if (end == -1)
        return 0;
    // The path as the preview traced it, walked before anything is built: a
    // piece placed on one tile re-shapes the line it joins ahead, which would
    // stop the walk there. The price is that of the tiles built.
    std::vector<LinePathTile> path = TraceLinePath(row, col, static_cast<int16_t>(end & 0xFF),
                                                   static_cast<int16_t>(end >> 8));
    int32_t price = PathPrice(path, tileCost);
    // A zero price also stands for an empty path, so path.back() below has a tile to return.
    if (price == 0 || g_cityFunds < price)
        return 0;
    g_cityFunds -= price;
    host.UpdateTitleLine();

    // The walk may have turned toward a tile it could not enter, so its final direction can differ
    // from that of the last tile. The loop overwrites the global for each tile, and the bridge
    // test afterwards needs the walk's value.
    int16_t finalDirection = g_lineDirection;
    for (const LinePathTile& t : path) {
        g_lineDirection = t.direction;
        // Grading depends on g_lineDirection and comes before placement, so the piece is put on
        // the graded slope.
        GradeLineTile(t.row, t.col);
        tool.place(t.row, t.col);
    }
    g_lineDirection = finalDirection;
    int16_t lastRow = path.back().row, lastCol = path.back().col;
    int tiles = static_cast<int>(path.size());

    int nextRow = lastRow + g_dirRowDelta[g_lineDirection], nextCol = lastCol + g_dirColDelta[g_lineDirection];
    bool nextOnMap = OnMap(nextRow, nextCol);
    // The line stopped at the shore: the bridge starts on the water tile ahead.
    if (tool.bridge && nextOnMap && IsWater(nextRow, nextCol) && g_terrainLayer[nextRow][nextCol] < 64)
        tool.bridge(static_cast<int16_t>(nextRow), static_cast<int16_t>(nextCol), 0);

    if (tool.questionId != 0) {
        // A longer line reaches the border when its next tile is off the map. A single tile has no
        // meaningful heading: at row 0, column 50 the default direction 2 points to column 51,
        // still on the map, so its position is tested instead.
        bool inland = (nextOnMap && tiles > 1) || (tiles == 1 && !OnBorder(lastRow, lastCol));
        // The question comes last, so the player is not asked about a tile already connected or a
        // connection the city cannot pay for.
        if (!inland && g_labelLayer[lastRow][lastCol] != LABEL_NEIGHBOUR && g_cityFunds >= tool.connectionCost &&
            host.AskQuestion(tool.questionId, QUESTION_YES_NO) == ANSWER_YES) {
            g_cityFunds -= tool.connectionCost;
            g_labelLayer[lastRow][lastCol] = LABEL_NEIGHBOUR;
            if (tool.kind == LINE_ROAD)
                JoinRoadPiece(lastRow, lastCol);
            else
                JoinRailPiece(lastRow, lastCol);
            // Counted by the kind of line, whatever piece (a crossing) ends it.
            ++(tool.kind == LINE_ROAD ? g_roadConnections : g_railConnections);
            host.UpdateTitleLine();
            if (tool.kind == LINE_RAIL)
                host.RedrawCityView();
        }
    }
    ResetDragPath();
    return 1;
}

} // namespace

uint8_t ZoneForTool(int group, int item)
{
    if (group < 0 || group >= TOOL_GROUPS || item < 0 || item > 1)
        return ZONE_NONE;
    return g_zoneByToolItem[group][item];
}

int GetDirection(int row, int col, int toRow, int toCol)
{
    // The longer distance picks the axis, and a tie goes to the column. From 10,10 to 12,15 the
    // column distance 5 beats the row distance 2, giving 2. Identical tiles also give 2.
    if (std::abs(toCol - col) >= std::abs(toRow - row))
        return toCol < col ? 0 : 2;
    return toRow < row ? 3 : 1;
}

int GetSecondDirection(int row, int col, int toRow, int toCol)
{
    int dr = toRow - row, dc = toCol - col;
    // Takes the shorter axis, unless there is no distance along it; then the result is that of
    // GetDirection again. From 10,10 to 12,15 this gives 1, but to 10,15 it gives 2.
    bool columnAxis = std::abs(dc) >= std::abs(dr) ? dr == 0 : dc != 0;
    if (columnAxis)
        return toCol < col ? 0 : 2;
    return toRow < row ? 3 : 1;
}

bool SlopeBlocks(int terrainCode, int direction)
{
    int shape = terrainCode & 0x0F;
    // The limit keeps shapes 14 and 15 out of the table; they block nothing.
    return shape < 14 && g_slopeBlocksDirection[shape][direction & 3] != 0;
}

// Checks the start tile and sets up end, direction and box for StepLinePath. Returns 0 when no
// line may start here. On a refusal these globals keep the values of an earlier walk.
int StartLinePath(int16_t row, int16_t col, int16_t endRow, int16_t endCol)
{
    if (!OnMap(row, col) || !OnMap(endRow, endCol))
        return 0;
    int id = g_buildingLayer[row][col];
    int code = g_terrainLayer[row][col];
    if (g_lineKind <= LINE_POWER && (id > 80 || (code >= 16 && code <= 31) || id == TILE_PARK))
        return 0;
    if (id == TILE_RADIOACTIVE && g_lineKind != LINE_SUBWAY && g_lineKind != LINE_PIPE)
        return 0;
    if (IsMilitary(row, col))
        return 0;
    g_lineEndRow = endRow;
    g_lineEndCol = endCol;
    g_lineDirection = static_cast<int16_t>(GetDirection(row, col, endRow, endCol));
    // If the slope blocks the preferred direction, the other axis is tried. If both are blocked,
    // the end becomes the start, and the path is that one tile rather than a failure.
    if (code >= 1 && code <= 4 && SlopeBlocks(code, g_lineDirection)) {
        g_lineDirection = static_cast<int16_t>(GetSecondDirection(row, col, endRow, endCol));
        if (SlopeBlocks(code, g_lineDirection)) {
            g_lineEndRow = row;
            g_lineEndCol = col;
        }
    }
    SetBox(row, col);
    return 1;
}

// Moves row and col one tile toward the end and returns 1, or returns 0 at the end or an obstacle
// and leaves them untouched. g_lineDirection may have changed even when 0 is returned.
int StepLinePath(int16_t& row, int16_t& col)
{
    if (row == g_lineEndRow && col == g_lineEndCol)
        return 0;
    int d = g_lineDirection;
    int id = g_buildingLayer[row][col];
    int under = g_undergroundLayer[row][col];
    int code = g_terrainLayer[row][col];
    int alt = LandAltitude(g_altitudeLayer[row][col]);
    bool straight = Underground() ? StraightAcrossUnderground(under, d) : StraightAcrossSurface(id, d);
    // Some slope shapes forbid a turn just as a crossed piece does.
    if (g_slopeIsStraight[code & 0x0F])
        straight = true;

    int nr, nc;
    if (straight) {
        nr = row + g_dirRowDelta[d];
        nc = col + g_dirColDelta[d];
        // A forced straight step could run past the end, so the box stops it. The box lies between
        // two tiles on the map, which makes this the bounds check for the lookups below too.
        if (!InBox(nr, nc))
            return 0;
        int ncode = g_terrainLayer[nr][nc];
        if (g_lineKind == LINE_RAIL && ncode != 0 && LandAltitude(g_altitudeLayer[nr][nc]) != alt)
            return 0;
        if (ncode < 64 && SlopeBlocks(ncode, d))
            return 0;
    } else {
        // The direction is chosen afresh on each free tile, so the path heads along the longer
        // remaining distance and tries the other axis when that way fails.
        int h = alt + g_slopeRaised[code & 0x0F];
        int t = GetDirection(row, col, g_lineEndRow, g_lineEndCol);
        nr = row + g_dirRowDelta[t];
        nc = col + g_dirColDelta[t];
        if (TurnFails(nr, nc, h, t)) {
            t = GetSecondDirection(row, col, g_lineEndRow, g_lineEndCol);
            nr = row + g_dirRowDelta[t];
            nc = col + g_dirColDelta[t];
            if (TurnFails(nr, nc, h, t))
                return 0;
        }
        // Rails turn only on flat land.
        if (g_lineKind == LINE_RAIL && t != d && g_terrainLayer[nr][nc] != 0)
            return 0;
        // Stored before the remaining checks on purpose of order: when water ahead refuses the
        // step, the direction already points at it, and BuildLine finds the bridge's first tile
        // that way.
        g_lineDirection = static_cast<int16_t>(t);
        d = t;
    }
    if (IsMilitary(nr, nc))
        return 0;
    if (Underground()) {
        int depth = TunnelDepth(g_altitudeLayer[nr][nc]);
        if (depth == 1 || depth == 2)
            return 0;
        int nu = g_undergroundLayer[nr][nc];
        // An existing piece may be crossed at right angles but not joined from its side or end; d
        // is already the new direction after a turn.
        if (nu != 0 && !StraightAcrossUnderground(nu, d))
            return 0;
    } else {
        if (IsWater(nr, nc) && g_terrainLayer[nr][nc] < 64)
            return 0;
        int nid = g_buildingLayer[nr][nc];
        if (nid == TILE_RADIOACTIVE || nid == TILE_PARK)
            return 0;
        // Ids below 14 do not stop the line; from 14 on, just a straight piece lying across the
        // path lets it through.
        if (nid >= 14 && !StraightAcrossSurface(nid, d))
            return 0;
    }
    row = static_cast<int16_t>(nr);
    col = static_cast<int16_t>(nc);
    return 1;
}

// Reshapes a slope so that a piece can lie on it in the current g_lineDirection, which the caller
// must set for each tile first.
void GradeLineTile(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    int code = g_terrainLayer[row][col];
    int shape = code & 0x0F;
    if (code >= 48 || !g_slopeNeedsGrading[shape])
        return;
    if (shape >= 5 && shape <= 8) {
        g_terrainLayer[row][col] = code >= 16 && code <= 31 ? 29 : 13;
        ClearTileFlags(row, col, TILEFLAG_WATER);
    } else {
        // The table starts at shape 9, so g_slopeNeedsGrading must not mark a shape below 5. Code
        // 25 has shape 9: it reads row 0 and gets 16 added back, staying in the range from 16 up.
        g_terrainLayer[row][col] =
            static_cast<uint8_t>(g_gradedSlopeByDirection[shape - 9][g_lineDirection & 3] + (code >= 16 ? 16 : 0));
    }
}

void ResetDragPath()
{
    g_lineDirection = 0;
}

std::vector<LinePathTile> TraceLinePath(int16_t row, int16_t col, int16_t endRow, int16_t endCol)
{
    std::vector<LinePathTile> path;
    if (!StartLinePath(row, col, endRow, endCol))
        return path;
    int16_t r = row, c = col;
    do {
        int code = g_terrainLayer[r][c];
        // Records the direction by which the tile was entered, before the next step can change it.
        // The grading test matches that of GradeLineTile, so the price covers the tiles that get
        // reshaped.
        path.push_back({r, c, g_lineDirection, code < 48 && g_slopeNeedsGrading[code & 0x0F] != 0});
    } while (StepLinePath(r, c));
    return path;
}

// Returns 0 with all totals at zero when the start is refused. With highlight set, a second
// identical call removes the highlight.
int TraceLinePreview(int16_t row, int16_t col, int16_t endRow, int16_t endCol, int32_t tileCost, bool highlight)
{
    std::vector<LinePathTile> path = TraceLinePath(row, col, endRow, endCol);
    g_dragTileCount = static_cast<int32_t>(path.size());
    g_dragGradeCount = 0;
    for (const LinePathTile& t : path) {
        g_dragGradeCount += t.graded ? 1 : 0;
        if (highlight)
            Host().ToggleTileHighlight(t.row, t.col);
    }
    g_dragCost = PathPrice(path, tileCost);
    return path.empty() ? 0 : 1;
}

bool IsZoneableTile(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || g_terrainLayer[row][col] != 0 || IsMilitary(row, col))
        return false;
    int id = g_buildingLayer[row][col];
    return id <= TILE_RUBBLE_LAST || (id >= TILE_TREES_FIRST && id <= TILE_TREES_LAST) || (id >= 14 && id <= 28);
}

void TraceAreaPreview(int16_t row, int16_t col, int16_t oldEndRow, int16_t oldEndCol, int16_t endRow,
                      int16_t endCol, int32_t tileCost, bool highlight)
{
    g_dragTileCount = 0;
    g_dragGradeCount = 0;
    // A negative old row means that no rectangle is highlighted yet.
    bool hasOld = oldEndRow >= 0;
    int r0 = std::min<int>(row, endRow), r1 = std::max<int>(row, endRow);
    int c0 = std::min<int>(col, endCol), c1 = std::max<int>(col, endCol);
    if (hasOld) {
        r0 = std::min<int>(r0, oldEndRow), r1 = std::max<int>(r1, oldEndRow);
        c0 = std::min<int>(c0, oldEndCol), c1 = std::max<int>(c1, oldEndCol);
    }
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            bool inOld = hasOld && InRect(r, c, row, col, oldEndRow, oldEndCol);
            bool inNew = InRect(r, c, row, col, endRow, endCol);
            if (!IsZoneableTile(static_cast<int16_t>(r), static_cast<int16_t>(c)))
                continue;
            // Tiles that already have the zone are highlighted but not counted, so they cost
            // nothing.
            if (inNew && (g_zoneLayer[r][c] & ZONE_CODE_MASK) != g_zoneToPaint)
                ++g_dragTileCount;
            // Toggles tiles that lie in exactly one rectangle. Moving the end from 12,12 to 12,13
            // with the start at 10,10 touches just column 13 in rows 10 to 12.
            if (highlight && inOld != inNew)
                Host().ToggleTileHighlight(static_cast<int16_t>(r), static_cast<int16_t>(c));
        }
    }
    g_dragCost = tileCost * g_dragTileCount + GRADING_COST * g_dragGradeCount;
}

int RunLineDrag(int16_t row, int16_t col, int32_t tileCost)
{
    return RunDrag(false, row, col, tileCost);
}

int RunAreaDrag(int16_t row, int16_t col, int32_t tileCost)
{
    return RunDrag(true, row, col, tileCost);
}

int ZoneArea(int16_t row, int16_t col, int group, int item)
{
    // Both globals must be set before the drag: the start test reads the kind, and the price
    // compares each tile's zone with g_zoneToPaint.
    g_lineKind = LINE_ZONE;
    g_zoneToPaint = ZoneForTool(group, item);
    int end = RunAreaDrag(row, col, g_toolCosts[group][item]);
    if (end == -1)
        return 0;
    // The total of the last area trace still holds, because ToggleArea removes the highlight
    // without recounting.
    int32_t price = g_dragCost;
    if (price == 0 || g_cityFunds < price)
        return 0;
    g_cityFunds -= price;
    Host().UpdateTitleLine();
    int16_t endRow = static_cast<int16_t>(end & 0xFF), endCol = static_cast<int16_t>(end >> 8);
    for (int r = std::min(row, endRow); r <= std::max(row, endRow); ++r) {
        for (int c = std::min(col, endCol); c <= std::max(col, endCol); ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            int id = g_buildingLayer[r][c];
            if (IsWater(r, c) || g_terrainLayer[r][c] != 0 || id == TILE_RADIOACTIVE || id == TILE_PARK ||
                id >= TILE_ROAD_BASE || IsMilitary(r, c))
                continue;
            // Removing a zone also clears rubble from the tile; painting a zone leaves it.
            if (g_zoneToPaint == ZONE_NONE && id >= TILE_RUBBLE_FIRST && id <= TILE_RUBBLE_LAST)
                SetTileBuilding(tr, tc, TILE_CLEAR);
            SetTileZone(tr, tc, static_cast<uint8_t>(g_zoneToPaint));
            Host().InvalidateTile(tr, tc);
        }
    }
    return 1;
}

int BuildRoadLine(int16_t row, int16_t col) { return BuildLine(kLineTools[LINE_ROAD], row, col); }
int BuildRailLine(int16_t row, int16_t col) { return BuildLine(kLineTools[LINE_RAIL], row, col); }
int BuildPowerLine(int16_t row, int16_t col) { return BuildLine(kLineTools[LINE_POWER], row, col); }
int BuildSubwayLine(int16_t row, int16_t col) { return BuildLine(kLineTools[LINE_SUBWAY], row, col); }
int BuildPipeLine(int16_t row, int16_t col) { return BuildLine(kLineTools[LINE_PIPE], row, col); }
