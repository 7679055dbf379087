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
