/*
 * Places and reshapes the pieces of power lines, roads, rails, pipes and subways. A Place function
 * writes a base piece or a crossing, then JoinAround has Join pick the final shape of that tile
 * and its four neighbours. Join reads the map layers directly, so the new id, and for power the
 * conducting flag, must be written first. Crossing ids lie outside the family ranges, so Join
 * leaves them alone while the pieces beside them still connect.
 */
#include "simulation/network_pieces.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/line_drag.h"
#include "simulation/world.h"

namespace {

// Neighbours in mask order: bit 1 column - 1, 2 row + 1, 4 column + 1,
// 8 row - 1 (direction d has bit 1 << d).
constexpr int kNeighbourRow[4] = {0, 1, 0, -1};
constexpr int kNeighbourCol[4] = {-1, 0, 1, 0};

enum class Family { Power, Road, Rail, Pipe, Subway };

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

bool IsZoneMilitary(int16_t row, int16_t col)
{
    return (g_zoneLayer[row][col] & ZONE_CODE_MASK) == ZONE_MILITARY;
}

bool Underground(Family f)
{
    return f == Family::Pipe || f == Family::Subway;
}

// Ids of the two layers overlap: 20 is a power line piece on the surface but a pipe underground,
// so an id has no meaning without its layer.
uint8_t PieceAt(Family f, int row, int col)
{
    return Underground(f) ? g_undergroundLayer[row][col] : g_buildingLayer[row][col];
}

// Each family has fifteen ids, its base plus offsets 0-14. Rail slope ends 59-62 are outside the
// rail range, so once written they are not reshaped by Join.
bool InFamily(Family f, uint8_t id)
{
    switch (f) {
    case Family::Power: return InRange(id, 14, 28);
    case Family::Road: return InRange(id, 29, 43);
    case Family::Rail: return InRange(id, 44, 58);
    case Family::Pipe: return InRange(id, 16, 30);
    case Family::Subway: return InRange(id, 1, 15);
    }
    return false;
}

uint8_t Base(Family f)
{
    switch (f) {
    case Family::Power: return PIECE_POWER_BASE;
    case Family::Road: return PIECE_ROAD_BASE;
    case Family::Rail: return PIECE_RAIL_BASE;
    case Family::Pipe: return PIECE_PIPE_BASE;
    case Family::Subway: return PIECE_SUBWAY_BASE;
    }
    return 0;
}

// Power tests the flag and not an id, so a line also turns towards other conducting tiles,
// whatever stands on them.
bool NeighbourJoinable(Family f, int row, int col)
{
    switch (f) {
    case Family::Power: return (g_tileFlagLayer[row][col] & TILEFLAG_CONDUCTS) != 0;
    case Family::Road: return RoadJoinable(g_buildingLayer[row][col]);
    case Family::Rail: return RailJoinable(g_buildingLayer[row][col]);
    case Family::Pipe: return PipeJoinable(g_undergroundLayer[row][col]);
    case Family::Subway: return SubwayJoinable(g_undergroundLayer[row][col]);
    }
    return false;
}

void WritePiece(Family f, int16_t row, int16_t col, uint8_t id)
{
    if (Underground(f))
        SetTileUnderground(row, col, id);
    else
        SetTileBuilding(row, col, id);
    Host().InvalidateTile(row, col);
}

void Join(Family f, int16_t row, int16_t col)
{
    if (!OnMap(row, col) || !InFamily(f, PieceAt(f, row, col)))
        return;
    int code = g_terrainLayer[row][col];
    // Water shapes count as flat: from 48 up for the surface families, from
    // 49 up underground.
    if (code >= (Underground(f) ? 49 : 48))
        code = 0;
    // The low nibble is the shape for land, underwater and shore codes alike: code 19 gives shape
    // 3, where a road becomes 29 + 4 = 33.
    int shape = code & 0x0F;
    if (g_slopeIsStraight[shape] && shape >= 1 && shape <= 4) {
        // On a plain slope the piece follows the slope, whatever the
        // neighbours are. One-corner slopes are graded to plain ones before
        // a line builds on them; a piece found on one anyway joins its
        // neighbours below rather than reading past the slope piece table.
        WritePiece(f, row, col, static_cast<uint8_t>(Base(f) + g_slopePieceOffset[shape]));
        return;
    }

    if (f == Family::Rail) {
        // Rail slope ends: the tile beside the foot of a rail slope piece.
        struct SlopeEnd {
            int dr, dc;
            uint8_t neighbour, becomes;
        };
        // Neighbours 46-49 are the rail base plus slope offsets 2-5. The first match wins and
        // returns before the mask is built, so a slope end ignores its other neighbours.
        constexpr SlopeEnd ends[4] = {{-1, 0, 46, 59}, {1, 0, 48, 61}, {0, -1, 47, 60}, {0, 1, 49, 62}};
        for (const SlopeEnd& e : ends) {
            int r = row + e.dr, c = col + e.dc;
            if (OnMap(r, c) && g_buildingLayer[r][c] == e.neighbour) {
                WritePiece(f, row, col, e.becomes);
                return;
            }
        }
    }

    int mask = 0;
    for (int d = 0; d < 4; ++d) {
        int r = row + kNeighbourRow[d], c = col + kNeighbourCol[d];
        if (!OnMap(r, c) || !NeighbourJoinable(f, r, c))
            continue;
        int ncode = g_terrainLayer[r][c];
        bool alongRow = (d == 0 || d == 2);
        // A neighbour with terrain code 1 can be joined along the column but not along the row.
        // The range test keeps codes of 72 and up from reading past the table.
        if (ncode < TERRAIN_CONNECT_CODES && g_terrainConnects[alongRow ? 0 : 1][ncode])
            mask |= 1 << d;
    }
    if ((f == Family::Road || f == Family::Rail) && g_labelLayer[row][col] == LABEL_NEIGHBOUR) {
        // A neighbour connection joins the map edge.
        if (row == 0)
            mask |= 8;
        if (row == MAP_SIZE - 1)
            mask |= 2;
        if (col == 0)
            mask |= 1;
        if (col == MAP_SIZE - 1)
            mask |= 4;
    }
    if (f == Family::Pipe && mask == 0)
        mask = 15; // a lone pipe is the four-way piece
    // Neighbours at column - 1 and row + 1 give mask 3 and offset 6, so a road becomes 35. With no
    // neighbours the offset is 0, the piece along the row.
    WritePiece(f, row, col, static_cast<uint8_t>(Base(f) + g_pieceByMask[mask]));
}

void JoinAround(Family f, int16_t row, int16_t col)
{
    // The centre goes first: a rail on a plain slope becomes 46-49 here, and its neighbours look
    // for those ids to become slope ends.
    Join(f, row, col);
    for (int d = 0; d < 4; ++d) {
        int r = row + kNeighbourRow[d], c = col + kNeighbourCol[d];
        if (OnMap(r, c))
            Join(f, static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
}

} // namespace

bool RoadJoinable(uint8_t id)
{
    // The road and rail crossings 69 and 70 are accepted here and by RailJoinable, so both
    // networks connect through them. 75 and 76 are roads crossing a highway.
    return InRange(id, 29, 43) || InRange(id, 63, 70) || id == 75 || id == 76 || InRange(id, 93, 96);
}

bool RailJoinable(uint8_t id)
{
    return InRange(id, 44, 62) || InRange(id, 69, 72) || id == 77 || id == 78 || InRange(id, 108, 111);
}

bool PipeJoinable(uint8_t underground)
{
    return InRange(underground, 16, 32);
}

bool SubwayJoinable(uint8_t underground)
{
    return IsSubwayPiece(underground);
}

void PlacePowerLinePiece(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || TestTileFlags(row, col, TILEFLAG_CONDUCTS))
        return;
    uint8_t id = g_buildingLayer[row][col];
    // Of another network only the two straight pieces can be crossed, and the new line takes the
    // other axis: a road along the row, 29, becomes 67 with power along the column. Curves, slopes
    // and junctions are refused.
    uint8_t to;
    if (id <= TILE_PARK)
        to = PIECE_POWER_BASE;
    else if (id == 29 || id == 30)
        to = id == 29 ? CROSS_ROAD_ROW_POWER : CROSS_ROAD_COLUMN_POWER;
    else if (id == 44 || id == 45)
        to = id == 44 ? CROSS_RAIL_ROW_POWER : CROSS_RAIL_COLUMN_POWER;
    else if (id == HIGHWAY_ROW || id == HIGHWAY_COLUMN)
        to = id == HIGHWAY_ROW ? 79 : 80;
    else
        return;
    SetTileBuilding(row, col, to);
    // Must come before joining, because the neighbours test this flag to see the new piece.
    SetTileFlags(row, col, TILEFLAG_CONDUCTS);
    JoinAround(Family::Power, row, col);
}

void PlaceRoadPiece(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    uint8_t id = g_buildingLayer[row][col];
    uint8_t to;
    if (id <= TILE_PARK)
        to = PIECE_ROAD_BASE;
    else if (id == 14 || id == 15)
        to = id == 14 ? CROSS_ROAD_COLUMN_POWER : CROSS_ROAD_ROW_POWER;
    else if (id == 44 || id == 45)
        to = id == 44 ? CROSS_ROAD_COLUMN_RAIL : CROSS_ROAD_ROW_RAIL;
    else if (id == HIGHWAY_ROW || id == HIGHWAY_COLUMN)
        to = id == HIGHWAY_ROW ? 75 : 76;
    else
        return;
    SetTileBuilding(row, col, to);
    // A road clears the zone under it, except a military one.
    if (!IsZoneMilitary(row, col))
        SetTileZone(row, col, ZONE_NONE);
    JoinAround(Family::Road, row, col);
}

void PlaceRailPiece(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    uint8_t id = g_buildingLayer[row][col];
    uint8_t to;
    if (id <= TILE_PARK)
        to = PIECE_RAIL_BASE;
    else if (id == 14 || id == 15)
        to = id == 14 ? CROSS_RAIL_COLUMN_POWER : CROSS_RAIL_ROW_POWER;
    else if (id == 29 || id == 30)
        to = id == 29 ? CROSS_ROAD_ROW_RAIL : CROSS_ROAD_COLUMN_RAIL;
    else if (id == HIGHWAY_ROW || id == HIGHWAY_COLUMN)
        to = id == HIGHWAY_ROW ? 77 : 78;
    else
        return;
    // The zone goes, military or not. A military tile's id is counted apart,
    // so its count moves to the ordinary counts before the zone is cleared.
    if (IsZoneMilitary(row, col)) {
        // Uses the id from before the rail is written, since that is the one still counted.
        g_militaryCounts[MilitarySlot(id)]--;
        g_buildingCounts[id]++;
    }
    SetTileZone(row, col, ZONE_NONE);
    SetTileBuilding(row, col, to);
    JoinAround(Family::Rail, row, col);
}

void PlacePipePiece(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    uint8_t u = g_undergroundLayer[row][col];
    // Crossing works as on the surface: a subway along the row, 1, becomes 31. A tile that already
    // holds a pipe is left unchanged.
    uint8_t to;
    if (u == 0)
        to = PIECE_PIPE_BASE;
    else if (u == 1 || u == 2)
        to = u == 1 ? CROSS_SUBWAY_ROW_PIPE : CROSS_SUBWAY_COLUMN_PIPE;
    else
        return;
    SetTileUnderground(row, col, to);
    SetTileFlags(row, col, TILEFLAG_PIPED);
    JoinAround(Family::Pipe, row, col);
}

void PlaceSubwayPiece(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    uint8_t u = g_undergroundLayer[row][col];
    uint8_t to;
    if (u == 0)
        to = PIECE_SUBWAY_BASE;
    else if (u == 16 || u == 17)
        to = u == 16 ? CROSS_SUBWAY_COLUMN_PIPE : CROSS_SUBWAY_ROW_PIPE;
    else
        return;
    SetTileUnderground(row, col, to);
    JoinAround(Family::Subway, row, col);
}

void JoinPowerLinePiece(int16_t row, int16_t col) { Join(Family::Power, row, col); }
void JoinRoadPiece(int16_t row, int16_t col) { Join(Family::Road, row, col); }
void JoinRailPiece(int16_t row, int16_t col) { Join(Family::Rail, row, col); }
void JoinPipePiece(int16_t row, int16_t col) { Join(Family::Pipe, row, col); }
void JoinSubwayPiece(int16_t row, int16_t col) { Join(Family::Subway, row, col); }

void JoinSurfaceNeighbours(int16_t row, int16_t col)
{
    // Join drops tiles off the map or of another family, and the three id ranges do not overlap,
    // so at most one of these calls writes to a tile.
    for (int d = 0; d < 4; ++d) {
        int16_t r = static_cast<int16_t>(row + kNeighbourRow[d]), c = static_cast<int16_t>(col + kNeighbourCol[d]);
        Join(Family::Road, r, c);
        Join(Family::Rail, r, c);
        Join(Family::Power, r, c);
    }
}

void JoinUndergroundNeighbours(int16_t row, int16_t col)
{
    for (int d = 0; d < 4; ++d) {
        int16_t r = static_cast<int16_t>(row + kNeighbourRow[d]), c = static_cast<int16_t>(col + kNeighbourCol[d]);
        Join(Family::Subway, r, c);
        Join(Family::Pipe, r, c);
    }
}

// Returns the counter itself, so the caller can raise or lower it. The road test decides first, so
// crossings 69 and 70 count as road although rails join them too.
int16_t& ConnectionCountFor(uint8_t id)
{
    return RoadJoinable(id) ? g_roadConnections : g_railConnections;
}
