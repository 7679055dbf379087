/*
 * Advances the city's land by one step: each call to ScanZones visits every fourth tile in both
 * directions and sends it, by the zone code it holds, to a handler for zoned, port, military or
 * unzoned land. Zoned tiles weigh power, a trip and demand, then grow, finish, decay or revive;
 * port and military tiles first choose the piece whose count lags and then try to place it;
 * unzoned tiles decay and launch vehicles. The handlers share the global map layers and piece
 * counts, so a change made early in a pass is seen by later tiles. A zone building is addressed by
 * its anchor, the tile in its first row and last column, and new or larger buildings start as
 * construction sites that a later visit completes.
 */
#include "simulation/zones.h"

#include "simulation/city_state.h"
#include "simulation/demolition.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/placement.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/traffic.h"
#include "simulation/world.h"

namespace {

// The cost budget of the trips that decide whether a zone is attractive.
constexpr int TRIP_BUDGET = 100;
// One church per this many people (a church covers 4 tiles).
constexpr int PEOPLE_PER_CHURCH_TILE = 2500;
// Flags every new zone building carries.
constexpr uint8_t BUILDING_FLAGS = TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_PIPED;
// Flags a piece of military land gives up: the base has its own services.
constexpr uint8_t SERVICE_FLAGS = 0xF0;
// Land value a home or shop of level 1, 2, 3 needs to grow further.
constexpr int kGrowthLandValue[4] = {0, 32, 96, 192};

constexpr int SMALL_PIECE_LIMIT = 13; // ids below: land a 1 x 1 piece may take
// A 2 x 2 block whose first tile has this id or a higher one is left standing by PlacePortBlock.
constexpr int PORT_BLOCK_ID_LIMIT = 235;

// Road pieces that touch a 3 x 3 area at each of its outer diagonal corners:
// above its last column, above its first, below its first, below its last.
constexpr uint8_t kCornerRoads[4][4] = {
    {35, 39, 40, 43},
    {36, 40, 41, 43},
    {37, 41, 42, 43},
    {38, 39, 42, 43},
};

// The zone byte also holds the building corner bits, so it must be masked before it is compared
// with a zone code.
int ZoneOf(int row, int col)
{
    return g_zoneLayer[row][col] & ZONE_CODE_MASK;
}

// Light and dense codes come in pairs: zones 1 and 2 give class 0, zones 3 and 4 give class 1.
// Code 0 would also give 0, because integer division truncates, so call this for zoned land only.
int ClassOfZone(int zone)
{
    return (zone - 1) / 2;
}

// The land value map has half the resolution of the tile map: the four tiles of an even-aligned 2
// x 2 share one cell, and tile (5, 8) reads cell [2][4].
uint8_t LandValueAt(int row, int col)
{
    return g_landValueMap[row / 2][col / 2];
}

int FundingPercent(int budgetRow)
{
    return g_budget->row[budgetRow].v[BUDGET_RATE];
}

// Piece counts: the city's counts, or the military slots on military land.
int PieceCount(int id, bool military)
{
    // Military slots are numbered separately and need MilitarySlot; the city's counts are indexed
    // by the tile id itself. Both count tiles, not pieces, so callers divide by the size of the
    // piece.
    return military ? g_militaryCounts[MilitarySlot(id)] : g_buildingCounts[id];
}

void RestorePieceZone(int row, int col, int zone)
{
    SetTileZone(static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<uint8_t>(zone));
    if (zone == ZONE_MILITARY)
        ClearTileFlags(static_cast<int16_t>(row), static_cast<int16_t>(col), SERVICE_FLAGS);
}

void WriteCorners(int firstRow, int firstCol, int side);

// The footprint of a military piece. The city's footprint writer refuses
// military land (no player may build there), so the base's own pieces are
// written here, through the accessors so that they count in the military
// slots, under the same tests of the land: on the map, clear land, rubble,
// trees or power lines, flat and dry. The base needs no service flags.
bool PlaceMilitaryFootprint(int row, int col, int id, int side)
{
    // A single tile may stand anywhere on the map, but a larger piece must keep off the outermost
    // ring of tiles.
    int lo = side == 1 ? 0 : 1, hi = side == 1 ? MAP_SIZE - 1 : MAP_SIZE - 2;
    // The whole area is tested before the first write, so a refusal leaves the land unchanged.
    for (int r = row; r < row + side; ++r) {
        for (int c = col; c < col + side; ++c) {
            if (r < lo || r > hi || c < lo || c > hi || ZoneOf(r, c) != ZONE_MILITARY)
                return false;
            int here = g_buildingLayer[r][c];
            bool replaceable = here <= TILE_RUBBLE_LAST || (here >= TILE_TREES_FIRST && here <= TILE_TREES_LAST) ||
                               (here >= TILE_POWERLINE_BASE && here < TILE_ROAD_BASE);
            if (!replaceable || g_terrainLayer[r][c] != 0 || (g_tileFlagLayer[r][c] & TILEFLAG_WATER))
                return false;
        }
    }
    for (int r = row; r < row + side; ++r) {
        for (int c = col; c < col + side; ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            SetTileBuilding(tr, tc, static_cast<uint8_t>(id));
            // A 1 x 1 piece is its own four corners and takes all the corner bits. In a larger
            // piece the bits are cleared here and WriteCorners then marks the four outer tiles.
            SetTileCorners(tr, tc, side == 1 ? 0xF0 : 0);
            ClearTileFlags(tr, tc, SERVICE_FLAGS);
        }
    }
    if (side > 1)
        WriteCorners(row, col, side);
    return true;
}

// Writes a port or base piece's footprint, then gives the tiles back their
// zone (the city's footprint writer takes them out of it).
void PlacePieceFootprint(int row, int col, int id, int side, int zone)
{
    if (zone == ZONE_MILITARY) {
        PlaceMilitaryFootprint(row, col, id, side);
        return;
    }
    PlaceFootprint(static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<uint8_t>(id), side);
    for (int r = row; r < row + side; ++r)
        for (int c = col; c < col + side; ++c)
            RestorePieceZone(r, c, zone);
}

// Marks the four outer tiles of a square, given its first row and first column. Tiles between them
// are not touched, so the caller must have cleared their corner bits. With side 2 at (10, 20) the
// order is (10, 20), (11, 20), (11, 21), (10, 21). The bit each one gets depends on the map
// rotation.
void WriteCorners(int firstRow, int firstCol, int side)
{
    const int16_t* bits = g_footprintCornerBits[g_mapRotation & 3];
    int lastRow = firstRow + side - 1, lastCol = firstCol + side - 1;
    SetTileCorners(static_cast<int16_t>(firstRow), static_cast<int16_t>(firstCol), static_cast<uint8_t>(bits[0]));
    SetTileCorners(static_cast<int16_t>(lastRow), static_cast<int16_t>(firstCol), static_cast<uint8_t>(bits[1]));
    SetTileCorners(static_cast<int16_t>(lastRow), static_cast<int16_t>(lastCol), static_cast<uint8_t>(bits[2]));
    SetTileCorners(static_cast<int16_t>(firstRow), static_cast<int16_t>(lastCol), static_cast<uint8_t>(bits[3]));
}

// ---- Zoned land -------------------------------------------------------------

bool RoadTouchesCorner(int row, int col, int corner)
{
    if (!OnMap(row, col))
        return false;
    uint8_t id = g_buildingLayer[row][col];
    for (uint8_t road : kCornerRoads[corner])
        if (id == road)
            return true;
    return false;
}

// Grows a level-3 2 x 2 into a 3 x 3 site when the eight tiles around the
// new centre can merge and a road meets one of its outer corners.
void GrowToThreeByThree(int row, int col, int zone)
{
    int altitude = LandAltitude(g_altitudeLayer[row][col]);
    // These are the anchors of the four 3 x 3 squares that contain the existing 2 x 2. A building
    // anchored at (10, 20) covers rows 10 to 11 and columns 19 to 20, so the candidates are
    // anchored at (10, 20), (9, 20), (10, 21) and (9, 21). The first that passes both tests is
    // used.
    const int anchors[4][2] = {{row, col}, {row - 1, col}, {row, col + 1}, {row - 1, col + 1}};
    for (const auto& anchor : anchors) {
        int l = anchor[0], h = anchor[1];
        bool fits = true;
        // The centre is left out because in all four candidates it belongs to the 2 x 2 that is
        // growing. The limit of 174 admits neighbouring 2 x 2 buildings as well as single tiles.
        for (int r = l; r <= l + 2 && fits; ++r)
            for (int c = h - 2; c <= h && fits; ++c)
                if (!(r == l + 1 && c == h - 1))
                    fits = CanMergeTile(r, c, altitude, zone, 174);
        if (!fits)
            continue;
        // Only the four tiles diagonally outside the square are examined; a road along a side does
        // not count. The bounds keep l - 1, l + 3, h - 3 and h + 1 within 0 to 127.
        bool road = (l > 0 && h < 127 && RoadTouchesCorner(l - 1, h + 1, 0)) ||
                    (l > 0 && h > 2 && RoadTouchesCorner(l - 1, h - 3, 1)) ||
                    (l < 125 && h > 2 && RoadTouchesCorner(l + 3, h - 3, 2)) ||
                    (l < 125 && h < 127 && RoadTouchesCorner(l + 3, h + 1, 3));
        if (!road)
            continue;
        // A 2 x 2 that overlaps the site may reach beyond it. Splitting it first turns all its
        // tiles into complete single buildings, so no fragment is left outside the new square. The
        // growing building is split in the same way.
        for (int r = l; r <= l + 2; ++r)
            for (int c = h - 2; c <= h; ++c)
                if (!(r == l + 1 && c == h - 1) && g_buildingLayer[r][c] >= 140)
                    SplitTwoByTwo(static_cast<int16_t>(r), static_cast<int16_t>(c));
        // Level 4 is the 3 x 3 size. It overwrites the nine tiles, including the single buildings
        // the split has just made.
        PlaceZoneBuilding(static_cast<int16_t>(l), static_cast<int16_t>(h), 4, CLASS_CONSTRUCTION);
        return;
    }
}

// Handles one visit to a residential, commercial or industrial tile. Level 0 stands for land
// without a building, and the kind tells a finished building from a construction site or an
// abandoned one. At most one change is made per visit.
void ScanZonedTile(int row, int col, int zone, bool churchWanted)
{
    int id = g_buildingLayer[row][col];
    int level = 0, kind = ZONE_KIND_BUILDING;
    // Only one tile of a larger building carries the corner bit for the current rotation, so the
    // building is counted and tested once rather than once per tile. A 1 x 1 building has all four
    // bits and always passes.
    if (id >= TILE_ZONE_BUILDING_FIRST) {
        // Multi-tile buildings are handled through their anchor; special
        // buildings on zoned land are not the zone's.
        if (id > TILE_ZONE_BUILDING_LAST || !(g_zoneLayer[row][col] & g_cornerBitByRotation[g_mapRotation & 3]))
            return;
        level = g_zoneBuildingLevel[id - TILE_ZONE_BUILDING_FIRST];
        kind = g_zoneBuildingKind[id - TILE_ZONE_BUILDING_FIRST];
    } else if (id >= TILE_ROAD_BASE) {
        return; // infrastructure on zoned land
    } else if (!FindNearbyTransport(static_cast<int16_t>(row), static_cast<int16_t>(col))) {
        // Land without a building cannot start one unless transport is near, and it skips the trip
        // below as well.
        return;
    }

    int buildingClass = ClassOfZone(zone);
    // These values stand when power is missing or the trip fails: nothing is attracted and decline
    // is at 4000.
    int attraction = 0, decline = 4000;
    if (HasPowerNearby(static_cast<int16_t>(row), static_cast<int16_t>(col)) &&
        WalkTrip(static_cast<int16_t>(row), static_cast<int16_t>(col), zone, level, TRIP_BUDGET)) {
        // Attraction and decline always add up to 4000. A demand of 500 gives 2500 and 1500; a
        // demand of 2000 leaves no decline; a demand below -2000 makes attraction negative, so the
        // growth and revival thresholds cannot be met.
        attraction = g_demand[buildingClass] + 2000;
        decline = 4000 - attraction;
    }

    if (level > 0 && kind == ZONE_KIND_BUILDING) {
        // Residents are counted before the decline test, so a building that breaks up on this
        // visit still adds to the total.
        g_monthlyTotals[zone] += g_levelPopulation[level];
        // Dividing by the level makes larger buildings last longer: a decline of 4000 gives a
        // threshold of 4000 at level 1 but 1000 at level 4.
        if (Rand() < decline / level) {
            BreakUpBuilding(static_cast<int16_t>(row), static_cast<int16_t>(col), level, Rand() & 1);
            return;
        }
    } else if (kind == ZONE_KIND_CONSTRUCTION) {
        // Larger sites take longer to finish: the threshold is 16384 at level 1 and 4096 at level
        // 4. A site that does not finish goes on to the growth test below, so one on dense land
        // may become a larger site first.
        if (Rand() < 16384 / level) {
            // Levels 2 and 3 are the 2 x 2 sizes, which match the footprint of a church.
            if (churchWanted && (level == 2 || level == 3) && (zone == ZONE_LIGHT_RES || zone == ZONE_DENSE_RES))
                PlaceChurch(static_cast<int16_t>(row), static_cast<int16_t>(col));
            else
                PlaceZoneBuilding(static_cast<int16_t>(row), static_cast<int16_t>(col), level, buildingClass);
            return;
        }
    } else if (kind == ZONE_KIND_ABANDONED) {
        // Abandoned buildings are totalled apart from the zones, in slot 7. They can be reoccupied
        // at the same level but do not grow, since this branch always returns.
        g_monthlyTotals[7] += g_levelPopulation[level];
        if (Rand() < 15 * attraction / level)
            PlaceZoneBuilding(static_cast<int16_t>(row), static_cast<int16_t>(col), level, buildingClass);
        return;
    }

    // Growth. Light zones only ever hold 1 x 1 buildings.
    if (level == 4 || ((zone & 1) && level > 0))
        return;
    // Land value holds back homes and shops but not industry. A level 2 building needs 96, while
    // bare land needs 0 and so always passes.
    if (zone < ZONE_LIGHT_IND && LandValueAt(row, col) < kGrowthLandValue[level])
        return;
    // Each level makes the next step rarer: with an attraction of 2500 the threshold is 7500 for
    // bare land and 1875 at level 3.
    if (Rand() < 3 * attraction / (level + 1))
        GrowZoneBuilding(static_cast<int16_t>(row), static_cast<int16_t>(col), level, zone);
}

// ---- Airport, seaport and military land ---------------------------------------

void GrowSeaPiece(int row, int col, int zone)
{
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    // When the chosen piece is refused, as a crane is without water beside it, the tile gets a
    // support building instead.
    if (!PlacePortPiece(r, c, ChooseSeaPiece(zone == ZONE_MILITARY), zone))
        PlacePortPiece(r, c, TILE_SUPPORT_1, zone);
}

void ScanAirport(int row, int col)
{
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    // A visit either tries to build or may launch an aircraft, never both.
    if (RandomBits2() == 0) {
        PlacePortPiece(r, c, ChooseAirPiece(false), ZONE_AIRPORT);
        return;
    }
    if (g_buildingLayer[row][col] != TILE_RUNWAY_1 || Random(30) != 0 || !TestTileFlags(r, c, TILEFLAG_POWERED))
        return;
    // Four of the ten possible remainders give a helicopter, the other six a plane.
    if (Rand() % 10 < 4) {
        SpawnHelicopter(r, c);
        return;
    }
    // The rotated flag is relative to the view, so an odd map rotation reverses its meaning. This
    // undoes the reversal PlaceRunway applies when it writes the flag: alongRunway is true when
    // the runway runs through the rows.
    bool rotated = TestTileFlags(r, c, TILEFLAG_ROTATED) != 0;
    bool alongRunway = (g_mapRotation & 1) ? !rotated : rotated;
    SpawnPlane(r, c, alongRunway ? 2 : 0);
}

void ScanSeaport(int row, int col)
{
    if (RandomBits2() == 0) {
        GrowSeaPiece(row, col, ZONE_SEAPORT);
        return;
    }
    // Ships start from cranes, and only on a visit that did not try to build.
    if (g_buildingLayer[row][col] == TILE_CRANE && RandomBits2() == 0)
        SpawnShip(static_cast<int16_t>(row), static_cast<int16_t>(col));
}

void ScanMilitary(int row, int col)
{
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    // The kind of base decides what is built here. PlacePortPiece asks for no power on military
    // land, so a base grows without a connection to the grid.
    switch (g_militaryStatus) {
    case MILITARY_ARMY:
        if (RandomBits2() == 0) {
            // The barracks are the fallback when the chosen piece is refused.
            if (!PlacePortPiece(r, c, ChooseArmyPiece(), ZONE_MILITARY))
                PlacePortPiece(r, c, TILE_BARRACKS, ZONE_MILITARY);
        }
        break;
    case MILITARY_AIR_FORCE:
        if (RandomBits2() == 0)
            PlacePortPiece(r, c, ChooseAirPiece(true), ZONE_MILITARY);
        break;
    case MILITARY_NAVY:
        if (RandomBits2() == 0)
            GrowSeaPiece(row, col, ZONE_MILITARY);
        break;
    case MILITARY_MISSILE_SILOS:
        // Silos wait for no random draw: every visit to a tile that is not yet a silo tries to
        // build one.
        if (g_buildingLayer[row][col] != TILE_MISSILE_SILO)
            PlacePortPiece(r, c, TILE_MISSILE_SILO, ZONE_MILITARY);
        break;
    default:
        break;
    }
}

// Adds five runway tiles in a straight line starting at the given tile and returns 1, or returns 0
// with the land unchanged. Existing runway tiles on the line are passed over, so building along a
// runway lengthens it.
int PlaceRunway(int row, int col, int zone)
{
    bool military = zone == ZONE_MILITARY;
    // Runways alternate between the two directions as they are added.
    bool oddCount = PieceCount(TILE_RUNWAY_1, military) & 1;
    int rowStep = 0, colStep = 0;
    // Runways through the rows lie in odd columns, those through the columns in odd rows. Tile (4,
    // 7) can only run through rows and (5, 6) only through columns. At (5, 7) both are possible
    // and the parity of the count decides. A tile with both coordinates even gets none.
    if (oddCount ? (col & 1) : !(row & 1) && (col & 1))
        rowStep = 1;
    else if (row & 1)
        colStep = 1;
    else
        return 0;
    // Five tiles of the zone that are not runway yet must lie ahead.
    int free = 0;
    // Only tiles that are not runway count towards the five, so the line may be longer than five
    // tiles. Passing this test also guarantees that the writing loop below, which skips the same
    // tiles, ends inside the zone and on the map.
    for (int r = row, c = col; free < 5; r += rowStep, c += colStep) {
        if (!OnMap(r, c) || ZoneOf(r, c) != zone)
            return 0;
        int id = g_buildingLayer[r][c];
        if (id != TILE_RUNWAY_1 && id != TILE_RUNWAY_2)
            ++free;
    }
    // The flag depends on the view: a runway through the rows sets it at even map rotations and
    // leaves it clear at odd ones.
    bool orientation = (rowStep == 1) == !(g_mapRotation & 1);
    uint8_t powerFlags = military ? 0 : TILEFLAG_POWERED | TILEFLAG_CONDUCTS;
    int written = 0;
    for (int r = row, c = col; written < 5; r += rowStep, c += colStep) {
        int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
        int id = g_buildingLayer[r][c];
        if (id == TILE_RUNWAY_2)
            continue;
        // A runway tile in the same direction stays as it is. Neither case counts as written, to
        // match the count made above.
        if (id == TILE_RUNWAY_1) {
            // A runway of the other direction: the two cross here.
            if ((TestTileFlags(tr, tc, TILEFLAG_ROTATED) != 0) != orientation) {
                SetTileBuilding(tr, tc, TILE_RUNWAY_2);
                SetTileCorners(tr, tc, 0xF0);
                SetTileFlags(tr, tc, powerFlags);
                ClearTileFlags(tr, tc, TILEFLAG_ROTATED);
            }
            continue;
        }
        // Removing the old piece first clears all of a 2 x 2 block, so the runway does not leave
        // part of one beside it.
        if (id >= SMALL_PIECE_LIMIT)
            ClearPortPiece(tr, tc);
        SetTileBuilding(tr, tc, TILE_RUNWAY_1);
        SetTileCorners(tr, tc, 0xF0);
        SetTileFlags(tr, tc, powerFlags);
        if (orientation)
            SetTileFlags(tr, tc, TILEFLAG_ROTATED);
        else
            ClearTileFlags(tr, tc, TILEFLAG_ROTATED);
        ++written;
    }
    return 1;
}

// Puts a crane on the land tile and a pier of four tiles out over the water. All tests come before
// the first write, so a return of 0 means nothing has changed.
int PlaceCrane(int row, int col, int zone)
{
    int dir = -1;
    // The first direction with water next to the tile is used; if its pier does not fit, the
    // others are not tried.
    for (int d = 0; d < 4 && dir < 0; ++d)
        if (TestTileFlags(static_cast<int16_t>(row + g_pierRowSteps[d]), static_cast<int16_t>(col + g_pierColSteps[d]),
                          TILEFLAG_WATER))
            dir = d;
    if (dir < 0)
        return 0;
    // The fixed parity keeps parallel piers at least two tiles apart, so there is always a line
    // free between them.
    bool movesRows = g_pierRowSteps[dir] != 0;
    // Piers lie at even rows (left, right) or even columns (up, down).
    if (movesRows ? (col & 1) : (row & 1))
        return 0;
    // Five tiles must be open water although the pier takes four; the fifth stays free for ships.
    // With land at height 3 there, the water level must be at least 5.
    for (int i = 1; i <= 5; ++i) {
        int r = row + i * g_pierRowSteps[dir], c = col + i * g_pierColSteps[dir];
        if (!OnMap(r, c) || !(g_tileFlagLayer[r][c] & TILEFLAG_WATER) || g_buildingLayer[r][c] != 0)
            return 0;
        uint16_t altitude = g_altitudeLayer[r][c];
        if (i == 5 && WaterLevel(altitude) < LandAltitude(altitude) + 2)
            return 0; // ships need deep water at the pier's end
    }
    int16_t tr = static_cast<int16_t>(row), tc = static_cast<int16_t>(col);
    if (g_buildingLayer[row][col] >= SMALL_PIECE_LIMIT)
        ClearPortPiece(tr, tc);
    PlacePieceFootprint(row, col, TILE_CRANE, 1, zone);
    // The same view-dependent rule as for runways: a pier through the rows is marked rotated when
    // the map rotation is even.
    bool rotated = movesRows == !(g_mapRotation & 1);
    for (int i = 1; i <= 4; ++i) {
        int16_t r = static_cast<int16_t>(row + i * g_pierRowSteps[dir]);
        int16_t c = static_cast<int16_t>(col + i * g_pierColSteps[dir]);
        SetTileBuilding(r, c, TILE_PIER);
        SetTileCorners(r, c, 0xF0);
        if (rotated)
            SetTileFlags(r, c, TILEFLAG_ROTATED);
    }
    return 1;
}

// Places a 2 x 2 piece on the even-aligned block that contains the tile: tile (11, 24) gives the
// block starting at (10, 24). ClearPortPiece rounds in the same way, and the two must stay in step
// for a block to be removed as a whole.
int PlacePortBlock(int row, int col, int id, int zone)
{
    int top = row & ~1, left = col & ~1;
    if (g_buildingLayer[top][left] >= PORT_BLOCK_ID_LIMIT)
        return 0;
    // Runways and cranes are never replaced by a block, and all four tiles must lie in the zone.
    // This is settled before anything is cleared.
    for (int r = top; r <= top + 1; ++r) {
        for (int c = left; c <= left + 1; ++c) {
            int piece = g_buildingLayer[r][c];
            if (piece == TILE_RUNWAY_1 || piece == TILE_RUNWAY_2 || piece == TILE_CRANE || ZoneOf(r, c) != zone)
                return 0;
        }
    }
    // Clearing one tile of an old 2 x 2 empties all four, so the remaining tiles then fall below
    // the limit and are skipped.
    for (int r = top; r <= top + 1; ++r)
        for (int c = left; c <= left + 1; ++c)
            if (g_buildingLayer[r][c] >= SMALL_PIECE_LIMIT)
                ClearPortPiece(static_cast<int16_t>(r), static_cast<int16_t>(c));
    PlacePieceFootprint(top, left, id, 2, zone);
    return 1;
}

// A silo takes the 3 x 3 reaching up to two tiles up and left from the tile,
// as far as the military land goes. Only free tiles of the base are built
// on, so nothing else of the city or off the map is overwritten.
int PlaceSilo(int row, int col, int zone)
{
    int top = row, left = col;
    // On open military land a tile at (20, 30) gives rows 18 to 20 and columns 28 to 30. If the
    // tile above is not part of the base, the first row stays 20 and the silo extends down to 22
    // instead. The leftward search uses the row found by the upward one.
    for (int i = 0; i < 2 && top > 0 && ZoneOf(top - 1, col) == zone; ++i)
        --top;
    for (int i = 0; i < 2 && left > 0 && ZoneOf(top, left - 1) == zone; ++i)
        --left;
    const int16_t* bits = g_footprintCornerBits[g_mapRotation & 3];
    for (int r = top; r <= top + 2; ++r) {
        for (int c = left; c <= left + 2; ++c) {
            if (!OnMap(r, c) || ZoneOf(r, c) != zone)
                continue;
            int id = g_buildingLayer[r][c];
            if (id >= SMALL_PIECE_LIMIT || id == TILE_RADIOACTIVE)
                continue;
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            SetTileBuilding(tr, tc, TILE_MISSILE_SILO);
            SetTileUnderground(tr, tc, 34);
            // The corners are assigned tile by tile because some of the nine may have been
            // skipped; WriteCorners would mark those too. The order of the bits is the same as
            // there.
            uint8_t corner = 0;
            if (r == top && c == left)
                corner = static_cast<uint8_t>(bits[0]);
            else if (r == top + 2 && c == left)
                corner = static_cast<uint8_t>(bits[1]);
            else if (r == top + 2 && c == left + 2)
                corner = static_cast<uint8_t>(bits[2]);
            else if (r == top && c == left + 2)
                corner = static_cast<uint8_t>(bits[3]);
            SetTileCorners(tr, tc, corner);
        }
    }
    return 1;
}

// ---- Unzoned land --------------------------------------------------------------

bool IsHighwayDecayTile(int id)
{
    return id == 73 || id == 74 || id == 79 || id == 80 || (id >= TILE_HIGHWAY_BLOCK_FIRST && id <= 105);
}

uint8_t RubbleId()
{
    // Masking with 3 picks one of four consecutive rubble ids.
    return static_cast<uint8_t>((Rand() & 3) + TILE_RUBBLE_FIRST);
}

// A road or rail tile turns to rubble. A neighbour connection on it is gone
// with it, so it leaves the connection count too.
void RuinTransportTile(int row, int col, int16_t& connections)
{
    // The caller passes the road or the rail counter by reference, so the same steps serve both
    // networks. The counter is not taken below zero.
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    SetTileBuilding(r, c, RubbleId());
    ClearTileFlags(r, c, TILEFLAG_CONDUCTS);
    if (g_labelLayer[row][col] == LABEL_NEIGHBOUR) {
        g_labelLayer[row][col] = LABEL_NONE;
        if (connections > 0)
            --connections;
    }
}

// Applies one decay test to a transport tile. The chance follows the budget row that pays for it,
// and full funding rules decay out.
void DecayTransport(int row, int col, int id)
{
    // Roads first: a road-rail crossing falls with the roads' funding.
    if (IsRoadTile(id)) {
        // With funding at 70 the remainders 70 to 99 ruin the tile, which is 30 of 100.
        int funding = FundingPercent(BUDGET_ROADS);
        if (funding < 100 && Rand() % 100 >= funding)
            RuinTransportTile(row, col, g_roadConnections);
    } else if (IsRailTile(id)) {
        int funding = FundingPercent(BUDGET_RAIL);
        if (funding < 100 && Rand() % 100 >= funding)
            RuinTransportTile(row, col, g_railConnections);
    } else if (IsBridgeTile(id)) {
        // Wind adds to the draw of 0 to 49. At a funding of 60 a wind speed of 10 reaches 59 at
        // most and the bridge holds; at 20 the draws 40 to 49 bring it down.
        int funding = FundingPercent(BUDGET_BRIDGES);
        if (funding < 100 && Rand() % 50 + g_windSpeed >= funding) {
            Host().CenterViewOnTile(row, col);
            DemolishAt(static_cast<int16_t>(row), static_cast<int16_t>(col), true);
            PostNewsStory(STORY_BRIDGE_COLLAPSE, 0);
        }
    } else if (IsHighwayDecayTile(id)) {
        int funding = FundingPercent(BUDGET_HIGHWAYS);
        // Highways decay in 2 x 2 blocks aligned to even coordinates. Only the first tile of a
        // block makes the draw, so one draw decides all four. A tile over water becomes clear
        // instead of rubble.
        if (!(row & 1) && !(col & 1) && funding < 100 && Rand() % 100 >= funding) {
            for (int r = row; r <= row + 1; ++r) {
                for (int c = col; c <= col + 1; ++c) {
                    int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
                    SetTileBuilding(tr, tc, TestTileFlags(tr, tc, TILEFLAG_WATER) ? TILE_CLEAR : RubbleId());
                }
            }
        }
    }
}

void UpdateArcology(int row, int col)
{
    uint8_t label = g_labelLayer[row][col];
    // The test for exactly this one corner value lets a single tile of the building update the
    // record. The label must also lie in the facility range, since it is turned into a table index
    // next.
    if ((g_zoneLayer[row][col] & ZONE_CORNER_MASK) != 0x80 || label < LABEL_FACILITY_FIRST || label > LABEL_FACILITY_LAST)
        return;
    FacilityRecord& record = g_facilityTable[label - LABEL_FACILITY_FIRST];
    // Labels are shared with other facilities, whose counters must not be overwritten here.
    if (record.kind < TILE_ARCOLOGY_FIRST || record.kind > TILE_ARCOLOGY_LAST)
        return;
    // Shifting by 5 turns each map value into steps of 32. Land value 160, pollution 64 and crime
    // 32 give 5 - 2 - 1 + 12 = 14.
    int quality = (g_landValueMap[row / 2][col / 2] >> 5) - (g_pollutionMap[row / 2][col / 2] >> 5) -
                  (g_crimeMap[row / 2][col / 2] >> 5) + 12;
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    // Each missing service halves the score before it is limited to 0 to 12: a score of 14 is
    // stored as 12 with both services, 7 without power and 3 without either.
    if (!TestTileFlags(r, c, TILEFLAG_POWERED))
        quality /= 2;
    if (!TestTileFlags(r, c, TILEFLAG_WATERED))
        quality /= 2;
    record.counter = static_cast<uint8_t>(quality < 0 ? 0 : quality > 12 ? 12 : quality);
}

// Only built tiles matter here: transport may decay, and depots, marinas and arcologies have work
// of their own.
void ScanUnzonedTile(int row, int col)
{
    int id = g_buildingLayer[row][col];
    if (id < TILE_ROAD_BASE)
        return;
    if (RandomBits7() == 0) {
        DecayTransport(row, col, id);
        // Decay may have replaced the tile, so the id is read again before it selects a branch.
        id = g_buildingLayer[row][col];
    }
    if (id < TILE_RAIL_DEPOT)
        return;
    int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
    if (id == TILE_RAIL_DEPOT) {
        // The count is in tiles and a depot has four, so eight depot tiles allow a new train only
        // while fewer than two are running. Marinas below use nine tiles in the same way.
        if (TestTileFlags(r, c, TILEFLAG_POWERED) && RandomBits2() == 0 &&
            g_buildingCounts[TILE_RAIL_DEPOT] / 4 > g_trainCount)
            SpawnTrainNear(r, c);
    } else if (id == TILE_MARINA) {
        if (TestTileFlags(r, c, TILEFLAG_POWERED) && RandomBits2() == 0 && g_buildingCounts[TILE_MARINA] / 9 > g_boatCount)
            SpawnBoatsAround(r, c);
    } else if (id >= TILE_ARCOLOGY_FIRST && id <= TILE_ARCOLOGY_LAST) {
        UpdateArcology(row, col);
    }
}

} // namespace

