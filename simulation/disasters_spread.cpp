// The life of the disaster marks in the label layer, and the tile effects
// that set, clear and leave them.
#include "simulation/disasters.h"

#include "simulation/city_state.h"
#include "simulation/facilities.h"
#include "simulation/host.h"
#include "simulation/network_pieces.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/tile_groups.h"
#include "simulation/demolition.h"
#include "simulation/world.h"
#include "simulation/zones.h"

// Ages the disaster marks in the label layer one step at a time and applies their effects to the
// tiles. SpreadDisaster scans the map row by row and hands each mark to the routine of its kind,
// which draws random numbers to decide whether it moves, spreads, wrecks or dies out; emergency
// units act on their neighbours in the same scan. Writes go straight into the layer being scanned,
// so a mark placed at a higher row or column can act again in the same step. DestroyBuilding also
// records the story class, which is -1 until something is destroyed.
int16_t g_disasterStoryParam = -1;

namespace {

constexpr uint8_t TILE_CHEMICAL_1 = 133;
constexpr uint8_t TILE_CHEMICAL_2 = 159;
constexpr uint8_t TILE_CHEMICAL_3 = 188;
// Flood water stops spreading ever further below this strength, and starts
// washing buildings away below the second.
constexpr int FLOOD_CALMING = 52;
constexpr int FLOOD_DESTROYING = 30;

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

bool IsMark(int code)
{
    return code >= LABEL_TOXIC;
}

bool IsSign(int code)
{
    return code >= LABEL_SIGN_FIRST && code <= LABEL_SIGN_LAST;
}

bool IsFacility(int code)
{
    return code >= LABEL_FACILITY_FIRST && code <= LABEL_FACILITY_LAST;
}

void ClearTraffic(int row, int col)
{
    // One traffic cell covers two by two tiles: clearing for tile (11, 20) empties cell (5, 10),
    // which also serves row 10 and column 21.
    g_trafficMap[row / 2][col / 2] = 0;
}

// Overwrites the old code without freeing it, so a caller must first free the code of a sign or
// facility.
void SetLabel(int row, int col, uint8_t code)
{
    g_labelLayer[row][col] = code;
    Host().InvalidateTile(static_cast<int16_t>(row), static_cast<int16_t>(col));
}

// A facility whose building was destroyed: its code is freed when the
// demolition left it on the tile.
void FreeFacilityLeft(int row, int col)
{
    uint8_t code = g_labelLayer[row][col];
    if (IsFacility(code)) {
        FreeLabelCode(code);
        g_labelLayer[row][col] = LABEL_NONE;
    }
}

// The first tile, in visiting order, whose change the dirty rectangle does
// not cover.
struct RedrawFrom {
    bool set = false;
    int16_t row = 0;
    int16_t col = 0;
    void Note(int r, int c)
    {
        // Only the first call counts. The scan goes in row order, so the kept tile is the earliest
        // one noted and the redraw can start there.
        if (!set) {
            set = true;
            row = static_cast<int16_t>(r);
            col = static_cast<int16_t>(c);
        }
    }
};

// Footprint of the building `id` covering the tile: reference corner (first
// row, last column) and side.
struct Footprint {
    int16_t row;
    int16_t col;
    int size;
};

Footprint FootprintOf(int row, int col, int id)
{
    Footprint f{static_cast<int16_t>(row), static_cast<int16_t>(col), 1};
    // FindFootprint moves row and col from the asked tile to the reference corner. With side 3 and
    // corner (10, 20) the building covers rows 10 to 12 and columns 18 to 20.
    f.size = FindFootprint(f.row, f.col, id);
    return f;
}

// A burning tile acts on one visit in four. One draw of 0 to 7 then picks the action: 0 to 3 try
// to light a neighbour, 5 wrecks the building here, and 4, 6 and 7 let the fire burn out with a
// chance that grows with the fire coverage.
void SpreadFire(int r, int c, RedrawFrom& redraw)
{
    if (Rand() % 4 != 0)
        return;
    if (IsWater(r, c)) {
        SetLabel(r, c, LABEL_NONE);
        return;
    }
    int k = Rand() % 8;
    uint8_t id = g_buildingLayer[r][c];
    if (k < 4) {
        int nr = r + g_spreadNeighbours[k][0], nc = c + g_spreadNeighbours[k][1];
        if (!OnMap(nr, nc))
            return;
        bool wasBurning = g_labelLayer[nr][nc] == LABEL_FIRE;
        if (!IgniteTile(static_cast<int16_t>(nr), static_cast<int16_t>(nc), false) || !wasBurning)
            redraw.Note(r, c);
    } else if (k == 5) {
        if (id < TILE_BUILDING_FIRST)
            return;
        // The footprint has to be found while the building still stands, because the toxic marks
        // below need it after the demolition.
        Footprint f = FootprintOf(r, c, id);
        DestroyBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), true, true);
        // DestroyBuilding has just set the footprint burning; this puts out only the tile the fire
        // came from, and the others burn on.
        BurnOutTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
        if (RandomBits4() == 0)
            SpawnExplosion(static_cast<int16_t>(r), static_cast<int16_t>(c), 0, 0, 1);
        if (id == TILE_CHEMICAL_1 || id == TILE_CHEMICAL_2 || id == TILE_CHEMICAL_3) {
            for (int fr = f.row; fr < f.row + f.size; ++fr)
                for (int fc = f.col - f.size + 1; fc <= f.col; ++fc)
                    MarkToxic(static_cast<int16_t>(fr), static_cast<int16_t>(fc));
        }
        redraw.Note(r, c);
    } else {
        int coverage = g_fireMap[r / 4][c / 4];
        // The chance is coverage + 8 in 256: one in 32 without coverage, one in four with coverage
        // 56. The 8 lets a fire end even where coverage is 0.
        if (Rand() % 256 < coverage + 8) {
            DestroyBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), true, true);
            BurnOutTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
            redraw.Note(r, c);
        }
    }
}

