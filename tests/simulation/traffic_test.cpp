#include "simulation/traffic.h"

#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

namespace {

class Traffic : public WorldTest {
protected:
    static void Put(int r, int c, uint8_t id) { SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), id); }
    static void Zone(int r, int c, uint8_t zone) { SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(c), zone); }
    // A straight road along a row, columns first..last.
    static void RoadRow(int r, int first, int last, uint8_t id = 29)
    {
        for (int c = first; c <= last; ++c)
            Put(r, c, id);
    }
    static uint8_t TrafficAt(int r, int c) { return g_trafficMap[r / 2][c / 2]; }
};

TEST_F(Traffic, TransportWithinReachIsARoadStationOrDepotButNotPlainRail)
{
    struct Case {
        int dRow, dCol;
        uint8_t id;
        bool found;
    };
    const Case cases[] = {
        {0, 1, 29, true},      // road next door
        {-3, 0, 43, true},     // road at distance 3
        {1, 2, 64, true},      // tunnel portal on a diagonal within reach
        {2, 2, 29, false},     // distance 4
        {0, 4, 29, false},     // distance 4 in a line
        {0, -1, 44, false},    // plain rail
        {1, 0, 70, true},      // road and rail crossing
        {0, 2, TILE_BUS_DEPOT, true},
        {2, 0, TILE_RAIL_DEPOT, true},
        {-1, -1, TILE_SUBWAY_STATION, true},
        {0, 1, 81, false},     // a bridge is no start
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        Zone(50, 50, ZONE_DENSE_RES);
        Zone(50 + c.dRow + 1, 50 + c.dCol, ZONE_DENSE_COMM);
        Put(50 + c.dRow, 50 + c.dCol, c.id);
        EXPECT_EQ(FindNearbyTransport(50, 50), c.found) << int(c.id) << " at " << c.dRow << "," << c.dCol;
        if (!c.found) {
            EXPECT_FALSE(WalkTrip(50, 50, ZONE_DENSE_RES, 1, 100)) << int(c.id);
        }
    }
}

TEST_F(Traffic, NoTransportNearTheMapCornerLooksOffTheMap)
{
    Zone(0, 0, ZONE_LIGHT_RES);
    EXPECT_FALSE(FindNearbyTransport(0, 0));
    EXPECT_FALSE(WalkTrip(0, 0, ZONE_LIGHT_RES, 1, 100));
}

TEST_F(Traffic, TripAlongARoadReachesAnotherZoneAndLoadsTheRoad)
{
    // A home above the west end of a road that ends at a shop.
    Zone(10, 10, ZONE_DENSE_RES);
    RoadRow(11, 10, 20);
    Zone(11, 21, ZONE_DENSE_COMM);
    ASSERT_TRUE(WalkTrip(10, 10, ZONE_DENSE_RES, 2, 100));
    // Two road tiles per cell, the weight on each.
    for (int c = 10; c < 20; c += 2)
        EXPECT_EQ(TrafficAt(11, c), 4) << c;
    EXPECT_EQ(TrafficAt(11, 20), 2);
    EXPECT_EQ(TrafficAt(13, 10), 0);
    EXPECT_EQ(g_busRiders + g_railRiders + g_subwayRiders, 0);
}