// ---- The pieces of zone development --------------------------------------------

int ChooseAirPiece(bool military)
{
    int parking = military ? TILE_MILITARY_PARKING : TILE_CIVIL_PARKING;
    int tower = military ? TILE_MILITARY_TOWER : TILE_TOWER;
    int airBuilding = military ? TILE_MILITARY_AIR : TILE_CIVIL_AIR;
    // A runway is five tiles, so 10 tiles make 2 runways. The tests that follow form a priority
    // list, and each kind of piece is held to a ratio of this number.
    int runways = (PieceCount(TILE_RUNWAY_1, military) + PieceCount(TILE_RUNWAY_2, military)) / 5;
    // Parking is the last step of each round, so a new runway is due once parking has caught up.
    // With nothing built, 0 >= 0 makes the first piece a runway.
    if (PieceCount(parking, military) / 4 >= runways)
        return TILE_RUNWAY_1;
    if (runways > 2 * PieceCount(tower, military))
        return tower;
    if (runways > 2 * PieceCount(TILE_RADAR, military))
        return TILE_RADAR;
    if (runways > PieceCount(airBuilding, military))
        return airBuilding;
    if (runways > PieceCount(TILE_SUPPORT_2, military) / 2)
        return TILE_SUPPORT_2;
    if (runways > PieceCount(TILE_SUPPORT_3, military) / 2)
        return TILE_SUPPORT_3;
    if (runways > PieceCount(TILE_HANGAR, military) / 4)
        return TILE_HANGAR;
    return parking;
}

