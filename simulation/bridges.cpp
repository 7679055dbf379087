/*
 * Builds bridges across water, tile by tile for roads, rails and wires and in 2 by 2 blocks for
 * highways. Both builders first scan from the near shore to the far one without changing the map,
 * work out which types fit the length, and pass them to ChooseAndPay. Money is taken there, so
 * every test that can refuse a bridge must come before it, and the laying after it runs to the
 * end. With preferView set, the direction comes from the shore and the map rotation and refusals
 * are reported; otherwise g_lineDirection is used and the scan fails silently.
 */
#include "simulation/bridges.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/highways.h"
#include "simulation/host.h"
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/terrain.h"
#include "simulation/world.h"

namespace {

// Deck ids.
constexpr uint8_t DECK_POWER = 92;
constexpr uint8_t DECK_RAIL = 90;
constexpr uint8_t DECK_RAIL_TRUSS = 91;
constexpr uint8_t DECK_ROAD = 87;
constexpr uint8_t DECK_ROAD_TOWER = 86;
constexpr uint8_t DECK_ROAD_LIFT = 88;
constexpr uint8_t DECK_SUSPENSION_FIRST = 81; // 81-85 along the cables

// The four tiles of a block and their bits in the block masks.
constexpr int kTileRow[4] = {0, 1, 1, 0};
// Read with kTileRow, k runs round the block: (0,0), (1,0), (1,1), (0,1).
constexpr int kTileCol[4] = {0, 0, 1, 1};

// The first direction that `offered` has, in the order the view prefers:
// facing the view, away from it, then the two sides; -1 for none.
int ViewDirection(int offered)
{
    // With rotation 1 the order is 1, 3, 2, 0, so an offer of directions 0 and 3 (mask 9) gives 3.
    int rot = g_mapRotation & 3;
    const int order[4] = {rot, (rot + 2) & 3, (rot + 1) & 3, (rot + 3) & 3};
    for (int d : order)
        if (offered & (1 << d))
            return d;
    return -1;
}

void Report(int preferView, int stringId)
{
    if (preferView)
        ShowEngineersReport(stringId);
}

// The deck id of tile j (1 to span - 2) of a bridge of a type.
uint8_t DeckId(int type, int span, int j, int d)
{
    switch (type) {
    case BRIDGE_RAISED_WIRES: return DECK_POWER;
    case BRIDGE_RAIL: {
        // Trusses stand in pairs on both sides of a plain middle tile: span 10 has v = 5, with
        // trusses at 3, 4, 6 and 7.
        int v = span / 2;
        return j >= v - 2 && j <= v + 2 && j != v ? DECK_RAIL_TRUSS : DECK_RAIL;
    }
    case BRIDGE_RAISING: {
        // The towers stand about a quarter in from each end, with the lift between them: span 8
        // has v = 2, so road at 1 and 6, towers at 2 and 5, lift at 3 and 4.
        int v = (span + 1) / 4;
        if (j < v || j > span - v - 1)
            return DECK_ROAD;
        if (j == v || j == span - v - 1)
            return DECK_ROAD_TOWER;
        return DECK_ROAD_LIFT;
    }
    case BRIDGE_SUSPENSION: {
        // The cable pattern repeats in fives, so w collects the two ramps and the tiles left over,
        // shared between the ends. Span 9 has w = 4: tiles 1 and 7 are plain road and 2 to 6 carry
        // one full set of cables.
        int w = (span - 2) % 5 + 2;
        if (j < w / 2 || j >= span - (w + 1) / 2)
            return DECK_ROAD;
        int k = (j - w / 2) % 5;
        // Directions 1 and 2 run through the pieces backwards, 85 down to 81.
        return static_cast<uint8_t>(d == 0 || d == 3 ? DECK_SUSPENSION_FIRST + k : DECK_SUSPENSION_FIRST + 4 - k);
    }
    default: return DECK_ROAD;
    }
}

// A shore tile becomes a ramp of the bridge's family.
void MakeRamp(int16_t row, int16_t col, int type, int terrainCode)
{
    // The old terrain code decides whether the ground is raised, so it must be read before the
    // ramp's code replaces it below.
    if (g_terrainLayer[row][col] < TERRAIN_WATER_SHAPE)
        SetTileAltitude(row, col, LandAltitude(g_altitudeLayer[row][col]) + 1);
    g_terrainLayer[row][col] = static_cast<uint8_t>(terrainCode);
    ClearTileFlags(row, col, TILEFLAG_WATER);
    if (type == BRIDGE_RAISED_WIRES)
        PlacePowerLinePiece(row, col);
    else if (type == BRIDGE_RAIL)
        PlaceRailPiece(row, col);
    else
        PlaceRoadPiece(row, col);
    Host().InvalidateTile(row, col);
}

bool BlockOnMap(int row, int col)
{
    // The two opposite corners are enough: if both are on the map, so are the other two tiles.
    return OnMap(row, col) && OnMap(row + 1, col + 1);
}

// The class sum of a block: four-bit tile masks of flat land (bits 12-15),
// sloped land (8-11), water (4-7) and shore (0-3).
int BlockClassSum(int row, int col)
{
    int sum = 0;
    for (int k = 0; k < 4; ++k) {
        int code = g_terrainLayer[row + kTileRow[k]][col + kTileCol[k]];
        // Each tile has its own bit in every group, so the sums never carry: shore at tiles 0 and
        // 3 alone gives 1 + 8 = 9 in the low four bits.
        if (code < TERRAIN_CONNECT_CODES)
            sum += g_crossingTerrainClass[code] * (1 << k);
    }
    return sum;
}

bool BlockIdsBelow14(int row, int col)
{
    for (int k = 0; k < 4; ++k)
        if (g_buildingLayer[row + kTileRow[k]][col + kTileCol[k]] >= 14)
            return false;
    return true;
}

// A Reinforced bridge's approach block: clear, shaped for a ramp and at the
// start block's height or one more; at the same height its slope class must
// rise the right way.
bool ApproachQualifies(int row, int col, int height, int rampBit)
{
    // The map test comes first because the id test reads the layers without checking.
    if (!BlockOnMap(row, col) || !BlockIdsBelow14(row, col))
        return false;
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    int s = GetBlockSlopeClass(r, c);
    if (s == HIGHWAY_BLOCK_INVALID)
        return false;
    int h = GetBlockHeightRange(r, c);
    if (h != height && h != height + 1)
        return false;
    return h != height || (s & rampBit) != 0;
}

// The chooser, then the price of the span in the chosen type; the type when
// it was chosen and paid for, else -1.
int ChooseAndPay(int span, int allowed)
{
    int type = RunBridgeChooser(span, allowed);
    if (type < 0)
        return -1;
    int32_t price = g_bridgeCosts[type] * span;
    // Funds equal to the price are enough. The chooser has already been shown by then, so a type
    // that costs too much can be picked but is refused here.
    if (price > g_cityFunds) {
        ShowEngineersReport(MSG_COSTS_EXCEED_FUNDS);
        return -1;
    }
    g_cityFunds -= price;
    Host().UpdateTitleLine();
    return type;
}

} // namespace

