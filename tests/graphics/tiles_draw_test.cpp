#include "graphics/tile_draw.h"

#include "graphics/sprites.h"
#include "graphics/view_redraw.h"
#include "simulation/city_state.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

class TilesDrawTest : public ViewTest {
protected:
    // Draws the view and returns the set of colours the tile (row, col)'s
    // own area shows (a box around its point, above its base line).
    std::set<int> ColoursAt(CRecordingView& view, int row, int col, int up)
    {
        RedrawCityView(view);
        const int z = view.m_zoom;
        const int x = g_viewOriginX + (row - col) * (4 << z);
        const int base = g_viewOriginY + (row + col) * (2 << z) - 2 * (3 << z);
        std::set<int> seen;
        for (int y = base - up; y <= base; ++y)
            for (int px = x; px < x + (8 << z); ++px)
                if (px >= 0 && y >= 0 && px < view.m_bufferWidth && y < view.m_bufferHeight)
                    seen.insert(Pixel(view, px, y));
        return seen;
    }
};

TEST_F(TilesDrawTest, TrafficDensitiesPickNoLightOrHeavyTraffic)
{
    struct Case {
        int id, row, col, d, light, heavy;
        bool rotated;
        int sprite;
        bool mirrored;
    };
    const Case cases[] = {
        {29, 0, 0, 85, 85, 170, false, 0, false},            // no traffic at 85
        {29, 0, 0, 86, 85, 170, false, 399 + 1, false},      // light from 86
        {29, 0, 0, 170, 85, 170, false, 399 + 1, false},     // still light at 170
        {29, 0, 0, 171, 85, 170, false, 399 + 28, false},    // heavy from 171
        {73, 0, 0, 28, 28, 56, false, 0, false},             // highway pieces: none at 28
        {73, 0, 0, 29, 28, 56, false, 399 + 11, false},      // light from 29
        {73, 0, 0, 57, 28, 56, false, 399 + 38, false},      // heavy from 57
        {73, 1, 0, 50, 28, 56, false, 399 + 12, false},      // 11 on an odd row is 12
        {73, 1, 0, 50, 28, 56, true, 399 + 12, true},        // ... mirrored only when rotated
        {74, 0, 0, 50, 28, 56, false, 399 + 12, true},       // 12 is always mirrored
        {74, 0, 1, 50, 28, 56, false, 399 + 11, true},       // 12 on an odd column is 11
        {74, 0, 1, 100, 28, 56, false, 399 + 38, true},      // ... and heavy as 11
        {97, 0, 0, 100, 28, 56, false, 399 + 19 + 23, false}, // highway blocks: heavy 42-50
        {44, 0, 0, 255, 85, 170, false, 0, false},           // rails carry none
        {89, 0, 0, 255, 85, 170, false, 0, false},           // nor the raised drawbridge
        {93, 0, 0, 255, 85, 170, false, 399 + 15, false},    // on-ramps keep their index
    };
    for (const Case& c : cases) {
        bool mirrored = false;
        const int s = TrafficSprite(c.id, c.row, c.col, c.d, c.light, c.heavy, c.rotated, &mirrored);
        EXPECT_EQ(s, c.sprite) << c.id << " d " << c.d << " at " << c.row << "," << c.col;
        if (s) {
            EXPECT_EQ(mirrored, c.mirrored) << c.id << " at " << c.row << "," << c.col;
        }
    }
}

TEST_F(TilesDrawTest, TrafficShowsOnlyOverTheRoadSurface)
{
    StandardSprites();
    g_buildingLayer[64][64] = 29;
    g_trafficMap[32][32] = 200;
    CRecordingView view;
    MakeView(view, 64, 48, 1, 64, 64);
    const std::set<int> seen = ColoursAt(view, 64, 64, 8);
    EXPECT_TRUE(seen.count(IdColor(399 + 28))) << "heavy traffic on the road";
    EXPECT_FALSE(seen.count(161) && !seen.count(IdColor(399 + 28)));
    // The same sprite does not show over grass.
    ResetTestWorld();
    g_trafficMap[32][32] = 200;
    g_buildingLayer[64][64] = 44;
    const std::set<int> rail = ColoursAt(view, 64, 64, 8);
    EXPECT_FALSE(rail.count(IdColor(399 + 28)));
}

TEST_F(TilesDrawTest, AFrontEdgeTileUnderWaterShowsLandFacesThenWaterFaces)
{
    StandardSprites();
    const int row = 127, col = 100;
    g_altitudeLayer[row][col] = static_cast<uint16_t>(5 | (7 << ALTITUDE_WATER_SHIFT));
    g_tileFlagLayer[row][col] |= TILEFLAG_WATER;
    g_terrainLayer[row][col] = 16;
    for (int z = 0; z < 3; ++z) {
        CRecordingView view;
        MakeView(view, 200, 400, z, 127, 100);
        RedrawCityView(view);
        // Count the face sprites stacked in the tile's middle column from
        // its point upward: a face is 3 << z rows of its colour.
        const int x = g_viewOriginX + (row - col) * (4 << z) + (4 << z);
        const int y = g_viewOriginY + (row + col) * (2 << z);
        int land = 0, water = 0;
        for (int line = y; line > y - 12 * (3 << z) && line >= 0; --line) {
            if (line >= view.m_bufferHeight)
                continue;
            const int p = Pixel(view, x, line);
            land += p == IdColor(269);
            water += p == IdColor(284);
        }
        EXPECT_EQ(land / (3 << z), 5) << z;
        EXPECT_EQ(water / (3 << z), 2) << z;
    }
}

