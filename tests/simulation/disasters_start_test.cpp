/*
 * Checks how a requested disaster starts, runs and ends. A test writes a kind and a position into
 * the pending globals; the next StepDisaster consumes them and, if the start succeeds, switches
 * the game mode within that step. Results are read from the map layers, the thing table, the news
 * queue and the calls the host recorded. Much of this is global, so tests needing another city
 * reset the world first, and old calls or stories must be cleared before new ones are counted.
 */
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/things.h"
#include "simulation/news.h"
#include "simulation/random.h"
#include "simulation/world.h"
#include "tests/simulation/disasters_city.h"
#include "tests/support/world_fixture.h"

#include <functional>
#include <vector>

namespace {

using disasters_city::FIRST;
using disasters_city::LAST;

// Both bounds are inclusive, so one code is counted by passing it twice. A range such as
// LABEL_TOXIC to LABEL_FIRE also takes in the codes that lie between.
int CountCodes(uint8_t low, uint8_t high)
{
    int n = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            n += g_labelLayer[r][c] >= low && g_labelLayer[r][c] <= high;
    return n;
}

// Counts tiles, not buildings, so the earthquake and meltdown cases notice a building that has
// lost only some of its tiles.
int CountIds(uint8_t id)
{
    int n = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            n += g_buildingLayer[r][c] == id;
    return n;
}

// Searches the whole queue, whatever the story's place in it. A story of the same kind left from
// earlier would count too, so the queue has to be emptied before the step under test.
bool StoryQueued(int kind)
{
    for (int i = 0; i < NEWS_POSTED_SLOTS; ++i)
        if (g_newsQueue[i].kind == kind)
            return true;
    return false;
}

class DisasterStart : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        disasters_city::Build(200);
        ResetNewsQueue();
        g_militaryStatus = MILITARY_NONE;
    }

    // Only records the request; nothing starts until the next StepDisaster. The position is stored
    // as given, even off the map, because clamping is part of what the start does.
    void Request(int kind, int row, int col)
    {
        g_pendingDisaster = static_cast<int16_t>(kind);
        g_disasterPos = {row, col};
    }

    // Steps until the game is back in city mode; the number of steps.
    int RunToEnd(int limit)
    {
        // Stays 0 outside disaster mode and reaches the limit when the disaster does not end, so
        // callers check g_gameMode to tell an end from a cut-off.
        int steps = 0;
        while (g_gameMode == GAME_MODE_DISASTER && steps < limit) {
            // As the application does: the things move (explosions end)
            // before each disaster step.
            UpdateThings();
            StepDisaster();
            ++steps;
        }
        return steps;
    }

    std::vector<int> Modes() const
    {
        std::vector<int> modes;
        for (const auto& call : host.Of("gameMode"))
            modes.push_back(call.a);
        return modes;
    }
};

// One row of the table that covers the kinds. The check runs from the siren's sound hook, so it
// sees the map before the starting step has returned.
struct KindCase {
    int kind;
    int row, col;
    const char* what;
    std::function<bool()> changed; // checked right after the start
    bool riotStreet = false;       // the city is one short street kept by police
};

// The crashes of a plane or a helicopter start nothing themselves (the
// explosion's fires are the disaster): no mark and no thing on the map.
bool NothingOfItsOwn()
{
    return CountCodes(LABEL_TOXIC, LABEL_FIRE) == 0 && CountCodes(LABEL_THING_FIRST, LABEL_THING_LAST) == 0;
}

// Rioters multiply on a street network until units clear them: a short
// street with a police unit on each side of every tile.
void BuildRiotStreet()
{
    for (int c = 40; c <= 45; ++c) {
        SetTileBuilding(40, static_cast<int16_t>(c), 29);
        for (int r : {39, 41}) {
            // Slot 0 is left out and each column takes two neighbouring slots. Column 43 gives 1 +
            // 3 * 2 = 7 for row 39 and 8 for row 41, so the twelve units fill slots 1 to 12
            // without overlap.
            int slot = 1 + (c - 40) * 2 + (r == 41);
            g_thingTable[slot] = {};
            g_thingTable[slot].type = THING_POLICE_UNIT;
            g_thingTable[slot].row = static_cast<uint8_t>(r);
            g_thingTable[slot].col = static_cast<uint8_t>(c);
            g_labelLayer[r][c] = static_cast<uint8_t>(LABEL_THING_FIRST + slot);
        }
    }
    // Mass riots grow with the population: by the sum in the riot test further down, 20000 people
    // ask for 2 + 5 = 7 groups, enough to put one on each of the six street tiles.
    g_population = 20000;
}

