// Every disaster kind run to its end on a developed city, many times with
// different draws: nothing crashes or hangs, and the label layer still
// agrees with the thing table, the signs and the facility records.
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/facilities.h"
#include "simulation/news.h"
#include "simulation/placement.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/disasters_city.h"
#include "tests/support/world_fixture.h"

#include <cstring>
#include <vector>

namespace {

using disasters_city::PutBuilding;

constexpr int RUNS = 100;
// Bounds the loop below, so that a disaster which never leaves disaster mode fails an assertion
// instead of hanging the test.
constexpr int STEP_LIMIT = 20000;
// Slots of the units the test dispatches like a player does.
constexpr int FIRST_UNIT_SLOT = 20;
constexpr int UNIT_SLOTS = 12;

// Everything a disaster may change, kept to start every run from the same
// city.
struct Snapshot {
    // Each layer is stored flat, row after row: tile (r, c) is element r * MAP_SIZE + c.
    std::vector<uint8_t> building, zone, terrain, label, flags, underground;
    std::vector<uint16_t> altitude;
    std::vector<ThingRecord> things;
    std::vector<FacilityRecord> facilities;
    std::vector<LabelRecord> labels;
    int16_t roads = 0, rails = 0;

    // The layers are tables of row pointers, so the rows need not lie next to each other in memory
    // and are copied one at a time. The element type comes from the vector, which lets one pair of
    // functions serve both the byte layers and the 16-bit altitudes.
    template <typename T>
    static void Keep(std::vector<T>& into, T* const* layer)
    {
        into.resize(MAP_SIZE * MAP_SIZE);
        for (int r = 0; r < MAP_SIZE; ++r)
            std::memcpy(&into[r * MAP_SIZE], layer[r], MAP_SIZE * sizeof(T));
    }
    template <typename T>
    static void Put(const std::vector<T>& from, T* const* layer)
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            std::memcpy(layer[r], &from[r * MAP_SIZE], MAP_SIZE * sizeof(T));
    }
    void Take()
    {
        Keep(building, g_buildingLayer);
        Keep(zone, g_zoneLayer);
        Keep(terrain, g_terrainLayer);
        Keep(label, g_labelLayer);
        Keep(flags, g_tileFlagLayer);
        Keep(underground, g_undergroundLayer);
        Keep(altitude, g_altitudeLayer);
        things.assign(g_thingTable, g_thingTable + THING_SLOTS);
        facilities.assign(g_facilityTable, g_facilityTable + FACILITY_SLOTS);
        labels.assign(g_labelTable, g_labelTable + LABEL_SLOTS);
        roads = g_roadConnections;
        rails = g_railConnections;
    }
    // Needs an earlier Take, because Put reads MAP_SIZE rows out of vectors that start empty. The
    // disaster counters, the pending kind and the random seeds are not in the snapshot, so the
    // test sets them itself after each call.
    void Restore() const
    {
        Put(building, g_buildingLayer);
        Put(zone, g_zoneLayer);
        Put(terrain, g_terrainLayer);
        Put(label, g_labelLayer);
        Put(flags, g_tileFlagLayer);
        Put(underground, g_undergroundLayer);
        Put(altitude, g_altitudeLayer);
        std::copy(things.begin(), things.end(), g_thingTable);
        std::copy(facilities.begin(), facilities.end(), g_facilityTable);
        std::copy(labels.begin(), labels.end(), g_labelTable);
        g_roadConnections = roads;
        g_railConnections = rails;
    }
};

void PutThing(int slot, uint8_t type, int row, int col)
{
    g_thingTable[slot] = {};
    g_thingTable[slot].type = type;
    g_thingTable[slot].row = static_cast<uint8_t>(row);
    g_thingTable[slot].col = static_cast<uint8_t>(col);
    // The old label has to be read before the next line overwrites it. Dispatch puts it back when
    // it lifts the unit, so a sign under a unit is not lost.
    g_thingTable[slot].coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = static_cast<uint8_t>(LABEL_THING_FIRST + slot);
}

