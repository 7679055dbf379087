// The landscape generator: a midpoint-displacement height field on a 16-tile
// grid, an optional coast and river, smoothing and compression of the
// heights, the sea, slope limits, slope codes, forests and lakes.

#include "simulation/terrain.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/world.h"

#include <vector>

int32_t g_genCoast;
int32_t g_genRiver;
// Has to be set before GenerateHeights, because RefineHeights reads it through GetGenHeight for
// points beyond the edge.
int16_t g_genEdgeHeight;

namespace {

constexpr int GRID_STEP = 16;
// The sea level a coast or a river needs to hold water.
constexpr int COAST_OR_RIVER_SEA_LEVEL = 4;
constexpr int MAP_CENTER = 64;

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// During generation the whole altitude word is a plain height.
void SetGenHeight(int row, int col, int height)
{
    // The altitude word is unsigned, so a negative height is stored as 0 instead of wrapping to a
    // huge one.
    if (OnMap(row, col))
        g_altitudeLayer[row][col] = static_cast<uint16_t>(height < 0 ? 0 : height);
}

int LandAt(int row, int col)
{
    return LandAltitude(g_altitudeLayer[row][col]);
}

// Four-neighbour offsets in the order the slope limit visits them: column - 1,
// row + 1, column + 1, row - 1.
constexpr int8_t kSideOffsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool IsTooSteep(int row, int col)
{
    // A drop of one unit is allowed: 7 beside 6 passes, 7 beside 5 is too steep. Diagonal
    // neighbours and the map edge do not count.
    int a = LandAt(row, col);
    for (const auto& d : kSideOffsets) {
        int r = row + d[0], c = col + d[1];
        if (OnMap(r, c) && LandAt(r, c) + 1 < a)
            return true;
    }
    return false;
}

// Two draws of rand, sequenced: (rand mod 5) - (rand mod 5), -4 to 4.
int ForestOffset()
{
    // Separate statements fix the order of the draws, which a single subtraction would leave to
    // the compiler. Small offsets are likelier, thickening a forest at its centre: 5 of the 25
    // pairs give 0, one gives 4.
    int a = Rand() % 5;
    int b = Rand() % 5;
    return a - b;
}

} // namespace

int GetGenHeight(int row, int col)
{
    if (OnMap(row, col))
        return g_altitudeLayer[row][col];
    // Tested before the general edge height, so with a coast a point past the last row is 0 even
    // when its column is off the map too.
    if (row >= MAP_SIZE && g_genCoast)
        return 0; // the sea beyond the coast
    return g_genEdgeHeight;
}

void GenerateHeights(int max)
{
    // Seeds every 16th point with a height from 1 to max; max must be above 0, as it is the
    // divisor.
    for (int r = 0; r < MAP_SIZE; r += GRID_STEP)
        for (int c = 0; c < MAP_SIZE; c += GRID_STEP)
            SetGenHeight(r, c, Rand() % max + 1);
    // Each pass halves the spacing and reads points the earlier passes set, so the order must stay
    // coarse to fine. The mask is twice the step less one.
    RefineHeights(8, 15);
    RefineHeights(4, 7);
    RefineHeights(2, 3);
    RefineHeights(1, 1);
}

void RefineHeights(int step, int mask)
{
    for (int r = 0; r < MAP_SIZE; r += step)
        for (int c = 0; c < MAP_SIZE; c += step) {
            // With step 8 and mask 15, row 16 lies on the coarser grid (16 & 15 = 0) and row 24
            // does not (24 & 15 = 8).
            bool rowOnCoarse = (r & mask) == 0;
            bool colOnCoarse = (c & mask) == 0;
            if (rowOnCoarse && colOnCoarse)
                continue; // a point of the coarser grid
            int h;
            // Each average uses coarser grid points or edge heights alone, never a point set in
            // this same pass.
            if (colOnCoarse)
                h = (GetGenHeight(r - step, c) + GetGenHeight(r + step, c)) / 2;
            else if (rowOnCoarse)
                h = (GetGenHeight(r, c - step) + GetGenHeight(r, c + step)) / 2;
            else
                h = (GetGenHeight(r - step, c - step) + GetGenHeight(r - step, c + step) +
                     GetGenHeight(r + step, c - step) + GetGenHeight(r + step, c + step)) / 4;
            // The random rise shrinks with the step: up to 7, 3, 1 and finally 0. The last pass
            // still takes a draw for each point it fills, which moves the random sequence on.
            h += Rand() % step;
            SetGenHeight(r, c, h < 1 ? 1 : h);
        }
}