TEST_F(DisasterStart, EveryKindEntersDisasterModeChangesItsTilesAndEndsWithItsStory)
{
    const int homes = CountIds(disasters_city::HOME);
    // A const integer with a constant initialiser can be read in a lambda without a capture, as
    // the volcano's check does; homes is computed at run time and has to be captured.
    const int32_t funds = 12345;
    const KindCase cases[] = {
        {DISASTER_FIRE, 40, 40, "a building burns", [] { return CountCodes(LABEL_FIRE, LABEL_FIRE) > 0; }},
        {DISASTER_FLOOD, 55, 40, "water beside the shore",
         [] { return g_labelLayer[disasters_city::SHORE_ROW - 1][40] == LABEL_FLOOD || CountCodes(LABEL_FLOOD, LABEL_FLOOD) > 0; }},
        {DISASTER_RIOTERS, 40, 40, "up to three groups on the streets",
         [] { int n = CountCodes(LABEL_RIOT_1, LABEL_RIOT_2); return n >= 1 && n <= 3; }, true},
        {DISASTER_TOXIC_SPILL, 45, 45, "a cloud on the spot", [] { return g_labelLayer[45][45] == LABEL_TOXIC; }},
        {DISASTER_PLANE_CRASH, 40, 40, "nothing of its own", NothingOfItsOwn},
        {DISASTER_EARTHQUAKE, 40, 40, "buildings fall or burn",
         [homes] { return CountIds(disasters_city::HOME) < homes || CountCodes(LABEL_FIRE, LABEL_FIRE) > 0; }},
        {DISASTER_TORNADO, 44, 44, "a tornado on the spot",
         [] { return g_disasterThingSlot > 0 && g_thingTable[g_disasterThingSlot].type == THING_TORNADO &&
                     g_labelLayer[44][44] == ThingCode(g_disasterThingSlot); }},
        {DISASTER_MONSTER, 44, 44, "the monster on the spot",
         [] { return g_disasterThingSlot > 0 && g_thingTable[g_disasterThingSlot].type == THING_MONSTER &&
                     g_thingTable[g_disasterThingSlot].height == 15; }},
        {DISASTER_AIR_CRASH, 0, 0, "a crashing plane over the middle of the map",
         [] {
             // The table is searched for the plane. Rows 32 to 95 are the middle half of the 128
             // rows, and the tile must carry the plane's own code, so table and map have to agree.
             for (int slot = 1; slot < THING_SLOTS; ++slot) {
                 const ThingRecord& t = g_thingTable[slot];
                 if (t.type == THING_AIRPLANE && t.state == AIRPLANE_CRASHING && t.row >= 32 && t.row < 96 &&
                     g_labelLayer[t.row][t.col] == ThingCode(slot))
                     return true;
             }
             return false;
         }},
        {DISASTER_MELTDOWN, 0, 0, "radioactive waste at the plant",
         [] { return CountIds(TILE_RADIOACTIVE) > 0 && CountIds(TILE_NUCLEAR_POWER) < 16; }},
        {DISASTER_MICROWAVE, 0, 0, "the beam sets fires", [] { return CountCodes(LABEL_FIRE, LABEL_FIRE) > 0; }},
        {DISASTER_VOLCANO, 90, 90, "fire and ash around the crater, the funds kept",
         [] { return g_cityFunds == funds && CountCodes(LABEL_TOXIC, LABEL_FIRE) > 0 &&
                          (g_labelLayer[90][90] >= LABEL_TOXIC || CountCodes(LABEL_FIRE, LABEL_FIRE) > 0); }},
        {DISASTER_FIRE_STORM, 40, 40, "65 fires", [] { return CountCodes(LABEL_FIRE, LABEL_FIRE) == 65; }},
        {DISASTER_MASS_RIOTS, 40, 40, "a group on every street tile", [] { return CountCodes(LABEL_RIOT_1, LABEL_RIOT_2) == 6; }, true},
        {DISASTER_MAJOR_FLOOD, 55, 40, "flood water", [] { return CountCodes(LABEL_FLOOD, LABEL_FLOOD) > 0; }},
        {DISASTER_TOXIC_AREA, 40, 40, "clouds around the spot", [] { return CountCodes(LABEL_TOXIC, LABEL_TOXIC) > 0; }},
        {DISASTER_HURRICANE, 40, 40, "the storm's flood marks and strength",
         [] { return CountCodes(LABEL_FLOOD, LABEL_FLOOD) > 0 && g_stormTicks == 50; }},
        {DISASTER_HELICOPTER_CRASH, 40, 40, "nothing of its own", NothingOfItsOwn},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.what);
        SCOPED_TRACE(k.kind);
        // A fresh world keeps the damage of one kind out of the next. News and host calls are
        // cleared after the city is built, so only the disaster's own are counted.
        ResetTestWorld();
        if (k.riotStreet)
            BuildRiotStreet();
        else
            disasters_city::Build(200);
        ResetNewsQueue();
        host.calls.clear();
        g_currentNewspaper = 4; // the disaster's paper is the first one all the same
        g_cityFunds = funds;
        Request(k.kind, k.row, k.col);
        int sirens = 0;
        // The siren sounds when the mode is switched and the start has changed its tiles, but
        // StepDisaster has not yet returned. Checking here keeps later changes in the same step
        // from hiding what the start did.
        host.onLoopSound = [&](int sound) {
            if (sound != SOUND_SIREN)
                return;
            ++sirens;
            EXPECT_EQ(g_gameMode, GAME_MODE_DISASTER);
            EXPECT_TRUE(k.changed());
        };
        StepDisaster();
        // The hook refers to sirens and k, which end with this round, so it must be gone before
        // then. Sirens of later steps are not counted either.
        host.onLoopSound = nullptr;
        EXPECT_EQ(sirens, 1);
        ASSERT_FALSE(Modes().empty());
        EXPECT_EQ(Modes().front(), GAME_MODE_DISASTER);
        EXPECT_EQ(g_pendingDisaster, 0);
        EXPECT_EQ(g_disasterKind, k.kind);
        RunToEnd(20000);
        EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
        EXPECT_EQ(Modes().back(), GAME_MODE_CITY);
        EXPECT_TRUE(StoryQueued(g_disasterStoryKind[k.kind])) << "story " << g_disasterStoryKind[k.kind];
        ASSERT_EQ(host.Count("newspaper"), 1);
        EXPECT_EQ(host.Of("newspaper")[0].a, 0);
        g_currentNewspaper = 0;
        // The end has to leave nothing behind: flag, story parameter, marks and units all go,
        // including the police units that BuildRiotStreet placed.
        EXPECT_EQ(g_disasterActive, 0);
        EXPECT_EQ(g_disasterStoryParam, -1);
        EXPECT_EQ(CountCodes(LABEL_TOXIC, LABEL_FIRE), 0);
        EXPECT_EQ(CountCodes(LABEL_THING_FIRST, LABEL_THING_LAST), 0) << "units are cleared at the end";
    }
}

