/*
 * Turns a tap on the map into a finished building, or refuses it and leaves map and funds as they
 * were. The placing functions share one pattern: test the tiles first, then write the layers of
 * the global world, and tell the host what to redraw. PlaceBuilding handles the table-driven items
 * and relies on PlaceFootprint for the tile tests and writes, while the dam, on-ramp and connector
 * take one tile and pick their piece from the neighbours. The power and water passes are run at
 * once only in cities below IMMEDIATE_NETWORK_POPULATION. SetRewardAvailable stands apart and
 * edits only the availability word of the reward buildings.
 */
#include "simulation/placement.h"

#include "simulation/budget.h"
#include "simulation/facilities.h"
#include "simulation/host.h"
#include "simulation/network_pieces.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/tool_availability.h"
#include "simulation/tools.h"
#include "simulation/world.h"

namespace {

// Neighbours in mask order: bit 1 column - 1, 2 row + 1, 4 column + 1,
// 8 row - 1.
constexpr int kMaskRow[4] = {0, 1, 0, -1};
constexpr int kMaskCol[4] = {-1, 0, 1, 0};

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

bool IsMilitary(int row, int col)
{
    return (g_zoneLayer[row][col] & ZONE_CODE_MASK) == ZONE_MILITARY;
}

// Tiles a building may replace: clear land, rubble, trees, power lines.
bool Replaceable(int id)
{
    return id <= TILE_RUBBLE_LAST || (id >= TILE_TREES_FIRST && id <= TILE_TREES_LAST) || (id >= 14 && id <= 28);
}

// The plants and services the citizens do not want near their homes.
bool UnwelcomeNearHomes(int id)
{
    return id == TILE_GAS_POWER || id == TILE_OIL_POWER || id == TILE_NUCLEAR_POWER || id == TILE_COAL_POWER ||
           id == TILE_PRISON || id == TILE_WATER_TREATMENT;
}

// Counts light and dense residential tiles, built on or not, in the square reaching 8 tiles beyond
// a block of side size that starts at the tapped tile. A side of 4 gives 20 x 20, or 400 tiles,
// less those off the map.
int HomeTilesAround(int row, int col, int size)
{
    int n = 0;
    for (int r = row - 8; r <= row + size + 7; ++r)
        for (int c = col - 8; c <= col + size + 7; ++c)
            if (OnMap(r, c)) {
                int zone = g_zoneLayer[r][c] & ZONE_CODE_MASK;
                n += zone == ZONE_LIGHT_RES || zone == ZONE_DENSE_RES;
            }
    return n;
}

// Takes the price only if the funds cover it in full; a price equal to the funds leaves 0. Callers
// put it last among their tests, because nothing refunds the money if a later test fails.
bool Charge(int32_t price)
{
    if (price > g_cityFunds)
        return false;
    g_cityFunds -= price;
    Host().UpdateTitleLine();
    return true;
}

} // namespace

// The tapped tile becomes the second row and column of a side of 3 or 4: a side of 4 tapped at
// (10, 10) covers rows and columns 9 to 12.
void FootprintOrigin(int16_t row, int16_t col, int size, int16_t& r0, int16_t& c0)
{
    r0 = size >= 3 ? static_cast<int16_t>(row - 1) : row;
    c0 = size >= 3 ? static_cast<int16_t>(col - 1) : col;
}

