// The disaster driver and the starters of every kind.
#include "simulation/disasters.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/demolition.h"
#include "simulation/bulldozer.h"
#include "simulation/world.h"

#include <functional>

namespace {

// The fire starter's spiral stops at this run length, the riots' and the
// fire storm's at the map size.
constexpr int FIRE_SPIRAL_RUN = 64;
constexpr int WIDE_SPIRAL_RUN = 128;
// Random tiles tried before a search gives up.
constexpr int RANDOM_TRIES = 200;
constexpr int FIRE_STORM_FIRES = 65;
constexpr int SIREN_REPEATS = 5;
constexpr int16_t FLOOD_STRENGTH = 60;
constexpr int16_t HURRICANE_GUSTS = 50;
// Lent to the eruption in place of the city's funds. If every raise were refused at 1000 each, the
// eruption would end after 25 passes.
constexpr int32_t VOLCANO_BUDGET = 25000;
constexpr int32_t VOLCANO_REFUSED_COST = 1000;
constexpr int EARTHQUAKE_SHAKES = 24;
constexpr int EARTHQUAKE_WAIT_MS = 5;
constexpr int DISASTER_WAIT_MS = 20;
constexpr int MICROWAVE_STEPS = 39;

// Narrows rows and columns alike to the 16-bit type the map functions take.
int16_t Row16(int v)
{
    return static_cast<int16_t>(v);
}

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

int ClampToMap(int v)
{
    return v < 0 ? 0 : v >= MAP_SIZE ? MAP_SIZE - 1 : v;
}

// A request may come from a scenario file or a typed code with any value.
void ClampDisasterPos()
{
    g_disasterPos.row = ClampToMap(g_disasterPos.row);
    g_disasterPos.col = ClampToMap(g_disasterPos.col);
}

void SetDisasterPos(int row, int col)
{
    g_disasterPos.row = row;
    g_disasterPos.col = col;
}

void CenterIfAutoGoto(int row, int col)
{
    if (g_autoGoto)
        Host().CenterViewOnTile(row, col);
}

// Shows the spot a starter chose: the view centred on it with Auto-Goto,
// else the dirty rectangle redrawn; then the window painted at once.
void ShowSpot(int row, int col)
{
    if (g_autoGoto)
        Host().CenterViewOnTile(row, col);
    else
        Host().RedrawDirtyRect();
    Host().PaintView();
}

// Walks the spiral around (row, col), not testing the start tile, while the
// run length stays below `maxRun`; stops when `visit` returns true.
bool SpiralWalk(int row, int col, int maxRun, const std::function<bool(int, int)>& visit)
{
    // The legs grow as 1, 1, 2, 2, 3, 3 and so on, since the run gets longer after every second
    // turn. A limit of 64 gives at most 4032 visits. The walk does not test the map edge, so each
    // visitor has to call OnMap before it reads a layer.
    int r = row, c = col;
    for (int run = 1, dir = 0; run < maxRun; dir = (dir + 1) % 4) {
        for (int i = 0; i < run; ++i) {
            r += g_spiralSteps[dir][0];
            c += g_spiralSteps[dir][1];
            if (visit(r, c))
                return true;
        }
        if (dir % 2 == 1)
            ++run;
    }
    return false;
}

// Runs a starter n times around the requested position with Auto-Goto off.
int RepeatAround(int n, int (*starter)(), bool wait)
{
    // The starters overwrite g_disasterPos, so the request is kept here and every try scatters
    // around it instead of drifting away from the last hit.
    const DisasterPos requested = g_disasterPos;
    const int32_t autoGoto = g_autoGoto;
    // Turned off so the view does not jump to each spot; it is put back before the final view is
    // chosen.
    g_autoGoto = 0;
    int any = 0;
    for (int i = 0; i < n; ++i) {
        // The offset runs from -16 to 15. A try that falls off the map is used up, not repeated.
        int row = requested.row + Rand() % 32 - 16;
        int col = requested.col + Rand() % 32 - 16;
        if (!OnMap(row, col))
            continue;
        SetDisasterPos(row, col);
        any |= starter();
        if (wait)
            Host().WaitPumpingTimers(DISASTER_WAIT_MS);
    }
    g_autoGoto = autoGoto;
    // If no try worked, the request is put back; otherwise the position stays where the last try
    // left it.
    if (!any)
        SetDisasterPos(requested.row, requested.col);
    if (any && g_autoGoto)
        Host().CenterViewOnTile(requested.row, requested.col);
    else
        Host().RedrawDirtyRect();
    Host().PaintView();
    return any;
}

int PopulationGroups()
{
    // Five tries plus one for every full 10000 people, so a population of 120000 gives 17.
    return static_cast<uint16_t>(g_population / 10000 + 5);
}

// The first tile of an id in row-major order; false when there is none.
bool FindFirstTile(int id, int& row, int& col)
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_buildingLayer[r][c] == id) {
                row = r;
                col = c;
                return true;
            }
    return false;
}