TEST_F(DisasterStart, AFireWithNothingToBurnTellsThePlayerAndStaysInCityMode)
{
    ResetTestWorld();
    host.calls.clear();
    // Only clear land, rubble and water: nothing an unforced fire takes.
    SetTileBuilding(40, 40, TILE_RUBBLE_FIRST);
    disasters_city::MakeWater(41, 41);
    SetTileBuilding(41, 41, 29);
    Request(DISASTER_FIRE, 40, 40);
    StepDisaster();
    // A refused start shows as a message alone, without a mode switch, an active flag or a fire.
    EXPECT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message").front().a, MSG_NOTHING_TO_BURN);
    EXPECT_EQ(host.Count("gameMode"), 0);
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
    EXPECT_EQ(g_disasterActive, 0);
    EXPECT_EQ(CountCodes(LABEL_FIRE, LABEL_FIRE), 0);
}

TEST_F(DisasterStart, AFireWithoutBuildingsStillCatchesOtherBurnableLand)
{
    // The spiral looks for buildings, the random fallback takes any tile
    // that burns.
    ResetTestWorld();
    // With trees on every tile the random pick burns wherever it lands, so the result of exactly
    // one fire does not depend on the draw.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), TILE_TREES_FIRST);
    Request(DISASTER_FIRE, 40, 40);
    StepDisaster();
    EXPECT_EQ(g_gameMode, GAME_MODE_DISASTER);
    EXPECT_EQ(host.Count("message"), 0);
    EXPECT_EQ(CountCodes(LABEL_FIRE, LABEL_FIRE), 1);
}

