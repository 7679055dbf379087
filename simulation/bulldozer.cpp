/*
 * Turns stylus strokes into demolition, dezoning, changes of altitude, water and trees.
 * RunBulldozeStroke is the paid tool and acts once on each tile reached; RunTerrainEditDrag picks
 * an editor tool, and the longer ones follow the stylus in a loop of their own until TrackStylus
 * returns 0. Raising takes two passes, CheckRaiseTerrain setting TILEFLAG_MARK and
 * RaiseTerrainRecursive using up the marks, while lowering spreads through the shared coordinate
 * queue. Slope codes must be recomputed after altitudes change. The vehicle is the thing in slot 0
 * together with BULLDOZER_LABEL on its tile.
 */
#include "simulation/bulldozer.h"

#include "simulation/city_state.h"
#include "simulation/demolition.h"
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/passes.h"
#include "simulation/placement.h"
#include "simulation/random.h"
#include "simulation/terrain.h"
#include "simulation/things.h"
#include "simulation/tools.h"
#include "simulation/trees_water.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

int16_t g_terrainEditTool = TERRAIN_TOOL_RAISE;

namespace {

// Bulldozer items.
constexpr int ITEM_DEMOLISH = 0;
constexpr int ITEM_LEVEL = 1;
constexpr int ITEM_RAISE = 2;
constexpr int ITEM_LOWER = 3;
constexpr int ITEM_DEZONE = 4;

// Four-neighbour orders: the raise visits row - 1, column - 1, row + 1,
// column + 1; the slope spreading column - 1, row + 1, column + 1, row - 1.
constexpr int kRaiseOrder[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
constexpr int kSpreadOrder[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

int Alt(int row, int col)
{
    return LandAltitude(g_altitudeLayer[row][col]);
}

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

bool IsMilitary(int row, int col)
{
    return (g_zoneLayer[row][col] & ZONE_CODE_MASK) == ZONE_MILITARY;
}

int16_t S16(int v)
{
    return static_cast<int16_t>(v);
}

// The host packs the row into the low byte and the column above it, so 0x0503 is row 3, column 5;
// a negative value is no tile. row and col are overwritten even when the result is 0, so callers
// must test the result before using them.
int TileOf(const StylusEvent& point, int16_t& row, int16_t& col)
{
    int tile = Host().ScreenToTile(point.x, point.y);
    row = S16(tile & 0xFF);
    col = S16(tile >> 8);
    return tile >= 0 && OnMap(row, col);
}

// ---- The vehicle of slot 0 ------------------------------------------------------
void SetUpVehicle(int16_t row, int16_t col)
{
    // Slot 0 is wiped and reused for each stroke. The label goes only on a tile without one, so a
    // label already there is kept and the vehicle then has none on that tile.
    ThingRecord& v = g_thingTable[0];
    std::memset(&v, 0, sizeof v);
    v.type = BULLDOZER_THING_TYPE;
    v.row = static_cast<uint8_t>(row);
    v.col = static_cast<uint8_t>(col);
    v.height = g_terrainLayer[row][col] != 0 ? 1 : 0;
    if (g_labelLayer[row][col] == LABEL_NONE)
        g_labelLayer[row][col] = BULLDOZER_LABEL;
}

// The thing is invalidated before and after its position changes, so that both the old and the new
// picture area are redrawn. A move to the same tile gives no direction and keeps the heading. The
// old label is removed only after a real move, since otherwise the label the vehicle still needs
// would go.
void MoveVehicle(int16_t row, int16_t col)
{
    ThingRecord& v = g_thingTable[0];
    int oldRow = v.row, oldCol = v.col;
    int heading = DragDirection(row, col, oldRow, oldCol);
    InvalidateThing(0);
    if (heading >= 0)
        v.heading = static_cast<uint8_t>(heading);
    if (g_labelLayer[row][col] == LABEL_NONE)
        g_labelLayer[row][col] = BULLDOZER_LABEL;
    if ((oldRow != row || oldCol != col) && g_labelLayer[oldRow][oldCol] == BULLDOZER_LABEL)
        g_labelLayer[oldRow][oldCol] = LABEL_NONE;
    v.row = static_cast<uint8_t>(row);
    v.col = static_cast<uint8_t>(col);
    InvalidateThing(0);
}

void RemoveVehicleLabel(int row, int col)
{
    if (OnMap(row, col) && g_labelLayer[row][col] == BULLDOZER_LABEL)
        g_labelLayer[row][col] = LABEL_NONE;
}

// Takes the vehicle off the map at the end of a stroke: the area of its
// picture is marked for the next redraw and its label codes are removed
// from the last two tiles.
void RemoveVehicle(int row, int col, int prevRow, int prevCol)
{
    InvalidateThing(0);
    RemoveVehicleLabel(row, col);
    RemoveVehicleLabel(prevRow, prevCol);
}

// ---- The raise test's marks -----------------------------------------------------
std::vector<std::pair<int16_t, int16_t>> g_raiseMarks;

// Walks from a tile down through its strictly lower side neighbours, since those have to rise
// before it can. Each visited tile is marked, which both ends repeated visits and tells
// RaiseTerrainRecursive what to raise. One military tile on or beside the path, or one tile
// already at the limit, refuses the whole raise; under the demolish item water refuses it too.
// Tiles off the map count as fine, so the map edge doesn't block a raise.
int CheckRaiseAt(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 1;
    bool demolishItem = g_toolItem[TOOL_BULLDOZE] == ITEM_DEMOLISH;
    if (IsMilitary(row, col) || (demolishItem && IsWater(row, col)))
        return 0;
    if (g_tileFlagLayer[row][col] & TILEFLAG_MARK)
        return 1;
    g_tileFlagLayer[row][col] |= TILEFLAG_MARK;
    g_raiseMarks.emplace_back(row, col);
    int a = Alt(row, col);
    if (a >= TERRAIN_TOOL_MAX_ALTITUDE)
        return 0;
    for (const NeighbourCorners& n : g_neighbourCorners) {
        int r = row + n.dRow, c = col + n.dCol;
        if (OnMap(r, c) && (IsMilitary(r, c) || (demolishItem && IsWater(r, c))))
            return 0;
    }
    for (const auto& o : kRaiseOrder) {
        int r = row + o[0], c = col + o[1];
        if (OnMap(r, c) && Alt(r, c) < a && !CheckRaiseAt(S16(r), S16(c)))
            return 0;
    }
    return 1;
}

// A raise walks downhill through strictly lower neighbours, so it never goes
// further than the highest altitude from its start.
constexpr int RAISE_REACH = ALTITUDE_MAX;

void ClearMarksAround(int row, int col)
{
    for (int r = std::max(0, row - RAISE_REACH); r <= std::min(MAP_SIZE - 1, row + RAISE_REACH); ++r)
        for (int c = std::max(0, col - RAISE_REACH); c <= std::min(MAP_SIZE - 1, col + RAISE_REACH); ++c)
            g_tileFlagLayer[r][c] &= static_cast<uint8_t>(~TILEFLAG_MARK);
}

void Refresh()
{
    Host().RedrawDirtyRect();
    Host().PaintView();
}

// Raises a tile by one with the slope rules (the brushes and the stretch).
void SetAltitudeAndSpread(int16_t row, int16_t col, int altitude)
{
    // The altitude is a target and not a step: StretchStroke also passes values below the current
    // one. Nothing is charged here.
    SetTileAltitude(row, col, altitude);
    PropagateSlope(row, col);
    UpdateSlopeCodes3x3(row, col);
}

// A random tile within 3 rows and columns of a tile, from four draws of the
// C library's generator.
void NearbyTile(int16_t row, int16_t col, int16_t& r, int16_t& c)
{
    // The difference of two draws from 0-3 lies in -3 to 3 and favours the middle: 0 comes up in 4
    // of 16 cases, 3 in only 1. The result may lie off the map, so it needs an OnMap test before
    // use.
    int r1 = Rand() & 3, r2 = Rand() & 3, r3 = Rand() & 3, r4 = Rand() & 3;
    r = S16(row + r1 - r2);
    c = S16(col + r3 - r4);
}

} // namespace

// Returns 1 with the next stylus event in point. When the stylus is lifted or no event comes, it
// clears the view's stylus state, returns 0 and leaves point as it was, so the last position stays
// readable.
int TrackStylus(StylusEvent& point)
{
    CSimHost& host = Host();
    StylusEvent event;
    if (!host.NextStylusEvent(event) || event.kind == STYLUS_UP) {
        host.ClearViewStylusDown();
        return 0;
    }
    point = event;
    return 1;
}

// Gives 0 for a falling column, 1 for a rising row, 2 for a rising column, 3 for a falling row and
// -1 for no move. A tie goes to the column: two rows down and two columns left gives 0.
int DragDirection(int newRow, int newCol, int oldRow, int oldCol)
{
    int dr = newRow - oldRow, dc = newCol - oldCol;
    if (dr == 0 && dc == 0)
        return -1;
    if (std::abs(dc) >= std::abs(dr))
        return dc <= 0 ? 0 : 2;
    return dr > 0 ? 1 : 3;
}

// Only a lower side neighbour disqualifies a tile. Level neighbours pass, so flat ground counts as
// a minimum and the raise brush can start a hill on it.
int IsLocalMinimum(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    int a = Alt(row, col);
    if (a > TERRAIN_TOOL_MAX_ALTITUDE)
        return 0;
    for (const auto& o : kSpreadOrder) {
        int r = row + o[0], c = col + o[1];
        if (OnMap(r, c) && a > Alt(r, c))
            return 0;
    }
    return 1;
}

// Pulls the side neighbours to within one step of this tile, up or down, and goes on from each
// tile it changed. A tile at 7 beside a row of tiles at 4 turns them into 6, 5 and then 4, where
// the spreading stops. A changed neighbour is exactly one step away, so the call made from it
// doesn't send the change straight back. Tiles with TILE_PARK or a higher code keep their
// altitude. The start's own slope code is left to the caller.
void PropagateSlope(int16_t row, int16_t col)
{
    CSimHost& host = Host();
    int d = Alt(row, col);
    for (const auto& o : kSpreadOrder) {
        int16_t r = S16(row + o[0]), c = S16(col + o[1]);
        if (!OnMap(r, c) || g_buildingLayer[r][c] >= TILE_PARK)
            continue;
        int u = Alt(r, c);
        if (d - u > 1)
            SetTileAltitude(r, c, d - 1);
        else if (u - d > 1)
            SetTileAltitude(r, c, d + 1);
        else
            continue;
        host.InvalidateTile(r, c);
        PropagateSlope(r, c);
        UpdateSlopeCodes3x3(r, c);
    }
}

// On success the marks stay on the map for RaiseTerrainRecursive to use. On failure the recorded
// tiles are unmarked again, so a refused raise leaves no trace.
int CheckRaiseTerrain(int16_t row, int16_t col)
{
    // Marks left by another walk must not pass for this test's own.
    ClearMarksAround(row, col);
    g_raiseMarks.clear();
    int ok = CheckRaiseAt(row, col);
    if (!ok)
        for (const auto& m : g_raiseMarks)
            g_tileFlagLayer[m.first][m.second] &= static_cast<uint8_t>(~TILEFLAG_MARK);
    g_raiseMarks.clear();
    return ok;
}

// Raises the lower marked neighbours first and the tile itself last: with a start at 5 and a
// neighbour at 4, the neighbour goes to 5 and then the start to 6. The mark is cleared on entry,
// so a tile reached by several paths rises and is paid for once. The lowest tiles pay first, so
// when the money runs out on the way, those already paid for stay raised.
void RaiseTerrainRecursive(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || !(g_tileFlagLayer[row][col] & TILEFLAG_MARK))
        return;
    g_tileFlagLayer[row][col] &= static_cast<uint8_t>(~TILEFLAG_MARK);
    int a = Alt(row, col);
    if (a >= TERRAIN_TOOL_MAX_ALTITUDE)
        return;
    for (const auto& o : kRaiseOrder) {
        int r = row + o[0], c = col + o[1];
        if (OnMap(r, c) && Alt(r, c) < a)
            RaiseTerrainRecursive(S16(r), S16(c));
    }
    int32_t price = g_toolCosts[TOOL_BULLDOZE][ITEM_RAISE];
    if (g_cityFunds < price)
        return;
    g_cityFunds -= price;
    // Uses the altitude read before the neighbours rose, so the tile ends one above where it began
    // even if their slope spreading moved it meanwhile.
    SetTileAltitude(row, col, a + 1);
    SetTileZone(row, col, ZONE_NONE);
    PropagateSlope(row, col);
    UpdateSlopeCodes3x3(row, col);
}

int RaiseTerrainAt(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    if (!CheckRaiseTerrain(row, col))
        return 0;
    // Each raised tile is paid for: with too little money nothing rises.
    int32_t funds = g_cityFunds;
    RaiseTerrainRecursive(row, col);
    Host().UpdateTitleLine();
    return g_cityFunds != funds ? 1 : 0;
}

// Lowers a tile by one and works outward through the queue, which starts with that tile. A tile at
// altitude 0 is refused, as is a charged call without the price of the first tile. Neighbours are
// lowered only while they stand above a tile already handled, so no altitude falls below 0. Every
// tile taken from the queue loses its zone.
int LowerTerrainAt(int16_t row, int16_t col, int charge)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    int32_t price = g_toolCosts[TOOL_BULLDOZE][ITEM_LOWER];
    if ((charge && g_cityFunds < price) || Alt(row, col) == 0)
        return 0;
    if (charge)
        g_cityFunds -= price;
    SetTileAltitude(row, col, Alt(row, col) - 1);
    int minRow = row, maxRow = row, minCol = col, maxCol = col;
    ResetCoordQueue(row, col);
    while (CoordQueueCount() > 0) {
        CoordEntry t;
        PopCoordFront(&t);
        int16_t tr = S16(t.row), tc = S16(t.col);
        int o = Alt(tr, tc);
        SetTileZone(tr, tc, ZONE_NONE);
        minRow = std::min<int>(minRow, tr), maxRow = std::max<int>(maxRow, tr);
        minCol = std::min<int>(minCol, tc), maxCol = std::max<int>(maxCol, tc);
        // Collects the corners of this tile that higher neighbours lift. The value 15 means all
        // four, so the tile would be a pit with no level corner. The sum is complete before any
        // neighbour is lowered, because lowering one would change the answer for the rest.
        int bits = 0;
        for (const NeighbourCorners& n : g_neighbourCorners) {
            int r = tr + n.dRow, c = tc + n.dCol;
            if (OnMap(r, c) && Alt(r, c) > o)
                bits |= n.corners;
        }
        for (const NeighbourCorners& n : g_neighbourCorners) {
            int16_t r = S16(tr + n.dRow), c = S16(tc + n.dCol);
            if (!OnMap(r, c))
                continue;
            int u = Alt(r, c);
            // A neighbour comes down one step when it is more than one higher, or one higher
            // around a pit. On flat land at 5 the start falls to 4, its neighbours at 5 cover all
            // four corners, and each of them falls to 4 as well.
            if (o + 1 < u || (o < u && bits == 15)) {
                // The spreading may overdraw; the funds are set to 0 below.
                if (charge)
                    g_cityFunds -= price;
                host.InvalidateTile(r, c);
                PushCoord(r, c);
                SetTileAltitude(r, c, u - 1);
            }
        }
    }
    // Slope codes depend on neighbouring altitudes, so they wait until the spreading has ended and
    // cover one tile more than the lowered area on each side.
    for (int r = minRow - 1; r <= maxRow + 1; ++r)
        for (int c = minCol - 1; c <= maxCol + 1; ++c)
            if (OnMap(r, c))
                UpdateSlopeCodes3x3(S16(r), S16(c));
    if (charge) {
        if (g_cityFunds < 0)
            g_cityFunds = 0;
        host.UpdateTitleLine();
    }
    return 1;
}