TEST_F(Traffic, TripsEndOnlyAtTheZonesOfTheirDestinationMask)
{
    struct Case {
        uint8_t origin, target;
        bool reached;
    };
    const Case cases[] = {
        {ZONE_LIGHT_RES, ZONE_DENSE_RES, false}, {ZONE_DENSE_RES, ZONE_LIGHT_COMM, true},
        {ZONE_LIGHT_RES, ZONE_DENSE_IND, true},  {ZONE_DENSE_RES, ZONE_SEAPORT, true},
        {ZONE_LIGHT_COMM, ZONE_DENSE_COMM, false}, {ZONE_DENSE_COMM, ZONE_LIGHT_IND, true},
        {ZONE_LIGHT_IND, ZONE_DENSE_IND, false}, {ZONE_DENSE_IND, ZONE_LIGHT_RES, true},
        {ZONE_DENSE_IND, ZONE_MILITARY, true},   {ZONE_DENSE_COMM, ZONE_NONE, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        Zone(10, 10, c.origin);
        RoadRow(11, 10, 14);
        Zone(11, 15, c.target);
        EXPECT_EQ(WalkTrip(10, 10, c.origin, 1, 100), c.reached) << int(c.origin) << " to " << int(c.target);
    }
}

TEST_F(Traffic, LeavingTheMapSucceedsOnlyFromANeighbourConnection)
{
    struct Case {
        uint8_t label;
        bool reached;
    };
    const Case cases[] = {{LABEL_NEIGHBOUR, true}, {LABEL_NONE, false}, {LABEL_FIRE, false}, {40, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        Zone(5, 3, ZONE_DENSE_RES);
        RoadRow(6, 0, 3);
        g_labelLayer[6][0] = c.label;
        EXPECT_EQ(WalkTrip(5, 3, ZONE_DENSE_RES, 1, 100), c.reached) << int(c.label);
    }
}

TEST_F(Traffic, TripCannotTurnOffABridge)
{
    struct Case {
        uint8_t crossing;
        bool reached;
    };
    // A road over three crossing tiles; the only way on branches off the
    // middle one to a shop.
    const Case cases[] = {{81, false}, {29, true}};
    for (const Case& c : cases) {
        ResetTestWorld();
        Zone(20, 5, ZONE_DENSE_RES);
        RoadRow(21, 5, 8);
        RoadRow(21, 9, 11, c.crossing);
        RoadRow(21, 12, 12);
        Put(22, 10, 29);
        Zone(23, 10, ZONE_DENSE_COMM);
        EXPECT_EQ(WalkTrip(20, 5, ZONE_DENSE_RES, 2, 100), c.reached) << int(c.crossing);
    }
}

TEST_F(Traffic, TripMayTurnBackInASubwayStationAndCountsItsRiders)
{
    // Road east to station A; the subway runs back west under the road to
    // station B, whose road leads north to a shop.
    Zone(31, 11, ZONE_DENSE_RES);
    RoadRow(30, 10, 13);
    Put(30, 14, TILE_SUBWAY_STATION);
    for (int c = 9; c <= 13; ++c)
        SetTileUnderground(30, static_cast<int16_t>(c), 1);
    Put(30, 8, TILE_SUBWAY_STATION);
    Put(29, 8, 29);
    Put(28, 8, 29);
    Zone(27, 8, ZONE_DENSE_COMM);
    g_subwayRiders = 0;
    ASSERT_TRUE(WalkTrip(31, 11, ZONE_DENSE_RES, 3, 100));
    EXPECT_EQ(g_subwayRiders, 3);
    EXPECT_EQ(TrafficAt(28, 8), 6); // both road tiles after the subway share a cell
    // Without the way back the shop is out of reach.
    SetTileUnderground(30, 13, 0);
    EXPECT_FALSE(WalkTrip(31, 11, ZONE_DENSE_RES, 3, 100));
}

TEST_F(Traffic, BusDepotAndRailCarryTripsAndCountTheirRiders)
{
    // Home, road, bus depot, road: bus riders. Home, road, rail depot, rail,
    // rail depot, road: rail riders.
    for (bool rail : {false, true}) {
        ResetTestWorld();
        g_busRiders = g_railRiders = 0;
        Zone(40, 10, ZONE_DENSE_RES);
        Put(41, 10, 29);
        if (rail) {
            Put(41, 11, TILE_RAIL_DEPOT);
            RoadRow(41, 12, 16, 44);
            Put(41, 17, TILE_RAIL_DEPOT);
        } else {
            Put(41, 11, TILE_BUS_DEPOT);
            RoadRow(41, 12, 17);
        }
        Put(41, 18, 29);
        Zone(41, 19, ZONE_DENSE_IND);
        ASSERT_TRUE(WalkTrip(40, 10, ZONE_DENSE_RES, 2, 100)) << rail;
        EXPECT_EQ(g_railRiders, rail ? 2 : 0);
        EXPECT_EQ(g_busRiders, rail ? 0 : 2);
        // Only roads, highways and bridges carry traffic; a bus on the road
        // does not load it.
        EXPECT_EQ(TrafficAt(41, 14), 0) << rail;
        EXPECT_EQ(TrafficAt(41, 10), 2) << rail;
    }
}

TEST_F(Traffic, TripCostBudgetIsAQuarterSmallerForWeightOne)
{
    // A straight road of `moves` moves from its start, then a shop: the
    // shop is reached while the cost of the last road tile (3 per move) is
    // below the budget.
    struct Case {
        int moves, weight;
        bool reached;
    };
    const Case cases[] = {
        {24, 1, true},  // 72 < 75
        {25, 1, false}, // 75
        {26, 1, false}, // 78
        {26, 2, true},  // 78 < 100
        {33, 2, true},  // 99
        {34, 2, false}, // 102
        {33, 0, true},  // an empty tile walks the full budget
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        Zone(60, 2, ZONE_DENSE_RES);
        RoadRow(61, 2, 2 + c.moves);
        Zone(61, 3 + c.moves, ZONE_DENSE_COMM);
        EXPECT_EQ(WalkTrip(60, 2, ZONE_DENSE_RES, c.weight, 100), c.reached)
            << c.moves << " moves, weight " << c.weight;
    }
}

TEST_F(Traffic, TrafficCellsSaturateAt255)
{
    Zone(10, 10, ZONE_DENSE_RES);
    RoadRow(11, 10, 12);
    Zone(11, 13, ZONE_DENSE_IND);
    g_trafficMap[5][6] = 254;
    ASSERT_TRUE(WalkTrip(10, 10, ZONE_DENSE_RES, 4, 100));
    EXPECT_EQ(g_trafficMap[5][6], 255);
    ASSERT_TRUE(WalkTrip(10, 10, ZONE_DENSE_RES, 4, 100));
    EXPECT_EQ(g_trafficMap[5][6], 255);
    EXPECT_EQ(g_trafficMap[5][5], 16);
}

TEST_F(Traffic, DecayTakesAQuarterAndSumsTheMap)
{
    struct Case {
        uint8_t before, after;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {4, 3}, {100, 75}, {255, 192}};
    uint32_t total = 0;
    for (int i = 0; i < 5; ++i) {
        g_trafficMap[i][2 * i] = cases[i].before;
        total += cases[i].after;
    }
    DecayTraffic();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g_trafficMap[i][2 * i], cases[i].after) << int(cases[i].before);
    EXPECT_EQ(g_trafficTotal, total);
}

} // namespace