TEST_F(DisasterStart, KindsWithoutTheirPlantOrAnUnknownKindStartNothing)
{
    // The first two need a plant that the reset world lacks; the others are no kinds at all, and 0
    // is also what a used request leaves. The int casts give the list the single element type its
    // deduction needs.
    for (int kind : {int(DISASTER_MELTDOWN), int(DISASTER_MICROWAVE), 0, 19, 200}) {
        SCOPED_TRACE(kind);
        ResetTestWorld();
        host.calls.clear();
        ResetNewsQueue();
        Request(kind, 40, 40);
        StepDisaster();
        EXPECT_EQ(host.Count("gameMode"), 0);
        EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
        EXPECT_EQ(g_disasterActive, 0);
        EXPECT_EQ(host.Count("newspaper"), 0);
    }
}

TEST_F(DisasterStart, AFailedStartDuringARunningDisasterJoinsItWithoutAStory)
{
    Request(DISASTER_TOXIC_SPILL, 45, 45);
    StepDisaster();
    ASSERT_EQ(g_gameMode, GAME_MODE_DISASTER);
    g_labelLayer[45][45] = LABEL_NONE; // the cloud is gone
    ResetTestWorld();                  // and so is every plant
    g_gameMode = GAME_MODE_DISASTER;
    g_disasterActive = 1;
    g_disasterKind = DISASTER_TOXIC_SPILL;
    ResetNewsQueue();
    Request(DISASTER_MELTDOWN, 40, 40);
    // The meltdown fails for want of a plant, and as no mark is left the disaster ends in this
    // very step. The spill stays the current kind, but its story is not queued, unlike in the next
    // test, where no start fails.
    StepDisaster();
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
    EXPECT_FALSE(StoryQueued(g_disasterStoryKind[DISASTER_TOXIC_SPILL]));
    EXPECT_EQ(g_disasterKind, DISASTER_TOXIC_SPILL);
}

TEST_F(DisasterStart, ADisasterEndsOnlyAfterItsLastExplosionHasGone)
{
    Request(DISASTER_TOXIC_SPILL, 45, 45);
    StepDisaster();
    ASSERT_EQ(g_gameMode, GAME_MODE_DISASTER);
    for (int r = 0; r < MAP_SIZE; ++r) // every mark is gone
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_labelLayer[r][c] >= LABEL_TOXIC)
                g_labelLayer[r][c] = LABEL_NONE;
    // With the marks cleared, only the explosion is left to hold the disaster open, so the
    // following step must not end it.
    SpawnExplosion(50, 50, 0, 0, 0);
    StepDisaster();
    EXPECT_EQ(g_gameMode, GAME_MODE_DISASTER);
    EXPECT_EQ(g_disasterActive, 1);
    // Three moves finish an explosion; as in RunToEnd, things are moved apart from the disaster
    // step.
    for (int i = 0; i < 3; ++i)
        UpdateThings();
    StepDisaster();
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
    EXPECT_TRUE(StoryQueued(g_disasterStoryKind[DISASTER_TOXIC_SPILL]));
}

