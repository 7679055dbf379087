/*
 * Finds the structure that covers a tile and takes all of it off the map. DemolishAt is the entry:
 * it works out the footprint, picks the one remover that fits the tile's id, then marks the area
 * for redrawing. Bridges, tunnels, runways and piers are followed tile by tile from the given
 * tile, while everything else goes as one square. The removers read ids, flags and corner bits to
 * find their way, so direction, class and footprint must be taken before a tile is cleared.
 */
#include "simulation/demolition.h"

#include "simulation/city_state.h"
#include "simulation/facilities.h"
#include "simulation/highways.h"
#include "simulation/host.h"
#include "simulation/network_pieces.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/terrain.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include <cstdlib>

namespace {

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

bool IsHighwayPiece(int id)
{
    return InRange(id, TILE_HIGHWAY_FIRST, TILE_HIGHWAY_LAST) ||
           InRange(id, TILE_HIGHWAY_BLOCK_FIRST, TILE_HIGHWAY_BLOCK_LAST);
}

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

// Off the map the result is 0, so the corner walk in FindFootprint can look past the edge without
// reading outside the layer.
uint8_t Corners(int row, int col)
{
    return OnMap(row, col) ? static_cast<uint8_t>(g_zoneLayer[row][col] & ZONE_CORNER_MASK) : 0;
}

// Draws two random numbers per tile, one for the sprite (392 to 395) and one for mirroring, so an
// animated demolition uses up more of the random sequence than a silent one.
void Explode(int16_t row, int16_t col, int frame)
{
    int sprite = EXPLOSION_SPRITE_FIRST + (Rand() & 3);
    bool mirrored = (Rand() & 1) != 0;
    Host().DrawExplosion(sprite, row, col, frame, mirrored);
}

// Only a tile with terrain code 0 gets rubble, one of the ids 1 to 4; with any other terrain code
// the tile is left clear.
uint8_t RubbleOrClear(int row, int col)
{
    return g_terrainLayer[row][col] == 0 ? static_cast<uint8_t>((Rand() & 3) + 1) : TILE_CLEAR;
}

// Clears a tile to nothing: id 0, no corner bits, no orientation. A cleared
// deck no longer carries power either.
void ClearStructureTile(int16_t row, int16_t col)
{
    SetTileBuilding(row, col, TILE_CLEAR);
    SetTileCorners(row, col, 0);
    ClearTileFlags(row, col, TILEFLAG_ROTATED | TILEFLAG_CONDUCTS | TILEFLAG_POWERED);
}

// A bridge ramp becomes water again. A ramp built out of the sea's shore was
// raised one unit, to the sea level, and goes back down into the sea; one
// built on a lake, a river or player-made water stood at that water's
// height and becomes that water again.
void RampBackToWater(int16_t row, int16_t col)
{
    // A tile that is water already is left as it is, so a ramp is never lowered twice.
    if (!OnMap(row, col) || IsWater(row, col))
        return;
    Host().InvalidateTile(row, col);
    SetTileBuilding(row, col, TILE_CLEAR);
    int land = LandAltitude(g_altitudeLayer[row][col]);
    // With a sea level of 4, a ramp on land of altitude 4 drops to 3 and gets the water flag. A
    // ramp at altitude 5 keeps its height, and FixWaterTile works on it after its terrain code is
    // reset to 0.
    if (land > 0 && land <= g_seaLevel) {
        SetTileAltitude(row, col, land - 1);
        SetTileFlags(row, col, TILEFLAG_WATER);
    } else {
        g_terrainLayer[row][col] = 0;
        FixWaterTile(row, col);
    }
    UpdateSlopeCode(row, col);
    ClearTileFlags(row, col, TILEFLAG_ROTATED);
}

// Expects the first row and first column of a 2x2 highway block and recomputes the slope of its
// four tiles.
void UpdateBlockSlopes(int16_t row, int16_t col)
{
    UpdateSlopeCode(row, static_cast<int16_t>(col + 1));
    UpdateSlopeCode(static_cast<int16_t>(row + 1), static_cast<int16_t>(col + 1));
    UpdateSlopeCode(static_cast<int16_t>(row + 1), col);
    UpdateSlopeCode(row, col);
}

// Callers rely on two things in the result: 13 or more means a bridge block, and among those an
// even class runs along the column and an odd one along the row. Off the map it gives -1, which
// ends the callers' walks at the edge.
int HighwayClass(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return -1;
    int cls = GetHighwayPieceClass(row, col);
    int id = g_buildingLayer[row][col];
    // Ids 106 and 107 take their direction from the rotated flag of the tile to the right: 16 when
    // it is set, 15 when it is not. That flag has to be read before the block is cleared.
    if (cls < 13 && (id == 106 || id == 107))
        cls = TestTileFlags(row, static_cast<int16_t>(col + 1), TILEFLAG_ROTATED) ? 16 : 15;
    return cls;
}

bool IsSingleBridge(int row, int col)
{
    return OnMap(row, col) && InRange(g_buildingLayer[row][col], TILE_BRIDGE_FIRST, TILE_BRIDGE_LAST);
}

// Must be called on a bridge tile. It backs up to the first deck tile, returns the ramp before it
// to water, clears the deck going forward and then does the same for the ramp at the far end.
void RemoveSingleBridge(int16_t row, int16_t col, bool animate)
{
    CSimHost& host = Host();
    // Read once at the start, because ClearStructureTile drops the rotated flag from each tile it
    // clears.
    bool alongColumn = TestTileFlags(row, col, TILEFLAG_ROTATED) != 0;
    int dr = alongColumn ? 1 : 0, dc = alongColumn ? 0 : 1;
    int r = row, c = col;
    while (IsSingleBridge(r - dr, c - dc))
        r -= dr, c -= dc;
    RampBackToWater(static_cast<int16_t>(r - dr), static_cast<int16_t>(c - dc));
    if (animate)
        host.PlaySoundEffect(504);
    for (; IsSingleBridge(r, c); r += dr, c += dc) {
        int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
        host.InvalidateTile(tr, tc);
        if (animate)
            Explode(tr, tc, 0);
        ClearStructureTile(tr, tc);
    }
    // The loop has stopped on the first tile past the deck, which is the far ramp.
    RampBackToWater(static_cast<int16_t>(r), static_cast<int16_t>(c));
}

// Must be given the first row and column of a block, because it moves in steps of two and clears a
// whole 2x2 block each time. It backs up to the first bridge block, then clears forward until the
// class falls below 13.
void RemoveHighwayBridge(int16_t row, int16_t col, bool animate)
{
    CSimHost& host = Host();
    bool alongColumn = (HighwayClass(row, col) & 1) == 0;
    int dr = alongColumn ? 2 : 0, dc = alongColumn ? 0 : 2;
    int r = row, c = col;
    while (HighwayClass(static_cast<int16_t>(r - dr), static_cast<int16_t>(c - dc)) >= 13)
        r -= dr, c -= dc;
    int br = r - dr, bc = c - dc;
    // The block next to the bridge stays in place and only has its slopes recomputed; one that
    // holds id 73 or 74 is not touched. The map test comes first because the bridge may end at the
    // edge.
    if (OnMap(br, bc) && g_buildingLayer[br][bc] != 73 && g_buildingLayer[br][bc] != 74)
        UpdateBlockSlopes(static_cast<int16_t>(br), static_cast<int16_t>(bc));
    if (animate)
        host.PlaySoundEffect(504);
    for (; HighwayClass(static_cast<int16_t>(r), static_cast<int16_t>(c)) >= 13; r += dr, c += dc) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                int16_t tr = static_cast<int16_t>(r + i), tc = static_cast<int16_t>(c + j);
                host.InvalidateTile(tr, tc);
                if (animate)
                    Explode(tr, tc, 0);
                ClearStructureTile(tr, tc);
            }
    }
    if (OnMap(r, c) && g_buildingLayer[r][c] != 73 && g_buildingLayer[r][c] != 74)
        UpdateBlockSlopes(static_cast<int16_t>(r), static_cast<int16_t>(c));
}

