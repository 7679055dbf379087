// Demolition of each kind of structure on hand-built fixtures.
#include "simulation/bridges.h"
#include "simulation/demolition.h"
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/placement.h"
#include "simulation/terrain.h"
#include "tests/simulation/tools_fixture.h"

namespace {

class Demolition : public ToolsTest {};

// Accepts the whole range, both ends included, so the tests do not depend on which rubble tile
// demolition picks.
bool IsRubble(int id)
{
    return id >= TILE_RUBBLE_FIRST && id <= TILE_RUBBLE_LAST;
}

TEST_F(Demolition, FindFootprintReachesTheReferenceCornerFromEveryTileInEveryRotation)
{
    struct Building {
        uint8_t id;
        int size;
    };
    // One building for each footprint size from 1 to 4.
    const Building buildings[] = {{200, 1}, {235, 2}, {214, 3}, {207, 4}};
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (const Building& b : buildings) {
            ResetTestWorld();
            g_mapRotation = static_cast<int16_t>(rotation);
            ASSERT_EQ(PlaceFootprint(40, 40, b.id, b.size), 1);
            int16_t r0, c0;
            FootprintOrigin(40, 40, b.size, r0, c0);
            for (int r = r0; r < r0 + b.size; ++r) {
                for (int c = c0; c < c0 + b.size; ++c) {
                    // FindFootprint overwrites the row and column it is given, so each start tile
                    // needs fresh copies. Its return value is the footprint's size.
                    int16_t fr = static_cast<int16_t>(r), fc = static_cast<int16_t>(c);
                    EXPECT_EQ(FindFootprint(fr, fc, b.id), b.size);
                    EXPECT_EQ(fr, r0) << int(b.id) << " rot " << rotation << " from " << r << "," << c;
                    // The reference corner is the lowest row and the highest column in all four
                    // rotations. For size 3 with its first tile at 39,39 that is 39,41, whichever
                    // of the nine tiles the search starts from.
                    EXPECT_EQ(fc, c0 + b.size - 1) << int(b.id) << " rot " << rotation << " from " << r << "," << c;
                }
            }
        }
    }
    // Highway pieces: the block's tile at the even row and odd column.
    int16_t r = 11, c = 20;
    // No piece is placed here: the id and the parity of the coordinates settle the answer. Row 11
    // goes down to the even 10, column 20 up to the odd 21.
    EXPECT_EQ(FindFootprint(r, c, 100), 2);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(c, 21);
    // Road piece 29 is a single tile, so the position stays as it was, even on an odd row.
    r = 5, c = 5;
    EXPECT_EQ(FindFootprint(r, c, 29), 1);
    EXPECT_EQ(r, 5);
}

TEST_F(Demolition, EveryTileOfABuildingGoesAndTheZoneStays)
{
    struct Case {
        uint8_t id;
        int size;
        int tapRow, tapCol; // relative to the footprint's first tile
    };
    // For the larger buildings the tapped tile is never the first one, so demolition has to find
    // the rest of the footprint from inside it.
    const Case cases[] = {{220, 1, 0, 0}, {236, 2, 1, 0}, {211, 3, 2, 1}, {218, 4, 3, 3}, {218, 4, 1, 2}};
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (const Case& c : cases) {
            ResetTestWorld();
            g_mapRotation = static_cast<int16_t>(rotation);
            ASSERT_EQ(PlaceFootprint(40, 40, c.id, c.size), 1);
            int16_t r0, c0;
            FootprintOrigin(40, 40, c.size, r0, c0);
            // The zone is written after placing, tile by tile, so that the checks below can tell
            // that demolition preserves it.
            for (int r = r0; r < r0 + c.size; ++r)
                for (int col = c0; col < c0 + c.size; ++col)
                    SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(col), ZONE_LIGHT_COMM);
            g_terrainLayer[r0][c0] = 3; // one tile on a slope becomes clear land
            DemolishAt(static_cast<int16_t>(r0 + c.tapRow), static_cast<int16_t>(c0 + c.tapCol), false);
            for (int r = r0; r < r0 + c.size; ++r) {
                for (int col = c0; col < c0 + c.size; ++col) {
                    if (r == r0 && col == c0)
                        EXPECT_EQ(Tile(r, col), 0);
                    else
                        EXPECT_TRUE(IsRubble(Tile(r, col))) << int(c.id) << " at " << r << "," << col;
                    EXPECT_EQ(Zone(r, col), ZONE_LIGHT_COMM);
                    // The zone code and the corner bits share one byte: the code must survive
                    // while the corner bits are cleared.
                    EXPECT_EQ(g_zoneLayer[r][col] & ZONE_CORNER_MASK, 0);
                    EXPECT_FALSE(TestTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(col),
                                               TILEFLAG_CONDUCTS | TILEFLAG_POWERED));
                }
            }
            // The whole building asks for one redraw, not one per tile.
            EXPECT_EQ(host.Count("redrawDirty"), 1);
            // Emptied here so that the next case counts its own redraw from zero.
            host.calls.clear();
            ExpectCountsAreRight();
        }
    }
}

