/*
 * Sends trips from a zone's tile by a random walk with backtracking, and books the successful ones
 * as road traffic and transit riders. WalkTrip finds a start near the tile, then asks NextStep for
 * each neighbour whether the trip arrives, fails or moves on, and in which mode and at what cost.
 * The local path array holds mode, open directions and cost for each step, while the shared
 * coordinate ring holds the matching tiles; the two must grow and shrink together. RecordTrip
 * empties the ring into the traffic map and rider counts, and DecayTraffic later thins the map.
 */
#include "simulation/traffic.h"

#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

namespace {

// A trip's path lives in the coordinate ring, which holds at most 511 tiles.
constexpr int MAX_TRIP_TILES = COORD_QUEUE_SIZE - 1;
// Depth bits of the altitude word that mark a tile above a road tunnel.
constexpr uint16_t TUNNEL_DEPTH_BITS = 0x7C00;

// One tile of the walk: how the trip travels there, the directions not yet
// tried from it and the cost of reaching it.
struct TripLevel {
    uint8_t mode;
    // Bit d stands for direction d. A bit is cleared when its direction is tried, so coming back
    // to this level never repeats one.
    uint8_t open;
    // Total since the start, not the price of this step. Backing up therefore also takes back what
    // the abandoned tiles had cost.
    int16_t cost;
};

enum class StepResult { Fail, Arrive, Move };
struct TripStep {
    StepResult result;
    uint8_t mode;
    int cost;
};

constexpr TripStep kFail = {StepResult::Fail, 0, 0};
constexpr TripStep kArrive = {StepResult::Arrive, 0, 0};

TripStep MoveTo(uint8_t mode, int cost)
{
    return {StepResult::Move, mode, cost};
}

bool IsDestinationBuilding(int id)
{
    return id >= TILE_ARCOLOGY_FIRST; // the arcologies and the dome
}

bool IsBusDepot(int id) { return id == TILE_BUS_DEPOT; }
bool IsRailDepot(int id) { return id == TILE_RAIL_DEPOT; }
bool IsSubwayStation(int id) { return id == TILE_SUBWAY_STATION; }

// The trip's next tile (r, c) seen from a tile travelled in the given mode.
TripStep NextStep(uint8_t mode, uint16_t destinations, int r, int c)
{
    int id = g_buildingLayer[r][c];
    // Bit test on the tile's zone code: with the mask 0xFFF8, a tile of zone 3 arrives and one of
    // zone 2 does not. Bit 0 is clear in every mask, so a tile with zone code 0 never ends a trip
    // this way.
    bool reachesZone = (destinations >> (g_zoneLayer[r][c] & ZONE_CODE_MASK)) & 1;
    switch (mode) {
    case TRIP_ROAD:
    case TRIP_BUS_ROAD: {
        bool bus = mode == TRIP_BUS_ROAD;
        // Tested before the tile types, so a tile in a wanted zone ends the trip whatever stands
        // on it.
        if (reachesZone)
            return kArrive;
        if (IsTunnelPortal(id))
            return bus ? MoveTo(TRIP_BUS_TUNNEL, 2) : MoveTo(TRIP_TUNNEL, 3);
        if (IsBridgeTile(id))
            return bus ? MoveTo(TRIP_BUS_BRIDGE, 2) : MoveTo(TRIP_BRIDGE, 3);
        if (IsOnRamp(id))
            return bus ? MoveTo(TRIP_BUS_HIGHWAY, 2) : MoveTo(TRIP_HIGHWAY, 2);
        if (IsRoadTile(id))
            return MoveTo(mode, bus ? 2 : 3);
        // A car trip boards the bus here, while a bus trip gets off and goes on as
        // TRIP_LEAVING_TRANSIT.
        if (IsBusDepot(id))
            return MoveTo(bus ? TRIP_LEAVING_TRANSIT : TRIP_BUS_DEPOT, 4);
        if (IsRailDepot(id))
            return MoveTo(TRIP_RAIL_DEPOT, 4);
        if (IsSubwayStation(id))
            return MoveTo(TRIP_SUBWAY_STATION, 4);
        if (IsDestinationBuilding(id))
            return kArrive;
        return kFail;
    }
    // The zone is not looked at in this mode: a trip must first leave by an on-ramp, which returns
    // it to the matching road mode.
    case TRIP_HIGHWAY:
    case TRIP_BUS_HIGHWAY:
        if (IsHighwayTile(id))
            return MoveTo(mode, 1);
        if (IsOnRamp(id))
            return MoveTo(mode == TRIP_HIGHWAY ? TRIP_ROAD : TRIP_BUS_ROAD, 1);
        return kFail;
    case TRIP_TUNNEL:
    case TRIP_BUS_TUNNEL: {
        int cost = mode == TRIP_TUNNEL ? 3 : 2;
        // Under the ground the building on the surface does not matter, so the depth bits are
        // tested before the road that ends the tunnel.
        if (g_altitudeLayer[r][c] & TUNNEL_DEPTH_BITS)
            return MoveTo(mode, cost);
        if (IsRoadTile(id))
            return MoveTo(mode == TRIP_TUNNEL ? TRIP_ROAD : TRIP_BUS_ROAD, cost);
        return kFail;
    }
    case TRIP_BRIDGE:
    case TRIP_BUS_BRIDGE: {
        int cost = mode == TRIP_BRIDGE ? 3 : 2;
        if (IsBridgeTile(id))
            return MoveTo(mode, cost);
        if (IsRoadTile(id))
            return MoveTo(mode == TRIP_BRIDGE ? TRIP_ROAD : TRIP_BUS_ROAD, cost);
        return kFail;
    }
    case TRIP_BUS_DEPOT:
        if (reachesZone)
            return kArrive;
        if (IsBusDepot(id))
            return MoveTo(TRIP_BUS_DEPOT, 4);
        if (IsRoadTile(id))
            return MoveTo(TRIP_BUS_ROAD, 2);
        return kFail;
    // A mode of its own for getting off. TRIP_RAIL_DEPOT leads only to rails and
    // TRIP_SUBWAY_STATION only to subway pieces, so a trip that kept those modes could not reach a
    // street or a zone next to its stop.
    case TRIP_LEAVING_TRANSIT:
        if (reachesZone)
            return kArrive;
        if (IsBusDepot(id) || IsRailDepot(id))
            return MoveTo(TRIP_LEAVING_TRANSIT, 4);
        if (IsRoadTile(id))
            return MoveTo(TRIP_ROAD, 3);
        return kFail;
    case TRIP_RAIL_DEPOT:
        if (IsRailDepot(id))
            return MoveTo(TRIP_RAIL_DEPOT, 4);
        if (IsRailTile(id))
            return MoveTo(TRIP_RAIL, 1);
        return kFail;
    // Boarding leads only to the underground layer; what stands on the surface next to the station
    // is ignored.
    case TRIP_SUBWAY_STATION:
        if (IsSubwayPiece(g_undergroundLayer[r][c]))
            return MoveTo(TRIP_SUBWAY, 1);
        return kFail;
    case TRIP_RAIL:
        if (IsRailDepot(id))
            return MoveTo(TRIP_LEAVING_TRANSIT, 4);
        if (IsRailTile(id))
            return MoveTo(TRIP_RAIL, 1);
        if (IsDestinationBuilding(id))
            return kArrive;
        return kFail;
    case TRIP_SUBWAY:
        if (IsSubwayStation(id))
            return MoveTo(TRIP_LEAVING_TRANSIT, 4);
        if (IsSubwayPiece(g_undergroundLayer[r][c]))
            return MoveTo(TRIP_SUBWAY, 1);
        return kFail;
    default:
        return kFail;
    }
}

// The mode a trip starts in from a nearby tile, or -1 when it cannot start
// there.
int StartMode(int id)
{
    if (IsRoadTile(id))
        return TRIP_ROAD;
    if (IsBusDepot(id))
        return TRIP_BUS_DEPOT;
    if (IsRailDepot(id))
        return TRIP_RAIL_DEPOT;
    if (IsSubwayStation(id))
        return TRIP_SUBWAY_STATION;
    return -1;
}

// The directions open on a tile just entered in direction d.
uint8_t OpenDirections(uint8_t mode, int d)
{
    if (mode == TRIP_BRIDGE || mode == TRIP_BUS_BRIDGE)
        return static_cast<uint8_t>(1 << d); // no turning on a bridge
    if (mode == TRIP_SUBWAY_STATION)
        return 0x0F; // a station may send the trip back the way it came
    return g_tripTurnMasks[d];
}

// A successful trip: the path's roads carry its weight, its transit counts
// the riders.
void RecordTrip(const TripLevel* path, int depth, int weight)
{
    bool subway = false, rail = false, bus = false;
    for (int i = depth; i >= 0; --i) {
        CoordEntry tile;
        PopCoordBack(&tile);
        uint8_t mode = path[i].mode;
        if (mode == TRIP_ROAD || mode == TRIP_HIGHWAY || mode == TRIP_BRIDGE) {
            // One cell covers 2 x 2 tiles, so a road running through it can add the weight more
            // than once. The sum stops at 255, as 250 + 10 would otherwise wrap to 4.
            uint8_t& cell = g_trafficMap[tile.row / 2][tile.col / 2];
            cell = static_cast<uint8_t>(cell + weight > 255 ? 255 : cell + weight);
        }
        subway |= mode == TRIP_SUBWAY_STATION;
        rail |= mode == TRIP_RAIL_DEPOT;
        bus |= mode == TRIP_BUS_DEPOT;
    }
    if (subway)
        g_subwayRiders += weight;
    if (rail)
        g_railRiders += weight;
    if (bus)
        g_busRiders += weight;
}

} // namespace