int ChooseSeaPiece(bool military)
{
    int warehouse = military ? TILE_MILITARY_WAREHOUSE : TILE_WAREHOUSE;
    int cranes = PieceCount(TILE_CRANE, military);
    // With nothing built, 0 >= 0 asks for a crane. One crane then calls for 4 warehouse tiles, 3
    // support buildings and 4 tiles of stacks in that order, after which 1 >= 1 asks for the next
    // crane.
    if (PieceCount(TILE_STACKS, military) / 4 >= cranes)
        return TILE_CRANE;
    if (cranes > PieceCount(warehouse, military) / 4)
        return warehouse;
    if (cranes <= PieceCount(TILE_SUPPORT_1, military) / 3)
        return TILE_STACKS;
    return TILE_SUPPORT_1;
}

int ChooseArmyPiece()
{
    // One parking block goes with twelve barracks. An empty base compares 0 > 0 and starts with
    // parking; after its 4 tiles barracks follow until there are 12.
    return PieceCount(TILE_MILITARY_PARKING, true) / 4 > PieceCount(TILE_BARRACKS, true) / 12 ? TILE_BARRACKS
                                                                                             : TILE_MILITARY_PARKING;
}

bool HasPowerNearby(int16_t row, int16_t col)
{
    // The tile itself or a neighbour on one of its sides must have power; diagonals do not count.
    // Bare land can therefore develop next to a powered building.
    return TestTileFlags(row, col, TILEFLAG_POWERED) ||
           (row > 1 && TestTileFlags(static_cast<int16_t>(row - 1), col, TILEFLAG_POWERED)) ||
           (col > 1 && TestTileFlags(row, static_cast<int16_t>(col - 1), TILEFLAG_POWERED)) ||
           (row < 127 && TestTileFlags(static_cast<int16_t>(row + 1), col, TILEFLAG_POWERED)) ||
           (col < 127 && TestTileFlags(row, static_cast<int16_t>(col + 1), TILEFLAG_POWERED));
}