// Starts at one portal and follows its direction, setting the depth of every tile on the way to 0,
// until it meets the other portal or the map edge. Buildings on the surface between the portals
// stay, since only the depth is changed there.
void RemoveTunnel(int16_t row, int16_t col, int id, bool animate)
{
    CSimHost& host = Host();
    // Walk direction into the tunnel from each portal.
    constexpr int dr[4] = {-1, 0, 1, 0};
    constexpr int dc[4] = {0, -1, 0, 1};
    // The offset of the portal's id picks the direction: offset 0 goes to lower rows, 1 to lower
    // columns, 2 to higher rows and 3 to higher columns.
    int k = id - TILE_TUNNEL_FIRST;
    SetTileBuilding(row, col, TILE_CLEAR);
    SetTileCorners(row, col, 0);
    SetTileDepth(row, col, 0);
    host.InvalidateTile(row, col);
    if (animate)
        Explode(row, col, 0);
    int r = row + dr[k], c = col + dc[k];
    for (; OnMap(r, c); r += dr[k], c += dc[k]) {
        int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
        SetTileDepth(tr, tc, 0);
        host.InvalidateTile(tr, tc);
        if (InRange(g_buildingLayer[r][c], TILE_TUNNEL_FIRST, TILE_TUNNEL_LAST)) {
            SetTileBuilding(tr, tc, TILE_CLEAR);
            SetTileCorners(tr, tc, 0);
            if (animate)
                Explode(tr, tc, 0);
            break;
        }
    }
    if (animate) {
        host.PlaySoundEffect(504);
        host.WaitPumpingTimers(DEMOLITION_PAUSE_MS);
    }
}

