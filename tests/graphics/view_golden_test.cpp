// Golden pictures of a small fixture city at each zoom level: the surface
// with planes, a helicopter, a ship, a train and the monster, the
// underground view and the traffic overlay.
#include "graphics/thing_draw.h"
#include "graphics/view_redraw.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ViewGoldenTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        StandardSprites();
        // Roads crossing at (64, 64) with traffic, a lake with its front
        // at water level 3, a hill, buildings of three sizes, a 2 x 2
        // highway block, rails, pipes and a subway underneath.
        for (int i = 56; i < 72; ++i) {
            g_buildingLayer[64][i] = 29;
            g_buildingLayer[i][64] = 30;
            g_undergroundLayer[66][i] = 16;
            g_tileFlagLayer[66][i] |= TILEFLAG_PIPED | (i < 64 ? TILEFLAG_WATERED : 0);
            g_undergroundLayer[i][62] = 2;
        }
        g_buildingLayer[64][64] = 39;
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 64; ++c)
                g_trafficMap[r][c] = static_cast<uint8_t>((r * 37 + c * 11) & 255);
        for (int r = 66; r < 70; ++r)
            for (int c = 58; c < 62; ++c) {
                g_tileFlagLayer[r][c] |= TILEFLAG_WATER;
                g_terrainLayer[r][c] = 48;
                g_altitudeLayer[r][c] = static_cast<uint16_t>(1 | (3 << ALTITUDE_WATER_SHIFT));
            }
        g_altitudeLayer[60][60] = 4;
        g_terrainLayer[60][61] = 2;
        PlaceBuilding(TILE_POLICE, 60, 68, 3);
        PlaceBuilding(150, 67, 67, 2, ZONE_DENSE_COMM);
        PlaceBuilding(120, 62, 62, 1, ZONE_LIGHT_RES);
        PlaceBuilding(TILE_ARCOLOGY_FIRST, 56, 60, 4);
        PlaceBuilding(97, 70, 64, 2);
        for (int c = 56; c < 64; ++c)
            g_buildingLayer[72][c] = 44;
        g_tileFlagLayer[62][62] |= TILEFLAG_CONDUCTS;
        PlaceThing(1, THING_AIRPLANE, 62, 66, 3, 10);
        PlaceThing(2, THING_HELICOPTER, 66, 66, 6, 6);
        PlaceThing(3, THING_SHIP, 67, 59, 2, 0);
        g_shipCount = 1;
        PlaceThing(4, THING_TRAIN, 72, 60, 2, 0);
        g_thingTable[4].destRow = 2;
        PlaceThing(5, THING_TRAIN_CAR, 72, 61, 2, 0);
        PlaceThing(6, THING_MONSTER, 68, 70, 0, 0);
        g_thingTable[6].destRow = 0x25;
        g_thingTable[6].destCol = 0x13;
        PlaceThing(7, THING_FIRE_UNIT, 63, 63);
        g_labelLayer[65][61] = LABEL_FIRE;
    }

    void Check(int zoom, const char* kind)
    {
        const int width[3] = {96, 160, 256}, height[3] = {72, 120, 192};
        CRecordingView view;
        MakeView(view, width[zoom], height[zoom], zoom, 64, 64);
        SetDrawRandomSeed(99);
        RedrawCityView(view);
        const std::string name = std::string("view_") + kind + "_zoom" + std::to_string(zoom);
        EXPECT_TRUE(MatchesViewGolden(view, name.c_str()));
    }
};

TEST_F(ViewGoldenTest, SurfaceAtEachZoom)
{
    for (int z = 0; z < 3; ++z)
        Check(z, "surface");
}

// The 2 x 2 highway block at (70, 63)-(71, 64), drawn at (70, 64), the 2 x 2
// building at (67, 66)-(68, 67) and the 3 x 3 police station at
// (60, 66)-(62, 68).
constexpr int kBlockTiles[4][2] = {{70, 63}, {70, 64}, {71, 63}, {71, 64}};

TEST_F(ViewGoldenTest, AThingOnAnyTileOfAHighwayBlockIsDrawnOverTheBlock)
{
    struct Kind {
        const char* what;
        int type;     // 0: the fire mark, a label of its own
        int height;
    };
    const Kind kinds[] = {{"a plane", THING_AIRPLANE, 3}, {"a police unit", THING_POLICE_UNIT, 0},
                          {"the tornado", THING_TORNADO, 0}, {"a fire", 0, 0}};
    for (int z = 0; z < 3; ++z) {
        const int width[3] = {96, 160, 256}, height[3] = {72, 120, 192};
        CRecordingView view;
        MakeView(view, width[z], height[z], z, 64, 64);
        SetDrawRandomSeed(7);
        RedrawCityView(view);
        const std::vector<uint8_t> without = Pixels(view);
        for (const Kind& k : kinds)
            for (const auto& tile : kBlockTiles) {
                const int row = tile[0], col = tile[1];
                if (k.type)
                    PlaceThing(20, k.type, row, col, 2, k.height);
                else
                    g_labelLayer[row][col] = LABEL_FIRE;
                SetDrawRandomSeed(7);
                RedrawCityView(view);
                EXPECT_NE(Pixels(view), without) << k.what << " on " << row << "," << col << " at zoom " << z;
                g_labelLayer[row][col] = LABEL_NONE;
                g_thingTable[20].type = 0;
            }
    }
    // A plane flying high over the block's back tile while the block lies
    // far below the view's bottom edge still shows in the view.
    CRecordingView view;
    MakeView(view, 96, 72, 0, 30, 30);
    RedrawCityView(view);
    const std::vector<uint8_t> without = Pixels(view);
    PlaceThing(20, THING_AIRPLANE, 70, 63, 2, 75);
    RedrawCityView(view);
    EXPECT_NE(Pixels(view), without);
}

TEST_F(ViewGoldenTest, ThingsOnTheTilesOfMultiTilePiecesAtEachZoom)
{
    // A thing on every tile of the highway block and of the two buildings:
    // those on the tiles in front of a building's drawing corner stand in
    // front of it, those behind it are hidden by it.
    int slot = 8;
    const int types[4] = {THING_POLICE_UNIT, THING_FIRE_UNIT, THING_MILITARY_UNIT, THING_AIRPLANE};
    for (const auto& tile : kBlockTiles) {
        PlaceThing(slot, types[(slot - 8) % 4], tile[0], tile[1], 2, slot % 4 == 3 ? 3 : 0);
        ++slot;
    }
    // (The plane of the scene over the police station keeps its tile.)
    for (int r = 67; r <= 68; ++r)
        for (int c = 66; c <= 67; ++c)
            PlaceThing(slot++, THING_POLICE_UNIT, r, c);
    for (int r = 60; r <= 62; ++r)
        for (int c = 66; c <= 68; ++c)
            if (g_labelLayer[r][c] == LABEL_NONE)
                PlaceThing(slot++, THING_FIRE_UNIT, r, c);
    for (int z = 0; z < 3; ++z)
        Check(z, "things");
}

TEST_F(ViewGoldenTest, UndergroundAtEachZoom)
{
    g_layerFlags[LAYER_UNDERGROUND] = 1;
    g_layerFlags[LAYER_ZONES] = 0;
    g_layerFlags[LAYER_SIGNS] = 0;
    for (int z = 0; z < 3; ++z)
        Check(z, "underground");
}

TEST_F(ViewGoldenTest, TrafficOverlayAtEachZoom)
{
    g_cityMapInView = 1;
    g_viewOverlay = 1;
    for (int z = 0; z < 3; ++z)
        Check(z, "overlay");
}

} // namespace
