/*
 * Lays two-by-two highway blocks along a dragged path and fits their shapes to the land and to
 * each other. PlaceHighway lets RunHighwayDrag preview and price the path, charges for it, walks
 * the same path again and hands each block to PlaceHighwayBlock. There ChooseHighwayBlockType
 * picks a type from neighbours and slope, and SetHighwayBlock writes it into the tile layers, from
 * which GetHighwayPieceClass later reads the shape back. The walk keeps its end, bounds and
 * direction in the g_line globals, so StartHighwayPath must run before StepHighwayPath.
 */
#include "simulation/highways.h"

#include "simulation/bridges.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/terrain.h"
#include "simulation/world.h"

#include <algorithm>
#include <vector>

namespace {

// The four tiles of a block in corner-bit order, and each tile's bit in the
// block masks.
constexpr int kTileRow[4] = {0, 1, 1, 0};
constexpr int kTileCol[4] = {0, 0, 1, 1};
constexpr int kTileBit[4] = {1, 2, 4, 8};

bool BlockOnMap(int row, int col)
{
    return OnMap(row, col) && OnMap(row + 1, col + 1);
}

int Alt(int row, int col)
{
    return LandAltitude(g_altitudeLayer[row][col]);
}

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Clear land, rubble, trees, power lines, straight roads and rails, and
// highway pieces: what a highway may be built over.
bool HighwayMayStandOn(int id)
{
    return InRange(id, 0, 4) || InRange(id, 6, 12) || InRange(id, 14, 30) || id == 44 || id == 45 ||
           InRange(id, 73, 80) || InRange(id, 97, 107);
}

bool AnyTileWater(int row, int col)
{
    for (int k = 0; k < 4; ++k)
        if (TestTileFlags(static_cast<int16_t>(row + kTileRow[k]), static_cast<int16_t>(col + kTileCol[k]),
                          TILEFLAG_WATER))
            return true;
    return false;
}

int BlockAt(int v)
{
    return v & ~1;
}

// Whether a neighbour block of class `cls` joins along a row (left and
// right) or along a column (above and below).
bool JoinsAlongRow(int row, int col, int cls)
{
    if (cls == 1 || cls == 3)
        return true;
    if (cls >= 4 && cls <= 16)
        return g_highwayJoinsAlongRow[cls - 4] != 0;
    // A straight block lying the other way also joins, because it can still be reshaped; on
    // no-ramp land ChooseHighwayBlockType gives it only straight shapes or none.
    return cls == 2 && GetBlockSlopeClass(static_cast<int16_t>(row), static_cast<int16_t>(col)) != HIGHWAY_BLOCK_NO_RAMP;
}

bool JoinsAlongColumn(int row, int col, int cls)
{
    if (cls == 0 || cls == 2)
        return true;
    if (cls >= 4 && cls <= 16)
        return g_highwayJoinsAlongColumn[cls - 4] != 0;
    return cls == 3 && GetBlockSlopeClass(static_cast<int16_t>(row), static_cast<int16_t>(col)) != HIGHWAY_BLOCK_NO_RAMP;
}

// Ends the drag's loop: the view takes the stylus-up that the loop consumed.
void EndHighwayDrag()
{
    CSimHost& host = Host();
    host.EraseCostLabel();
    host.PaintView();
    host.SetViewStroke(true);
    host.SetBusy(false);
    host.ClearViewStylusDown();
}

// The four neighbouring blocks in the order the shape test looks at them,
// with the bits each adds to the mask: its join bit, the bit for a higher
// and for a lower neighbour, and the class of the ramp that leads to it.
struct NeighbourBlock {
    int dRow, dCol;
    bool alongRow;
    int joinBit, higherBit, lowerBit, rampClass;
};
// A lower neighbour sets the same bit as a higher one on the opposite side, as both ask for a ramp
// rising the same way: 0x40 means right higher or left lower, and leads to type 7.
constexpr NeighbourBlock kNeighbourBlocks[4] = {
    {0, -2, true, 1, 0x10, 0x40, 5},
    {2, 0, false, 2, 0x20, 0x80, 6},
    {0, 2, true, 4, 0x40, 0x10, 7},
    {-2, 0, false, 8, 0x80, 0x20, 4},
};

bool OnBorderBlock(int row, int col)
{
    return row == 0 || col == 0 || row == MAP_SIZE - 2 || col == MAP_SIZE - 2;
}

} // namespace