// Either runway id matches the other, and so do pier and crane. Ids outside both pairs give 0 and
// match nothing, not even themselves.
bool SamePair(int a, int b)
{
    auto pair = [](int id) { return id == TILE_RUNWAY_1 || id == TILE_RUNWAY_2 ? 1 : id == TILE_PIER || id == TILE_CRANE ? 2 : 0; };
    return pair(a) != 0 && pair(a) == pair(b);
}

// Spreads from the given tile to all connected tiles of the same pair through the shared
// coordinate queue, which is reset first. Runways leave rubble behind, piers and cranes leave
// clear tiles.
void RemoveRunwayOrPier(int16_t row, int16_t col, int id, bool animate)
{
    CSimHost& host = Host();
    constexpr int dr[4] = {0, 1, 0, -1};
    constexpr int dc[4] = {-1, 0, 1, 0};
    bool runway = id == TILE_RUNWAY_1 || id == TILE_RUNWAY_2;
    ResetCoordQueue(row, col);
    PushCoord(row, col);
    while (CoordQueueCount() > 0) {
        CoordEntry e;
        PopCoordBack(&e);
        int16_t r = static_cast<int16_t>(e.row), c = static_cast<int16_t>(e.col);
        // Several neighbours can queue the same tile. By its second turn it holds a cleared id, so
        // it is skipped and does not explode twice.
        if (!SamePair(id, g_buildingLayer[r][c]))
            continue;
        SetTileBuilding(r, c, runway ? static_cast<uint8_t>((Rand() & 3) + 1) : TILE_CLEAR);
        SetTileCorners(r, c, 0);
        ClearTileFlags(r, c, TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_ROTATED);
        host.InvalidateTile(r, c);
        if (animate)
            Explode(r, c, 0);
        for (int d = 0; d < 4; ++d) {
            int nr = r + dr[d], nc = c + dc[d];
            if (OnMap(nr, nc) && SamePair(id, g_buildingLayer[nr][nc]))
                PushCoord(static_cast<int16_t>(nr), static_cast<int16_t>(nc));
        }
    }
    if (animate) {
        host.PlaySoundEffect(504);
        host.WaitPumpingTimers(DEMOLITION_PAUSE_MS);
    }
}