// Moves a tile one step toward the altitude and not all the way: a tile at 2 with a target of 5
// goes to 3. Both directions charge the bulldozer's prices.
int LevelTileTo(int16_t row, int16_t col, int altitude)
{
    if (!OnMap(row, col))
        return 0;
    int a = Alt(row, col);
    if (a < altitude)
        return RaiseTerrainAt(row, col);
    if (a > altitude)
        return LowerTerrainAt(row, col, 1);
    return 0;
}

int BulldozeTile(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    bool alt = (host.HeldKeys() & KEYFLAG_ALT) != 0;
    // Holding Alt lets the player clear a burning tile. Military land is refused with or without
    // it.
    if ((g_labelLayer[row][col] == LABEL_FIRE && !alt) || IsMilitary(row, col))
        return 0;
    bool underground = host.UndergroundViewOn();
    int id = g_buildingLayer[row][col];
    int depth = TunnelDepth(g_altitudeLayer[row][col]);
    // Refusals come before the price is taken, so a tile with nothing to remove costs nothing.
    // Underground that means no piece, no tunnel at depth 1 and no pipes; on the surface, clear
    // land without a water shape.
    if (underground) {
        if (g_undergroundLayer[row][col] == 0 && depth != 1 && !(g_tileFlagLayer[row][col] & TILEFLAG_PIPED))
            return 0;
    } else if (id == TILE_RADIOACTIVE || (id == TILE_CLEAR && g_terrainLayer[row][col] < TERRAIN_WATER_SHAPE)) {
        return 0;
    }
    int32_t price = g_toolCosts[TOOL_BULLDOZE][ITEM_DEMOLISH];
    if (g_cityFunds < price)
        return 0;
    g_cityFunds -= price;
    host.UpdateTitleLine();
    host.InvalidateTile(row, col);

    if (underground) {
        // Pipes under a zone building or any higher code stay in place.
        if (id < TILE_ZONE_BUILDING_FIRST)
            ClearTileFlags(row, col, TILEFLAG_PIPED);
        if (depth == 1 || g_undergroundLayer[row][col] == UNDERGROUND_UNDER_CONNECTOR)
            DemolishAt(row, col, true); // the tunnel or the connector above
        SetTileUnderground(row, col, 0);
    } else {
        // These pieces reach into both layers, so removing one on the surface clears its
        // underground part too.
        if ((id >= TILE_SUBWAY_RAIL_FIRST && id <= TILE_SUBWAY_RAIL_LAST) || id == TILE_SUBWAY_STATION)
            SetTileUnderground(row, col, 0);
        bool demolished = false;
        // The codes are ordered, so the tests run from the top: TILE_PARK and above go through
        // DemolishAt, trees may raise a protest, and other non-clear codes are just cleared. A
        // protest leaves the trees standing and returns 0, with the price already paid.
        if (id >= TILE_PARK) {
            DemolishAt(row, col, true);
            demolished = true;
        } else if (id >= TILE_TREES_FIRST && Rand() % FOREST_PROTEST_CHANCE == 0) {
            host.StopLoopSound();
            host.PlaySoundEffect(SOUND_PROTEST_FOREST);
            host.ShowPictureMessage(PICTURE_PROTEST, MSG_PROTEST_FOREST);
            PostNewsStory(NEWS_FOREST_PROTEST, 0);
            return 0;
        } else if (id != TILE_CLEAR) {
            SetTileBuilding(row, col, TILE_CLEAR);
        }
        int code = g_terrainLayer[row][col];
        if (code >= TERRAIN_WATER_SHAPE) {
            // Water made by the player goes back to dry land. A waterfall
            // loses its water before its slope is recomputed, or the slope
            // code would keep it as water of the tile's own.
            if (code == TERRAIN_WATERFALL) {
                if (!demolished)
                    ClearTileFlags(row, col, TILEFLAG_WATER);
                UpdateSlopeCode(row, col);
            } else {
                g_terrainLayer[row][col] = 0;
            }
            // The water flag stays when a structure was demolished on a water tile, so the
            // structure goes and the water remains. Otherwise the flag is cleared and the tile
            // becomes dry.
            if (demolished && IsWater(row, col))
                FixWaterTile(row, col);
            else
                ClearTileFlags(row, col, TILEFLAG_WATER);
            if (IsWater(row, col))
                FixWaterTile(row, col);
            // Neighbouring water needs its shape worked out again, because this tile may no longer
            // be water.
            for (const NeighbourCorners& n : g_neighbourCorners) {
                int r = row + n.dRow, c = col + n.dCol;
                if (OnMap(r, c) && IsWater(r, c))
                    FixWaterTile(S16(r), S16(c));
            }
        }
    }
    JoinSurfaceNeighbours(row, col);
    JoinUndergroundNeighbours(row, col);
    return 1;
}