void SmoothHeights()
{
    // The copy keeps the averages independent of scan order; reading the altitude layer while
    // writing it would mix in neighbours already smoothed.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_scratchLayer[r][c] = g_altitudeLayer[r][c];
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            int h = g_scratchLayer[r][c];
            int up = r > 0 ? g_scratchLayer[r - 1][c] : h;
            int down = r < MAP_SIZE - 1 ? g_scratchLayer[r + 1][c] : h;
            int left = c > 0 ? g_scratchLayer[r][c - 1] : h;
            int right = c < MAP_SIZE - 1 ? g_scratchLayer[r][c + 1] : h;
            // The tile weighs as much as its four neighbours together. Height 10 among 6, 6, 8 and
            // 8 gives (10 + 7) / 2 = 8, rounded down. A neighbour off the map counts as the tile's
            // own height.
            SetGenHeight(r, c, (h + (up + left + down + right) / 4) / 2);
        }
}

int CompressHeight(int height)
{
    // Heights 5 to 14 all become 4: 5 gives f = 4, 12 gives 7 and 14 gives 8 - 4. Height 4 becomes
    // 3 and height 15 becomes 5, so the scale never steps backwards.
    int f = (height + 3) / 2;
    if (f >= 8)
        f -= 4;
    else if (f >= 4)
        f = 4; // the low land becomes one plain
    // The highest hills would run into the water level bits.
    return Clamp(f, 0, ALTITUDE_MAX);
}

void MakeCoast(int level)
{
    int width = LcgRandom(10) + 10;
    for (int col = 0; col < MAP_SIZE; ++col) {
        // The strip's inland row is one unit shallower than the rest and gets no salt flag here.
        SetGenHeight(MAP_SIZE - width, col, level - 2);
        for (int row = MAP_SIZE + 1 - width; row < MAP_SIZE; ++row) {
            SetGenHeight(row, col, level - 3);
            SetTileFlags(static_cast<int16_t>(row), static_cast<int16_t>(col), TILEFLAG_SALTWATER);
        }
        // A draw above the current width widens the strip for the next column and one below
        // narrows it, so the shoreline wanders by at most one row per column.
        int d = LcgRandom(30);
        if (d > width)
            ++width;
        else if (d < width)
            --width;
    }
}

void MakeRiver(int level)
{
    int center = MAP_CENTER;
    int drift = LcgRandom(3) - 1;
    for (int row = MAP_SIZE - 1; row >= 0; --row) {
        // The bed is seven columns wide, with a bank one unit higher on either side.
        for (int col = center - 3; col <= center + 3; ++col)
            SetGenHeight(row, col, level - 3);
        SetGenHeight(row, center - 4, level - 2);
        SetGenHeight(row, center + 4, level - 2);
        if (LcgRandom(8) == 0)
            drift = LcgRandom(3) - 1;
        center += drift + LcgRandom(3) - 1;
        // Keeps the banks, four columns from the centre, within columns 1 to 126.
        center = Clamp(center, 5, 122);
    }
}

void SpreadSaltWater()
{
    // Salt moves to the left and up, onto tiles this pass has already visited, so it advances one
    // step per pass and four in all. Starting at 1 keeps both targets on the map.
    for (int pass = 0; pass < 4; ++pass)
        for (int col = 1; col < MAP_SIZE; ++col)
            for (int row = 1; row < MAP_SIZE; ++row) {
                uint8_t flags = g_tileFlagLayer[row][col];
                if (!(flags & TILEFLAG_SALTWATER))
                    continue;
                auto r16 = static_cast<int16_t>(row), c16 = static_cast<int16_t>(col);
                if (!(flags & TILEFLAG_WATER)) {
                    // A tile that ended up dry loses its salt and passes none on, so
                    // UpdateSlopeCode must have set the water flags first.
                    ClearTileFlags(r16, c16, TILEFLAG_SALTWATER);
                    continue;
                }
                SetTileFlags(r16, static_cast<int16_t>(col - 1), TILEFLAG_SALTWATER);
                SetTileFlags(static_cast<int16_t>(row - 1), c16, TILEFLAG_SALTWATER);
            }
}

void LimitSlopeAt(int16_t row, int16_t col)
{
    // The lowering recurses into every neighbour left higher than the tile it
    // lowered; the recursion runs on a stack of its own, as it can reach far
    // across steep land.
    struct Frame {
        int16_t row;
        int16_t col;
        int next; // the next side neighbour to visit
    };
    // Static, so its storage is reused across the calls for every tile; a call must not start
    // while another is running.
    static std::vector<Frame> stack;
    stack.clear();

    // Takes one unit off a tile that is too steep and reports whether it did. Such a tile is at
    // least 2 high, so the altitude cannot go below 0 and the walk must end.
    auto lower = [](int r, int c) {
        if (!OnMap(r, c) || !IsTooSteep(r, c))
            return false;
        SetTileAltitude(static_cast<int16_t>(r), static_cast<int16_t>(c), LandAt(r, c) - 1);
        return true;
    };
    if (lower(row, col))
        stack.push_back({row, col, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        // Copied out, and next advanced, before the push below, which may move the vector's
        // storage and leave top dangling.
        int r = top.row, c = top.col;
        const int8_t* d = kSideOffsets[top.next++];
        int nr = r + d[0], nc = c + d[1];
        // The altitude of (r, c) is read afresh on each visit, since frames handled in between may
        // have lowered that tile again.
        if (OnMap(nr, nc) && LandAt(nr, nc) > LandAt(r, c) && lower(nr, nc))
            stack.push_back({static_cast<int16_t>(nr), static_cast<int16_t>(nc), 0});
    }
}

void LimitSlopes()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            LimitSlopeAt(static_cast<int16_t>(r), static_cast<int16_t>(c));
}