// Here (row, col) is the tile that was hit, while (r0, c0) is the first row and column of the
// footprint. The explosions play before the map changes.
void RemoveFootprint(int16_t row, int16_t col, int16_t r0, int16_t c0, int size, int id, bool animate)
{
    CSimHost& host = Host();
    if (animate) {
        if (id > TILE_DESALINIZATION)
            host.ExtendDirtyRectToTop();
        // There are as many frames as the side is long, each covering the whole footprint: a 3x3
        // building gets three frames with a 100 ms pause after each.
        for (int frame = 0; frame < size; ++frame) {
            for (int r = r0; r < r0 + size; ++r)
                for (int c = c0; c < c0 + size; ++c)
                    Explode(static_cast<int16_t>(r), static_cast<int16_t>(c), frame);
            host.PaintView();
            if (frame == 0)
                host.PlaySoundEffect(504);
            host.WaitPumpingTimers(DEMOLITION_PAUSE_MS);
        }
    }
    switch (id) {
    case TILE_MAYORS_HOUSE: SetRewardAvailable(0, 1); break;
    case TILE_CITY_HALL: SetRewardAvailable(1, 1); break;
    case TILE_STATUE: SetRewardAvailable(2, 1); break;
    case TILE_DOME: SetRewardAvailable(3, 1); break;
    case TILE_STADIUM: {
        // The stadium's record is found through its label, so this has to run before the loop
        // below frees the labels. The range test on the sport keeps the shift inside the 16 bits
        // of the mask; sport 3, for instance, clears the bit of value 8.
        int label = g_labelLayer[row][col];
        if (InRange(label, LABEL_FACILITY_FIRST, LABEL_FACILITY_LAST)) {
            const FacilityRecord& record = g_facilityTable[label - LABEL_FACILITY_FIRST];
            int sport = record.value[1];
            if (record.kind == TILE_STADIUM && sport >= 0 && sport < 16)
                g_stadiumTeamMask = static_cast<int16_t>(g_stadiumTeamMask & ~(1 << sport));
        }
        break;
    }
    default: break;
    }
    for (int r = r0; r < r0 + size; ++r) {
        for (int c = c0; c < c0 + size; ++c) {
            if (!OnMap(r, c))
                continue;
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            // Kept from before the tile is overwritten, because the connection count further down
            // is chosen by the old id.
            uint8_t here = g_buildingLayer[r][c];
            SetTileBuilding(tr, tc, RubbleOrClear(r, c));
            ClearTileFlags(tr, tc, TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_ROTATED);
            SetTileCorners(tr, tc, 0);
            int label = g_labelLayer[r][c];
            if ((label >= 1 && label <= LABEL_FACILITY_LAST) || label == LABEL_NEIGHBOUR) {
                g_labelLayer[r][c] = LABEL_NONE;
                FreeLabelCode(label);
                if (label == LABEL_NEIGHBOUR) {
                    // The same rule that counted the connection when it was built.
                    int16_t& count = ConnectionCountFor(here);
                    if (count > 0)
                        --count;
                }
            } else if (InRange(label, LABEL_THING_FIRST, LABEL_THING_LAST)) {
                FreeLabelCode(label);
            }
        }
    }
    // A highway block has all four slopes recomputed; another id below the zone buildings only its
    // own tile, and only where the terrain code is not 0.
    if (IsHighwayPiece(id))
        UpdateBlockSlopes(r0, c0);
    else if (id < TILE_ZONE_BUILDING_FIRST && g_terrainLayer[row][col] != 0)
        UpdateSlopeCode(row, col);
}

} // namespace

