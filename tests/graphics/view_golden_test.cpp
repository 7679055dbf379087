// Golden pictures of a small fixture city at each zoom level: the surface
// with planes, a helicopter, a ship, a train and the monster, the
// underground view and the traffic overlay.
#include "graphics/thing_draw.h"
#include "graphics/tile_draw.h"
#include "graphics/view_redraw.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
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

    // True when the top line of the standing marker of the unit in `slot`
    // shows the marker's colour where it lies in the view: nothing covers
    // it (the ground of the tiles in front may cover its lower lines).
    static bool MarkerShowsWhole(const CViewState& view, int slot, int zoom)
    {
        const ThingRecord& t = g_thingTable[slot];
        const int id = g_thingSpriteBase[t.type] + SPRITES_PER_ZOOM * zoom;
        const int w = SpriteWidth(id), h = SpriteHeight(id);
        const int x0 = g_viewOriginX + (t.row - t.col + 1) * (4 << zoom) - w / 2;
        // The blitter puts a sprite's first line below the y it is given.
        const int y0 = g_viewOriginY + (t.row + t.col) * (2 << zoom) -
                       LandAltitude(g_altitudeLayer[t.row][t.col]) * (3 << zoom) - h + 1;
        int shown = 0;
        for (int y = std::max(y0, 0); y < std::min<int>(y0 + 1, view.m_clientRect.bottom); ++y)
            for (int x = std::max(x0, 0); x < std::min<int>(x0 + w, view.m_clientRect.right); ++x) {
                if (Pixel(view, x, y) != IdColor(id))
                    return false;
                ++shown;
            }
        return shown > 0;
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
        bool whole;   // a unit's marker, which nothing may cover
    };
    // What each view shows: the underground one leaves out planes and the
    // tornado, and shows units, marks and military aircraft.
    const Kind surfaceKinds[] = {{"a plane", THING_AIRPLANE, 3, false}, {"a police unit", THING_POLICE_UNIT, 0, true},
                                 {"the tornado", THING_TORNADO, 0, false}, {"a fire", 0, 0, false}};
    const Kind undergroundKinds[] = {{"a police unit", THING_POLICE_UNIT, 0, true},
                                     {"a military unit", THING_MILITARY_UNIT, 0, true}, {"a fire", 0, 0, false}};
    const struct {
        const char* name;
        bool underground;
        const Kind* kinds;
        size_t count;
    } views[] = {{"surface", false, surfaceKinds, std::size(surfaceKinds)},
                 {"underground", true, undergroundKinds, std::size(undergroundKinds)}};
    // The block stands tall enough to cover every tile behind it, were it
    // drawn over their things.
    for (int z = 0; z < 3; ++z)
        Box(97 + SPRITES_PER_ZOOM * z, 16 << z, 16 << z);
    for (const auto& v : views) {
        g_layerFlags[LAYER_UNDERGROUND] = v.underground ? 1 : 0;
        for (int z = 0; z < 3; ++z) {
            const int width[3] = {96, 160, 256}, height[3] = {72, 120, 192};
            CRecordingView view;
            MakeView(view, width[z], height[z], z, 64, 64);
            SetDrawRandomSeed(7);
            RedrawCityView(view);
            const std::vector<uint8_t> without = Pixels(view);
            for (const Kind& k : std::span(v.kinds, v.count))
                for (const auto& tile : kBlockTiles) {
                    const int row = tile[0], col = tile[1];
                    if (k.type)
                        PlaceThing(20, k.type, row, col, 2, k.height);
                    else
                        g_labelLayer[row][col] = LABEL_FIRE;
                    SetDrawRandomSeed(7);
                    RedrawCityView(view);
                    EXPECT_NE(Pixels(view), without)
                        << k.what << " on " << row << "," << col << " at zoom " << z << " in the " << v.name << " view";
                    if (k.whole) {
                        EXPECT_TRUE(MarkerShowsWhole(view, 20, z))
                            << k.what << " on " << row << "," << col << " at zoom " << z << " in the " << v.name
                            << " view";
                    }
                    g_labelLayer[row][col] = LABEL_NONE;
                    g_thingTable[20].type = 0;
                }
        }
    }
    g_layerFlags[LAYER_UNDERGROUND] = 0;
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