// A developed city: a road grid with homes of all three sizes, chemical
// works, a rail line, forest, a lake with its shore, plants and stations
// with their facility records, signs, a neighbour connection and
// emergency units standing by.
void BuildDevelopedCity()
{
    g_cityFunds = 10000000;
    for (int r = 16; r <= 80; ++r)
        for (int c = 16; c <= 80; ++c)
            if ((r - 16) % 8 == 0 || (c - 16) % 8 == 0)
                SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), 29);
    // There are eight blocks in a row and eight ids, so each column of blocks holds a single id.
    // The zone has period six and therefore shifts from one row of blocks to the next: the first
    // column gets zone 1, then 1 + 8 % 6 = 3.
    const uint8_t ids[] = {112, 150, 180, 133, 159, 188, 120, 145};
    int n = 0;
    for (int br = 17; br < 80; br += 8)
        for (int bc = 17; bc < 80; bc += 8, ++n) {
            uint8_t id = ids[n % 8];
            int s = BuildingSize(id);
            uint8_t zone = static_cast<uint8_t>(1 + n % 6);
            // Fills the 7 x 7 inside of a block with as many whole buildings as fit: side 1 gives
            // 49, side 2 gives 9, side 3 gives 4. What is left over at the lower and right edges
            // stays without a building.
            for (int r = br; r + s <= br + 7; r += s)
                for (int c = bc; c + s <= bc + 7; c += s)
                    PutBuilding(r, c, id, zone);
        }
    for (int c = 0; c < MAP_SIZE; ++c)
        SetTileBuilding(84, static_cast<int16_t>(c), 44);
    for (int r = 100; r < 120; ++r)
        for (int c = 90; c < 120; ++c)
            SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<uint8_t>(6 + (r + c) % 7));
    for (int c = 10; c < 70; ++c) {
        g_terrainLayer[89][c] = 32;
        for (int r = 90; r < 98; ++r)
            disasters_city::MakeWater(r, c);
    }
    const uint8_t specials[] = {TILE_NUCLEAR_POWER, TILE_MICROWAVE_POWER, TILE_POLICE, TILE_FIRE_STATION, TILE_HOSPITAL,
                                TILE_COAL_POWER};
    for (int i = 0; i < 6; ++i) {
        int s = BuildingSize(specials[i]);
        // These go through PlaceFootprint rather than PutBuilding because the city needs their
        // facility records, which Disagreement compares with the map.
        PlaceFootprint(8, static_cast<int16_t>(20 + i * 8), specials[i], s);
    }
    for (int i = 1; i <= 5; ++i) {
        // The text must not be empty: Disagreement takes a sign code whose record has no text for
        // a freed sign.
        g_labelTable[i].text[0] = u'A';
        g_labelTable[i].text[1] = 0;
        g_labelLayer[82][20 + i * 4] = static_cast<uint8_t>(i);
    }
    for (int c = 0; c < 16; ++c)
        SetTileBuilding(16, static_cast<int16_t>(c), 29);
    // The code marks the map edge end of the road laid just above, and the count of 1 matches this
    // single connection.
    g_labelLayer[16][0] = LABEL_NEIGHBOUR;
    g_roadConnections = 1;
    PutThing(1, THING_POLICE_UNIT, 83, 30);
    PutThing(2, THING_FIRE_UNIT, 83, 40);
    for (int r = 0; r < MAP_SIZE_32; ++r)
        for (int c = 0; c < MAP_SIZE_32; ++c)
            g_fireMap[r][c] = 150;
    g_cityCenterRow = 48;
    g_cityCenterCol = 48;
    g_population = 60000;
}

// What a player does against a long disaster: each step the next of a
// dozen military units moves beside the first rioter or fire found.
void Dispatch(int step)
{
    // The slots are used in turn: step 0 takes slot 20, step 11 takes slot 31, and step 12 comes
    // back to 20 and moves that unit.
    int slot = FIRST_UNIT_SLOT + step % UNIT_SLOTS;
    ThingRecord& unit = g_thingTable[slot];
    // The unit is lifted only while its own code is still on its tile. If something else has
    // replaced the code, writing the covered label back would wipe out that newer mark, so the
    // slot stays occupied and the step ends at the next check.
    if (unit.type == THING_MILITARY_UNIT && g_labelLayer[unit.row][unit.col] == LABEL_THING_FIRST + slot) {
        g_labelLayer[unit.row][unit.col] = unit.coveredLabel;
        unit.type = 0;
    }
    if (unit.type != 0)
        return;
    // The scan starts at another row each step, 0, 37, 74 and so on, and wraps round, so the units
    // do not all go to the topmost trouble spot.
    int start = (step * 37) % MAP_SIZE;
    for (int i = 0; i < MAP_SIZE * MAP_SIZE; ++i) {
        int r = (start + i / MAP_SIZE) % MAP_SIZE, c = i % MAP_SIZE;
        uint8_t code = g_labelLayer[r][c];
        if (code != LABEL_RIOT_1 && code != LABEL_RIOT_2 && code != LABEL_FIRE)
            continue;
        for (const auto& d : g_spreadNeighbours) {
            int nr = r + d[0], nc = c + d[1];
            // OnMap has to come first, as it guards the array reads. If no neighbour is free and
            // dry, the scan goes on to the next rioter or fire, since only a placed unit ends it.
            if (OnMap(nr, nc) && g_labelLayer[nr][nc] == LABEL_NONE &&
                !(g_tileFlagLayer[nr][nc] & TILEFLAG_WATER)) {
                PutThing(slot, THING_MILITARY_UNIT, nr, nc);
                return;
            }
        }
    }
}