int FindFootprint(int16_t& row, int16_t& col, int id)
{
    if (IsHighwayPiece(id)) {
        // Highway blocks start on even rows and columns, so tile (11, 6) belongs to the block
        // whose reference corner is (10, 7).
        row = static_cast<int16_t>(row & ~1);
        col = static_cast<int16_t>(col | 1);
        return 2;
    }
    if (id < TILE_ZONE_BUILDING_FIRST)
        return 1;
    int size = BuildingSize(id);
    const int16_t* k = g_footprintCornerBits[g_mapRotation & 3];
    if (size >= 3) {
        // Walk onto a corner tile: each corner's three tests look at the
        // current position, diagonal first.
        struct Step {
            int dr, dc;
        };
        constexpr Step steps[4][3] = {
            {{-1, -1}, {0, -1}, {-1, 0}},
            {{1, -1}, {0, -1}, {1, 0}},
            {{1, 1}, {0, 1}, {1, 0}},
            {{-1, 1}, {0, 1}, {-1, 0}},
        };
        // On a side of 3 or 4 every tile is at most one step from a corner, so single steps are
        // enough. A match moves the position, and later tests go on from there.
        for (int corner = 0; corner < 4; ++corner)
            for (const Step& s : steps[corner])
                if (Corners(row + s.dr, col + s.dc) == k[corner]) {
                    row = static_cast<int16_t>(row + s.dr);
                    col = static_cast<int16_t>(col + s.dc);
                }
    }
    // The corner found tells how far the reference corner is. On a 3x3 building, a match with the
    // second pattern at (12, 5) moves to (10, 7). The fourth pattern is the reference corner
    // itself and needs no move.
    uint8_t bits = Corners(row, col);
    int n = size - 1;
    if (bits == k[0]) {
        col = static_cast<int16_t>(col + n);
    } else if (bits == k[1]) {
        col = static_cast<int16_t>(col + n);
        row = static_cast<int16_t>(row - n);
    } else if (bits == k[2]) {
        row = static_cast<int16_t>(row - n);
    }
    return size;
}

void DemolishAt(int16_t row, int16_t col, bool animate)
{
    if (!OnMap(row, col))
        return;
    int id = g_buildingLayer[row][col];
    if (id <= TILE_RADIOACTIVE)
        return;
    CSimHost& host = Host();
    // Outside a disaster no thing is followed (the slot is -1).
    if (g_disasterThingSlot >= 0 && g_disasterThingSlot < THING_SLOTS)
        InvalidateThing(g_disasterThingSlot);
    // FindFootprint changes its arguments, so it gets copies; most of the removers still need the
    // tile that was hit.
    int16_t r = row, c = col;
    int size = FindFootprint(r, c, id);
    int16_t r0 = r, c0 = static_cast<int16_t>(c - (size - 1));

    bool singleBridge = IsSingleBridge(row, col);
    // Settled before anything is removed, because the class comes from ids and flags that the
    // removal wipes out.
    bool highwayBridge = !singleBridge && IsHighwayPiece(id) && HighwayClass(r0, c0) >= 13;
    if (singleBridge) {
        RemoveSingleBridge(row, col, animate);
    } else if (highwayBridge) {
        RemoveHighwayBridge(r0, c0, animate);
    } else if (InRange(id, TILE_TUNNEL_FIRST, TILE_TUNNEL_LAST)) {
        RemoveTunnel(row, col, id, animate);
    } else if (id == TILE_RUNWAY_1 || id == TILE_RUNWAY_2 || id == TILE_PIER || id == TILE_CRANE) {
        RemoveRunwayOrPier(row, col, id, animate);
    } else {
        RemoveFootprint(row, col, r0, c0, size, id, animate);
    }
    // The bridge removers neither paint nor wait, so their explosions are shown here; the other
    // removers pause by themselves.
    if (animate && (singleBridge || highwayBridge)) {
        host.PaintView();
        host.WaitPumpingTimers(DEMOLITION_PAUSE_MS);
    }

    // The footprint and the tiles diagonally behind its first row and column,
    // whose tall pictures may reach over it.
    for (int i = r0; i < r0 + size; ++i) {
        for (int j = c0; j < c0 + size; ++j) {
            host.InvalidateTile(static_cast<int16_t>(i), static_cast<int16_t>(j));
            for (int k = 1; k <= 4; ++k) {
                if (j == c0)
                    host.InvalidateTile(static_cast<int16_t>(i - k), static_cast<int16_t>(c0 - k));
                if (i == r0)
                    host.InvalidateTile(static_cast<int16_t>(r0 - k), static_cast<int16_t>(j - k));
            }
        }
    }
    host.RedrawDirtyRect();
}