TEST_F(Demolition, ClearLandRubbleAndWasteAreLeftAlone)
{
    for (uint8_t id : {0, 2, 5}) {
        SetTile(10, 10, id);
        DemolishAt(10, 10, true);
        EXPECT_EQ(Tile(10, 10), id);
    }
    // Even with the animation requested, nothing reaches the host: no sound, explosion or redraw.
    EXPECT_EQ(host.calls.size(), 0u);
}

TEST_F(Demolition, RewardBuildingsBecomeAvailableAgain)
{
    struct Case {
        int item;
        uint8_t id;
    };
    const Case cases[] = {{0, 243}, {1, 208}, {2, 219}, {3, 255}};
    for (const Case& c : cases) {
        ResetTestWorld();
        // Starting from an empty word makes the comparison below exact: demolishing item 2 must
        // give 4, with no other reward offered.
        g_toolAvailable[TOOL_BUILDINGS] = 0;
        ASSERT_EQ(PlaceBuilding(50, 50, TOOL_BUILDINGS, c.item), 1);
        DemolishAt(50, 50, false);
        EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS], 1 << c.item) << int(c.id);
    }
}

TEST_F(Demolition, AStadiumGivesUpItsTeam)
{
    ASSERT_EQ(PlaceBuilding(50, 50, TOOL_REC, 3), 1);
    // The label doubles as an index into g_facilityTable once LABEL_FACILITY_FIRST is taken off;
    // the assertion below keeps that index from going negative.
    int label = g_labelLayer[50][50];
    ASSERT_GE(label, LABEL_FACILITY_FIRST);
    // The stored 2 is a bit number in g_stadiumTeamMask: clearing bit 2 (value 4) turns 0x07 into
    // 0x03.
    g_facilityTable[label - LABEL_FACILITY_FIRST].value[1] = 2;
    g_stadiumTeamMask = 0x07;
    // The tap is on a different tile from the label that is checked, so the facility has to be
    // found through the footprint.
    DemolishAt(51, 51, false);
    EXPECT_EQ(g_stadiumTeamMask, 0x03);
    EXPECT_EQ(g_labelLayer[50][50], 0);
}

TEST_F(Demolition, LabelsAreFreedOrKeptByKind)
{
    struct Case {
        uint8_t label;
        uint8_t left;
    };
    // Labels 7 and 60 are cleared to 0, while 205 and the higher ones listed stay on the tile
    // after the structure is gone.
    const Case cases[] = {{7, 0}, {60, 0}, {205, 205}, {245, 245}, {252, 252}, {255, 255}};
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTile(20, 20, 140);
        g_labelLayer[20][20] = c.label;
        DemolishAt(20, 20, false);
        EXPECT_EQ(g_labelLayer[20][20], c.left) << int(c.label);
    }
}

