// Network pieces: the piece each family takes from its neighbours, the
// crossings, slopes and neighbour connections.
#include "simulation/network_pieces.h"
#include "tests/simulation/tools_fixture.h"

#include <functional>

namespace {

// Checks which tile id ends up on the map when a power, road, rail, pipe or subway piece is
// placed. Each test prepares neighbours, terrain, labels or flags, calls a placing or joining
// function and reads the tile back from the surface or the underground. Many expected ids are a
// family's base id plus an offset from the table below, so one table serves all five families. The
// layers are global, so each table of cases resets the world per case; a piece left behind would
// join the next one.
class NetworkPieces : public ToolsTest {};

// Offsets of the piece that joins each set of neighbours (bit 1 column - 1,
// 2 row + 1, 4 column + 1, 8 row - 1): straight pieces along the row or the
// column, four corners, four T-junctions and the cross.
constexpr int kOffsetByJoins[16] = {
    0,  // none
    0,  // column - 1
    1,  // row + 1
    6,  // column - 1, row + 1
    0,  // column + 1
    0,  // both columns
    7,  // row + 1, column + 1
    11, // column - 1, row + 1, column + 1
    1,  // row - 1
    9,  // row - 1, column - 1
    1,  // both rows
    10, // column - 1, row + 1, row - 1
    8,  // column + 1, row - 1
    13, // column - 1, column + 1, row - 1
    12, // row + 1, column + 1, row - 1
    14, // all four
};

// One network under test. The base is the id at offset 0, and underground picks the layer that is
// both written and read back.
struct Family {
    const char* name;
    bool underground;
    uint8_t base;
    uint8_t neighbour; // a joinable id to put beside the tile
    std::function<void(int16_t, int16_t)> place;
};

// Runs all sixteen masks for each family around the tile (20, 20). Mask 6, for example, puts
// neighbours at (21, 20) and (20, 21), offset 7, so a road must become 29 + 7 = 36.
TEST_F(NetworkPieces, EveryNeighbourMaskGivesItsPieceInEveryFamily)
{
    const Family families[] = {
        {"power", false, 14, 14, PlacePowerLinePiece}, {"road", false, 29, 29, PlaceRoadPiece},
        {"rail", false, 44, 44, PlaceRailPiece},       {"pipe", true, 16, 16, PlacePipePiece},
        {"subway", true, 1, 1, PlaceSubwayPiece},
    };
    // Entry d is the side of mask bit 1 << d, in the bit order of kOffsetByJoins; reordering one
    // without the other breaks every expected offset.
    constexpr int dr[4] = {0, 1, 0, -1}, dc[4] = {-1, 0, 1, 0};
    for (const Family& f : families) {
        for (int mask = 0; mask < 16; ++mask) {
            ResetTestWorld();
            for (int d = 0; d < 4; ++d) {
                if (!(mask & (1 << d)))
                    continue;
                int r = 20 + dr[d], c = 20 + dc[d];
                if (f.underground)
                    SetTileUnderground(static_cast<int16_t>(r), static_cast<int16_t>(c), f.neighbour);
                else
                    SetTile(r, c, f.neighbour);
                // The flag is set by hand on each neighbour, whatever the family, so one setup
                // also serves power lines.
                g_tileFlagLayer[r][c] |= TILEFLAG_CONDUCTS;
            }
            f.place(20, 20);
            int offset = kOffsetByJoins[mask];
            // The name is a char pointer, so it is wrapped in a string to compare text and not
            // addresses. The lone pipe is 16 + 14 = 30.
            if (std::string(f.name) == "pipe" && mask == 0)
                offset = 14; // a lone pipe is the four-way piece
            uint8_t got = f.underground ? Under(20, 20) : Tile(20, 20);
            EXPECT_EQ(got, f.base + offset) << f.name << " mask " << mask;
        }
    }
}

// Places one piece on a tile that already holds something. A straight piece of another network
// becomes a crossing chosen by the direction it runs in: a power line over road 29 gives 67, over
// road 30 gives 68. Cases where both ids are equal must leave the tile alone.
TEST_F(NetworkPieces, PlacementOverOtherNetworksMakesTheCrossings)
{
    struct Case {
        // Selects the function in the chain below; a name that matches no branch runs the subway
        // one.
        const char* routine;
        uint8_t holds;
        bool underground;
        uint8_t becomes;
    };
    const Case cases[] = {
        {"power", 0, false, 14},   {"power", 29, false, 67}, {"power", 30, false, 68}, {"power", 44, false, 71},
        {"power", 45, false, 72},  {"power", 73, false, 79}, {"power", 74, false, 80}, {"power", 36, false, 36},
        {"road", 7, false, 29},    {"road", 14, false, 68},  {"road", 15, false, 67},  {"road", 44, false, 70},
        {"road", 45, false, 69},   {"road", 73, false, 75},  {"road", 74, false, 76},  {"road", 64, false, 64},
        {"road", 70, false, 70},   {"road", 46, false, 46},  {"rail", 2, false, 44},   {"rail", 14, false, 72},
        {"rail", 15, false, 71},   {"rail", 29, false, 69},  {"rail", 30, false, 70},  {"rail", 73, false, 77},
        {"rail", 74, false, 78},   {"rail", 109, false, 109}, {"rail", 60, false, 60}, {"pipe", 0, true, 30},
        {"pipe", 1, true, 31},     {"pipe", 2, true, 32},    {"pipe", 20, true, 20},   {"pipe", 35, true, 35},
        {"subway", 0, true, 1},    {"subway", 16, true, 32}, {"subway", 17, true, 31}, {"subway", 5, true, 5},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        if (c.underground)
            SetTileUnderground(30, 30, c.holds);
        else
            SetTile(30, 30, c.holds);
        std::string r = c.routine;
        if (r == "power")
            PlacePowerLinePiece(30, 30);
        else if (r == "road")
            PlaceRoadPiece(30, 30);
        else if (r == "rail")
            PlaceRailPiece(30, 30);
        else if (r == "pipe")
            PlacePipePiece(30, 30);
        else
            PlaceSubwayPiece(30, 30);
        uint8_t got = c.underground ? Under(30, 30) : Tile(30, 30);
        EXPECT_EQ(got, c.becomes) << c.routine << " over " << int(c.holds);
        ExpectCountsAreRight();
    }
}

// The id belongs to none of the five families; with the conducts flag set, it must survive the
// power line.
TEST_F(NetworkPieces, PowerLineOverATileThatConductsChangesNothing)
{
    SetTile(5, 5, 140);
    g_tileFlagLayer[5][5] |= TILEFLAG_CONDUCTS;
    PlacePowerLinePiece(5, 5);
    EXPECT_EQ(Tile(5, 5), 140);
}

TEST_F(NetworkPieces, PipesAndPowerLinesSetTheirFlags)
{
    PlacePowerLinePiece(5, 5);
    PlacePipePiece(6, 6);
    EXPECT_TRUE(TestTileFlags(5, 5, TILEFLAG_CONDUCTS));
    EXPECT_TRUE(TestTileFlags(6, 6, TILEFLAG_PIPED));
}

// Three rails along the column make the middle one the straight piece 44 + 1 = 45.
TEST_F(NetworkPieces, ARoadOverAStraightRailCrossesItAndTheRailStillJoins)
{
    PlaceRailPiece(9, 10);
    PlaceRailPiece(10, 10);
    PlaceRailPiece(11, 10);
    // The crossing depends on this direction: a road over 44 would give 70 instead of 69.
    ASSERT_EQ(Tile(10, 10), 45);
    PlaceRoadPiece(10, 10);
    EXPECT_EQ(Tile(10, 10), 69);
    // With no join left, an end would fall back to 44, so 45 shows that the crossing still counts
    // as rail.
    EXPECT_EQ(Tile(9, 10), 45);
    EXPECT_EQ(Tile(11, 10), 45);
    PlaceRoadPiece(10, 11); // a road beside the crossing joins it along the row
    EXPECT_EQ(Tile(10, 11), 29);
    EXPECT_EQ(Tile(10, 10), 69); // crossings are never re-shaped
}

TEST_F(NetworkPieces, PlainSlopesTakeTheSlopePieceAndJoinOnlyUpAndDown)
{
    g_terrainLayer[40][40] = 2;
    PlaceRoadPiece(40, 40);
    EXPECT_EQ(Tile(40, 40), 29 + 3);
    // A neighbour on slope 1 joins only along the column.
    g_terrainLayer[50][51] = 1;
    SetTile(50, 51, 29);
    SetTile(51, 50, 29);
    g_terrainLayer[51][50] = 1;
    PlaceRoadPiece(50, 50);
    // Joining both neighbours would be mask 6 and give 29 + 7.
    EXPECT_EQ(Tile(50, 50), 29 + 1); // joins row + 1 only, not column + 1
}

// With the label set, a side that lies off the map counts as joined. At (127, 127) those sides are
// row + 1 and column + 1, mask 6, so the offset is 7; at (0, 0) they make mask 9 and offset 9.
TEST_F(NetworkPieces, NeighbourConnectionsJoinTheMapEdge)
{
    struct Case {
        int row, col;
        uint8_t expected;
    };
    const Case cases[] = {{0, 5, 30}, {127, 5, 30}, {5, 0, 29}, {127, 127, 29 + 7}, {0, 0, 29 + 9}};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_labelLayer[c.row][c.col] = LABEL_NEIGHBOUR;
        PlaceRoadPiece(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col));
        EXPECT_EQ(Tile(c.row, c.col), c.expected) << c.row << "," << c.col;
    }
    ResetTestWorld();
    PlaceRoadPiece(0, 5);
    EXPECT_EQ(Tile(0, 5), 29); // no connection: the edge does not count
}