void SpreadRiots(int r, int c, uint8_t code)
{
    if (Rand() % 4 != 0)
        return;
    if (Rand() % 256 == 0 || IsWater(r, c)) {
        SetLabel(r, c, LABEL_NONE);
        return;
    }
    ClearTraffic(r, c);
    int k = Rand() % 128;
    // k doubles as the neighbour index, so 4 of 128 draws light a fire, each side equally often.
    // IgniteTile refuses places outside the map.
    if (k < 4)
        IgniteTile(static_cast<int16_t>(r + g_spreadNeighbours[k][0]),
                   static_cast<int16_t>(c + g_spreadNeighbours[k][1]), false);
    // 254 walks toward lower rows and columns, 253 toward higher ones.
    int step = code == LABEL_RIOT_2 ? -1 : 1;
    int rowStreet = r + step, colStreet = c + step;
    bool alongRow = OnMap(rowStreet, c) && IsRoadLike(g_buildingLayer[rowStreet][c]);
    bool alongCol = OnMap(r, colStreet) && IsRoadLike(g_buildingLayer[r][colStreet]);
    const uint8_t other = code == LABEL_RIOT_2 ? LABEL_RIOT_1 : LABEL_RIOT_2;
    // At a dead end the group stays where it is and takes the other code, which reverses its walk
    // the next time it acts.
    if (!alongRow && !alongCol) {
        SetLabel(r, c, other);
        return;
    }
    // The old tile is given up before the new one is tried. One time in eight a group walking the
    // opposite way stays behind, so rioters can multiply; if MarkTile refuses the new tile because
    // of a facility, a thing or a mark, the walking group is gone.
    SetLabel(r, c, Rand() % 8 == 0 ? other : LABEL_NONE);
    if (alongRow && alongCol)
        alongRow = (Rand() & 1) == 0;
    if (alongRow)
        MarkTile(static_cast<int16_t>(rowStreet), static_cast<int16_t>(c), code);
    else
        MarkTile(static_cast<int16_t>(r), static_cast<int16_t>(colStreet), code);
}