TEST_F(Demolition, NeighbourConnectionsAreCountedOffByTheRuleThatCountedThemOn)
{
    struct Case {
        uint8_t id;
        bool road;
    };
    const Case cases[] = {{29, true},  {43, true},  {69, true},  {70, true},  {75, true},  {94, true},
                          {44, false}, {71, false}, {73, false}, {97, false}, {110, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_roadConnections = 0;
        g_railConnections = 0;
        SetTile(0, 40, c.id);
        g_labelLayer[0][40] = LABEL_NEIGHBOUR;
        // ConnectionCountFor returns a reference to one of the two counters. Raising it through
        // the same function means both counters reach 0 only if demolition picks the same one for
        // this id.
        ++ConnectionCountFor(c.id);
        DemolishAt(0, 40, false);
        EXPECT_EQ(g_roadConnections, 0) << int(c.id);
        EXPECT_EQ(g_railConnections, 0) << int(c.id);
        EXPECT_EQ(g_labelLayer[0][40], 0);
        // A count already at 0 does not go negative.
        SetTile(0, 40, c.id);
        g_labelLayer[0][40] = LABEL_NEIGHBOUR;
        DemolishAt(0, 40, false);
        EXPECT_EQ(g_roadConnections, 0);
        EXPECT_EQ(g_railConnections, 0);
        // Comparing addresses shows which counter the id belongs to, even though both hold 0 by
        // now.
        EXPECT_EQ(&ConnectionCountFor(c.id) == &g_roadConnections, c.road) << int(c.id);
    }
}

TEST_F(Demolition, ABuiltRoadConnectionIsTakenOffAgainWhenDemolished)
{
    // Dragging from column 3 to column 0 reaches the map edge, which counts one connection. The
    // rail below does the same ten rows further on.
    EXPECT_EQ(Use(TOOL_ROADS, 0, 30, 3, 30, 0), 1);
    EXPECT_EQ(Use(TOOL_RR, 0, 40, 3, 40, 0), 1);
    ASSERT_EQ(g_roadConnections, 1);
    ASSERT_EQ(g_railConnections, 1);
    DemolishAt(30, 0, false);
    DemolishAt(40, 0, false);
    EXPECT_EQ(g_roadConnections, 0);
    EXPECT_EQ(g_railConnections, 0);
}

TEST_F(Demolition, AHighwayBlockGoesAsOneTwoByTwo)
{
    for (int r = 10; r <= 11; ++r)
        for (int c = 20; c <= 21; ++c)
            SetTile(r, c, 73);
    // The same highway piece just outside the block: columns 20 and 21 pair up, so 22 belongs to
    // the next block and must stay.
    SetTile(10, 22, 73);
    DemolishAt(11, 20, false);
    for (int r = 10; r <= 11; ++r)
        for (int c = 20; c <= 21; ++c)
            EXPECT_TRUE(IsRubble(Tile(r, c))) << r << "," << c;
    EXPECT_EQ(Tile(10, 22), 73);
}

TEST_F(Demolition, ABridgeGoesWholeAndItsRampsAreWaterAgain)
{
    // The same six-tile bridge is built in both directions; index 2, for example, is 60,12 along
    // the row and 12,60 down the column.
    for (bool alongColumn : {false, true}) {
        ResetTestWorld();
        g_seaLevel = 3; // land at 2 lies under water
        // Ramps at 10 and 15, decks 11-14 over water.
        auto at = [&](int i) { return alongColumn ? std::make_pair(10 + i, 60) : std::make_pair(60, 10 + i); };
        for (int i = 0; i <= 5; ++i) {
            auto [r, c] = at(i);
            if (i == 0 || i == 5) {
                // The ramps stand on land raised to 3, which is not below the sea level of 3.
                // Demolition has to lower it to 2 again, and only then does it lie under water.
                SetAltitude(r, c, 3);
                SetTile(r, c, 29);
            } else {
                SetWater(r, c, 16);
                SetTile(r, c, 87);
            }
            // A bridge running down a column has this flag on ramps and decks alike, and none of
            // them may keep it afterwards.
            if (alongColumn)
                g_tileFlagLayer[r][c] |= TILEFLAG_ROTATED;
        }
        // Index 3 is a deck in the middle, so the bridge must be followed to both of its ends from
        // there.
        auto [tr, tc] = at(3);
        DemolishAt(static_cast<int16_t>(tr), static_cast<int16_t>(tc), true);
        for (int i = 0; i <= 5; ++i) {
            auto [r, c] = at(i);
            EXPECT_EQ(Tile(r, c), 0) << i;
            EXPECT_TRUE(g_tileFlagLayer[r][c] & TILEFLAG_WATER) << i;
            EXPECT_FALSE(g_tileFlagLayer[r][c] & TILEFLAG_ROTATED) << i;
        }
        EXPECT_EQ(LandAltitude(g_altitudeLayer[at(0).first][at(0).second]), 2);
        EXPECT_EQ(LandAltitude(g_altitudeLayer[at(5).first][at(5).second]), 2);
        // Four explosions for six tiles matches the four decks, and the whole bridge makes a
        // single sound.
        EXPECT_EQ(host.Count("explosion"), 4);
        EXPECT_EQ(Sounds(), std::vector<int>{SOUND_DEMOLISH});
        host.calls.clear();
    }
    g_seaLevel = 0;
}

TEST_F(Demolition, ABridgeOverALakeARiverOrDugWaterLeavesThatWaterWhereItsRampsStood)
{
    // Water four rows deep (58-61) from column 40 to 60 on land at altitude
    // 2, above a sea level of 0: a lake, four rivers side by side, or dug
    // tile by tile with the Water tool. A road bridge crosses it down column
    // 50, its ramps on the first and the last water tile.
    enum class Made { Lake, River, Dug };
    for (Made made : {Made::Lake, Made::River, Made::Dug}) {
        FreshCity();
        g_seaLevel = 0;
        if (made == Made::River) {
            scriptedRand.assign(200, 0); // no bends
            for (int r = 58; r <= 61; ++r)
                CarveRiver(static_cast<int16_t>(r), 40, 20);
        }
        // The lake and the dug water are made tile by tile here; for the river, already carved
        // above, the loop does nothing.
        for (int r = 58; r <= 61; ++r)
            for (int c = 40; c <= 60; ++c) {
                if (made == Made::Lake) {
                    FixWaterTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
                } else if (made == Made::Dug) {
                    ASSERT_EQ(Use(TOOL_STREAM, 1, r, c), 1);
                }
            }
        uint8_t codes[4];
        // The terrain codes are noted before the bridge is built, as its ramps take over the first
        // and last water tile. Missing water stops the test here, since the later checks would
        // then mean nothing.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(g_tileFlagLayer[58 + i][50] & TILEFLAG_WATER) << int(made) << " row " << 58 + i;
            codes[i] = g_terrainLayer[58 + i][50];
        }
        // The bridge type is scripted before the road tool is used, because crossing water asks
        // for one.
        host.bridgeChoices = {BRIDGE_CAUSEWAY};
        ASSERT_EQ(Use(TOOL_ROADS, 0, 58, 50), 1) << int(made);
        // Confirms that the bridge spans rows 58 to 61, with road on both end tiles and a deck
        // between them, before it is taken down.
        ASSERT_TRUE(RoadJoinable(Tile(58, 50)) && RoadJoinable(Tile(61, 50))) << int(made);
        ASSERT_EQ(Tile(59, 50), 87) << int(made);

        // Read after the bridge has been paid for, so the difference is the bulldozer's charge
        // alone: 1 for the whole bridge.
        int32_t funds = g_cityFunds;
        EXPECT_EQ(Use(TOOL_BULLDOZE, 0, 60, 50), 1) << int(made);
        EXPECT_EQ(g_cityFunds, funds - 1);
        for (int i = 0; i < 4; ++i) {
            int r = 58 + i;
            EXPECT_EQ(Tile(r, 50), 0) << int(made) << " row " << r;
            EXPECT_TRUE(g_tileFlagLayer[r][50] & TILEFLAG_WATER) << int(made) << " row " << r;
            EXPECT_EQ(g_terrainLayer[r][50], codes[i]) << int(made) << " row " << r;
            // Ground and water surface both stay at 2. The sea level is 0, so this water exists by
            // its own level and cannot be restored from the sea level.
            EXPECT_EQ(LandAltitude(g_altitudeLayer[r][50]), 2) << int(made) << " row " << r;
            EXPECT_EQ(WaterLevel(g_altitudeLayer[r][50]), 2) << int(made) << " row " << r;
        }
    }
}