TEST_F(TilesDrawTest, TheDrawbridgeRisesForANearShipAtZoomOneAndTwoOnly)
{
    struct Case {
        int zoom, shipCount, dRow, dCol;
        int drawn;
    };
    const Case cases[] = {
        {0, 1, 1, 1, TILE_DRAWBRIDGE},        // never at zoom 0
        {1, 1, 3, 4, TILE_DRAWBRIDGE_RAISED}, // distance 7
        {2, 1, -4, 3, TILE_DRAWBRIDGE_RAISED},
        {1, 1, 4, 4, TILE_DRAWBRIDGE},        // distance 8
        {2, 0, 1, 1, TILE_DRAWBRIDGE},        // no ship counted
    };
    for (const Case& c : cases) {
        for (int s = 0; s < THING_SLOTS; ++s)
            g_thingTable[s] = ThingRecord{};
        g_thingTable[5].type = THING_SHIP;
        g_thingTable[5].row = static_cast<uint8_t>(60 + c.dRow);
        g_thingTable[5].col = static_cast<uint8_t>(60 + c.dCol);
        // A later ship near the bridge does not count: only the first one.
        g_thingTable[9].type = THING_SHIP;
        g_thingTable[9].row = 90;
        g_thingTable[9].col = 90;
        g_shipCount = static_cast<int16_t>(c.shipCount);
        EXPECT_EQ(SurfacePieceId(TILE_DRAWBRIDGE, 60, 60, c.zoom), c.drawn) << c.zoom << " " << c.dRow << "," << c.dCol;
        EXPECT_EQ(SurfacePieceId(TILE_DRAWBRIDGE, 90, 90, c.zoom), TILE_DRAWBRIDGE);
    }
}

TEST_F(TilesDrawTest, LayerSwitchesChangeWhatATileShows)
{
    StandardSprites();
    struct Case {
        int id;
        uint8_t zone;
        int zones, infrastructure, buildings;
        int shown;  // sprite whose colour shows on the tile
        int hidden; // sprite whose colour must not show (0: none)
    };
    const Case cases[] = {
        {8, 0, 1, 1, 1, 8, 0},             // trees shown
        {8, 0, 1, 0, 1, 256, 8},           // infrastructure off: trees go with roads
        {29, 0, 1, 0, 1, 256, 0},          // a road becomes its ground
        {130, ZONE_LIGHT_COMM, 1, 0, 1, 130, 0}, // zone buildings stay
        {130, ZONE_LIGHT_COMM, 0, 1, 1, 293, 130}, // zones off: the empty lot
        {130, ZONE_LIGHT_COMM, 1, 1, 0, 301, 130}, // buildings off: the zone marker
        {130, ZONE_LIGHT_COMM, 0, 1, 0, 293, 130}, // both off: the empty lot
        {210, 0, 1, 1, 0, 303, 210},        // an unzoned building's marker
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_layerFlags[LAYER_ZONES] = c.zones;
        g_layerFlags[LAYER_INFRASTRUCTURE] = c.infrastructure;
        g_layerFlags[LAYER_BUILDINGS] = c.buildings;
        g_buildingLayer[64][64] = static_cast<uint8_t>(c.id);
        g_zoneLayer[64][64] = static_cast<uint8_t>(0xF0 | c.zone);
        CRecordingView view;
        MakeView(view, 64, 64, 1, 64, 64);
        const std::set<int> seen = ColoursAt(view, 64, 64, 24);
        EXPECT_TRUE(seen.count(IdColor(c.shown))) << c.id << " shows " << c.shown;
        if (c.hidden) {
            EXPECT_FALSE(seen.count(IdColor(c.hidden))) << c.id << " hides " << c.hidden;
        }
    }
}

TEST_F(TilesDrawTest, OnlyTheDrawingCornerDrawsAMultiTilePiece)
{
    StandardSprites();
    for (int rotation = 0; rotation < 4; ++rotation) {
        ResetTestWorld();
        g_mapRotation = static_cast<int16_t>(rotation);
        PlaceBuilding(TILE_POLICE, 60, 62, 3);
        // The rotation's corner bit moves the drawing corner: rotation 0
        // draws at (60, 62), the others at the other three corners.
        const int cornerRow[4] = {60, 60, 62, 62}, cornerCol[4] = {62, 60, 60, 62};
        CRecordingView view;
        MakeView(view, 200, 200, 1, 61, 61);
        RedrawCityView(view);
        int count = 0;
        const int color = IdColor(TILE_POLICE);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                count += Pixel(view, x, y) == color;
        // One sprite's worth of pixels, less what tiles in front cover.
        EXPECT_GT(count, 0) << rotation;
        EXPECT_LE(count, 48 * 32) << rotation;
        const int x = g_viewOriginX + (cornerRow[rotation] - cornerCol[rotation]) * 8;
        const int base = g_viewOriginY + (cornerRow[rotation] + cornerCol[rotation]) * 4 - 12;
        const int top = base + 48 / 4 - 4 - SpriteHeight(TILE_POLICE + SPRITES_PER_ZOOM);
        EXPECT_EQ(Pixel(view, x + 24, top + 1), color) << "the sprite's top at rotation " << rotation;
    }
}