// The class is derived afresh from building ids, the water flag and the rotated flag. A block off
// the map gives -1, so PlaceHighwayBlock can probe neighbours without a bounds test.
int GetHighwayPieceClass(int16_t row, int16_t col)
{
    if (!BlockOnMap(row, col))
        return -1;
    int id = g_buildingLayer[row][col];
    if (InRange(id, 97, 105))
        return id - HIGHWAY_SHAPED_ID_BASE;
    if (id == 106 || id == 107)
        return TestTileFlags(row, static_cast<int16_t>(col + 1), TILEFLAG_ROTATED) ? 16 : 15;
    if (!InRange(id, TILE_HIGHWAY_FIRST, TILE_HIGHWAY_LAST))
        return -1;
    // One crossing tile is enough to make the whole block class 0 or 1, so the four tiles are
    // searched before the plain straight classes. On the odd ids 75, 77 and 79 the highway runs
    // along the row.
    for (int k = 0; k < 4; ++k) {
        int t = g_buildingLayer[row + kTileRow[k]][col + kTileCol[k]];
        if (InRange(t, 75, 80))
            return (t & 1) ? 1 : 0;
    }
    if (AnyTileWater(row, col))
        return id == HIGHWAY_ROW ? 13 : 14;
    // Classes and types number the straight pieces the opposite way round: class 2 lies along a
    // column, while block type 2 lies along a row.
    return id == HIGHWAY_COLUMN ? 2 : 3;
}

int GetBlockHeightRange(int16_t row, int16_t col)
{
    int h = 0;
    for (int k = 0; k < 4; ++k) {
        int r = row + kTileRow[k], c = col + kTileCol[k];
        // A flat tile at altitude 5 and a sloping one at 4 both count as 5, so the result is the
        // top of the block, not a spread. There is no bounds test here; callers must know that the
        // block is on the map.
        h = std::max(h, Alt(r, c) + (g_terrainLayer[r][c] != 0 ? 1 : 0));
    }
    return h;
}

// Sorts the four tiles into bit masks by slope class, then compares these with the mask of higher
// tiles to find which ramps the land allows. Ramp bits 1, 2, 4 and 8 stand for block types 4, 5, 6
// and 7. A result of 0 means uneven land that suits none of them.
int GetBlockSlopeClass(int16_t row, int16_t col)
{
    if (!BlockOnMap(row, col))
        return HIGHWAY_BLOCK_INVALID;
    int masks[5] = {0, 0, 0, 0, 0};
    int alt[4];
    for (int k = 0; k < 4; ++k) {
        int r = row + kTileRow[k], c = col + kTileCol[k];
        if (!HighwayMayStandOn(g_buildingLayer[r][c]))
            return HIGHWAY_BLOCK_INVALID;
        int code = g_terrainLayer[r][c];
        int slope = code < TERRAIN_WATER_SHAPE ? code & 0x0F : 0; // water shapes count as flat
        masks[g_highwayTerrainClass[slope]] |= kTileBit[k];
        alt[k] = Alt(r, c);
    }
    int n = masks[1] | masks[2] | masks[3] | masks[4];
    int d = masks[1] | masks[3];
    if (n == 0)
        return HIGHWAY_BLOCK_FLAT;
    // Of each diagonal pair the higher tile must be flat (tile k has bit 1 << k).
    auto notFlat = [n](int k) { return (n & kTileBit[k]) != 0; };
    if ((alt[2] < alt[0] && notFlat(0)) || (alt[2] > alt[0] && notFlat(2)) || (alt[3] < alt[1] && notFlat(1)) ||
        (alt[3] > alt[1] && notFlat(3)))
        return HIGHWAY_BLOCK_INVALID;
    int low = std::min({alt[0], alt[1], alt[2], alt[3]});
    int m = 0;
    for (int k = 0; k < 4; ++k)
        if (alt[k] > low)
            m |= kTileBit[k];
    // No ramp fits when the lowest tiles are exactly those with two opposite corners raised, or
    // when the land is level and the first tile has terrain 13, the code SetHighwayBlock writes on
    // tiles below the block's height.
    if (15 - m == masks[4] || (m == 0 && g_terrainLayer[row][col] == 13))
        return HIGHWAY_BLOCK_NO_RAMP;
    auto in = [](int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); };
    int s = 0;
    // With equal altitudes the sloping tiles alone show the rise: d = 9, the two tiles of the
    // first row, allows a ramp towards row - 1, while d = 1 allows both row - 1 and column - 1.
    if (m == 0) {
        if (in(d, {1, 8, 9}))
            s |= 1;
        if (in(d, {1, 2, 3}))
            s |= 2;
        if (in(d, {2, 4, 6}))
            s |= 4;
        if (in(d, {4, 8, 12}))
            s |= 8;
    }
    // With unequal altitudes the higher tiles give the direction, and both tiles on the low side
    // must slope: m = 9 needs bits 2 and 4 in d.
    if (in(m, {1, 8, 9}) && (d & 2) && (d & 4))
        s |= 1;
    if (in(m, {1, 2, 3}) && (d & 4) && (d & 8))
        s |= 2;
    if (in(m, {2, 4, 6}) && (d & 1) && (d & 8))
        s |= 4;
    if (in(m, {4, 8, 12}) && (d & 1) && (d & 2))
        s |= 8;
    int a3 = masks[3];
    // With three sloping tiles around a flat one, the two beside the flat tile can each add a ramp
    // if they have one corner raised.
    switch (n) {
    case 7:
        if (a3 & 1) s |= 4;
        if (a3 & 4) s |= 2;
        break;
    case 11:
        if (a3 & 8) s |= 2;
        if (a3 & 2) s |= 1;
        break;
    case 13:
        if (a3 & 4) s |= 1;
        if (a3 & 1) s |= 8;
        break;
    case 14:
        if (a3 & 8) s |= 4;
        if (a3 & 2) s |= 8;
        break;
    default: break;
    }
    return s;
}

