/*
 * Checks the tile accessors, the running counts they keep, the allocation of the world and the
 * building tables. The setters write the map layers and keep city, military and subway counts in
 * step, so the tests compare those counts with the layers after each series of writes. Accessor
 * tests start from the fixture's world, while the allocation tests free and allocate it themselves
 * and must leave a usable world behind.
 */
#include "simulation/world.h"

#include "tests/support/world_fixture.h"

#include <cstring>

namespace {

class WorldData : public WorldTest {};

TEST_F(WorldData, MilitaryZoneMovesCountsBetweenMilitarySlotsOnly)
{
    SetTileZone(10, 10, ZONE_MILITARY);
    int16_t clearBefore = g_buildingCounts[0];
    SetTileBuilding(10, 10, TILE_RUNWAY_1);
    EXPECT_EQ(g_militaryCounts[1], 1);
    // The military counts start at 0 here and zoning the tile does not add it to slot 0, so taking
    // one clear tile away gives -1. The counts are signed and must not be clamped.
    EXPECT_EQ(g_militaryCounts[0], -1);
    // A runway replaced by clear land: slot 1 down, slot 0 up.
    SetTileBuilding(10, 10, TILE_CLEAR);
    EXPECT_EQ(g_militaryCounts[1], 0);
    EXPECT_EQ(g_militaryCounts[0], 0);
    EXPECT_EQ(g_buildingCounts[0], clearBefore);
    EXPECT_EQ(g_buildingCounts[TILE_RUNWAY_1], 0);
}

// Covers a write over clear land, a write over another building and a return to clear land. Each
// write must lower the old id's count and raise the new one's; only the rail and the park remain
// at the end.
TEST_F(WorldData, ClearTileCountFollowsEveryWriteOutsideMilitaryZones)
{
    SetTileBuilding(0, 0, TILE_ROAD_BASE);
    SetTileBuilding(0, 1, TILE_ROAD_BASE);
    SetTileBuilding(0, 1, TILE_RAIL_BASE);
    SetTileBuilding(0, 0, TILE_CLEAR);
    SetTileBuilding(5, 5, TILE_PARK);
    int clear = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            clear += g_buildingLayer[r][c] == 0;
    EXPECT_EQ(g_buildingCounts[0], clear);
    EXPECT_EQ(g_buildingCounts[TILE_RAIL_BASE], 1);
    EXPECT_EQ(g_buildingCounts[TILE_ROAD_BASE], 0);
    EXPECT_EQ(g_buildingCounts[TILE_PARK], 1);
}

TEST_F(WorldData, AltitudeAndZoneAccessorsKeepTheOtherBits)
{
    // Altitude sits in the low bits and depth starts at bit 10, with other bits between them.
    // Writing altitude 5 changes only the final digit, and writing depth 7 must keep both the
    // altitude and the 0x40 between the two fields.
    g_altitudeLayer[3][4] = 0x0442;
    SetTileAltitude(3, 4, 5);
    EXPECT_EQ(g_altitudeLayer[3][4], 0x0445);
    SetTileDepth(3, 4, 7);
    EXPECT_EQ(g_altitudeLayer[3][4], (7 << 10) | 0x0045);

    // The zone code is the low half of the byte and the corners are the high half: 0xF1 becomes
    // 0xF6 with a new zone, then 0x36 with new corners.
    g_zoneLayer[3][4] = 0xF1;
    SetTileZone(3, 4, ZONE_DENSE_IND);
    EXPECT_EQ(g_zoneLayer[3][4], 0xF6);
    SetTileCorners(3, 4, 0x30);
    EXPECT_EQ(g_zoneLayer[3][4], 0x36);

    SetTileFlags(3, 4, TILEFLAG_POWERED | TILEFLAG_WATER);
    ClearTileFlags(3, 4, TILEFLAG_WATER);
    EXPECT_EQ(TestTileFlags(3, 4, 0xFF), TILEFLAG_POWERED);
}

// The cases sit one step past each edge, and the final one uses the extremes of a 16-bit
// coordinate.
struct OffMapCase {
    int row;
    int col;
};

class OffMapAccess : public WorldTest, public ::testing::WithParamInterface<OffMapCase> {};

TEST_P(OffMapAccess, AccessorsIgnoreCoordinatesOutsideTheMap)
{
    auto [row, col] = GetParam();
    // Every flag set on the map: an off-map test must still answer 0.
    for (int r = 0; r < MAP_SIZE; ++r)
        std::memset(g_tileFlagLayer[r], 0xFF, MAP_SIZE);
    int16_t clearBefore = g_buildingCounts[0];
    EXPECT_EQ(TestTileFlags(row, col, 0xFF), 0);
    SetTileBuilding(row, col, TILE_PARK);
    SetTileUnderground(row, col, 3);
    SetTileFlags(row, col, 0xFF);
    SetTileAltitude(row, col, 9);
    SetTileZone(row, col, ZONE_MILITARY);
    EXPECT_EQ(g_buildingCounts[0], clearBefore);
    EXPECT_EQ(g_buildingCounts[TILE_PARK], 0);
    EXPECT_EQ(g_subwayTileCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, OffMapAccess,
                         ::testing::Values(OffMapCase{-1, 0}, OffMapCase{0, 128}, OffMapCase{128, 5},
                                           OffMapCase{5, -1}, OffMapCase{-32768, 32767}));

TEST_F(WorldData, SubwayCountCountsSubwayPiecesOutsideMilitaryZones)
{
    SetTileUnderground(1, 1, 5);  // subway
    SetTileUnderground(1, 2, 35); // subway under a station
    SetTileUnderground(1, 3, 16); // pipe
    EXPECT_EQ(g_subwayTileCount, 2);
    SetTileUnderground(1, 1, 20); // subway replaced by a pipe
    EXPECT_EQ(g_subwayTileCount, 1);
    // A military tile still stores its underground piece, but the piece stays out of the subway
    // count.
    SetTileZone(1, 4, ZONE_MILITARY);
    SetTileUnderground(1, 4, 7);
    EXPECT_EQ(g_subwayTileCount, 1);
    EXPECT_EQ(g_undergroundLayer[1][4], 7);
}

TEST(WorldAllocation, FreshWorldHasEmptyLabelsAndClearedLayers)
{
    // AllocateWorld has to start from nothing here, or layers left by an earlier test could be
    // what gets checked.
    FreeWorld();
    ASSERT_TRUE(AllocateWorld());
    for (int i = 0; i < LABEL_SLOTS; ++i)
        EXPECT_EQ(g_labelTable[i].text[0], 0) << i;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            ASSERT_EQ(g_altitudeLayer[r][c], 0);
            // The OR of five layers is 0 only when each of them is 0. ASSERT stops at the first
            // bad tile instead of reporting up to 16384.
            ASSERT_EQ(g_terrainLayer[r][c] | g_buildingLayer[r][c] | g_zoneLayer[r][c] |
                          g_undergroundLayer[r][c] | g_labelLayer[r][c],
                      0);
        }
    EXPECT_EQ(g_graphMaxima[0], 1);
    EXPECT_EQ(g_graphMaxima[8], 100);
    EXPECT_EQ(g_graphMaxima[9], 100);
    EXPECT_EQ(g_graphMaxima[10], 90);
    EXPECT_EQ(g_graphMaxima[11], 150);
}

TEST(WorldAllocation, FailedAllocationShowsTheMemoryMessage)
{
    FakeHost host;
    SetHost(&host);
    FreeWorld();
    // The first two allocations are the graph history; the third fails.
    SetWorldAllocationFailure(3);
    EXPECT_FALSE(AllocateWorld());
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 61);