// Writes a building over whatever is there; checking the land is the caller's task. The row is the
// first of the footprint and the column its last, so the building extends down and to the left.
// Arguments out of range are ignored without a result.
void PlaceZoneBuilding(int16_t row, int16_t col, int level, int buildingClass)
{
    if (level < 1 || level > 4 || buildingClass < 0 || buildingClass > CLASS_ABANDONED || !OnMap(row, col))
        return;
    int base = g_zoneBuildingBase[buildingClass][level - 1];
    int choices = g_zoneBuildingChoices[buildingClass][level - 1];
    if (level == 1) {
        int id;
        if (buildingClass == CLASS_RESIDENTIAL) {
            // Three bands of four homes by land value.
            int band = LandValueAt(row, col) >> 6;
            // The shift puts land values 0 to 63 in band 0 and 64 to 127 in band 1; everything
            // higher is held at band 2. A value of 200 gives 3, limited to 2, and so one of the
            // ids from base + 8 to base + 11.
            id = base + 4 * (band < 2 ? band : 2) + (Rand() & 3);
        } else {
            id = base + Rand() % choices;
        }
        SetTileBuilding(row, col, static_cast<uint8_t>(id));
        SetTileCorners(row, col, 0xF0);
        SetTileFlags(row, col, BUILDING_FLAGS);
        return;
    }
    // One draw serves the whole building, so all its tiles show the same id.
    int id = base + Rand() % choices;
    // This is the size less one: levels 2 and 3 both give 1, a 2 x 2, and level 4 gives 2, a 3 x
    // 3.
    int h = level / 2;
    // Larger buildings stay clear of the map's edge: the last row they can reach is 126. Outside
    // these bounds nothing is written.
    if (row < 2 || col < 2 || row > 126 - h || col > 126 - h)
        return;
    for (int r = row; r <= row + h; ++r) {
        for (int c = col - h; c <= col; ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            SetTileBuilding(tr, tc, static_cast<uint8_t>(id));
            SetTileCorners(tr, tc, 0);
            SetTileFlags(tr, tc, BUILDING_FLAGS);
        }
    }
    WriteCorners(row, col - h, h + 1);
}