// The label layer and the records it names agree; an empty string when they
// do.
std::string Disagreement()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            int code = g_labelLayer[r][c];
            if (code >= LABEL_THING_FIRST && code <= LABEL_THING_LAST) {
                const ThingRecord& t = g_thingTable[code - LABEL_THING_FIRST];
                if (t.type == 0 || t.row != r || t.col != c)
                    return "a thing code without its thing at " + std::to_string(r) + "," + std::to_string(c);
            } else if (code >= LABEL_SIGN_FIRST && code <= LABEL_SIGN_LAST) {
                if (g_labelTable[code].text[0] == 0)
                    return "a freed sign still on the map";
            } else if (code >= LABEL_FACILITY_FIRST + FIRST_OWN_FACILITY && code <= LABEL_FACILITY_LAST) {
                if (g_facilityTable[code - LABEL_FACILITY_FIRST].kind == 0)
                    return "a freed facility still on the map";
            }
        }
    // The opposite direction to the scan above: each live thing on the map must have its own code
    // on its tile, so two live things sharing a tile also count as a disagreement. Positions
    // beyond the map are passed over.
    for (int slot = 1; slot < THING_SLOTS; ++slot) {
        const ThingRecord& t = g_thingTable[slot];
        if (t.type != 0 && t.row < MAP_SIZE && t.col < MAP_SIZE && g_labelLayer[t.row][t.col] != LABEL_THING_FIRST + slot)
            return "thing " + std::to_string(slot) + " is not on its tile";
    }
    return "";
}

class DisasterSoak : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The snapshot must follow the building, since each run begins by restoring it.
        BuildDevelopedCity();
        city.Take();
    }
    Snapshot city;
};

TEST_F(DisasterSoak, EveryKindRunsToItsEndOnADevelopedCityAndLeavesTheRecordsAgreeing)
{
    for (int kind = 1; kind < DISASTER_KINDS; ++kind) {
        int started = 0;
        for (int run = 0; run < RUNS; ++run) {
            // Names the failing run: 3042 is kind 3, run 42.
            SCOPED_TRACE(kind * 1000 + run);
            city.Restore();
            ResetNewsQueue();
            g_gameMode = GAME_MODE_CITY;
            g_disasterActive = 0;
            g_disasterStoryParam = -1;
            g_floodTicks = 0;
            g_stormTicks = 0;
            // The seed depends only on kind and run, so a failing run can be repeated. It is set
            // before the position is drawn.
            uint32_t seed = static_cast<uint32_t>(kind * 7919 + run * 104729 + 1);
            SetRandomSeed(seed);
            fallbackState = seed;
            g_militaryStatus = run % 2 ? MILITARY_DECLINED : MILITARY_NONE;
            g_pendingDisaster = static_cast<int16_t>(kind);
            g_disasterPos = {static_cast<int32_t>(Rand() % 100), static_cast<int32_t>(Rand() % 100)};
            StepDisaster();
            // A run may fail to start its disaster, for instance where the drawn position does not
            // suit it. Only a kind that starts in none of its runs fails the test.
            started += host.Count("gameMode") > 0;
            int steps = 0;
            while (g_gameMode == GAME_MODE_DISASTER && steps < STEP_LIMIT) {
                Dispatch(steps);
                // As the application does: the things move before each step.
                UpdateThings();
                StepDisaster();
                ++steps;
            }
            ASSERT_EQ(g_gameMode, GAME_MODE_CITY) << "still running after " << steps << " steps";
            ASSERT_EQ(g_disasterActive, 0);
            ASSERT_EQ(Disagreement(), "");
            // Without this, a "gameMode" call from one run would count as a start in the next.
            host.calls.clear();
        }
        EXPECT_GT(started, 0) << "kind " << kind << " never started";
    }
}

} // namespace