// Funds are checked early but deducted only after PlaceFootprint succeeds, so every refusal is
// free. The special cases then run before the network updates, which read the flags those cases
// may have changed.
int PlaceBuilding(int16_t row, int16_t col, int group, int item)
{
    if (!OnMap(row, col) || group < 0 || group >= TOOL_GROUPS || item < 0 || item >= TOOL_ITEMS)
        return 0;
    CSimHost& host = Host();
    int32_t price = g_toolCosts[group][item];
    // A free item passes even when the city is in debt, which Charge would refuse.
    if (price > g_cityFunds && price != 0)
        return 0;
    int id = g_toolBuildingIds[group][item];
    if (id == 0)
        return 0;
    int size = g_toolSizes[group][item];
    bool edgeOk = true;
    // These limits let the edge message appear before PlaceFootprint, which refuses the border
    // silently. For a side of 3 or more they match its own bounds: the footprint runs from row - 1
    // to row + size - 2, so it stays within 1 and MAP_SIZE - 2.
    if (size == 2)
        edgeOk = row >= 1 && row <= 125 && col >= 1 && col <= 125;
    else if (size >= 3)
        edgeOk = row >= 2 && col >= 2 && row + size <= MAP_SIZE && col + size <= MAP_SIZE;
    if (!edgeOk) {
        host.ShowMessage(MSG_EDGE_OF_MAP);
        return 0;
    }
    // The count is weighed against a random draw, so more homes nearby make a protest likelier and
    // the same tap may succeed on another try. The draw is made only for the unwelcome buildings.
    if (UnwelcomeNearHomes(id) && Random(200) < HomeTilesAround(row, col, size)) {
        host.StopLoopSound();
        host.PlaySoundEffect(SOUND_PROTEST);
        host.ShowPictureMessage(PICTURE_PROTEST, MSG_CITIZENS_URGE);
        return 0;
    }
    if (!PlaceFootprint(row, col, static_cast<uint8_t>(id), size))
        return 0;
    g_cityFunds -= price;
    host.UpdateTitleLine();

    switch (id) {
    // The base figure of the service's budget row goes up by one for each building placed.
    case TILE_HOSPITAL: g_budget->row[BUDGET_HEALTH].v[BUDGET_BASE]++; break;
    case TILE_POLICE: g_budget->row[BUDGET_POLICE].v[BUDGET_BASE]++; break;
    case TILE_FIRE_STATION: g_budget->row[BUDGET_FIRE].v[BUDGET_BASE]++; break;
    case TILE_SCHOOL: g_budget->row[BUDGET_SCHOOLS].v[BUDGET_BASE]++; break;
    case TILE_COLLEGE: g_budget->row[BUDGET_COLLEGES].v[BUDGET_BASE]++; break;
    case TILE_STADIUM:
        // The team is named only if the tapped tile carries a facility label.
        if (g_labelLayer[row][col] != LABEL_NONE)
            host.RunTeamNameDialog(row, col);
        break;
    case TILE_STATUE: ClearTileFlags(row, col, TILEFLAG_CONDUCTS); break;
    case TILE_WATER_PUMP: PlacePipePiece(row, col); break;
    case TILE_SUBWAY_STATION:
        PlaceSubwayPiece(row, col);
        // Written after the subway piece, so that the connector value is what remains underground.
        SetTileUnderground(row, col, UNDERGROUND_UNDER_CONNECTOR);
        ClearTileFlags(row, col, TILEFLAG_PIPED);
        host.RedrawCityView();
        host.PaintView();
        break;
    default: break;
    }
    // Larger cities skip this and keep the flags written by PlaceFootprint until the next regular
    // pass recomputes them.
    if (TestTileFlags(row, col, TILEFLAG_CONDUCTS) && g_population < IMMEDIATE_NETWORK_POPULATION)
        UpdatePowerGrid();
    if (TestTileFlags(row, col, TILEFLAG_PIPED) && g_population < IMMEDIATE_NETWORK_POPULATION)
        UpdateWaterSystem();
    host.UpdateMessageBar();
    return 1;
}