// Acts on the start tile and then once on each new tile the stylus enters, so holding still
// doesn't repeat the action. The item and the level to reach are read at the start and hold for
// the whole stroke. Returns 1 when at least one tile changed.
int RunBulldozeStroke(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    host.SetViewStroke(false);
    int level = Alt(row, col);
    host.PlayLoopSound(SOUND_LOOP_BULLDOZER, LOOP_FOREVER);
    SetUpVehicle(row, col);
    int item = g_toolItem[TOOL_BULLDOZE];
    int16_t r = row, c = col, prevRow = row, prevCol = col;
    int changed = 0;
    for (;;) {
        g_thingTable[0].height = g_terrainLayer[r][c] != 0 ? 1 : 0;
        int done = 0;
        switch (item) {
        case ITEM_DEMOLISH: done = BulldozeTile(r, c); break;
        case ITEM_LEVEL: done = LevelTileTo(r, c, level); break;
        case ITEM_RAISE: done = RaiseTerrainAt(r, c); break;
        case ITEM_LOWER: done = LowerTerrainAt(r, c, 1); break;
        case ITEM_DEZONE: done = ZoneArea(r, c, TOOL_BULLDOZE, ITEM_DEZONE); break;
        default: break;
        }
        if (done)
            changed = 1;
        Refresh();
        // The next tile the stylus reaches; lifting it or leaving the map ends
        // the stroke.
        int16_t nr = r, nc = c;
        bool more = false;
        StylusEvent point;
        while (TrackStylus(point)) {
            if (!TileOf(point, nr, nc))
                break;
            if (nr != r || nc != c) {
                more = true;
                break;
            }
        }
        if (!more)
            break;
        if (item != ITEM_DEZONE) {
            MoveVehicle(nr, nc);
            if (nr >= 2 && nc >= 2)
                host.InvalidateTile(S16(nr - 2), S16(nc - 2));
            else
                host.InvalidateTile(nr, nc);
            host.InvalidateTile(r, c);
        }
        prevRow = r, prevCol = c;
        r = nr, c = nc;
    }
    RemoveVehicle(r, c, prevRow, prevCol);
    host.StopLoopSound();
    Refresh();
    return changed;
}