// The tests run in a fixed order, since a block can satisfy several: pieces that keep their shape,
// a straight block with one level neighbour, ramps asked for by height differences, flat
// junctions, ramps towards a joining neighbour, and last the slope table. g_lineDirection is read
// when no neighbour joins on flat land, so the caller sets it first.
int ChooseHighwayBlockType(int16_t row, int16_t col)
{
    if (!BlockOnMap(row, col))
        return -1;
    int cls = GetHighwayPieceClass(row, col);
    if (cls == 0 || cls == 1 || InRange(cls, 4, 7) || cls >= 13)
        return -1; // crossings, ramps and bridges keep their shape
    int b = GetBlockHeightRange(row, col);
    int k = 0;
    for (const NeighbourBlock& n : kNeighbourBlocks) {
        int r = row + n.dRow, c = col + n.dCol;
        if (!BlockOnMap(r, c))
            continue;
        int nc = GetHighwayPieceClass(static_cast<int16_t>(r), static_cast<int16_t>(c));
        if (!(n.alongRow ? JoinsAlongRow(r, c, nc) : JoinsAlongColumn(r, c, nc)))
            continue;
        int d = GetBlockHeightRange(static_cast<int16_t>(r), static_cast<int16_t>(c));
        k |= n.joinBit;
        // A neighbouring ramp's height is that of its top. With b = 5, a left neighbour of class 5
        // rises away from this block: at height 6 its low end meets the block level and no height
        // bit is set, at height 5 its low end lies at 4 and it counts as lower.
        if (d > b && nc != n.rampClass)
            k |= n.higherBit;
        if (d < b || (d == b && nc == n.rampClass))
            k |= n.lowerBit;
    }
    if (g_labelLayer[row][col] == LABEL_NEIGHBOUR) {
        // A neighbour connection: the map edge joins.
        if (row < 2)
            k |= 8;
        if (row >= 126)
            k |= 2;
        if (col < 2)
            k |= 1;
        if (col >= 126)
            k |= 4;
    }
    int s = GetBlockSlopeClass(row, col);
    // An exact match on k means one joining neighbour and no height bits, so an existing straight
    // block just turns to face it, even on land that allows no ramp.
    if (cls == 2 || cls == 3) {
        if (k == 1 || k == 4)
            return HIGHWAY_TYPE_ROW;
        if (k == 2 || k == 8)
            return HIGHWAY_TYPE_COLUMN;
    }
    if (s == HIGHWAY_BLOCK_NO_RAMP || s == HIGHWAY_BLOCK_INVALID)
        return -1;
    if (k == 0) {
        // HIGHWAY_BLOCK_FLAT is 15 and so has all four ramp bits set; if the lines below came
        // first, a lone flat block would become a ramp.
        if (s == HIGHWAY_BLOCK_FLAT)
            return HIGHWAY_TYPE_ROW + (g_lineDirection & 1); // straight along the drag
        if (s & 2) return 5;
        if (s & 8) return 7;
        if (s & 1) return 4;
        if (s & 4) return 6;
    }
    // Flat land passes these bit tests too, so a flat block next to a higher one becomes a ramp.
    if ((k & 0x10) && (s & 2)) return 5;
    if ((k & 0x40) && (s & 8)) return 7;
    if ((k & 0x80) && (s & 1)) return 4;
    if ((k & 0x20) && (s & 4)) return 6;
    if (s == HIGHWAY_BLOCK_FLAT)
        return g_highwayFlatTypes[k & 15];
    if ((k & 1) && (s & 2)) return 5;
    if ((k & 4) && (s & 8)) return 7;
    if ((k & 8) && (s & 1)) return 4;
    if ((k & 2) && (s & 4)) return 6;
    return g_highwaySlopeTypes[k & 15];
}