// Emergency unit markers are cleared at the end of every disaster.
bool IsUnit(int type)
{
    return type == THING_POLICE_UNIT || type == THING_FIRE_UNIT || type == THING_MILITARY_UNIT;
}

// A monster, a tornado, a crashing plane or an explosion keeps the disaster
// going after the marks are gone.
bool DisasterThingLeft()
{
    for (int slot = 1; slot < THING_SLOTS; ++slot) {
        const ThingRecord& t = g_thingTable[slot];
        if (t.type == THING_MONSTER || t.type == THING_TORNADO || t.type == THING_EXPLOSION)
            return true;
        // Only the low four bits of the state are compared, and a plane that is not crashing does
        // not hold the disaster open.
        if (t.type == THING_AIRPLANE && (t.state & 0x0F) == AIRPLANE_CRASHING)
            return true;
    }
    return false;
}

// Finds the units through their labels on the map: the label less LABEL_THING_FIRST is the slot in
// the thing table. Labels of other things stay.
void RemoveUnits()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            uint8_t code = g_labelLayer[r][c];
            if (code < LABEL_THING_FIRST || code > LABEL_THING_LAST)
                continue;
            ThingRecord& t = g_thingTable[code - LABEL_THING_FIRST];
            if (IsUnit(t.type)) {
                g_labelLayer[r][c] = LABEL_NONE;
                t.type = 0;
            }
        }
}

// Closes the disaster and returns to city mode. The story has to be posted before the newspaper
// runs at the end.
void EndDisaster(bool startFailed)
{
    Host().StopSoundEffects();
    Host().UpdateMessageBar();
    g_disasterThingSlot = -1;
    // A parameter of -1 means none was set, and the story then gets 0. It goes back to -1 below so
    // the next disaster does not inherit it.
    if (g_disasterStoryParam == -1)
        g_disasterStoryParam = 0;
    // No story is posted when a start has just failed, and the range test keeps the kind inside
    // the story table.
    if (!startFailed && g_disasterKind > 0 && g_disasterKind < DISASTER_KINDS)
        PostNewsStory(g_disasterStoryKind[g_disasterKind], g_disasterStoryParam);
    g_disasterStoryParam = -1;
    RemoveUnits();
    Host().RedrawCityView();
    Host().PaintView();
    Host().SetGameMode(GAME_MODE_CITY);
    // The paper that reports a disaster is always the first one.
    Host().RunNewspaper(0);
}

// The hurricane's walk along one line from its edge: the tile where it meets
// something of at least `minId`, or -1 when it leaves the map or meets it on
// the far outer line.
int WalkLine(const HurricaneSide& side, int line, int minId, bool randomSteps)
{
    int pos = side.step < 0 ? MAP_SIZE - 1 : 0;
    for (;;) {
        if (pos < 0 || pos >= MAP_SIZE)
            return -1;
        int r = side.alongRow ? line : pos, c = side.alongRow ? pos : line;
        if (g_buildingLayer[r][c] >= minId)
            break;
        // Random strides can pass over buildings, so hits fall at varied depths behind the edge; a
        // stride of 1 finds the very first match.
        pos += side.step * (randomSteps ? Random(20) : 1);
    }
    bool farLine = side.step < 0 ? pos <= 0 : pos >= MAP_SIZE - 1;
    return farLine ? -1 : pos;
}

} // namespace