// Sprays single steps of height near the stylus, free of charge. Only tiles with no lower side
// neighbour are raised, so hollows fill up before the land climbs.
void RaiseBrushStroke(int x, int y)
{
    CSimHost& host = Host();
    host.PlayLoopSound(SOUND_LOOP_BULLDOZER, LOOP_FOREVER);
    StylusEvent point{STYLUS_MOVE, x, y, 0};
    int steps = 0;
    do {
        int16_t row, col, r, c;
        if (TileOf(point, row, col)) {
            NearbyTile(row, col, r, c);
            if (OnMap(r, c) && IsLocalMinimum(r, c)) {
                SetAltitudeAndSpread(r, c, Alt(r, c) + 1);
                if (++steps % 8 == 0)
                    host.RedrawDirtyRect();
            }
        }
        // Events and raises share this counter, so drawing happens every eighth count: after eight
        // events without a raise, or after four if each one raised a tile. The redraw after the
        // loop shows what is left over.
        if (++steps % 8 == 0)
            host.RedrawDirtyRect();
    } while (TrackStylus(point));
    host.StopLoopSound();
    host.RedrawDirtyRect();
}

// Passes charge 0, so the brush works without funds. LowerTerrainAt tests the random tile against
// the map edge itself.
void LowerBrushStroke(int x, int y)
{
    CSimHost& host = Host();
    host.PlayLoopSound(SOUND_LOOP_BULLDOZER, LOOP_FOREVER);
    StylusEvent point{STYLUS_MOVE, x, y, 0};
    do {
        int16_t row, col, r, c;
        if (TileOf(point, row, col)) {
            NearbyTile(row, col, r, c);
            LowerTerrainAt(r, c, 0);
        }
        Refresh();
    } while (TrackStylus(point));
    host.StopLoopSound();
}