void PlaceChurch(int16_t row, int16_t col)
{
    // The church covers this row and the next, this column and the one before, so these limits
    // keep all four tiles on the map.
    if (row <= 0 || row > 126 || col <= 0 || col > 126)
        return;
    for (int r = row; r <= row + 1; ++r) {
        for (int c = col - 1; c <= col; ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            SetTileBuilding(tr, tc, TILE_CHURCH);
            SetTileZone(tr, tc, ZONE_NONE); // the church leaves the zone
            SetTileCorners(tr, tc, 0);
            SetTileFlags(tr, tc, BUILDING_FLAGS);
        }
    }
    WriteCorners(row, col - 1, 2);
}

// Tells whether a tile can become part of a larger building: same zone, same height and nothing
// there that must stay. The limit sets how large the buildings to be absorbed may be: 140 admits
// single tiles, 174 also 2 x 2 buildings.
bool CanMergeTile(int row, int col, int altitude, int zone, int idLimit)
{
    // The map test comes first because callers pass neighbours that may lie outside the layers.
    if (!OnMap(row, col) || LandAltitude(g_altitudeLayer[row][col]) != altitude || ZoneOf(row, col) != zone)
        return false;
    int id = g_buildingLayer[row][col];
    if (id >= idLimit)
        return false;
    // Transport tiles have ids below the limit and must be refused separately, or growth would
    // build over them.
    return !((id >= TILE_ROAD_BASE && id <= 72) || (id >= 75 && id <= 78) || IsOnRamp(id) ||
             (id >= TILE_SUBWAY_RAIL_FIRST && id <= TILE_SUBWAY_RAIL_LAST));
}