// Works in two sweeps: the first only tests, the second only writes, so a refusal on the last tile
// leaves no half-placed building.
int PlaceFootprint(int16_t row, int16_t col, uint8_t id, int size)
{
    int16_t r0, c0;
    FootprintOrigin(row, col, size, r0, c0);
    // Single tiles may stand on the map's outermost rows and columns; larger footprints must leave
    // that border free.
    int lo = size == 1 ? 0 : 1, hi = size == 1 ? MAP_SIZE - 1 : MAP_SIZE - 2;
    bool marina = id == TILE_MARINA;
    int waterTiles = 0;
    for (int r = r0; r < r0 + size; ++r) {
        for (int c = c0; c < c0 + size; ++c) {
            if (r < lo || r > hi || c < lo || c > hi)
                return 0;
            int here = g_buildingLayer[r][c];
            if (!Replaceable(here) || IsMilitary(r, c))
                return 0;
            // A water tile under a marina is counted and skips the slope test; its land tiles must
            // still be flat. Other buildings accept no water at all.
            if (marina && IsWater(r, c))
                ++waterTiles;
            else if (g_terrainLayer[r][c] != 0 || IsWater(r, c))
                return 0;
            // Ids from the park's own upward are refused here even where Replaceable accepts them.
            if (id == TILE_PARK && here >= TILE_PARK)
                return 0;
        }
    }
    // A marina needs both shore and water: with a side of 3, between 1 and 8 of its 9 tiles must
    // be water.
    if (marina && (waterTiles == 0 || waterTiles == size * size)) {
        Host().ShowMessage(MSG_MARINA_SHORE);
        return 0;
    }
    // A result of 0 means no label was given; the building is still placed and the label layer is
    // left alone.
    int label = AllocateFacility(r0, c0, id);
    bool park = id == TILE_PARK || id == TILE_BIG_PARK;
    for (int r = r0; r < r0 + size; ++r) {
        for (int c = c0; c < c0 + size; ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            // Clearing first matters for parks, which get back only the piped flag and so stop
            // conducting power even where a power line stood.
            ClearTileFlags(tr, tc, TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_PIPED);
            SetTileFlags(tr, tc, park ? TILEFLAG_PIPED : TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_PIPED);
            SetTileBuilding(tr, tc, id);
            SetTileZone(tr, tc, ZONE_NONE);
            SetTileCorners(tr, tc, 0);
            if (label != 0)
                g_labelLayer[r][c] = static_cast<uint8_t>(label);
        }
    }
    if (size == 1) {
        // A single tile is all four corners of its building, hence all four corner bits.
        SetTileCorners(r0, c0, 0xF0);
    } else {
        // Which bit marks which corner depends on the map rotation; the four entries go round the
        // block from (r0, c0) through (r1, c0).
        const int16_t* k = g_footprintCornerBits[g_mapRotation & 3];
        int16_t r1 = static_cast<int16_t>(r0 + size - 1), c1 = static_cast<int16_t>(c0 + size - 1);
        SetTileCorners(r0, c0, static_cast<uint8_t>(k[0]));
        SetTileCorners(r1, c0, static_cast<uint8_t>(k[1]));
        SetTileCorners(r1, c1, static_cast<uint8_t>(k[2]));
        SetTileCorners(r0, c1, static_cast<uint8_t>(k[3]));
    }
    Host().InvalidateTile(r0, static_cast<int16_t>(c0 + size - 1));
    return 1;
}

int PlaceHydroDam(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    int code = g_terrainLayer[row][col];
    if (code != 46 && code != 62) {
        Host().ShowMessage(MSG_HYDRO_WATERFALL);
        return 0;
    }
    if (g_buildingLayer[row][col] != 0 || !Charge(g_toolCosts[TOOL_POWER][3]))
        return 0;
    int alt = LandAltitude(g_altitudeLayer[row][col]);
    // Bit d is set when neighbour d lies higher; neighbours off the map count as not higher.
    int mask = 0;
    for (int d = 0; d < 4; ++d) {
        int r = row + kMaskRow[d], c = col + kMaskCol[d];
        if (OnMap(r, c) && LandAltitude(g_altitudeLayer[r][c]) > alt)
            mask |= 1 << d;
    }
    // An odd rotation swaps the two orientations. With only column + 1 higher the mask is 4 and
    // the table gives 1, which becomes 0 at rotation 1.
    int orientation = g_hydroOrientation[mask] ^ (g_mapRotation & 1);
    uint8_t id = static_cast<uint8_t>(TILE_HYDRO_1 + orientation);
    SetTileFlags(row, col, TILEFLAG_CONDUCTS);
    SetTileBuilding(row, col, id);
    SetTileZone(row, col, ZONE_NONE);
    SetTileCorners(row, col, 0xF0);
    Host().InvalidateTile(row, col);
    int label = AllocateFacility(row, col, id);
    if (label != 0)
        g_labelLayer[row][col] = static_cast<uint8_t>(label);
    if (g_population < IMMEDIATE_NETWORK_POPULATION)
        UpdatePowerGrid();
    return 1;
}