// Searches around the city centre and not around the requested position: first a spiral for a tile
// with a building that takes fire, then up to 200 random tiles of any kind. On success
// g_disasterPos becomes the burning tile.
int StartFire()
{
    ClampDisasterPos();
    // The offset is -20 to 19, so the start may lie off the map; the visitor's OnMap test covers
    // that.
    int row = g_cityCenterRow + Rand() % 40 - 20;
    int col = g_cityCenterCol + Rand() % 40 - 20;
    int fr = -1, fc = -1;
    bool found = SpiralWalk(row, col, FIRE_SPIRAL_RUN, [&](int r, int c) {
        if (!OnMap(r, c) || g_buildingLayer[r][c] < TILE_BUILDING_FIRST)
            return false;
        if (!IgniteTile(Row16(r), Row16(c), false))
            return false;
        fr = r;
        fc = c;
        return true;
    });
    for (int i = 0; !found && i < RANDOM_TRIES; ++i) {
        int r = RandomBits7();
        int c = RandomBits7();
        if (IgniteTile(Row16(r), Row16(c), false)) {
            fr = r;
            fc = c;
            found = true;
        }
    }
    // Nothing caught fire, so the player gets a message and the position is left alone.
    if (!found) {
        ShowMessageById(MSG_NOTHING_TO_BURN);
        return 0;
    }
    ShowSpot(fr, fc);
    SetDisasterPos(fr, fc);
    return 1;
}

// Looks for the nearest tile with a terrain code from 32 to 47 and floods the dry tiles around it.
// Without one, it marks a random tile of terrain code 0 instead, and it fails only if 200 draws
// find none.
int StartFlood()
{
    ClampDisasterPos();
    const int pr = g_disasterPos.row, pc = g_disasterPos.col;
    int fr = -1, fc = -1;
    // Squares of growing size around the position, row by row; only the
    // ring of each is new.
    for (int k = 0; k < MAP_SIZE && fr < 0; ++k) {
        for (int r = pr - k; r <= pr + k && fr < 0; ++r) {
            bool edgeRow = r == pr - k || r == pr + k;
            // The first and last row of a square are walked in full, the rows between only at
            // their two ends. With k = 3 that is seven columns or just pc - 3 and pc + 3. At k = 0
            // the step must be 1, because 2 * k would never move on.
            for (int c = pc - k; c <= pc + k; c += edgeRow || k == 0 ? 1 : 2 * k) {
                if (!OnMap(r, c))
                    continue;
                int terrain = g_terrainLayer[r][c];
                if (terrain >= 32 && terrain <= 47) {
                    fr = r;
                    fc = c;
                    break;
                }
            }
        }
    }
    if (fr >= 0) {
        Host().InvalidateTile(Row16(fr), Row16(fc));
        // The tile that was found is not marked itself; the flood starts on its neighbours that
        // are on the map and not water.
        for (const auto& step : g_spreadNeighbours) {
            int r = fr + step[0], c = fc + step[1];
            if (OnMap(r, c) && !IsWater(r, c))
                MarkTile(Row16(r), Row16(c), LABEL_FLOOD);
        }
    } else {
        for (int i = 0; i < RANDOM_TRIES; ++i) {
            int r = RandomBits7();
            int c = RandomBits7();
            if (g_terrainLayer[r][c] == 0 && g_labelLayer[r][c] <= LABEL_SIGN_LAST) {
                MarkTile(Row16(r), Row16(c), LABEL_FLOOD);
                fr = r;
                fc = c;
                break;
            }
        }
        if (fr < 0)
            return 0;
    }
    ShowSpot(fr, fc);
    // Set, not added to, so repeated starts renew the flood's strength without piling it up.
    g_floodTicks = FLOOD_STRENGTH;
    Host().PlaySoundEffect(SOUND_FLOOD);
    SetDisasterPos(fr, fc);
    return 1;
}