// Reads the id it is about to replace: 14 becomes crossing 80, and bit counts only where no line
// is crossed. A tile already holding 75-80 would take the default and lose its crossing;
// ChooseHighwayBlockType keeps such blocks away by returning -1 for classes 0 and 1.
void SetHighwayPiece(int16_t row, int16_t col, int bit)
{
    uint8_t id;
    switch (g_buildingLayer[row][col]) {
    case 14: id = 80; break;
    case 15: id = 79; break;
    case 29: id = 76; break;
    case 30: id = 75; break;
    case 44: id = 78; break;
    case 45: id = 77; break;
    default: id = static_cast<uint8_t>(HIGHWAY_ROW + (bit & 1)); break;
    }
    SetTileBuilding(row, col, id);
    SetTileCorners(row, col, 0xF0);
}

void SetHighwayBlock(int16_t row, int16_t col, int type)
{
    if (!BlockOnMap(row, col) || type < 0 || type > 14)
        return;
    CSimHost& host = Host();
    int h = GetBlockHeightRange(row, col);
    auto tile = [&](int k, int& r, int& c) { r = row + kTileRow[k], c = col + kTileCol[k]; };
    if (type <= 3) {
        int orientation = type;
        // Looked at in the order (r, c), (r + 1, c), (r, c + 1), (r + 1, c + 1):
        // a straight road, rail or power line makes the highway cross it.
        constexpr int order[4] = {0, 1, 3, 2};
        // There is no early exit, so with lines in both directions the last tile in this order
        // decides.
        for (int k : order) {
            int r, c;
            tile(k, r, c);
            int id = g_buildingLayer[r][c];
            if (id == 29 || id == 14 || id == 44)
                orientation = HIGHWAY_TYPE_COLUMN;
            else if (id == 30 || id == 15 || id == 45)
                orientation = HIGHWAY_TYPE_ROW;
        }
        for (int k = 0; k < 4; ++k) {
            int r, c;
            tile(k, r, c);
            // A sloping tile always lies below h, since h counts it one higher, so it gets code 13
            // along with the low flat ones.
            if (Alt(r, c) < h)
                g_terrainLayer[r][c] = 13;
            SetHighwayPiece(static_cast<int16_t>(r), static_cast<int16_t>(c), orientation & 1);
            host.InvalidateTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
        }
        return;
    }
    if (type <= 7) {
        // Level land at 5 keeps its altitude and the ramp climbs to 6. On uneven land with its top
        // at 6 the tiles are set to 5, so the ramp ends at the existing top.
        bool allAtHeight = true;
        for (int k = 0; k < 4; ++k) {
            int r, c;
            tile(k, r, c);
            allAtHeight = allAtHeight && Alt(r, c) == h;
        }
        // Terrain codes by tile (corner-bit order) for the four ramps.
        constexpr uint8_t codes[4][4] = {{13, 1, 1, 13}, {13, 13, 2, 2}, {3, 13, 13, 3}, {4, 4, 13, 13}};
        for (int k = 0; k < 4; ++k) {
            int r, c;
            tile(k, r, c);
            if (!allAtHeight)
                SetTileAltitude(static_cast<int16_t>(r), static_cast<int16_t>(c), h - 1);
            g_terrainLayer[r][c] = codes[type - 4][k];
        }
    } else if (type <= 12) {
        for (int k = 0; k < 4; ++k) {
            int r, c;
            tile(k, r, c);
            if (g_terrainLayer[r][c] != 0 || Alt(r, c) < h)
                g_terrainLayer[r][c] = 13;
        }
    }
    // Types 13 and 14 arrive here with the terrain untouched. The id carries the type: type 4 is
    // stored as 97, and GetHighwayPieceClass subtracts 93 to get class 4 back.
    for (int k = 0; k < 4; ++k) {
        int r, c;
        tile(k, r, c);
        SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c),
                        static_cast<uint8_t>(HIGHWAY_SHAPED_ID_BASE + type));
        SetTileCorners(static_cast<int16_t>(r), static_cast<int16_t>(c),
                       static_cast<uint8_t>(g_footprintCornerBits[g_mapRotation & 3][k]));
        host.InvalidateTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
}