// A cloud acts on half of its visits. It moves rather than grows: the old tile is cleared before
// the new one is marked, so the cloud also disappears when it drifts off the map or onto a tile
// that MarkTile refuses.
void SpreadToxic(int r, int c, RedrawFrom& redraw)
{
    if (Rand() % 2 != 0)
        return;
    if (RandomBits6() == 0 || (IsWater(r, c) && Rand() % 16 == 0)) {
        SetLabel(r, c, LABEL_NONE);
        return;
    }
    uint8_t id = g_buildingLayer[r][c];
    if (id >= TILE_ZONE_BUILDING_FIRST && id <= TILE_ZONE_BUILDING_LAST &&
        g_zoneBuildingKind[id - TILE_ZONE_BUILDING_FIRST] == ZONE_KIND_BUILDING) {
        Footprint f = FootprintOf(r, c, id);
        int level = f.size == 2 ? 2 : f.size == 3 ? 4 : f.size;
        BreakUpBuilding(f.row, f.col, level, 0);
    }
    int here = LandAltitude(g_altitudeLayer[r][c]);
    int lowest = here, chosen = -1;
    for (int i = 0; i < 4; ++i) {
        int nr = r + g_toxicFlowOrder[i][0], nc = c + g_toxicFlowOrder[i][1];
        if (!OnMap(nr, nc))
            continue;
        int a = LandAltitude(g_altitudeLayer[nr][nc]);
        // The test is strict, so the earlier direction wins a tie: from altitude 5 with neighbours
        // 4, 3, 3 and 6 in flow order the second one, row + 1, is chosen.
        if (a < lowest) {
            lowest = a;
            chosen = i;
        }
    }
    if (chosen < 0)
        chosen = Rand() % 4;
    SetLabel(r, c, LABEL_NONE);
    MarkToxic(static_cast<int16_t>(r + g_toxicFlowOrder[chosen][0]), static_cast<int16_t>(c + g_toxicFlowOrder[chosen][1]));
    redraw.Note(r, c);
}

// g_floodTicks divides a flood into phases. From a start of 60 the first step already sees 59, so
// water spreads on each visit for eight steps (59 to 52). From 51 down it acts on one visit in
// four, from 29 down it may also wash buildings away, and at 0 it spreads no more and a tile dries
// up on a coin toss.
void SpreadFlood(int r, int c, RedrawFrom& redraw)
{
    if (g_floodTicks == 0 && RandomBit() == 1) {
        SetLabel(r, c, LABEL_NONE);
        return;
    }
    if (g_floodTicks < FLOOD_CALMING && Rand() % 4 != 0)
        return;
    if (g_floodTicks < FLOOD_DESTROYING && Rand() % 4 == 0 && g_buildingLayer[r][c] >= TILE_BUILDING_FIRST) {
        // The tile loses its water together with the building, but while strength is left the draw
        // below can still pass the flood on from here.
        DestroyBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), false, false);
        SetLabel(r, c, LABEL_NONE);
    }
    if (g_floodTicks <= 0)
        return;
    int k = Rand() % 4;
    int nr = r + g_spreadNeighbours[k][0], nc = c + g_spreadNeighbours[k][1];
    FloodTile(static_cast<int16_t>(nr), static_cast<int16_t>(nc), LandAltitude(g_altitudeLayer[r][c]));
    if (!OnMap(nr, nc) || g_labelLayer[nr][nc] != LABEL_FLOOD)
        redraw.Note(r, c);
}

// Emergency units standing next to marks put out fires and clear rioters.
void RunUnit(int r, int c, uint8_t code, RedrawFrom& redraw)
{
    const ThingRecord& thing = g_thingTable[code - LABEL_THING_FIRST];
    // Each call draws its own neighbour, so a military unit may put out a fire on one side and
    // clear rioters on another in the same step.
    auto neighbour = [r, c](auto action) {
        int k = Rand() % 4;
        action(static_cast<int16_t>(r + g_spreadNeighbours[k][0]), static_cast<int16_t>(c + g_spreadNeighbours[k][1]));
    };
    auto burnOut = [](int16_t nr, int16_t nc) {
        if (OnMap(nr, nc))
            BurnOutTile(nr, nc);
    };
    auto clearRiots = [](int16_t nr, int16_t nc) {
        if (OnMap(nr, nc))
            ClearRiotMark(nr, nc);
    };
    switch (thing.type) {
    case THING_FIRE_UNIT:
        neighbour(burnOut);
        break;
    case THING_MILITARY_UNIT:
        neighbour(burnOut);
        neighbour(clearRiots);
        break;
    case THING_POLICE_UNIT:
        if (RandomBits4() == 0)
            neighbour(burnOut);
        neighbour(clearRiots);
        break;
    default:
        return;
    }
    redraw.Note(r, c);
}

} // namespace