// Takes a site up one level, as a construction site in every case. The step from 2 to 3 keeps the
// 2 x 2 footprint and needs no land, while the steps from 1 and 3 need neighbouring tiles.
void GrowZoneBuilding(int16_t row, int16_t col, int level, int zone)
{
    switch (level) {
    case 0:
        PlaceZoneBuilding(row, col, 1, CLASS_CONSTRUCTION);
        break;
    case 1: {
        int a = LandAltitude(g_altitudeLayer[row][col]);
        auto t = [&](int r, int c) { return CanMergeTile(r, c, a, zone, 140); };
        int anchorRow, anchorCol;
        // The tile is tried as each corner of a 2 x 2 in turn, and the first square whose other
        // three tiles can merge is taken. For tile (10, 20) the first square covers rows 10 to 11
        // and columns 20 to 21, so its anchor is (10, 21). If none fits, nothing changes.
        if (t(row + 1, col) && t(row, col + 1) && t(row + 1, col + 1)) {
            anchorRow = row;
            anchorCol = col + 1;
        } else if (t(row + 1, col) && t(row, col - 1) && t(row + 1, col - 1)) {
            anchorRow = row;
            anchorCol = col;
        } else if (t(row, col + 1) && t(row - 1, col) && t(row - 1, col + 1)) {
            anchorRow = row - 1;
            anchorCol = col + 1;
        } else if (t(row, col - 1) && t(row - 1, col) && t(row - 1, col - 1)) {
            anchorRow = row - 1;
            anchorCol = col;
        } else {
            break;
        }
        PlaceZoneBuilding(static_cast<int16_t>(anchorRow), static_cast<int16_t>(anchorCol), 2, CLASS_CONSTRUCTION);
        break;
    }
    case 2:
        PlaceZoneBuilding(row, col, 3, CLASS_CONSTRUCTION);
        break;
    case 3:
        GrowToThreeByThree(row, col, zone);
        break;
    default:
        break;
    }
}