void StretchStroke(int16_t row, int16_t col, int y0)
{
    if (!OnMap(row, col))
        return;
    CSimHost& host = Host();
    int start = Alt(row, col);
    int zoom = host.ViewZoom();
    // Closer zoom levels need more pixels for each step of altitude.
    int k = zoom <= 0 ? 3 : zoom == 1 ? 6 : 12; // pixels per unit at each zoom level
    host.PlayLoopSound(SOUND_LOOP_BULLDOZER, LOOP_FOREVER);
    int last = start;
    StylusEvent point{STYLUS_MOVE, 0, y0, 0};
    do {
        // Counts from the start altitude and the whole distance dragged, so moving back undoes the
        // change on this tile. At zoom 0, 7 pixels upward give 7 / 3 = 2, and a start at 4 goes to
        // 6; under 3 pixels either way nothing moves.
        int e = start + (y0 - point.y) / k; // dragging upwards raises
        // Targets outside the range are ignored and not clamped, so the tile stays at the last
        // accepted altitude. It can't sink below 1 or more than 10 under its start.
        if (e >= 1 && e <= TERRAIN_TOOL_MAX_ALTITUDE && e >= start - 10 && e != last) {
            last = e;
            host.SetCursorId(CURSOR_WAIT);
            SetAltitudeAndSpread(row, col, e);
            host.SetCursorId(CURSOR_STRETCH);
            host.RedrawDirtyRect();
        }
    } while (TrackStylus(point));
    host.StopLoopSound();
}