void PlantForests(int n)
{
    for (int i = 0; i < n; ++i) {
        int centerRow = Rand() % MAP_SIZE;
        int centerCol = Rand() % MAP_SIZE;
        // Up to 63 tries per forest; those landing off the map or on water are lost.
        int count = Rand() & 63;
        for (int k = 0; k < count; ++k) {
            int r = centerRow + ForestOffset();
            int c = centerCol + ForestOffset();
            if (!OnMap(r, c) || (g_tileFlagLayer[r][c] & TILEFLAG_WATER))
                continue;
            // Repeated hits thicken the trees: the first plants one of the two lowest tree ids,
            // later ones add 1, and at the top the id is redrawn between the last two.
            int id = g_buildingLayer[r][c];
            if (id <= TILE_RADIOACTIVE)
                id = TILE_TREES_FIRST + (Rand() & 1);
            else if (id <= TILE_TREES_LAST - 2)
                id += 1;
            else if (id <= TILE_TREES_LAST)
                id = TILE_TREES_LAST - 1 + (Rand() & 1);
            else
                continue; // a building or park is not a forest
            SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<uint8_t>(id));
        }
    }
}

void GenerateTerrain(int coast, int river, int hills, int water, int trees)
{
    hills = Clamp(hills, 0, TERRAIN_AMOUNT_MAX);
    water = Clamp(water, 0, TERRAIN_AMOUNT_MAX);
    trees = Clamp(trees, 0, TERRAIN_AMOUNT_MAX);

    Host().SetCursorId(CURSOR_WAIT);
    g_genCoast = coast;
    g_genRiver = river;
    g_genEdgeHeight = static_cast<int16_t>(hills + 10);

    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            auto r16 = static_cast<int16_t>(r), c16 = static_cast<int16_t>(c);
            g_altitudeLayer[r][c] = 0;
            g_terrainLayer[r][c] = 0;
            SetTileBuilding(r16, c16, TILE_CLEAR);
            // The salt of an earlier coast goes with its water.
            ClearTileFlags(r16, c16, TILEFLAG_WATER | TILEFLAG_SALTWATER);
        }
    g_mapRotation = 0;

    GenerateHeights(hills + 11);

    // Water 0-47 gives a level of 0 to 6: 3 gives 0, 20 gives 3 and 47 gives 6.
    g_seaLevel = static_cast<int16_t>((water + 4) / 8);
    if ((coast || river) && g_seaLevel < COAST_OR_RIVER_SEA_LEVEL)
        g_seaLevel = COAST_OR_RIVER_SEA_LEVEL;
    // Coast and river are cut before the smoothing so that their edges blend into the land; the
    // river comes second and overwrites the coast where they meet.
    if (coast)
        MakeCoast(g_seaLevel);
    if (river)
        MakeRiver(g_seaLevel);

    SmoothHeights();
    SmoothHeights();
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_altitudeLayer[r][c] = static_cast<uint16_t>(CompressHeight(g_altitudeLayer[r][c]));
    Host().PlaySoundEffect(SOUND_TERRAIN_SHAPED);
    SmoothHeights();

    // From here on the word is an altitude word again: no water, no tunnels.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_altitudeLayer[r][c] &= ALTITUDE_LAND_MASK;

    // Slopes are limited before the slope codes are computed, because the codes compare
    // neighbouring altitudes.
    LimitSlopes();
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            UpdateSlopeCode(static_cast<int16_t>(r), static_cast<int16_t>(c));

    // Follows the slope codes, whose water flags PlantForests tests. The count grows with the
    // square: 10 gives 50 forests, 47 gives 1104, and 1 gives none.
    PlantForests(trees * trees / 2);
    if (coast)
        SpreadSaltWater();

    for (int i = 0; i < water / 4; ++i) {
        // Named draws keep the order of the random sequence fixed, which the evaluation of call
        // arguments would not. Water 47 makes 11 walks, and below 4 there are none.
        int a = Rand();
        int b = Rand();
        int c = Rand();
        CarveRiver(static_cast<int16_t>(c % MAP_SIZE), static_cast<int16_t>(b % MAP_SIZE), a % MAP_SIZE + 50);
    }

    Host().CenterViewOnAtZoom(MAP_CENTER, MAP_CENTER, 0);
    Host().SetCursorId(CURSOR_CENTER_TOOL);
    Host().RedrawCityView();
    Host().PaintView();
}