// Uses the same offsets and start test as WalkTrip, so true means that a walk from this tile has a
// place to start.
bool FindNearbyTransport(int16_t row, int16_t col)
{
    for (const TileOffset& offset : g_nearbyOffsets) {
        int r = row + offset.row, c = col + offset.col;
        if (OnMap(r, c) && StartMode(g_buildingLayer[r][c]) >= 0)
            return true;
    }
    return false;
}

// Only the nearest usable tile is tried as a start; if the walk from it fails, the others get no
// turn. With weight 0 the answer is the same kind of true or false, but nothing is recorded.
bool WalkTrip(int16_t row, int16_t col, int zone, int weight, int budget)
{
    int startRow = -1, startCol = -1, startMode = -1;
    for (const TileOffset& offset : g_nearbyOffsets) {
        int r = row + offset.row, c = col + offset.col;
        if (!OnMap(r, c))
            continue;
        startMode = StartMode(g_buildingLayer[r][c]);
        if (startMode >= 0) {
            startRow = r;
            startCol = c;
            break;
        }
    }
    if (startMode < 0)
        return false;

    uint16_t destinations = g_tripDestinationMasks[zone & ZONE_CODE_MASK];
    TripLevel path[MAX_TRIP_TILES];
    int depth = 0;
    path[0] = {static_cast<uint8_t>(startMode), 0x0F, 0};
    ResetCoordQueue(static_cast<int16_t>(startRow), static_cast<int16_t>(startCol));
    // Gives 1 or 3, and adding 3 modulo 4 is one step back. From d = 2 with turn 3 the directions
    // are tried in the order 1, 0, 3, 2.
    int turn = 1 + 2 * (Rand() % 2); // clockwise or anticlockwise, for the whole walk
    if (weight == 1)
        budget -= budget / 4;

    int curRow = startRow, curCol = startCol;
    // Reaching the budget ends the whole walk as a failure, without backing up to a cheaper
    // branch.
    while (path[depth].cost < budget) {
        TripLevel& here = path[depth];
        int d = Rand() % 4;
        bool moved = false;
        for (int k = 0; k < 4 && !moved; ++k) {
            d = (d + turn) & 3;
            if (!(here.open & (1 << d)))
                continue;
            // Cleared before the step is judged, so a direction that fails or is later backed out
            // of counts as used.
            here.open = static_cast<uint8_t>(here.open & ~(1 << d));
            int r = curRow + g_tripRowSteps[d], c = curCol + g_tripColSteps[d];
            if (!OnMap(r, c)) {
                // Leaving the map only works over a neighbour connection.
                if (g_labelLayer[curRow][curCol] != LABEL_NEIGHBOUR)
                    continue;
                if (weight > 0)
                    RecordTrip(path, depth, weight);
                return true;
            }
            TripStep step = NextStep(here.mode, destinations, r, c);
            if (step.result == StepResult::Arrive) {
                if (weight > 0)
                    RecordTrip(path, depth, weight);
                return true;
            }
            // A full path is treated like a blocked tile: the walk tries other directions or backs
            // up, and the ring is never pushed past its capacity.
            if (step.result == StepResult::Fail || depth + 1 >= MAX_TRIP_TILES)
                continue;
            PushCoord(static_cast<int16_t>(r), static_cast<int16_t>(c));
            path[depth + 1] = {step.mode, OpenDirections(step.mode, d),
                               static_cast<int16_t>(here.cost + step.cost)};
            ++depth;
            curRow = r;
            curCol = c;
            moved = true;
        }
        if (moved)
            continue;
        // Every direction of this tile failed: back up to the newest tile
        // that still has one to try.
        do {
            if (depth == 0)
                return false;
            // Drops the tile being left, then peeks at the one before it, which belongs to the
            // level now on top.
            CoordEntry tile;
            PopCoordBack(&tile);
            --depth;
            PeekCoordBack(&tile);
            curRow = tile.row;
            curCol = tile.col;
        } while (path[depth].open == 0);
    }
    return false;
}

// Each cell loses a quarter, rounded down: 100 becomes 75, while 1 to 3 stay as they are. The
// total is rebuilt from the values after the decay.
void DecayTraffic()
{
    g_trafficTotal = 0;
    for (int r = 0; r < MAP_SIZE_64; ++r) {
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            uint8_t& cell = g_trafficMap[r][c];
            cell = static_cast<uint8_t>(cell - cell / 4);
            g_trafficTotal += cell;
        }
    }
}