// Sets the four side neighbours of each tile reached straight to the start tile's altitude, unlike
// LevelTileTo with its single steps. The tile under the stylus isn't set itself: when the drag
// moves to a side neighbour, the step before has set that one. Nothing is charged.
void LevelStroke(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    CSimHost& host = Host();
    int level = Alt(row, col);
    host.PlayLoopSound(SOUND_LOOP_BULLDOZER, LOOP_FOREVER);
    host.ExtendDirtyRectToTop();
    SetUpVehicle(row, col);
    int16_t r = row, c = col;
    bool first = true;
    StylusEvent point;
    do {
        int16_t nr = r, nc = c;
        // The first pass has no stylus event yet and works from the start tile. In this loop
        // continue still runs TrackStylus, so a skipped position leads on to the next event.
        if (!first && !TileOf(point, nr, nc))
            continue;
        if (!first && nr == r && nc == c)
            continue;
        first = false;
        for (const auto& o : kSpreadOrder) {
            int16_t tr = S16(nr + o[0]), tc = S16(nc + o[1]);
            if (!OnMap(tr, tc))
                continue;
            SetTileAltitude(tr, tc, level);
            PropagateSlope(tr, tc);
            UpdateSlopeCodes3x3(tr, tc);
        }
        MoveVehicle(nr, nc);
        r = nr, c = nc;
        host.RedrawDirtyRect();
    } while (TrackStylus(point));
    host.StopLoopSound();
    // MoveVehicle has already freed the tile before, so the same tile is passed twice.
    RemoveVehicle(r, c, r, c);
    host.RedrawDirtyRect();
}