// Marks the first free street tile on the spiral. A tile with any label is passed over, so a
// second call finds another street. It leaves g_disasterPos on the riot, and the next call
// searches from there.
int StartRiots()
{
    ClampDisasterPos();
    const int pr = g_disasterPos.row, pc = g_disasterPos.col;
    int fr = -1, fc = -1;
    SpiralWalk(pr, pc, WIDE_SPIRAL_RUN, [&](int r, int c) {
        if (!OnMap(r, c) || !IsStreet(g_buildingLayer[r][c]) || IsWater(r, c) || g_labelLayer[r][c] != LABEL_NONE)
            return false;
        fr = r;
        fc = c;
        return true;
    });
    if (fr < 0)
        return 0;
    MarkTile(Row16(fr), Row16(fc), (Rand() & 1) ? LABEL_RIOT_2 : LABEL_RIOT_1);
    // Shows the position searched from, not the street that was found.
    ShowSpot(pr, pc);
    Host().PlaySoundEffect(SOUND_RIOTS);
    SetDisasterPos(fr, fc);
    return 1;
}

// Marks just the requested tile and cannot fail, because the position has been clamped to the map.
int StartToxicSpill()
{
    ClampDisasterPos();
    CenterIfAutoGoto(g_disasterPos.row, g_disasterPos.col);
    ForceMark(Row16(g_disasterPos.row), Row16(g_disasterPos.col), LABEL_TOXIC);
    return 1;
}

// Shakes the view 24 times, then damages scattered tiles in a square of 65 by 65 around the
// position. It reports success even if nothing was hit.
int StartEarthquake()
{
    ClampDisasterPos();
    const int pr = g_disasterPos.row, pc = g_disasterPos.col;
    CenterIfAutoGoto(pr, pc);
    for (int i = 0; i < EARTHQUAKE_SHAKES; ++i) {
        Host().ShakeView(i % 2 == 1);
        Host().PaintView();
        Host().PlaySoundEffect(SOUND_EXPLOSION);
        Host().BusyWait(EARTHQUAKE_WAIT_MS);
    }
    Host().RedrawCityView();
    for (int r = pr - 32; r <= pr + 32; ++r)
        for (int c = pc - 32; c <= pc + 32; ++c) {
            // One tile in 64 is picked, about 66 of the 4225. Those on the map with an id above
            // the park are burnt one time in four and destroyed otherwise.
            if ((Rand() & 63) != 0 || !OnMap(r, c) || g_buildingLayer[r][c] <= TILE_PARK)
                continue;
            if (Rand() % 4 == 0)
                IgniteTile(Row16(r), Row16(c), false);
            else
                DestroyBuilding(Row16(r), Row16(c), false, false);
        }
    return 1;
}

// Uses the plant at the requested position or else the first one on the map, and fails when the
// city has none.
int StartMeltdown()
{
    ClampDisasterPos();
    int row = g_disasterPos.row, col = g_disasterPos.col;
    if (g_buildingLayer[row][col] != TILE_NUCLEAR_POWER && !FindFirstTile(TILE_NUCLEAR_POWER, row, col))
        return 0;
    CenterIfAutoGoto(row, col);
    int16_t orow = Row16(row), ocol = Row16(col);
    // This needs the plant's corner bits, so it comes before the plant is destroyed. From a
    // reference corner of (10, 7) the centre becomes (11, 6).
    FindFootprint(orow, ocol, TILE_NUCLEAR_POWER);
    const int cr = orow + 1, cc = ocol - 1;
    SetDisasterPos(cr, cc);
    DestroyBuilding(Row16(cr), Row16(cc), true, true);
    for (int r = cr - 32; r <= cr + 32; ++r)
        for (int c = cc - 32; c <= cc + 32; ++c) {
            // About one tile in 32 of the 65 by 65 square is hit. A quarter of the hits burn; the
            // rest are destroyed, and half of those are polluted: a toxic mark on water,
            // radioactive waste on land.
            if (Rand() % 32 != 0 || !OnMap(r, c))
                continue;
            if (Rand() % 4 == 0) {
                IgniteTile(Row16(r), Row16(c), true);
                continue;
            }
            DestroyBuilding(Row16(r), Row16(c), false, false);
            if (Rand() % 2 == 0) {
                if (IsWater(r, c))
                    MarkToxic(Row16(r), Row16(c));
                else
                    SetTileBuilding(Row16(r), Row16(c), TILE_RADIOACTIVE);
            }
        }
    // Covers the plant's 4x4 area, rows 10 to 13 and columns 4 to 7 for the example above. It runs
    // last, so about half of these tiles end up radioactive whatever the scatter did to them.
    for (int r = cr - 1; r <= cr + 2; ++r)
        for (int c = cc - 2; c <= cc + 1; ++c)
            if ((Rand() & 1) && OnMap(r, c))
                SetTileBuilding(Row16(r), Row16(c), TILE_RADIOACTIVE);
    Host().RedrawCityView();
    Host().PaintView();
    return 1;
}