    // A failure in the graph history says nothing.
    host.calls.clear();
    FreeWorld();
    SetWorldAllocationFailure(2);
    EXPECT_FALSE(AllocateWorld());
    EXPECT_EQ(host.Count("message"), 0);

    // Turns the forced failure off and allocates again, so that later tests find a world. The host
    // is a local object and must be uninstalled before it goes out of scope.
    SetWorldAllocationFailure(0);
    FreeWorld();
    EXPECT_TRUE(AllocateWorld());
    SetHost(nullptr);
}

TEST(WorldTables, FootprintsFollowTheBuildingIdRanges)
{
    struct Row {
        int id;
        int size;
    };
    // Holds the first and last id of each range, so a boundary that moves by one id fails.
    const Row rows[] = {{0, 1},   {111, 1}, {112, 1}, {139, 1}, {140, 2}, {173, 2}, {174, 3}, {197, 3},
                        {198, 1}, {200, 1}, {201, 4}, {207, 4}, {208, 3}, {214, 3}, {215, 4}, {218, 4},
                        {219, 1}, {234, 1}, {235, 2}, {247, 2}, {248, 3}, {250, 3}, {251, 4}, {255, 4}};
    for (const Row& row : rows)
        EXPECT_EQ(BuildingSize(row.id), row.size) << row.id;
}

TEST(WorldTables, MilitarySlotsByTileId)
{
    // The position in the list is the slot: 221 is slot 1 and 249 is slot 15. Ids without a slot
    // of their own share slot 0 with clear land.
    const int ids[] = {221, 222, 239, 242, 234, 227, 228, 229, 241, 224, 226, 231, 232, 246, 249};
    for (int slot = 1; slot <= 15; ++slot)
        EXPECT_EQ(MilitarySlot(ids[slot - 1]), slot);
    EXPECT_EQ(MilitarySlot(0), 0);
    EXPECT_EQ(MilitarySlot(TILE_ROAD_BASE), 0);
    EXPECT_EQ(MilitarySlot(TILE_CIVIL_AIR), 0);
}

} // namespace