TEST_F(Demolition, LandLoweredBesideAPondLeavesEveryPondTileWater)
{
    // A 5 x 6 pond dug with the Water tool on flat land; lowering a tile two
    // columns from it lowers the ring around that tile, which borders the
    // pond, and recomputes the slopes one tile further, into the pond.
    for (int r = 60; r <= 64; ++r)
        for (int c = 60; c <= 65; ++c)
            ASSERT_EQ(Use(TOOL_STREAM, 1, r, c), 1);
    uint8_t codes[5][6];
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
            codes[r][c] = g_terrainLayer[60 + r][60 + c];
    EXPECT_EQ(Use(TOOL_BULLDOZE, 3, 62, 67), 1);
    // Proves that the lowering reached the column next to the pond, whose last column is 65.
    // Otherwise the checks below would pass without the pond having been put at risk.
    ASSERT_EQ(LandAltitude(g_altitudeLayer[62][66]), 1);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            EXPECT_TRUE(g_tileFlagLayer[60 + r][60 + c] & TILEFLAG_WATER) << 60 + r << "," << 60 + c;
            EXPECT_EQ(g_terrainLayer[60 + r][60 + c], codes[r][c]) << 60 + r << "," << 60 + c;
        }
}

TEST_F(Demolition, EitherPortalOfATunnelClearsTheWholeTunnel)
{
    // Offset 0 taps the entrance at row 50 and offset 3 the exit at row 47.
    for (int tapped : {0, 3}) {
        ResetTestWorld();
        // Entrance 63 at row 50 (the tunnel runs to row - 1), exit 65 at 47.
        SetTile(50, 30, 63);
        SetTileDepth(50, 30, 1);
        SetTileDepth(49, 30, 2);
        SetTileDepth(48, 30, 3);
        SetTile(47, 30, 65);
        SetTileDepth(47, 30, 1);
        // Depth goes on without a gap past the exit, so clearing must stop at the portal and not
        // run on until it meets a depth of 0.
        SetTileDepth(46, 30, 4); // beyond the exit: another tunnel
        DemolishAt(static_cast<int16_t>(50 - tapped), 30, false);
        for (int r = 47; r <= 50; ++r) {
            EXPECT_EQ(Tile(r, 30), 0) << tapped << ": " << r;
            EXPECT_EQ(TunnelDepth(g_altitudeLayer[r][30]), 0) << tapped << ": " << r;
        }
        EXPECT_EQ(TunnelDepth(g_altitudeLayer[46][30]), 4) << tapped;
    }
}