// Sends the beam on a random walk of at most 39 steps from the first tile of the plant. The
// requested position is not used; it is replaced by the plant's.
int StartMicrowave()
{
    ClampDisasterPos();
    int row = 0, col = 0;
    if (!FindFirstTile(TILE_MICROWAVE_POWER, row, col))
        return 0;
    CenterIfAutoGoto(row, col);
    SetDisasterPos(row, col);
    for (int step = 1; step <= MICROWAVE_STEPS; ++step) {
        int d = Rand() % 8;
        row += g_beamSteps[d][0];
        col += g_beamSteps[d][1];
        if (!OnMap(row, col))
            break;
        // The plant's own tiles are spared, but crossing them still uses up steps.
        if (g_buildingLayer[row][col] == TILE_MICROWAVE_POWER)
            continue;
        if (IsWater(row, col))
            MarkToxic(Row16(row), Row16(col));
        if (step % 10 == 0)
            CenterIfAutoGoto(row, col);
        IgniteTile(Row16(row), Row16(col), true);
        Host().PlaySoundEffect(SOUND_MICROWAVE);
    }
    return 1;
}

// Raises the ground around the position again and again and throws out fire and toxic marks until
// a borrowed budget is gone.
int StartVolcano()
{
    ClampDisasterPos();
    const int pr = g_disasterPos.row, pc = g_disasterPos.col;
    // The signs are hidden only with Auto-Goto on, and this remembers whether to show them again
    // afterwards.
    bool signsShown = Host().SignsLayerShown();
    if (g_autoGoto) {
        Host().ShowSignsLayer(false);
        if (Host().ViewZoom() == 0)
            Host().CenterViewOnAtZoom(Row16(pr), Row16(pc), 1);
        else
            Host().CenterViewOnTile(pr, pc);
    }
    // Raising terrain is paid from g_cityFunds, so the real sum is set aside and the budget takes
    // its place; the loop ends when that is spent. Any new way out of this function must restore
    // the funds, or the city keeps what is left of the budget.
    const int32_t realFunds = g_cityFunds;
    g_cityFunds = VOLCANO_BUDGET;
    Host().PlayLoopSound(SOUND_VOLCANO, LOOP_FOREVER);
    for (int passes = 0; g_cityFunds > 0;) {
        // The cone grows within two tiles of the position. A draw off the map is repeated without
        // a charge.
        int r = pr + Rand() % 5 - 2;
        int c = pc + Rand() % 5 - 2;
        if (!OnMap(r, c))
            continue;
        ForceMark(Row16(r), Row16(c), (Rand() & 1) ? LABEL_FIRE : LABEL_TOXIC);
        const int32_t before = g_cityFunds;
        if (CheckRaiseTerrain(Row16(r), Row16(c)))
            RaiseTerrainRecursive(Row16(r), Row16(c));
        // A raise that cost nothing is paid as a refused one, so the
        // eruption always ends.
        if (g_cityFunds == before)
            g_cityFunds -= VOLCANO_REFUSED_COST;
        // A second mark lands farther out, -16 to 15 tiles away, toxic on water and fire on land.
        int qr = pr + Rand() % 32 - 16;
        int qc = pc + Rand() % 32 - 16;
        if (OnMap(qr, qc)) {
            ForceMark(Row16(qr), Row16(qc), IsWater(qr, qc) ? LABEL_TOXIC : LABEL_FIRE);
            Host().InvalidateTile(Row16(qr), Row16(qc));
        }
        if (++passes % 4 == 0) {
            Host().RedrawDirtyRect();
            Host().PaintView();
            Host().WaitPumpingTimers(DISASTER_WAIT_MS);
        }
        if ((Rand() & 7) != 0)
            Host().PlaySoundEffect(SOUND_EXPLOSION);
    }
    if (g_autoGoto)
        Host().ShowSignsLayer(signsShown);
    g_cityFunds = realFunds;
    Host().StopSoundEffects();
    Host().StopMusic();
    return 1;
}