int PlaceOnRamp(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    int id = g_buildingLayer[row][col];
    if (id >= 14 || id == TILE_RADIOACTIVE || g_terrainLayer[row][col] != 0)
        return 0;
    int highways = 0, roads = 0;
    for (int d = 0; d < 4; ++d) {
        int r = row + kMaskRow[d], c = col + kMaskCol[d];
        if (!OnMap(r, c))
            continue;
        int n = g_buildingLayer[r][c];
        if (n >= TILE_HIGHWAY_FIRST && n <= TILE_HIGHWAY_LAST)
            highways |= 1 << d;
        if (n >= 29 && n <= 43)
            roads |= 1 << d;
    }
    // Keeps the road sides that suit the highway layout. Highways at row + 1 and column + 1 give
    // mask 6, whose entry 9 allows roads at column - 1 or row - 1; highways on opposite sides give
    // 0 and are refused.
    int m = g_onRampRoadSides[highways] & roads;
    if (m == 0 || !Charge(g_toolCosts[TOOL_ROADS][3]))
        return 0;
    // The first road side in mask order takes the ramp's road end (43).
    int side = 0;
    // Ends within four steps because m is known to be non-zero.
    while (!(m & (1 << side)))
        ++side;
    uint8_t ramp = 0;
    switch (side) {
    case 0:
        SetTileFlags(row, col, TILEFLAG_ROTATED);
        ramp = (highways & 2) ? 95 : 94;
        break;
    case 1: ramp = (highways & 1) ? 93 : 96; break;
    case 2:
        SetTileFlags(row, col, TILEFLAG_ROTATED);
        ramp = (highways & 2) ? 96 : 93;
        break;
    default: ramp = (highways & 1) ? 94 : 95; break;
    }
    int16_t roadRow = static_cast<int16_t>(row + kMaskRow[side]), roadCol = static_cast<int16_t>(col + kMaskCol[side]);
    SetTileBuilding(roadRow, roadCol, 43);
    Host().InvalidateTile(roadRow, roadCol);
    SetTileBuilding(row, col, ramp);
    Host().InvalidateTile(row, col);
    Host().UpdateTitleLine();
    return 1;
}

int PlaceSubwayRailConnector(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    int id = g_buildingLayer[row][col];
    if (id >= 13 || id == TILE_RADIOACTIVE || g_terrainLayer[row][col] != 0)
        return 0;
    // Neighbours in the order row + 1, column + 1, row - 1, column - 1.
    constexpr int dr[4] = {1, 0, -1, 0};
    constexpr int dc[4] = {0, 1, 0, -1};
    int found = -1, direction = 0;
    // Surface rail is preferred, and the first match in this order decides both the neighbour to
    // join and the direction.
    for (int i = 0; i < 4 && found < 0; ++i) {
        int r = row + dr[i], c = col + dc[i];
        if (!OnMap(r, c))
            continue;
        int n = g_buildingLayer[r][c];
        if ((n >= 44 && n <= 62) || (n >= 69 && n <= 72) || (n >= TILE_SUBWAY_RAIL_FIRST && n <= TILE_SUBWAY_RAIL_LAST))
            found = i, direction = i;
    }
    for (int i = 0; i < 4 && found < 0; ++i) {
        int r = row + dr[i], c = col + dc[i];
        // With only a subway beside it, the connector faces away from it: a subway at row + 1 (i =
        // 0) gives direction 2, the same as rail at row - 1.
        if (OnMap(r, c) && IsSubwayPiece(g_undergroundLayer[r][c]))
            found = i, direction = (i + 2) % 4;
    }
    if (found < 0)
        return 0;
    // The connector is not charged: its shown price is never deducted.
    PlaceSubwayPiece(row, col);
    SetTileUnderground(row, col, UNDERGROUND_UNDER_CONNECTOR);
    ClearTileFlags(row, col, TILEFLAG_PIPED);
    SetTileBuilding(row, col, static_cast<uint8_t>(TILE_SUBWAY_RAIL_FIRST + direction));
    SetTileCorners(row, col, 0xF0);
    Host().InvalidateTile(row, col);
    JoinRailPiece(static_cast<int16_t>(row + dr[found]), static_cast<int16_t>(col + dc[found]));
    return 1;
}

// The tools are refreshed again after the new word is stored, so the host sees the final state.
void SetRewardAvailable(int bit, int set)
{
    if (bit < 0 || bit > 31)
        return;
    // Arcologies need milestone level 6 and at least one type; until then bit 4 can be neither set
    // nor cleared.
    if (bit == 4 && (g_milestoneLevel < 6 || g_arcologyTypes == 0))
        return;
    int32_t old = g_toolAvailable[TOOL_BUILDINGS];
    int32_t word = set ? old | (1 << bit) : old & ~(1 << bit);
    CSimHost& host = Host();
    if (!set) {
        // The centre tool's button takes over while the old word still stands.
        host.SelectToolGroupButton(21);
        host.UpdateToolsForMode();
    }
    g_toolAvailable[TOOL_BUILDINGS] = word;
    host.UpdateToolsForMode();
}