TEST_F(Demolition, RunwaysTurnToRubbleAndPiersDisappear)
{
    // The strip mixes two runway ids and has a branch at 31,12, so the spread has to follow both
    // ids and both directions. The empty column 15 is what cuts off the tile at column 16.
    for (int c = 10; c <= 14; ++c)
        SetTile(30, c, c == 12 ? 222 : 221);
    SetTile(31, 12, 221);
    SetTile(30, 16, 221); // not connected
    DemolishAt(30, 10, false);
    for (int c = 10; c <= 14; ++c)
        EXPECT_TRUE(IsRubble(Tile(30, c))) << c;
    EXPECT_TRUE(IsRubble(Tile(31, 12)));
    EXPECT_EQ(Tile(30, 16), 221);
    // The pier has its 224 end on land and four 223 tiles over water; land and water tiles alike
    // end as 0, not as rubble.
    SetTile(50, 10, 224);
    for (int c = 11; c <= 14; ++c) {
        SetWater(50, c, 16);
        SetTile(50, c, 223);
    }
    DemolishAt(50, 13, true);
    for (int c = 10; c <= 14; ++c)
        EXPECT_EQ(Tile(50, c), 0) << c;
    // One explosion per pier tile. The runway adds none because it was demolished with the
    // animation off.
    EXPECT_EQ(host.Count("explosion"), 5);
}

TEST_F(Demolition, TheDisastersThingIsRedrawnOnlyWhenThereIsOne)
{
    // The followed thing stands in the view: redrawing it adds its box.
    host.view.originX = 120;
    g_thingTable[3] = ThingRecord{};
    g_thingTable[3].type = 14;
    g_thingTable[3].row = 20;
    g_thingTable[3].col = 20;
    SetTile(10, 10, 140);
    g_disasterThingSlot = -1;
    DemolishAt(10, 10, false);
    EXPECT_EQ(host.dirtyBoxes.size(), 0u);
    // The first demolition used up the structure, so it is set again; the slot is then the only
    // difference between the two runs, and it accounts for the one extra box.
    SetTile(10, 10, 140);
    g_disasterThingSlot = 3;
    DemolishAt(10, 10, false);
    EXPECT_EQ(host.dirtyBoxes.size(), 1u);
    g_disasterThingSlot = -1;
}

TEST_F(Demolition, TheAnimationRisesFrameByFrameWithOneSound)
{
    ASSERT_EQ(PlaceFootprint(40, 40, TILE_SCHOOL, 3), 1);
    host.calls.clear();
    DemolishAt(40, 40, true);
    std::vector<int> lifts;
    for (const auto& c : host.Of("explosion"))
        lifts.push_back(c.b);
    // Nine tiles in three frames make 27 explosions. The first nine have lift 0, index 9 opens the
    // second frame with lift 1, and the last frame has lift 2. There is one wait per frame.
    ASSERT_EQ(lifts.size(), 27u);
    EXPECT_EQ(lifts.front(), 0);
    EXPECT_EQ(lifts[9], 1);
    EXPECT_EQ(lifts.back(), 2);
    EXPECT_EQ(Sounds(), std::vector<int>{SOUND_DEMOLISH});
    EXPECT_EQ(host.Count("wait"), 3);
    EXPECT_EQ(host.Count("dirtyToTop"), 0);
    // Cleared so that the count below belongs to the second building: the 4 x 4 building 252 marks
    // the view dirty up to the top once, which the school did not do.
    host.calls.clear();
    ASSERT_EQ(PlaceFootprint(60, 60, 252, 4), 1);
    DemolishAt(60, 60, true);
    EXPECT_EQ(host.Count("dirtyToTop"), 1);
    DemolishAt(60, 60, false);
}

} // namespace