// Lights tiles outward along the spiral until 65 burn or the spiral ends. One fire is enough for
// success, and g_disasterPos moves to the last one lit.
int StartFireStorm()
{
    ClampDisasterPos();
    int fires = 0, lr = 0, lc = 0;
    SpiralWalk(g_disasterPos.row, g_disasterPos.col, WIDE_SPIRAL_RUN, [&](int r, int c) {
        if (OnMap(r, c) && IgniteTile(Row16(r), Row16(c), true)) {
            ++fires;
            lr = r;
            lc = c;
        }
        return fires >= FIRE_STORM_FIRES;
    });
    if (fires > 0)
        SetDisasterPos(lr, lc);
    if (fires > 0 && g_autoGoto)
        Host().CenterViewOnTile(lr, lc);
    else
        Host().RedrawDirtyRect();
    Host().PaintView();
    return fires > 0;
}

int StartMassRiots()
{
    ClampDisasterPos();
    return RepeatAround(PopulationGroups(), StartRiots, false);
}

int StartMajorFlood()
{
    // Unlike the mass riots, this waits 20 ms after each try, so the water is seen to spread.
    ClampDisasterPos();
    return RepeatAround(PopulationGroups(), StartFlood, true);
}

// Scatters toxic marks within -4 to 3 tiles of the position, at least five tries, and leaves the
// position as it was.
int SpreadToxicMarks()
{
    ClampDisasterPos();
    const int pr = g_disasterPos.row, pc = g_disasterPos.col;
    int n = PopulationGroups();
    bool any = false;
    for (int i = 0; i < n; ++i) {
        int r = pr + Rand() % 8 - 4;
        int c = pc + Rand() % 8 - 4;
        if (!OnMap(r, c))
            continue;
        uint8_t before = g_labelLayer[r][c];
        MarkToxic(Row16(r), Row16(c));
        // MarkToxic gives no result here, so the label is compared before and after. Only a tile
        // that turned toxic in this call counts as success.
        any |= before != LABEL_TOXIC && g_labelLayer[r][c] == LABEL_TOXIC;
    }
    if (any && g_autoGoto)
        Host().CenterViewOnTile(pr, pc);
    else
        Host().RedrawDirtyRect();
    Host().PaintView();
    return any;
}

int StartHurricane()
{
    ClampDisasterPos();
    Host().PlaySoundEffect(SOUND_HURRICANE);
    g_floodTicks = FLOOD_STRENGTH;
    g_stormTicks = HURRICANE_GUSTS;
    // The side the storm comes from depends on the map rotation; the mask wraps rotation 3 round
    // to side 0.
    const HurricaneSide& side = g_hurricaneSides[(g_mapRotation + 1) & 3];
    // A line without a hit costs one pass and a hit costs the side's weight, so a side with a
    // larger weight destroys fewer buildings before the 20 passes are used up.
    for (int passes = 0; passes < 20;) {
        int line = RandomBits7();
        int pos = WalkLine(side, line, TILE_PARK, true);
        if (pos < 0) {
            ++passes;
            continue;
        }
        int r = side.alongRow ? line : pos, c = side.alongRow ? pos : line;
        DestroyBuilding(Row16(r), Row16(c), side.animated, false);
        passes += side.destroyWeight;
    }
    Host().PlaySoundEffect(SOUND_HURRICANE);
    for (int i = 0; i < side.floodMarks; ++i) {
        int line = RandomBits7();
        // Walks tile by tile with a lower threshold than the gusts, so the flood mark lands on the
        // first tree or structure from the edge. A line that meets nothing still uses up its turn.
        int pos = WalkLine(side, line, TILE_TREES_FIRST, false);
        if (pos < 0)
            continue;
        int r = side.alongRow ? line : pos, c = side.alongRow ? pos : line;
        MarkTile(Row16(r), Row16(c), LABEL_FLOOD);
    }
    Host().PlaySoundEffect(SOUND_HURRICANE);
    return 1;
}