// Finds the whole 2 x 2 from any one of its tiles and turns it into four abandoned single
// buildings. The caller must know the tile belongs to a 2 x 2, since a corner of a larger building
// has the same kind of bit.
void SplitTwoByTwo(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    int corners = g_zoneLayer[row][col] & ZONE_CORNER_MASK;
    int j;
    // Exactly one bit must be set. A single building has all four and an inner tile has none, so
    // both are left alone.
    switch (corners) {
    case 0x10: j = 0; break;
    case 0x20: j = 1; break;
    case 0x40: j = 2; break;
    case 0x80: j = 3; break;
    default: return; // not a corner of a 2 x 2
    }
    // Removing the map rotation gives the true position of the tile in its square. At rotation 0,
    // tile (11, 19) with 0x20 gives 1, the lower left, so the anchor is (10, 20). At rotation 1
    // the same bit gives 0, the upper left.
    int k = (j - g_mapRotation) & 3;
    static const int kAnchorSteps[4][2] = {{0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
    int anchorRow = row + kAnchorSteps[k][0], anchorCol = col + kAnchorSteps[k][1];
    for (int r = anchorRow; r <= anchorRow + 1; ++r)
        for (int c = anchorCol - 1; c <= anchorCol; ++c)
            PlaceZoneBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), 1, CLASS_ABANDONED);
}