// Control replaces the chosen tool with centring for the whole drag. The bulldozer, raise, lower,
// stretch and level tools follow the stylus themselves, so their cases return once the stroke is
// over. The others stay in this loop and act once for each new tile.
void RunTerrainEditDrag(int flags, int x, int y)
{
    CSimHost& host = Host();
    host.SetViewStroke(false);
    host.EraseFootprintHighlight();
    int tool = (flags & KEYFLAG_CONTROL) ? static_cast<int>(TERRAIN_TOOL_CENTER) : g_terrainEditTool;
    StylusEvent point{STYLUS_MOVE, x, y, flags};
    int16_t lastRow = -1, lastCol = -1;
    bool moved = false;
    for (;;) {
        int16_t row, col;
        if (!TileOf(point, row, col))
            return;
        // Shift hands the drag back to the view as a stroke, except with the tree and forest
        // tools, which go on planting.
        if ((point.flags & KEYFLAG_SHIFT) && tool != TERRAIN_TOOL_TREE && tool != TERRAIN_TOOL_FOREST) {
            host.SetViewStroke(true);
            return;
        }
        if (row != lastRow || col != lastCol) {
            // lastRow is -1 only before the first tile, so moved is false there and true
            // afterwards. Centring uses this to scroll once and not follow the drag.
            moved = lastRow >= 0;
            lastRow = row, lastCol = col;
            switch (tool) {
            case TERRAIN_TOOL_BULLDOZE: {
                // The editor's bulldozer, like all its tools, is free.
                int32_t funds = g_cityFunds;
                RunBulldozeStroke(row, col);
                g_cityFunds = funds;
                return;
            }
            case TERRAIN_TOOL_RAISE: RaiseBrushStroke(point.x, point.y); return;
            case TERRAIN_TOOL_LOWER: LowerBrushStroke(point.x, point.y); return;
            case TERRAIN_TOOL_STRETCH: StretchStroke(row, col, point.y); return;
            case TERRAIN_TOOL_LEVEL: LevelStroke(row, col); return;
            case TERRAIN_TOOL_WATER:
                // The sound starts only when no other effect is playing, so a fast drag doesn't
                // keep restarting it.
                if (MakeWater(row, col) && !host.EffectPlaying())
                    host.PlaySoundEffect(SOUND_WATER_MADE);
                break;
            case TERRAIN_TOOL_RIVER:
                CarveRiver(row, col, 100);
                if (!host.EffectPlaying())
                    host.PlaySoundEffect(SOUND_WATER_MADE);
                break;
            case TERRAIN_TOOL_TREE:
                if (!host.EffectPlaying())
                    host.PlaySoundEffect(SOUND_TREES_PLANTED);
                PlantTree(row, col);
                break;
            case TERRAIN_TOOL_FOREST:
                if (!host.EffectPlaying())
                    host.PlaySoundEffect(SOUND_TREES_PLANTED);
                SprayTrees(row, col);
                break;
            case TERRAIN_TOOL_CENTER:
                if (!moved) {
                    host.PlaySoundEffect(SOUND_CENTER);
                    host.ScrollViewToTile(row, col);
                }
                break;
            default: break;
            }
            // Scrolling shifts the whole picture, so the dirty rectangle wouldn't be enough.
            if (tool == TERRAIN_TOOL_CENTER)
                host.RedrawCityView();
            else
                host.RedrawDirtyRect();
            host.PaintView();
        }
        if (!TrackStylus(point))
            return;
    }
}