void ShowEngineersReport(int stringId)
{
    Host().MessageBoxText(LoadString(MSG_ENGINEERS_REPORT) + LoadString(stringId), QUESTION_OK);
}

int RunBridgeChooser(int length, int allowedMask)
{
    int type = Host().RunBridgeChooser(length, allowedMask);
    // The range is tested before the shift, and an answer outside the allowed mask counts as a
    // cancel.
    if (type < 0 || type > BRIDGE_REINFORCED || !(allowedMask & (1 << type)))
        return -1;
    return type;
}

int BuildBridge(int16_t row, int16_t col, int typeMask, int preferView)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    int code = g_terrainLayer[row][col];
    if (code < TERRAIN_SHORE || code > 63 || g_shoreDirections[code & 0x0F] == 0)
        return 0;
    // A dragged line keeps its own direction, which is not compared with those the shore offers.
    int d = preferView ? ViewDirection(g_shoreDirections[code & 0x0F]) : (g_lineDirection & 3);
    if (d < 0)
        return 0;
    // The span: the start tile and the water tiles after it, up to the land.
    int span = 0;
    // The start tile is counted, and so is the far shore tile, because both become ramps.
    for (int r = row, c = col;; r += g_dirRowDelta[d], c += g_dirColDelta[d]) {
        if (!OnMap(r, c)) {
            Report(preferView, MSG_NEEDS_OPPOSITE_SHORE);
            return 0;
        }
        int t = g_terrainLayer[r][c];
        if (t < TERRAIN_UNDERWATER || t > 63)
            break;
        if (g_buildingLayer[r][c] != TILE_CLEAR) {
            Report(preferView, MSG_BLOCKED_BY_CROSSING);
            return 0;
        }
        ++span;
    }
    // One water tile before the land leaves no room for two ramps.
    if (span < 2) {
        Report(preferView, MSG_NEEDS_OPPOSITE_SHORE);
        return 0;
    }
    // Bit n offers type n: span 4 gives 7, span 8 gives 7 + 8 + 16 = 31 and span 12 gives 23. The
    // caller's mask may leave nothing, in which case any answer of the chooser is refused.
    int allowed = 7;
    if (span >= 5 && span <= 11)
        allowed |= 8;
    if (span >= 7)
        allowed |= 16;
    allowed &= typeMask;
    int type = ChooseAndPay(span, allowed);
    if (type < 0)
        return 0;

    // The two ramps always face opposite ways: for direction 0 this one gets code 2 and the far
    // one code 4.
    MakeRamp(row, col, type, ((d + 1) & 3) + 1);
    // Span 2 skips the loop and is just two ramps back to back.
    for (int j = 1; j <= span - 2; ++j) {
        int16_t r = static_cast<int16_t>(row + j * g_dirRowDelta[d]);
        int16_t c = static_cast<int16_t>(col + j * g_dirColDelta[d]);
        SetTileBuilding(r, c, DeckId(type, span, j, d));
        if (type == BRIDGE_RAISED_WIRES)
            SetTileFlags(r, c, TILEFLAG_CONDUCTS);
        if (d & 1)
            SetTileFlags(r, c, TILEFLAG_ROTATED);
        host.InvalidateTile(r, c);
    }
    MakeRamp(static_cast<int16_t>(row + (span - 1) * g_dirRowDelta[d]),
             static_cast<int16_t>(col + (span - 1) * g_dirColDelta[d]), type, ((d + 3) & 3) + 1);
    return 1;
}