TEST_F(DisasterStart, PositionsOutsideTheMapAreClampedIntoIt)
{
    struct Case {
        int kind;
        int row, col;
        int wantRow, wantCol; // where the disaster is reported to have begun
    };
    // Each axis is clamped by itself to 0..127: 300 becomes 127, -50 becomes 0, and 128 is the
    // first value past the edge. The low 16 bits of 1 << 20 are zero, so cutting it to 16 bits
    // before clamping would give 0 where 127 is wanted.
    const Case cases[] = {
        {DISASTER_TOXIC_SPILL, 300, -50, 127, 0},
        {DISASTER_TOXIC_SPILL, -1, 128, 0, 127},
        {DISASTER_VOLCANO, -1000, 5000, 0, 127},
        {DISASTER_EARTHQUAKE, 1 << 20, 1 << 20, 127, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetTestWorld();
        host.calls.clear();
        g_cityFunds = 777;
        Request(c.kind, c.row, c.col);
        StepDisaster();
        EXPECT_EQ(g_disasterPos.row, c.wantRow);
        EXPECT_EQ(g_disasterPos.col, c.wantCol);
        EXPECT_EQ(g_cityFunds, 777);
        ASSERT_GT(host.Count("gameMode"), 0);
        EXPECT_EQ(host.Of("gameMode").front().a, GAME_MODE_DISASTER);
    }
}

TEST_F(DisasterStart, TheVolcanoSpendsItsOwnBudgetAndRestoresTheSignsLayer)
{
    g_autoGoto = 1;
    host.viewZoom = 0;
    // A city in debt shows that the volcano does not depend on the funds: it must still start and
    // leave the same -500 behind.
    g_cityFunds = -500;
    Request(DISASTER_VOLCANO, 90, 90);
    StepDisaster();
    EXPECT_EQ(g_cityFunds, -500);
    auto signs = host.Of("signs");
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_EQ(signs[0].a, 0);
    EXPECT_EQ(signs[1].a, 1);
    EXPECT_EQ(host.Count("stopMusic"), 1);
    EXPECT_GT(host.Count("wait"), 0);
    g_autoGoto = 0;
}

TEST_F(DisasterStart, TheEarthquakeShakesTheViewTwentyFourTimesWithoutSleeping)
{
    Request(DISASTER_EARTHQUAKE, 40, 40);
    StepDisaster();
    auto shakes = host.Of("shake");
    ASSERT_EQ(shakes.size(), 24u);
    for (size_t i = 0; i < shakes.size(); ++i)
        EXPECT_EQ(shakes[i].a, static_cast<int>(i % 2));
    EXPECT_EQ(host.Count("busyWait"), 24);
}

TEST_F(DisasterStart, RiotersStartUpToThreeGroupsAndMassRiotsOnePerTenThousand)
{
    // One street tile only: the first group takes it, the other two find
    // none.
    ResetTestWorld();
    SetTileBuilding(42, 40, 29);
    Request(DISASTER_RIOTERS, 40, 40);
    StepDisaster();
    EXPECT_EQ(CountCodes(LABEL_RIOT_1, LABEL_RIOT_2), 1);
    // The request named row 40, but the position moves to the street tile the first group found,
    // two rows away.
    EXPECT_EQ(g_disasterPos.row, 42);
    EXPECT_EQ(g_disasterPos.col, 40);

    ResetTestWorld();
    host.calls.clear();
    for (int c = 0; c < MAP_SIZE; ++c)
        SetTileBuilding(40, static_cast<int16_t>(c), 29);
    g_population = 30000; // 3 + 5 groups
    Request(DISASTER_MASS_RIOTS, 40, 40);
    StepDisaster();
    // Counts the groups by their sounds, one each: 30000 / 10000 = 3, plus 5, makes 8. The street
    // crosses the whole map, so there are tiles enough for all of them.
    int riotSounds = 0;
    for (const auto& s : host.Of("sound"))
        riotSounds += s.a == SOUND_RIOTS;
    EXPECT_EQ(riotSounds, 8);
}

TEST_F(DisasterStart, MilitaryAircraftComeOnlyWhenTheBaseWasDeclined)
{
    // No aircraft can be sent in a city that never declined a base, whatever
    // the draws.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        ResetTestWorld();
        SetRandomSeed(seed);
        g_militaryStatus = MILITARY_ARMY;
        Request(DISASTER_TOXIC_SPILL, 45, 45);
        StepDisaster();
        for (int slot = 1; slot < THING_SLOTS; ++slot)
            EXPECT_NE(g_thingTable[slot].type, THING_MILITARY_AIRCRAFT);
    }
    // A declined base sends one about one start in four.
    int sent = 0;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        ResetTestWorld();
        SetRandomSeed(seed);
        g_militaryStatus = MILITARY_DECLINED;
        Request(DISASTER_TOXIC_SPILL, 45, 45);
        StepDisaster();
        for (int slot = 1; slot < THING_SLOTS; ++slot)
            sent += g_thingTable[slot].type == THING_MILITARY_AIRCRAFT && g_thingTable[slot].extra == LABEL_TOXIC;
    }
    // Thirty-nine starts at one in four give about ten aircraft. The wide bounds catch a rate that
    // is far off without tying the test to exact draws.
    EXPECT_GT(sent, 3);
    EXPECT_LT(sent, 25);
}

} // namespace