bool IsRoadLike(int id)
{
    return (id >= TILE_RUBBLE_FIRST && id <= TILE_RUBBLE_LAST) || IsRoadTile(id);
}

bool IsStreet(int id)
{
    return IsRoadTile(id);
}

int BuildingClass(int id, int zone)
{
    if (id < TILE_SPECIAL_FIRST)
        return zone & ZONE_CODE_MASK;
    if (id <= TILE_HYDRO_2)
        return 10;
    // The highest id, 255, gives class 66, the last entry of g_disasterPriority, so this offset
    // and BUILDING_CLASSES have to change together.
    return id - 189;
}

int IgniteTile(int16_t row, int16_t col, bool forced)
{
    if (!OnMap(row, col) || IsWater(row, col))
        return 0;
    // This test is all that a forced fire skips; water, things and existing marks refuse it too.
    if (!forced && g_buildingLayer[row][col] <= TILE_RADIOACTIVE)
        return 0;
    uint8_t code = g_labelLayer[row][col];
    if (IsSign(code)) {
        FreeLabelCode(code);
    } else if (IsFacility(code)) {
        DestroyBuilding(row, col, true, true);
        FreeFacilityLeft(row, col);
    } else if (code == LABEL_NEIGHBOUR) {
        // The fire replaces the code of the connection, so the count it belonged to has to drop by
        // one.
        if (IsRoadTile(g_buildingLayer[row][col]))
            --g_roadConnections;
        else
            --g_railConnections;
    } else if (code != LABEL_NONE) {
        // A moving thing, a disaster mark or an unused code.
        return 0;
    }
    SetLabel(row, col, LABEL_FIRE);
    ClearTraffic(row, col);
    return 1;
}

// Land exactly at the level is flooded. Unlike a fire, flood water leaves a neighbour connection
// alone.
void FloodTile(int16_t row, int16_t col, int level)
{
    if (!OnMap(row, col) || LandAltitude(g_altitudeLayer[row][col]) > level)
        return;
    int terrain = g_terrainLayer[row][col];
    if (terrain >= 16 && terrain <= 31)
        return;
    uint8_t code = g_labelLayer[row][col];
    if (IsSign(code)) {
        FreeLabelCode(code);
    } else if (IsFacility(code)) {
        DestroyBuilding(row, col, true, false);
        FreeFacilityLeft(row, col);
    } else if (code != LABEL_NONE) {
        return;
    }
    SetLabel(row, col, LABEL_FLOOD);
    ClearTraffic(row, col);
}

void MarkTile(int16_t row, int16_t col, uint8_t code)
{
    if (!OnMap(row, col))
        return;
    uint8_t old = g_labelLayer[row][col];
    // Mark codes lie above the facility codes, so this also refuses a tile that already has a
    // mark: walking rioters and drifting clouds do not replace a fire.
    if (old >= LABEL_FACILITY_FIRST)
        return;
    if (IsSign(old))
        FreeLabelCode(old);
    SetLabel(row, col, code);
}

void MarkToxic(int16_t row, int16_t col)
{
    MarkTile(row, col, LABEL_TOXIC);
}

bool ForceMark(int16_t row, int16_t col, uint8_t code)
{
    if (!OnMap(row, col))
        return false;
    uint8_t old = g_labelLayer[row][col];
    if (old != LABEL_NONE && !IsSign(old) && !IsMark(old))
        return false;
    if (IsSign(old))
        FreeLabelCode(old);
    SetLabel(row, col, code);
    return true;
}

void BurnOutTile(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || g_labelLayer[row][col] != LABEL_FIRE)
        return;
    SetLabel(row, col, LABEL_NONE);
    uint8_t id = g_buildingLayer[row][col];
    if (IsTunnelPortal(id))
        return;
    // Ids up to the on-ramps burn down to one of four rubble tiles. Above them the building falls
    // only when all corner bits of its zone byte are set on this tile; otherwise the fire goes out
    // and the building stays.
    if (id <= TILE_ONRAMP_LAST) {
        DemolishAt(row, col, false);
        SetTileBuilding(row, col, static_cast<uint8_t>(TILE_RUBBLE_FIRST + Random(4)));
    } else if ((g_zoneLayer[row][col] & ZONE_CORNER_MASK) == ZONE_CORNER_MASK) {
        DemolishAt(row, col, false);
    }
}

