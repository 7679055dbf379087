// Values of a damaged city file that the loader must bring into range: the
// calendar, the game mode, the moving things, and every figure the passes
// multiply or add, so that a loaded city runs without overflow.
#include "files/city_file.h"
#include "files/misc_record.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/engine.h"
#include "simulation/game_loop.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/files/file_fixtures.h"
#include "tests/simulation/zones_city.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

class LoadClamps : public FileTest {
protected:
    std::vector<int32_t> CitySlots() const
    {
        std::vector<int32_t> slots(MISC_SLOTS, 0);
        slots[0] = MISC_FILE_VERSION;
        slots[1] = GAME_MODE_CITY;
        slots[7] = 2;     // difficulty
        slots[22] = 3;    // interest rate
        slots[1040] = -1; // no disaster thing
        return slots;
    }
    bool Load(const Bytes& file)
    {
        WriteFileBytes(Path("damaged.trv"), file);
        return LoadCityFile(WidePath("damaged.trv"));
    }
    // The days as the game loop runs them at the top speed, moving things
    // and disasters included.
    static void PlayDays(CEngine& engine, int days)
    {
        GameLoopPass pass;
        pass.speed = SPEED_COMET;
        pass.frameTicked = true;
        pass.stepDue = true;
        for (int d = 0; d < days; ++d) {
            pass.now += FRAME_TICK_MS;
            StepGameLoop(&engine, pass);
        }
    }
};

TEST_F(LoadClamps, TheCalendarStaysInRangeAndRunsOn)
{
    const struct {
        int32_t ticks;
        int32_t loaded;
    } cases[] = {
        {-30, 0},
        {INT32_MIN, 0},
        {INT32_MAX, 30000 * DAYS_PER_YEAR},
        {4321, 4321},
    };
    CEngine engine; // made before the load, as the document makes it
    for (const auto& c : cases) {
        std::vector<int32_t> slots = CitySlots();
        slots[4] = c.ticks;
        ASSERT_TRUE(Load(BuildForm({MiscChunk(slots)}))) << c.ticks;
        EXPECT_EQ(g_tickCount, c.loaded) << c.ticks;
        EXPECT_EQ(g_month, (c.loaded / DAYS_PER_MONTH) % MONTHS_PER_YEAR) << c.ticks;
        EXPECT_EQ(g_year, c.loaded / DAYS_PER_YEAR) << c.ticks;
        PlayDays(engine, 30);
        EXPECT_EQ(g_tickCount, c.loaded + 30) << c.ticks;
        EXPECT_GE(g_month, 0);
        EXPECT_LT(g_month, MONTHS_PER_YEAR);
    }
}

TEST_F(LoadClamps, TheGameModeAgreesWithTheDisaster)
{
    const struct {
        int16_t mode;
        int32_t active;
        int16_t pending;
        int16_t loadedMode;
        int32_t loadedActive;
    } cases[] = {
        {GAME_MODE_DISASTER, 0, 0, GAME_MODE_CITY, 0},     // nothing left to run
        {GAME_MODE_DISASTER, 1, 0, GAME_MODE_DISASTER, 1},
        {GAME_MODE_DISASTER, 0, DISASTER_FIRE, GAME_MODE_DISASTER, 0}, // about to start
        {GAME_MODE_CITY, 1, 0, GAME_MODE_DISASTER, 1},     // a disaster that would never spread
        {GAME_MODE_CITY, 0, 0, GAME_MODE_CITY, 0},
        {GAME_MODE_TERRAIN, 1, 0, GAME_MODE_TERRAIN, 0},
    };
    for (const auto& c : cases) {
        std::vector<int32_t> slots = CitySlots();
        slots[1] = c.mode;
        slots[1042] = c.active;
        slots[28] = c.pending;
        slots[1041] = c.active ? DISASTER_FIRE : 0;
        ASSERT_TRUE(Load(BuildForm({MiscChunk(slots)})));
        EXPECT_EQ(g_gameMode, c.loadedMode) << c.mode << " " << c.active << " " << c.pending;
        EXPECT_EQ(g_disasterActive, c.loadedActive) << c.mode << " " << c.active << " " << c.pending;
    }
}