// A slope piece at its matching side gives its own id plus 13, as 46 above gives 59. In the last
// case 47 lies above instead of to the left, so the rail joins it normally along the column and
// becomes 45.
TEST_F(NetworkPieces, RailBesideTheFootOfARailSlopeBecomesASlopeEnd)
{
    struct Case {
        int dr, dc;
        uint8_t neighbour, becomes;
    };
    const Case cases[] = {{-1, 0, 46, 59}, {1, 0, 48, 61}, {0, -1, 47, 60}, {0, 1, 49, 62}, {-1, 0, 47, 45}};
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTile(20 + c.dr, 20 + c.dc, c.neighbour);
        PlaceRailPiece(20, 20);
        EXPECT_EQ(Tile(20, 20), c.becomes) << int(c.neighbour);
    }
}

// Tiles are cleared directly, then the join function is called at the cleared position to reshape
// what surrounds it.
TEST_F(NetworkPieces, ClearingATileReshapesTheNeighbours)
{
    for (int c = 10; c <= 12; ++c)
        PlaceRoadPiece(10, static_cast<int16_t>(c));
    PlaceRoadPiece(11, 11);
    // Neighbours on both columns and on row + 1 make mask 7, offset 11. Once the lower road is
    // gone, mask 5 gives offset 0.
    ASSERT_EQ(Tile(10, 11), 29 + 11);
    SetTile(11, 11, 0);
    JoinSurfaceNeighbours(11, 11);
    EXPECT_EQ(Tile(10, 11), 29);
    PlacePipePiece(30, 30);
    PlacePipePiece(30, 31);
    SetTileUnderground(30, 31, 0);
    JoinUndergroundNeighbours(30, 31);
    // While joined to column + 1 the pipe would be 16; alone again, it returns to the four-way
    // piece.
    EXPECT_EQ(Under(30, 30), 30);
}

} // namespace