int BuildRoadBridge(int16_t row, int16_t col, int preferView)
{
    return BuildBridge(row, col, BRIDGE_MASK_ROAD, preferView);
}

int BuildRailBridge(int16_t row, int16_t col, int preferView)
{
    return BuildBridge(row, col, BRIDGE_MASK_RAIL, preferView);
}

int BuildPowerLineBridge(int16_t row, int16_t col, int preferView)
{
    return BuildBridge(row, col, BRIDGE_MASK_POWER, preferView);
}

int BuildHighwayCrossing(int16_t row, int16_t col, int preferView)
{
    CSimHost& host = Host();
    // Highways lie on even rows and columns, so tile (13, 9) belongs to the block at (12, 8).
    int r0 = row & ~1, c0 = col & ~1;
    if (!BlockOnMap(r0, c0))
        return 0;
    if (!BlockIdsBelow14(r0, c0)) {
        Report(preferView, MSG_SHORELINE_NEEDS_CLEARING);
        return 0;
    }
    int d;
    if (preferView) {
        int sum = BlockClassSum(r0, c0);
        if ((sum >> 8) & 15) {
            ShowEngineersReport(MSG_SHORE_TOO_STEEP);
            return 0;
        }
        // The flat tiles of the start block decide the direction; the shore tiles are used only
        // when none is flat.
        int flat = (sum >> 12) & 15, shore = sum & 15;
        d = ViewDirection(g_crossingDirections[flat ? flat : shore]);
        if (d < 0)
            return 0;
    } else {
        d = g_lineDirection & 3;
    }
    int dr = 2 * g_dirRowDelta[d], dc = 2 * g_dirColDelta[d];
    // The count leaves out the start block but includes the far land block. With two water blocks
    // between, it is 3, and laying then covers the start block and both water blocks, leaving the
    // far land free for an approach.
    int blocks = 0;
    for (int r = r0 + dr, c = c0 + dc;; r += dr, c += dc) {
        if (!BlockOnMap(r, c)) {
            Report(preferView, MSG_CANNOT_CROSS_OCEAN);
            return 0;
        }
        if (!BlockIdsBelow14(r, c)) {
            Report(preferView, MSG_HIGHWAY_BLOCKED_BY_CROSSING);
            return 0;
        }
        int sum = BlockClassSum(r, c);
        if ((sum >> 8) & 15) {
            Report(preferView, MSG_OPPOSITE_SHORE_TOO_STEEP);
            return 0;
        }
        ++blocks;
        if (!(sum & 0xFF))
            break; // flat land alone: the far shore
    }
    int16_t sr = static_cast<int16_t>(r0), sc = static_cast<int16_t>(c0);
    // Taken before anything is laid, as both approaches are measured against this height.
    int h = GetBlockHeightRange(sr, sc);
    int behindRow = r0 - dr, behindCol = c0 - dc;
    int farRow = r0 + blocks * dr, farCol = c0 + blocks * dc;
    int allowed = 1 << BRIDGE_HIWAY;
    // The two approaches must rise towards each other, so the far one is tested for the opposite
    // direction's bit.
    if (blocks >= 3 && ApproachQualifies(behindRow, behindCol, h, 1 << d) &&
        ApproachQualifies(farRow, farCol, h, 1 << ((d + 2) & 3)))
        allowed |= 1 << BRIDGE_REINFORCED;
    int type = ChooseAndPay(blocks, allowed);
    if (type < 0)
        return 0;

    if (type == BRIDGE_REINFORCED) {
        auto approach = [&](int r, int c, int rampType) {
            int16_t ar = static_cast<int16_t>(r), ac = static_cast<int16_t>(c);
            // An approach block one level higher already meets the deck and gets a level highway
            // piece; one at the start block's height needs the ramp.
            SetHighwayBlock(ar, ac, GetBlockHeightRange(ar, ac) == h + 1 ? (d & 1) : rampType);
        };
        approach(behindRow, behindCol, ((d + 1) & 3) + HIGHWAY_TYPE_RAMP);
        approach(farRow, farCol, ((d + 3) & 3) + HIGHWAY_TYPE_RAMP);
    }
    for (int j = 0; j < blocks; ++j) {
        int16_t br = static_cast<int16_t>(r0 + j * dr), bc = static_cast<int16_t>(c0 + j * dc);
        if (type == BRIDGE_HIWAY) {
            for (int k = 0; k < 4; ++k) {
                int16_t tr = static_cast<int16_t>(br + kTileRow[k]), tc = static_cast<int16_t>(bc + kTileCol[k]);
                SetTileBuilding(tr, tc, static_cast<uint8_t>(HIGHWAY_ROW + (d & 1)));
                SetTileCorners(tr, tc, 0xF0);
                host.InvalidateTile(tr, tc);
            }
        } else {
            // The two bridge pieces alternate, and the start block gets the second one.
            SetHighwayBlock(br, bc, (j & 1) ? HIGHWAY_TYPE_BRIDGE : HIGHWAY_TYPE_BRIDGE + 1);
            for (int k = 0; k < 4; ++k) {
                int16_t tr = static_cast<int16_t>(br + kTileRow[k]), tc = static_cast<int16_t>(bc + kTileCol[k]);
                // The flag is cleared as well as set, so one left on a tile from before cannot
                // turn the piece the wrong way.
                if (d & 1)
                    SetTileFlags(tr, tc, TILEFLAG_ROTATED);
                else
                    ClearTileFlags(tr, tc, TILEFLAG_ROTATED);
            }
        }
    }
    return 1;
}
