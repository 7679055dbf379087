/*
 * Plants, thickens, thins and clears trees and turns dry tiles into water, either along a stylus
 * stroke or as a random spray around one tile. RunStreamStroke maps each stylus point to a tile,
 * checks the price, hands the tile to PlantTree or MakeWater and charges only when they return 1.
 * SprayTrees works apart from the stroke: it shares the refusals and growth steps of PlantTree but
 * takes no money.
 */
#include "simulation/trees_water.h"

#include "simulation/bulldozer.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/terrain.h"
#include "simulation/tools.h"
#include "simulation/world.h"

namespace {

bool ShiftHeld()
{
    return (Host().HeldKeys() & KEYFLAG_SHIFT) != 0;
}

// Water, radioactive waste and waterfalls take no trees.
bool TakesNoTrees(int row, int col)
{
    // The layers are indexed directly, so callers must have tested OnMap first.
    int code = g_terrainLayer[row][col];
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) || g_buildingLayer[row][col] == TILE_RADIOACTIVE ||
           code == TERRAIN_SHORE_WATERFALL || code == TERRAIN_WATERFALL;
}

// The next tree id of a planting, or -1 when the tile takes none.
int GrownTree(int id)
{
    // Ids 0 to 4 start at 6 or 7 at random, and 6 to 10 rise by one; a tile that starts at 6 needs
    // five more plantings to reach 11.
    if (id <= TILE_RUBBLE_LAST)
        return TILE_TREES_FIRST + (Rand() & 1);
    if (id >= TILE_TREES_FIRST && id <= 10)
        return id + 1;
    if (id == 11 || id == 12)
        return 11 + (Rand() & 1); // the densest stay dense
    // Radioactive waste (5), the park (13) and all higher ids end here.
    return -1;
}

} // namespace

int PlantTree(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || TakesNoTrees(row, col))
        return 0;
    int id = g_buildingLayer[row][col];
    int next;
    if (ShiftHeld()) {
        if (id < TILE_TREES_FIRST || id > TILE_TREES_LAST)
            return 0;
        // Shift clears any tree density in one go here, while SprayTrees takes off one step at a
        // time.
        next = TILE_CLEAR;
    } else {
        next = GrownTree(id);
        if (next < 0)
            return 0;
    }
    SetTileBuilding(row, col, static_cast<uint8_t>(next));
    Host().InvalidateTile(row, col);
    return 1;
}

void SprayTrees(int16_t row, int16_t col)
{
    // Read once, so one spray either thins or grows throughout, even if the key changes meanwhile.
    bool thin = ShiftHeld();
    for (int i = 0; i < SPRAY_TRIES; ++i) {
        int r1 = Rand() & 7, r2 = Rand() & 7, r3 = Rand() & 7, r4 = Rand() & 7;
        // The difference of two draws from 0-7 lies between -7 and 7 and favours the middle: 8 of
        // the 64 pairs give 0, only one gives 7.
        int16_t r = static_cast<int16_t>(row + r1 - r2), c = static_cast<int16_t>(col + r3 - r4);
        if (!OnMap(r, c) || TakesNoTrees(r, c))
            continue;
        int id = g_buildingLayer[r][c];
        int next = -1;
        if (thin) {
            if (id == TILE_TREES_FIRST)
                next = TILE_CLEAR;
            else if (id > TILE_TREES_FIRST && id <= TILE_TREES_LAST)
                next = id - 1;
        } else {
            next = GrownTree(id);
        }
        if (next >= 0)
            SetTileBuilding(r, c, static_cast<uint8_t>(next));
        Host().InvalidateTile(r, c);
    }
}

int MakeWater(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || (g_tileFlagLayer[row][col] & TILEFLAG_WATER) || g_labelLayer[row][col] >= LABEL_NEIGHBOUR)
        return 0;
    int id = g_buildingLayer[row][col];
    // Clear land, rubble, trees and the park may be flooded; networks and buildings may not.
    if (id >= 14 || id == TILE_RADIOACTIVE)
        return 0;
    FixWaterTile(row, col);
    SetTileZone(row, col, ZONE_NONE);
    return 1;
}

int RunStreamStroke(int x, int y)
{
    int changed = 0;
    CSimHost& host = Host();
    host.SetViewStroke(false);
    StylusEvent point{STYLUS_MOVE, x, y, host.HeldKeys()};
    int item = g_toolItem[TOOL_STREAM];
    for (;;) {
        int tile = host.ScreenToTile(point.x, point.y);
        // The tile number packs the row in the low byte and the column above it: 0x0503 is row 3,
        // column 5. A negative number means no tile.
        int16_t row = static_cast<int16_t>(tile & 0xFF), col = static_cast<int16_t>(tile >> 8);
        if (tile >= 0 && OnMap(row, col) && (item == 0 || item == 1)) {
            int32_t price = g_toolCosts[TOOL_STREAM][item];
            // Tested before the tile is touched, so a stroke cannot overdraw the funds; it goes on
            // after a refusal.
            if (price > g_cityFunds) {
                host.PlaySoundEffect(SOUND_TOOL_FAILED);
            } else if (item == 0 ? PlantTree(row, col) : MakeWater(row, col)) {
                host.PlaySoundEffect(item == 0 ? SOUND_TREES_PLANTED : SOUND_WATER_MADE);
                changed = 1;
                g_cityFunds -= price;
                host.UpdateTitleLine();
                host.RedrawDirtyRect();
                host.PaintView();
            }
        }
        if (!TrackStylus(point))
            return changed;
    }
}