TEST_F(TilesDrawTest, OverlayShadesFollowTheOverlayKindAndValue)
{
    StandardSprites();
    struct Case {
        int kind;
        int value;
        uint8_t flags;
        int sprite;
    };
    const Case cases[] = {
        {1, 15, 0, 256},     {1, 16, 0, 468},     {1, 255, 0, 475},    {2, 100, 0, 471}, {3, 64, 0, 470},
        {4, 200, 0, 474},    {5, 40, 0, 469},     {6, 31, 0, 468},     {7, 96, 0, 471},  {8, 160, 0, 473},
        {9, 0, TILEFLAG_CONDUCTS, 303}, {9, 0, TILEFLAG_CONDUCTS | TILEFLAG_POWERED, 300}, {9, 0, 0, 256},
        {10, 0, TILEFLAG_PIPED, 303},   {10, 0, TILEFLAG_PIPED | TILEFLAG_WATERED, 300},   {10, 0, TILEFLAG_WATERED, 256},
        {11, 131, 0, 476},   {11, 130, 0, 256},   {11, 125, 0, 256},   {11, 124, 0, 477}, {12, 200, 0, 256},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        const uint8_t v = static_cast<uint8_t>(c.value);
        g_trafficMap[32][32] = g_crimeMap[32][32] = g_pollutionMap[32][32] = g_landValueMap[32][32] = v;
        g_densityMap[16][16] = g_growthMap[16][16] = g_policeMap[16][16] = g_fireMap[16][16] = v;
        g_tileFlagLayer[64][64] = c.flags;
        g_cityMapInView = 1;
        g_viewOverlay = static_cast<int16_t>(c.kind);
        CRecordingView view;
        MakeView(view, 64, 64, 0, 64, 64);
        RedrawCityView(view);
        const int x = g_viewOriginX + 4, y = g_viewOriginY + 128 * 2 - 6 - 2;
        EXPECT_EQ(Pixel(view, x, y), IdColor(c.sprite)) << "kind " << c.kind << " value " << c.value;
    }
    // Sloped and water tiles keep their ground in the overlay.
    ResetTestWorld();
    g_terrainLayer[64][64] = 3;
    g_cityMapInView = 1;
    g_viewOverlay = 1;
    g_trafficMap[32][32] = 255;
    CRecordingView view;
    MakeView(view, 64, 64, 0, 64, 64);
    RedrawCityView(view);
    EXPECT_EQ(Pixel(view, g_viewOriginX + 4, g_viewOriginY + 256 - 8), IdColor(259));
}

TEST_F(TilesDrawTest, TheUndergroundViewShowsPipesSubwaysAndBuildingMarkers)
{
    StandardSprites();
    struct Case {
        uint8_t piece;
        uint8_t flags;
        int id;
        int shown;
    };
    const Case cases[] = {
        {0, 0, 0, 305},                                  // plain underground ground
        {0, TILEFLAG_PIPED, 0, 351},                     // a dry pipe's flow mark
        {0, TILEFLAG_PIPED | TILEFLAG_WATERED, 0, 467},  // a watered one
        {17, TILEFLAG_PIPED, 0, 335},                    // a dry pipe piece
        {17, TILEFLAG_PIPED | TILEFLAG_WATERED, 0, 451}, // watered pipes shift by 116
        {3, 0, 0, 321},                                  // a subway piece
        {0, 0, 130, 355},                                // a commercial building's marker
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_layerFlags[LAYER_UNDERGROUND] = 1;
        g_undergroundLayer[64][64] = c.piece;
        g_tileFlagLayer[64][64] = c.flags;
        g_buildingLayer[64][64] = static_cast<uint8_t>(c.id);
        g_zoneLayer[64][64] = c.id ? 0xF3 : 0;
        CRecordingView view;
        MakeView(view, 64, 64, 1, 64, 64);
        RedrawCityView(view);
        const int x = g_viewOriginX + 8, y = g_viewOriginY + 128 * 4 - 12 - 4;
        EXPECT_EQ(Pixel(view, x, y), IdColor(c.shown)) << int(c.piece) << " " << int(c.flags) << " " << c.id;
    }
    // The underground background fills the sky above the map.
    CRecordingView sky;
    MakeView(sky, 64, 64, 1, 0, 0);
    RedrawCityView(sky);
    EXPECT_EQ(Pixel(sky, 32, 0), UNDERGROUND_BACKGROUND);
    g_layerFlags[LAYER_UNDERGROUND] = 0;
    RedrawCityView(sky);
    EXPECT_EQ(Pixel(sky, 32, 0), BACKGROUND);
}

} // namespace