// Leaves the building abandoned at its level or, with split set, breaks it into smaller ones.
// Level 1 cannot be split, and level 3 drops to level 2 on the same four tiles.
void BreakUpBuilding(int16_t row, int16_t col, int level, int split)
{
    switch (level) {
    case 1:
        PlaceZoneBuilding(row, col, 1, CLASS_ABANDONED);
        break;
    case 2:
        if (split) {
            PlaceZoneBuilding(row, col, 1, CLASS_ABANDONED);
            PlaceZoneBuilding(static_cast<int16_t>(row + 1), col, 1, CLASS_ABANDONED);
            PlaceZoneBuilding(static_cast<int16_t>(row + 1), static_cast<int16_t>(col - 1), 1, CLASS_ABANDONED);
            PlaceZoneBuilding(row, static_cast<int16_t>(col - 1), 1, CLASS_ABANDONED);
        } else {
            PlaceZoneBuilding(row, col, 2, CLASS_ABANDONED);
        }
        break;
    case 3:
        PlaceZoneBuilding(row, col, split ? 2 : 3, CLASS_ABANDONED);
        break;
    case 4:
        if (split) {
            // The eight outer tiles become single buildings first. The centre is skipped because
            // the 2 x 2 placed next covers it wherever it lands.
            for (int r = row; r <= row + 2; ++r)
                for (int c = col - 2; c <= col; ++c)
                    if (!(r == row + 1 && c == col - 1))
                        PlaceZoneBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), 1, CLASS_ABANDONED);
            // Two bits of one draw choose the position: bit 0 moves the 2 x 2 down a row, bit 1
            // moves it left a column. A draw ending in 3 does both. It stays inside the old 3 x 3
            // and leaves five single buildings around it.
            int draw = Rand();
            PlaceZoneBuilding(static_cast<int16_t>(row + (draw & 1)), static_cast<int16_t>(col - ((draw & 3) / 2)), 3,
                              CLASS_ABANDONED);
        } else {
            PlaceZoneBuilding(row, col, 4, CLASS_ABANDONED);
        }
        break;
    default:
        break;
    }
}

// Tries one piece on a port or base tile. A return of 0 means it was refused, which is what makes
// callers try their fallback.
int PlacePortPiece(int16_t row, int16_t col, int id, int zone)
{
    if (!OnMap(row, col))
        return 0;
    if (zone != ZONE_MILITARY && !HasPowerNearby(row, col))
        return 0;
    if ((id >= TILE_TOWER && id <= TILE_BARRACKS) || id == TILE_RADAR) {
        // An occupied tile is left as it is, yet the call still returns 1, so no fallback follows.
        if (g_buildingLayer[row][col] < SMALL_PIECE_LIMIT) {
            PlacePieceFootprint(row, col, id, 1, zone);
        }
        return 1;
    }
    switch (id) {
    case TILE_RUNWAY_1:
        return PlaceRunway(row, col, zone);
    case TILE_CRANE:
        return PlaceCrane(row, col, zone);
    case TILE_CIVIL_PARKING:
    case TILE_MILITARY_PARKING:
    case TILE_WAREHOUSE:
    case TILE_MILITARY_WAREHOUSE:
    case TILE_STACKS:
    case TILE_HANGAR:
        return PlacePortBlock(row, col, id, zone);
    case TILE_MISSILE_SILO:
        return PlaceSilo(row, col, zone);
    default:
        return 1;
    }
}

// Empties the piece on a tile without changing its zone, so the land can be built on again.
void ClearPortPiece(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    int id = g_buildingLayer[row][col];
    // Ids up to the last zone building, which include roads and bare land, are not port pieces and
    // are left alone.
    if (id <= TILE_ZONE_BUILDING_LAST)
        return;
    auto clear = [](int r, int c) {
        int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
        SetTileBuilding(tr, tc, TILE_CLEAR);
        SetTileCorners(tr, tc, 0);
        ClearTileFlags(tr, tc, TILEFLAG_POWERED | TILEFLAG_CONDUCTS);
    };
    // Pieces in this range occupy one tile. Others are cleared as the even-aligned 2 x 2 in which
    // PlacePortBlock puts them.
    if (id >= TILE_STATUE && id <= TILE_RADAR) {
        clear(row, col);
        return;
    }
    int top = row & ~1, left = col & ~1;
    for (int r = top; r <= top + 1; ++r)
        for (int c = left; c <= left + 1; ++c)
            clear(r, c);
}

void ScanZones(int16_t rowOffset, int16_t colOffset)
{
    // Churches are counted in tiles, so two of them make 8 and serve 20000 people; a population of
    // 25000 asks for another. The answer is fixed for the whole pass, so more than one site may
    // become a church before it is worked out again.
    bool churchWanted = g_population > PEOPLE_PER_CHURCH_TILE * g_buildingCounts[TILE_CHURCH];
    // The offsets are reduced to 0 to 3, so one call covers a sixteenth of the map, and the
    // sixteen pairs of offsets together reach each tile once.
    for (int row = rowOffset & 3; row < MAP_SIZE; row += 4) {
        for (int col = colOffset & 3; col < MAP_SIZE; col += 4) {
            int zone = ZoneOf(row, col);
            switch (zone) {
            case ZONE_LIGHT_RES:
            case ZONE_DENSE_RES:
            case ZONE_LIGHT_COMM:
            case ZONE_DENSE_COMM:
            case ZONE_LIGHT_IND:
            case ZONE_DENSE_IND:
                ScanZonedTile(row, col, zone, churchWanted);
                break;
            case ZONE_MILITARY:
                ScanMilitary(row, col);
                break;
            case ZONE_AIRPORT:
                ScanAirport(row, col);
                break;
            case ZONE_SEAPORT:
                ScanSeaport(row, col);
                break;
            case ZONE_NONE:
                ScanUnzonedTile(row, col);
                break;
            default:
                break;
            }
        }
    }
    // What the scan changed is drawn by the monthly full redraw.
    Host().EmptyDirtyRect();
}