// Shapes the new block, then the neighbouring highway blocks that hold no crossing, then the new
// block again, because the neighbours' new shapes can change how they join it. A block that became
// a ramp in the first pass keeps that shape in the last.
void PlaceHighwayBlock(int16_t row, int16_t col)
{
    if (GetBlockSlopeClass(row, col) == HIGHWAY_BLOCK_INVALID)
        return;
    for (int k = 0; k < 4; ++k)
        SetTileZone(static_cast<int16_t>(row + kTileRow[k]), static_cast<int16_t>(col + kTileCol[k]), ZONE_NONE);
    auto reshape = [](int r, int c) {
        int type = ChooseHighwayBlockType(static_cast<int16_t>(r), static_cast<int16_t>(c));
        if (type != -1)
            SetHighwayBlock(static_cast<int16_t>(r), static_cast<int16_t>(c), type);
    };
    reshape(row, col);
    constexpr int around[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    for (const auto& a : around) {
        int r = row + a[0], c = col + a[1];
        if (GetHighwayPieceClass(static_cast<int16_t>(r), static_cast<int16_t>(c)) >= 2)
            reshape(r, c);
    }
    reshape(row, col);
}

// The end is rounded to its block because StepHighwayPath stops on equality and moves two tiles at
// a time: a release at row 37 aims for 36. The start must already be even.
void StartHighwayPath(int16_t r0, int16_t c0, int16_t r1, int16_t c1)
{
    g_lineEndRow = static_cast<int16_t>(BlockAt(r1));
    g_lineEndCol = static_cast<int16_t>(BlockAt(c1));
    g_lineDirection = static_cast<int16_t>(GetDirection(r0, c0, r1, c1));
    if (GetBlockSlopeClass(r0, c0) == HIGHWAY_BLOCK_INVALID) {
        // With the end on the start the first step returns 0, so the path is this single block.
        g_lineEndRow = r0;
        g_lineEndCol = c0;
    }
    g_lineMinRow = std::min(r0, r1);
    g_lineMaxRow = std::max(r0, r1);
    g_lineMinCol = std::min(c0, c1);
    g_lineMaxCol = std::max(c0, c1);
}

// Moves row and col one block on and returns 1, or returns 0 and leaves them unchanged. On uneven
// land or across another line the walk must go straight on; only on open flat land may it turn
// towards the end.
int StepHighwayPath(int16_t& row, int16_t& col)
{
    if (row == g_lineEndRow && col == g_lineEndCol)
        return 0;
    int s = GetBlockSlopeClass(row, col);
    if (s == HIGHWAY_BLOCK_INVALID)
        return 0;
    int d = g_lineDirection & 3;
    int bit = d & 1;
    bool straight = s != HIGHWAY_BLOCK_FLAT;
    if (!straight) {
        for (int k = 0; k < 4; ++k) {
            int id = g_buildingLayer[row + kTileRow[k]][col + kTileCol[k]];
            if (id < 14)
                continue;
            // A line at right angles gives 15, 30 or 45: id 14 passes with an odd direction, id 15
            // with an even one. Other ids from 14 up, existing highway included, end the walk.
            int v = id + bit;
            if (v == 15 || v == 30 || v == 45)
                straight = true; // a straight line across: go over it
            else
                return 0;
        }
    }
    int h = GetBlockHeightRange(row, col);
    auto usable = [h](int r, int c) {
        if (GetBlockSlopeClass(static_cast<int16_t>(r), static_cast<int16_t>(c)) == HIGHWAY_BLOCK_INVALID)
            return false;
        int nh = GetBlockHeightRange(static_cast<int16_t>(r), static_cast<int16_t>(c));
        // A ramp climbs one level, so a block that differs by more cannot come next.
        return nh >= h - 1 && nh <= h + 1;
    };
    int nr, nc;
    if (straight) {
        nr = row + 2 * g_dirRowDelta[d];
        nc = col + 2 * g_dirColDelta[d];
        // A straight step does not aim at the end, so the drag's rectangle keeps it from running
        // past.
        if (nr < g_lineMinRow || nr > g_lineMaxRow || nc < g_lineMinCol || nc > g_lineMaxCol || !usable(nr, nc))
            return 0;
    } else {
        int t = GetDirection(row, col, g_lineEndRow, g_lineEndCol);
        nr = row + 2 * g_dirRowDelta[t];
        nc = col + 2 * g_dirColDelta[t];
        if (!usable(nr, nc)) {
            t = GetSecondDirection(row, col, g_lineEndRow, g_lineEndCol);
            nr = row + 2 * g_dirRowDelta[t];
            nc = col + 2 * g_dirColDelta[t];
            if (!usable(nr, nc))
                return 0;
        }
        // Stored before the water test below, so a walk stopped at the shore leaves
        // g_lineDirection pointing at the water block, where PlaceHighway looks for a bridge.
        g_lineDirection = static_cast<int16_t>(t);
        bit = t & 1;
    }
    for (int k = 0; k < 4; ++k) {
        int r = nr + kTileRow[k], c = nc + kTileCol[k];
        int id = g_buildingLayer[r][c];
        if ((g_tileFlagLayer[r][c] & TILEFLAG_WATER) || id == 44 + bit)
            return 0; // water, or a rail lying along the way
    }
    row = static_cast<int16_t>(nr);
    col = static_cast<int16_t>(nc);
    return 1;
}

// Highlights are toggled, so a second call with the same ends over unchanged land removes them.
// The start block is counted before the first step, so the result is at least 4, which costs 100
// at 25 a tile.
int TraceHighwayPreview(int16_t r0, int16_t c0, int16_t r1, int16_t c1)
{
    CSimHost& host = Host();
    StartHighwayPath(r0, c0, r1, c1);
    int tiles = 0;
    int16_t r = r0, c = c0;
    do {
        for (int k = 0; k < 4; ++k) {
            int16_t tr = static_cast<int16_t>(r + kTileRow[k]), tc = static_cast<int16_t>(c + kTileCol[k]);
            host.ToggleTileHighlight(tr, tc);
            host.InvalidateTile(tr, tc);
            ++tiles;
        }
    } while (StepHighwayPath(r, c));
    return tiles;
}

int RunHighwayDrag(int16_t row, int16_t col, int32_t tileCost)
{
    CSimHost& host = Host();
    if (!BlockOnMap(row, col))
        return -1;
    host.EraseFootprintHighlight();
    g_dragGradeCount = 0;
    auto trace = [&](int16_t r1, int16_t c1) {
        g_dragTileCount = TraceHighwayPreview(row, col, r1, c1);
        g_dragCost = tileCost * g_dragTileCount;
    };
    auto untrace = [&](int16_t r1, int16_t c1) {
        int32_t cost = g_dragCost, tiles = g_dragTileCount;
        TraceHighwayPreview(row, col, r1, c1);
        g_dragCost = cost, g_dragTileCount = tiles;
    };
    trace(row, col);
    host.SetViewStroke(false);
    host.SetBusy(true);
    int16_t labelX = 0, labelY = 0;
    host.TileToScreen(row, col, labelX, labelY);
    host.DrawCostLabel(g_dragCost, labelX, labelY);
    int16_t endRow = row, endCol = col;
    for (;;) {
        StylusEvent event;
        bool got = host.NextStylusEvent(event);
        if (!got)
            event = StylusEvent{}; // the stream ended: the stylus was lifted where it was
        if (event.flags & KEYFLAG_SHIFT) {
            untrace(endRow, endCol);
            EndHighwayDrag();
            return -1;
        }
        int tile = got ? host.ScreenToTile(event.x, event.y) : -1;
        if (tile != -1) {
            // Same packing as the return value, row in the low byte: row 10, column 20 is 10 + 256
            // * 20 = 5130.
            int16_t r = static_cast<int16_t>(tile & 0xFF), c = static_cast<int16_t>(tile >> 8);
            if (OnMap(r, c) && (r != endRow || c != endCol)) {
                untrace(endRow, endCol);
                trace(r, c);
                endRow = r, endCol = c;
                host.PaintView();
                host.DrawCostLabel(g_dragCost, labelX, labelY);
            }
        }
        // Checked after the move, so the position of the lifting event still sets the end.
        // g_dragCost keeps the price for PlaceHighway.
        if (event.kind == STYLUS_UP) {
            untrace(endRow, endCol);
            EndHighwayDrag();
            return endRow + 256 * endCol;
        }
    }
}

int PlaceHighway(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    int16_t r0 = static_cast<int16_t>(BlockAt(row)), c0 = static_cast<int16_t>(BlockAt(col));
    if (AnyTileWater(r0, c0))
        return BuildHighwayCrossing(r0, c0, 1);
    if (GetBlockSlopeClass(r0, c0) == HIGHWAY_BLOCK_INVALID)
        return 0;
    int end = RunHighwayDrag(r0, c0, HIGHWAY_TILE_COST);
    if (end == -1)
        return 0;
    int32_t price = g_dragCost;
    if (price == 0 || g_cityFunds < price)
        return 0;
    g_cityFunds -= price;
    host.UpdateTitleLine();

    // The path is walked over the land as the preview showed it, then built:
    // a built block would stop the walk.
    struct PathBlock {
        int16_t row, col, direction;
    };
    std::vector<PathBlock> path;
    int16_t r = r0, c = c0;
    StartHighwayPath(r0, c0, static_cast<int16_t>(end & 0xFF), static_cast<int16_t>(end >> 8));
    do {
        path.push_back({r, c, g_lineDirection});
    } while (StepHighwayPath(r, c));
    int16_t finalDirection = g_lineDirection;
    // ChooseHighwayBlockType lays a flat block without neighbours along g_lineDirection, so each
    // block gets the direction the walk had there; the final one is put back for the shore and map
    // edge tests.
    for (const PathBlock& b : path) {
        g_lineDirection = b.direction;
        PlaceHighwayBlock(b.row, b.col);
    }
    g_lineDirection = finalDirection;
    int16_t lastRow = path.back().row, lastCol = path.back().col;
    int blocks = static_cast<int>(path.size());

    int d = g_lineDirection & 3;
    int nr = lastRow + 2 * g_dirRowDelta[d], nc = lastCol + 2 * g_dirColDelta[d];
    if (nr >= -1 && nr <= 126 && nc >= -1 && nc <= 126 && BlockOnMap(nr, nc) && AnyTileWater(nr, nc)) {
        // The highway reached the shore: a bridge from the next block. The
        // highway itself was built and paid for, whatever the bridge does.
        BuildHighwayCrossing(static_cast<int16_t>(nr), static_cast<int16_t>(nc), 0);
        ResetDragPath();
        return 1;
    }
    // A longer path is offered a connection when the next block lies off the map, a single block
    // when it is on the border. Funds are tested before the question, so it is not asked when the
    // price cannot be met.
    bool inland = (OnMap(nr, nc) && blocks > 1) || (blocks == 1 && !OnBorderBlock(lastRow, lastCol));
    if (!inland && g_labelLayer[lastRow][lastCol] != LABEL_NEIGHBOUR && g_cityFunds >= HIGHWAY_CONNECTION_COST &&
        host.AskQuestion(MSG_HIGHWAY_CONNECTION, QUESTION_YES_NO) == ANSWER_YES) {
        g_cityFunds -= HIGHWAY_CONNECTION_COST;
        // Must precede the new choice of type, which reads this label to count the map edge as a
        // joining neighbour.
        g_labelLayer[lastRow][lastCol] = LABEL_NEIGHBOUR;
        int type = ChooseHighwayBlockType(lastRow, lastCol);
        if (type != -1)
            SetHighwayBlock(lastRow, lastCol, type);
        // Highway connections are counted with the rail connections, whatever
        // piece (a road crossing) the block's first tile holds.
        ++g_railConnections;
        host.UpdateTitleLine();
        host.RedrawCityView();
    }
    ResetDragPath();
    return 1;
}