void ClearRiotMark(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    uint8_t code = g_labelLayer[row][col];
    if (code == LABEL_RIOT_1 || code == LABEL_RIOT_2)
        SetLabel(row, col, LABEL_NONE);
}

void DestroyBuilding(int16_t row, int16_t col, bool animated, bool setFire)
{
    if (!OnMap(row, col))
        return;
    // Id, zone and footprint are read before DemolishAt changes the tile, since the fire and the
    // story class below depend on what stood here.
    uint8_t id = g_buildingLayer[row][col];
    if (IsTunnelPortal(id))
        return;
    uint8_t zone = g_zoneLayer[row][col];
    Footprint f = FootprintOf(row, col, id);
    DemolishAt(row, col, animated);
    if (setFire) {
        for (int r = f.row; r < f.row + f.size; ++r)
            for (int c = f.col - f.size + 1; c <= f.col; ++c)
                if (OnMap(r, c) && !IsWater(r, c))
                    ForceMark(static_cast<int16_t>(r), static_cast<int16_t>(c), LABEL_FIRE);
    }
    int cls = BuildingClass(id, zone);
    // A tie keeps the earlier class: after an airport (priority 4) a seaport (8) takes over, and
    // class 32 (8) then changes nothing. The test for a negative value comes first because -1
    // cannot index the table.
    if (g_disasterStoryParam < 0 || g_disasterPriority[g_disasterStoryParam] < g_disasterPriority[cls])
        g_disasterStoryParam = static_cast<int16_t>(cls);
}

// The flags are raised before a mark acts, so the step in which the last mark dies still returns
// non-zero and a later call reports the end. Units met in the scan do not count.
int SpreadDisaster()
{
    if (g_floodTicks > 0)
        --g_floodTicks;
    bool fire = false, riots = false, toxic = false, flood = false;
    RedrawFrom redraw;
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            uint8_t code = g_labelLayer[r][c];
            if (code <= LABEL_FACILITY_LAST)
                continue;
            switch (code) {
            case LABEL_FIRE:
                fire = true;
                SpreadFire(r, c, redraw);
                break;
            case LABEL_RIOT_1:
            case LABEL_RIOT_2:
                riots = true;
                redraw.Note(r, c);
                SpreadRiots(r, c, code);
                break;
            case LABEL_TOXIC:
                toxic = true;
                SpreadToxic(r, c, redraw);
                break;
            case LABEL_FLOOD:
                flood = true;
                SpreadFlood(r, c, redraw);
                break;
            default:
                if (code <= LABEL_THING_LAST)
                    RunUnit(r, c, code, redraw);
                break;
            }
        }
    }
    if (riots && Rand() % 8 == 0)
        Host().PlaySoundEffect(SOUND_RIOTS);
    if (flood && Rand() % 8 == 0)
        Host().PlaySoundEffect(SOUND_FLOOD);
    if (fire)
        Host().PlayLoopSound(SOUND_FIRE, LOOP_FOREVER);
    // Gusts need both counters, so they stop when the flood strength reaches 0 even with storm
    // ticks left.
    if (g_floodTicks > 0 && g_stormTicks > 0) {
        if (Rand() % 8 == 0)
            Host().PlaySoundEffect(SOUND_HURRICANE);
        if (RandomBit() == 0) {
            int16_t gr = Random(MAP_SIZE);
            int16_t gc = Random(MAP_SIZE);
            if (g_buildingLayer[gr][gc] > TILE_ZONE_BUILDING_FIRST) {
                if (g_autoGoto)
                    Host().CenterViewOnTile(gr, gc);
                DestroyBuilding(gr, gc, true, false);
            }
        }
        --g_stormTicks;
    }
    Host().EraseFootprintHighlight();
    if (redraw.set)
        Host().RedrawCityViewFrom(redraw.row, redraw.col);
    else
        Host().RedrawDirtyRect();
    Host().ShowFootprintHighlight();
    Host().PaintView();
    return fire || riots || toxic || flood;
}