// Returns 0 when the disaster could not begin, and also for a kind it does not know.
int StartDisasterKind(int kind)
{
    switch (kind) {
    case DISASTER_FIRE: return StartFire();
    case DISASTER_FLOOD: return StartFlood();
    case DISASTER_RIOTERS:
        // Only the first riot decides the result; the other two are extra and may find no street.
        if (!StartRiots())
            return 0;
        StartRiots();
        StartRiots();
        return 1;
    case DISASTER_TOXIC_SPILL: return StartToxicSpill();
    // Nothing has to be started for these two kinds, so they just report success.
    case DISASTER_PLANE_CRASH:
    case DISASTER_HELICOPTER_CRASH: return 1;
    case DISASTER_EARTHQUAKE: return StartEarthquake();
    case DISASTER_TORNADO: return StartTornado();
    case DISASTER_MONSTER: return StartMonster();
    case DISASTER_MELTDOWN: return StartMeltdown();
    case DISASTER_MICROWAVE: return StartMicrowave();
    case DISASTER_VOLCANO: return StartVolcano();
    case DISASTER_FIRE_STORM: return StartFireStorm();
    case DISASTER_MASS_RIOTS: return StartMassRiots();
    case DISASTER_MAJOR_FLOOD: return StartMajorFlood();
    case DISASTER_TOXIC_AREA: return SpreadToxicMarks();
    case DISASTER_HURRICANE: return StartHurricane();
    case DISASTER_AIR_CRASH: return StartAirCrash();
    default: return 0;
    }
}

// One step of the disaster driver: it starts a pending request, spreads what is already there and
// closes the disaster once no marks and no things are left. A disaster that has just started is
// spread in the same call.
void StepDisaster()
{
    bool startFailed = false;
    if (g_pendingDisaster != 0) {
        int kind = g_pendingDisaster;
        // Cleared before the starter runs, so a request that fails is not tried again on the next
        // step.
        g_pendingDisaster = 0;
        ClampDisasterPos();
        if (StartDisasterKind(kind)) {
            // Stored only after success, so a failed request does not replace the kind of a
            // disaster still under way.
            g_disasterKind = static_cast<int16_t>(kind);
            if (g_gameMode == GAME_MODE_CITY)
                Host().SetGameMode(GAME_MODE_DISASTER);
            g_disasterActive = 1;
            Host().UpdateMessageBar();
            // Cuts off the sounds the starter left playing so that the siren is heard.
            Host().StopSoundEffects();
            Host().PlayLoopSound(SOUND_SIREN, SIREN_REPEATS);
            if (g_militaryStatus == MILITARY_DECLINED && RandomBits2() == 0)
                SpawnMilitaryAircraft(kind);
        } else {
            startFailed = true;
        }
    }
    // A failed request with nothing else going on ends here, without a newspaper or a change of
    // mode.
    if (!g_disasterActive)
        return;
    // The result says whether the spreading goes on. Even when it has stopped, a remaining
    // monster, tornado, explosion or crashing plane sets the flag again below.
    g_disasterActive = SpreadDisaster();
    if (DisasterThingLeft()) {
        g_disasterActive = 1;
        return;
    }
    if (g_disasterActive)
        return;
    // Reached only in the step where an active disaster runs out, so the closing work is done
    // once.
    EndDisaster(startFailed);
}