TEST_F(LoadClamps, AMilitaryAircraftAimsAtAThingOrAMark)
{
    const struct {
        uint8_t target;
        uint8_t loaded;
    } cases[] = {{100, LABEL_FIRE}, {150, LABEL_FIRE}, {200, LABEL_FIRE}, {0, LABEL_FIRE},
                 {7, 7},            {LABEL_TOXIC, LABEL_TOXIC}, {LABEL_FIRE, LABEL_FIRE}};
    for (const auto& c : cases) {
        Bytes things(THING_SLOTS * sizeof(ThingRecord), 0);
        ThingRecord aircraft = {THING_MILITARY_AIRCRAFT, 2, 0, 60, 60, 4, 8, 8, 70, 70, 0, c.target};
        std::memcpy(things.data() + 5 * sizeof(ThingRecord), &aircraft, sizeof aircraft);
        ASSERT_TRUE(Load(BuildForm({MiscChunk(CitySlots()), Coded("XTHG", things)})));
        EXPECT_EQ(g_thingTable[5].extra, c.loaded) << int{c.target};
    }
}

// A city grown with the tools for a few years, its services included, saved.
const Bytes& GrownCity(LoadClamps& test, const std::string& path)
{
    static Bytes file;
    if (file.empty()) {
        ApplyNewCitySettings(u"Grown", 0, 0);
        zones_city::Build(6);
        zones_city::AddServices();
        CEngine engine;
        for (int d = 0; d < 4 * DAYS_PER_YEAR; ++d)
            engine.Step();
        std::u16string wide = Utf8ToUtf16(path);
        if (SaveCityFile(wide))
            file = ReadFileBytes(path);
    }
    (void)test;
    return file;
}

TEST_F(LoadClamps, ExtremeValuesInTheMiscRecordOfAGrownCityRunForAYear)
{
    // Each group of slots is set at once to each value: the calendar, the
    // funds, the running population sum, the age groups, the industries, the
    // month's census, the budget lines, the arcologies and the population.
    // Under the sanitizers no pass may overflow or index out of its tables.
    const Bytes& grown = GrownCity(*this, Path("grown.trv"));
    ASSERT_FALSE(grown.empty());
    const struct {
        const char* what;
        int first, last;
    } groups[] = {
        {"tick count", 4, 4},        {"funds", 5, 5},          {"population sum", 16, 16},
        {"age groups", 31, 90},      {"industries", 91, 123},  {"census", 380, 387},
        {"bonds", 388, 437},         {"budget", 479, 910},     {"arcology residents", 1032, 1032},
        {"population", 1035, 1035},  {"every slot", 1, 1043},
    };
    const int32_t values[] = {INT32_MIN, INT32_MAX, -31, 40000, -1};
    CEngine engine;
    for (const auto& g : groups) {
        for (int32_t v : values) {
            std::vector<std::pair<int, int32_t>> slots;
            for (int s = g.first; s <= g.last; ++s)
                slots.push_back({s, v});
            ASSERT_TRUE(Load(WithMiscSlots(grown, slots))) << g.what << " = " << v;
            PlayDays(engine, DAYS_PER_YEAR);
            m_host.host.calls.clear();
            EXPECT_GE(g_month, 0) << g.what << " = " << v;
            EXPECT_LT(g_month, MONTHS_PER_YEAR) << g.what << " = " << v;
            EXPECT_GE(g_population, 0) << g.what << " = " << v;
        }
    }
}

TEST_F(LoadClamps, ASavedCityCarriesWhatItIsWorth)
{
    ResetWorld();
    // 100 road tiles and two police stations: 1,000 + 1,000.
    for (int c = 0; c < 100; ++c)
        SetTileBuilding(10, static_cast<int16_t>(c), TILE_ROAD_BASE);
    for (int r = 20; r < 26; ++r)
        for (int c = 20; c < 23; ++c)
            SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), TILE_POLICE);
    g_cityValue = 0;
    std::u16string path = WidePath("worth.trv");
    ASSERT_TRUE(SaveCityFile(path));
    g_cityValue = -5;
    ASSERT_TRUE(LoadCityFile(path));
    EXPECT_EQ(g_cityValue, 2000);
}

} // namespace
