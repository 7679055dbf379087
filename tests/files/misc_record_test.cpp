/*
 * Checks how the 32-bit slots of a MISC chunk become simulation globals and how the globals become
 * slots again. Some tests hand a slot array straight to ApplyMiscRecord and FillMiscRecord; the
 * others wrap it with MiscFile, write it to disk and load it with LoadCityFile, then inspect the
 * globals and the calls recorded by m_host.host. Recorded calls pile up across loads, so tests
 * that load in a loop clear them before each case. RecordLayout is a second map from slots to
 * globals, held against the descriptor table that the record code shares with the first two tests.
 */
#include "files/chunks.h"
#include "files/city_file.h"
#include "files/misc_record.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/world.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

class MiscRecordTest : public FileTest {};

// A value that fits the width and differs from slot to slot.
int32_t PatternValue(int slot, MiscWidth width)
{
    switch (width) {
    case MISC_I32: return slot * 100003 - 50000000;
    // Values start at 2^31, so they are negative once stored as int32_t: slot 4 gives 0x8000001C.
    // The bit pattern has to survive the round trip, not the sign.
    case MISC_U32: return static_cast<int32_t>(0x80000000u + slot * 7u);
    // Stays inside 16 bits for the whole record: slot 1 gives -19963 and slot 1043 gives 18591.
    case MISC_I16: return static_cast<int16_t>(slot * 37 - 20000);
    // Lies above 32767, so a field wrongly widened with its sign would come back negative.
    case MISC_U16: return 40000 + slot;
    // 13 is odd, so 256 consecutive slots give 256 different bytes; slot 24 gives 312 & 0xFF = 56.
    case MISC_U8: return (slot * 13) & 0xFF;
    }
    return 0;
}

// A file with nothing but a MISC chunk of these slots.
Bytes MiscFile(const std::vector<int32_t>& slots)
{
    return BuildForm({MiscChunk(slots)});
}

// Slots of a city the loader accepts. Tests overwrite single entries and still expect the load to
// succeed, except where the version itself is changed.
std::vector<int32_t> ValidSlots()
{
    std::vector<int32_t> slots(MISC_SLOTS, 0);
    slots[0] = MISC_FILE_VERSION;
    slots[7] = 2;    // difficulty
    slots[1040] = -1; // no disaster thing
    return slots;
}

} // namespace

TEST_F(MiscRecordTest, DescriptorsCoverEverySlotOnce)
{
    // Counts how many descriptors claim each slot. A gap leaves a 0 and an overlap leaves a 2 or
    // more, so both show up in the final loop.
    std::vector<int> uses(MISC_SLOTS, 0);
    for (int k = 0; k < g_miscFieldCount; ++k) {
        const MiscField& f = g_miscFields[k];
        for (int i = 0; i < f.count; ++i) {
            int slot = f.slot + i * f.step;
            // The bounds are asserted before the count is raised, because a bad descriptor would
            // otherwise index outside the vector. Slot 0 is excluded too: it holds the file
            // version and belongs to no descriptor.
            ASSERT_GE(slot, 1);
            ASSERT_LT(slot, MISC_FIRST_UNUSED_SLOT);
            uses[slot]++;
        }
    }
    for (int slot = 1; slot < MISC_FIRST_UNUSED_SLOT; ++slot)
        EXPECT_EQ(uses[slot], 1) << "slot " << slot;
}

TEST_F(MiscRecordTest, EverySlotSurvivesReadingAndWriting)
{
    CSimHost plainHost; // keeps speed, sound, music and the loaded view itself
    SetHost(&plainHost);
    // Each described slot gets a pattern value that fits its width, so narrowing on the way in
    // loses nothing. The few slots with a tighter range or a special meaning are then overwritten
    // by hand.
    std::vector<int32_t> slots(MISC_SLOTS, 0);
    slots[0] = MISC_FILE_VERSION;
    for (int k = 0; k < g_miscFieldCount; ++k) {
        const MiscField& f = g_miscFields[k];
        for (int i = 0; i < f.count; ++i)
            slots[f.slot + i * f.step] = PatternValue(f.slot + i * f.step, f.width);
    }
    slots[30] = static_cast<int16_t>(slots[30]); // the reward word comes back as 16 bits
    // The low byte is the row and the high byte the column, so 5130 means row 10, column 20. A raw
    // pattern value could be off the map and would come back clamped.
    slots[1028] = 10 + 256 * 20;                  // a tile
    slots[1029] = 2;                              // a zoom level
    ApplyMiscRecord(slots.data());
    // Slot 29 is read into g_prevResidential but written from the graph history.
    EXPECT_EQ(g_prevResidential, slots[29]);
    // Puts the value where the writer looks for it, at sample 1 of the second series; otherwise
    // slot 29 would return whatever the history held.
    g_graphHistory[1 * GRAPH_SAMPLES + 1] = slots[29];
    // Prefilled with -1 so that a slot FillMiscRecord fails to write is noticed. The unused tail
    // must come back as 0, which also proves that it is written.
    std::vector<int32_t> back(MISC_SLOTS, -1);
    FillMiscRecord(back.data());
    for (int slot = 0; slot < MISC_SLOTS; ++slot)
        EXPECT_EQ(back[slot], slot < MISC_FIRST_UNUSED_SLOT ? slots[slot] : 0) << "slot " << slot;
    // A neighbour's name is stored as a number, not as text: slot 442 is added to string id 547 to
    // find the name of neighbour 1.
    EXPECT_EQ(std::u16string(g_neighbourNames[1]), LoadString(547 + static_cast<int16_t>(slots[442])));
    // plainHost dies at the end of this scope, so the fixture's host has to be put back before the
    // pointer dangles.
    SetHost(&m_host.host);
}

TEST_F(MiscRecordTest, OldVersionIsRefusedWithItsNumber)
{
    // A marker value. The file carries 1 in the funds slot, so finding 777 afterwards shows that
    // the version was checked before the funds were applied.
    g_cityFunds = 777;
    std::vector<int32_t> slots = ValidSlots();
    slots[0] = 289;
    slots[5] = 1;
    WriteFileBytes(Path("old.trv"), MiscFile(slots));
    EXPECT_FALSE(LoadCityFile(WidePath("old.trv")));
    ASSERT_EQ(m_host.host.texts.size(), 1u);
    EXPECT_EQ(m_host.host.texts[0], u"Unable To Load. Old File Version = \r\n289");
    EXPECT_EQ(g_cityFunds, 777);
}

TEST_F(MiscRecordTest, NarrowValuesKeepTheirLowBits)
{
    std::vector<int32_t> slots = ValidSlots();
    // 70000 - 65536 = 4464, which is what remains in 16 bits.
    slots[3] = 70000;  // int16 start year
    slots[24] = 0x1FF; // uint8 temperature
    // All bits set reads as 65535 in an unsigned 16-bit global, not as -1.
    slots[1038] = -1;  // uint16 arrests
    WriteFileBytes(Path("narrow.trv"), MiscFile(slots));
    ASSERT_TRUE(LoadCityFile(WidePath("narrow.trv")));
    EXPECT_EQ(g_startYear, 4464);
    EXPECT_EQ(g_temperature, 0xFF);
    EXPECT_EQ(g_arrestTotal, 65535);
}

TEST_F(MiscRecordTest, RewardWordChangesTheButtonOnlyWhenItsZeroNessChanges)
{
    // One load: the tool word before it, the raw slot in the file, the word expected afterwards
    // and the number of button updates.
    struct Case {
        int32_t before;
        int32_t slot;
        int32_t after;
        int buttonCalls;
    };
    // The comparison has to use the narrowed word. In the last case the slot 0x00010000 is nonzero
    // in 32 bits but 0 in 16, so going from 1 to it counts as a change to zero and updates the
    // button.
    const Case cases[] = {
        {0, 0x0004, 4, 1},
        {4, 0, 0, 1},
        {4, 0x0008, 8, 0},
        {0, 0, 0, 0},
        {0, 0x00018000, -32768, 1}, // low 16 bits, sign-extended
        {1, 0x00010000, 0, 1},
    };
    for (const Case& c : cases) {
        m_host.host.calls.clear();
        g_toolAvailable[TOOL_BUILDINGS] = c.before;
        std::vector<int32_t> slots = ValidSlots();
        slots[30] = c.slot;
        WriteFileBytes(Path("reward.trv"), MiscFile(slots));
        ASSERT_TRUE(LoadCityFile(WidePath("reward.trv")));
        EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS], c.after) << c.slot;
        auto buttons = m_host.host.Of("buildButton");
        EXPECT_EQ(static_cast<int>(buttons.size()), c.buttonCalls) << c.slot;
        for (auto& b : buttons)
            EXPECT_EQ(b.a, 5);
    }
}

TEST_F(MiscRecordTest, ViewSlotsCentreTheLoadedView)
{
    // The raw centre and zoom slots, followed by the row, column and zoom the host should be asked
    // for.
    struct Case {
        int32_t centre;
        int32_t zoom;
        int row, col, expectZoom;
    };
    // The centre packs the row in the low byte and the column in the high byte, both signed.
    // Column 200 therefore reads as -56 and is clamped to 0, while a centre of -1 stands for the
    // middle tile, 64, 64.
    const Case cases[] = {
        {-1, 1, 64, 64, 1},
        {0xFFFF, 0, 64, 64, 0},         // -1 as 16 bits
        {12 + 256 * 99, 2, 12, 99, 2},
        {0x7F + 256 * 0x7F, 0, 127, 127, 0},
        {5 + 256 * 200, 9, 5, 0, 2},    // a negative column and a zoom out of range are clamped
    };
    for (const Case& c : cases) {
        m_host.host.calls.clear();
        std::vector<int32_t> slots = ValidSlots();
        slots[1028] = c.centre;
        slots[1029] = c.zoom;
        WriteFileBytes(Path("view.trv"), MiscFile(slots));
        ASSERT_TRUE(LoadCityFile(WidePath("view.trv")));
        auto centred = m_host.host.Of("center");
        ASSERT_EQ(centred.size(), 1u);
        // The recorded call packs the position the other way round from the file, row first: row
        // 12, column 99 is 25356 in the slot but 3171 here.
        EXPECT_EQ(centred[0].a, c.row * 256 + c.col) << c.centre;
        EXPECT_EQ(centred[0].b, c.expectZoom) << c.centre;
    }
}

TEST_F(MiscRecordTest, MusicOffInTheFileStopsTheMusic)
{
    for (int music : {0, 1}) {
        m_host.host.calls.clear();
        std::vector<int32_t> slots = ValidSlots();
        // Slot 1023 is the music switch and slot 1019 the game speed. The speed stays at 2 in both
        // passes to show that it arrives whichever way the switch is set.
        slots[1023] = music;
        slots[1019] = 2;
        WriteFileBytes(Path("music.trv"), MiscFile(slots));
        ASSERT_TRUE(LoadCityFile(WidePath("music.trv")));
        EXPECT_EQ(m_host.host.Count("stopMusic"), music ? 0 : 1);
        EXPECT_EQ(m_host.host.MusicOn(), music);
        EXPECT_EQ(m_host.host.GameSpeed(), 2);
    }
}

TEST_F(MiscRecordTest, SecondMiscChunkStartsFromZeroedSlots)
{
    // Slot 5 lies inside the short chunk, where it is 0. Slot 1035 lies beyond its end, so 9999
    // would survive if the slot array were reused without being cleared.
    std::vector<int32_t> full = ValidSlots();
    full[5] = 5000;
    full[1035] = 9999;
    // A second MISC that decodes only its first 100 bytes (slots 0-24).
    Bytes head(100, 0);
    // Slots are big-endian, so byte 3 is the low byte of slot 0, and byte 31 is the low byte of
    // slot 7 because 7 * 4 + 3 = 31.
    head[3] = MISC_FILE_VERSION & 0xFF;
    head[2] = MISC_FILE_VERSION >> 8;
    head[31] = 2; // difficulty
    RawChunk shortMisc = Coded("MISC", head);
    WriteFileBytes(Path("two.trv"), BuildForm({MiscChunk(full), shortMisc}));
    ASSERT_TRUE(LoadCityFile(WidePath("two.trv")));
    EXPECT_EQ(g_cityFunds, 0);
    EXPECT_EQ(g_population, 0);
}

namespace {

// One value of the record: its slot and the global it comes from and goes to,
// written out from the record's layout independently of the slot table.
struct SlotPair {
    int slot;
    // int64_t holds the full range of both int32_t and uint32_t globals, so comparisons need no
    // sign juggling.
    std::function<int64_t()> get;
    std::function<void(int64_t)> set;
};

// Builds a SlotPair for a global that can be named without captures. The setter converts to the
// global's own type; an array element such as g_miscReserved[0] yields a reference type from
// decltype, hence remove_reference_t.
#define PAIR(slot, lvalue)                                                                                    \
    SlotPair                                                                                                  \
    {                                                                                                         \
        slot, [] { return static_cast<int64_t>(lvalue); },                                                    \
            [](int64_t v) { lvalue = static_cast<std::remove_reference_t<decltype(lvalue)>>(v); }             \
    }

// Has no entry for slots 29, 30, 1019, 1022, 1023, 1028 and 1029, nor for the neighbour name slots
// 438 + 4 * n, so the test using this list says nothing about those.
std::vector<SlotPair> RecordLayout()
{
    std::vector<SlotPair> pairs = {
        PAIR(1, g_gameMode),           PAIR(2, g_mapRotation),        PAIR(3, g_startYear),
        PAIR(4, g_tickCount),          PAIR(5, g_cityFunds),          PAIR(6, g_bondCount),
        PAIR(7, g_difficulty),         PAIR(8, g_milestoneLevel),     PAIR(9, g_cityValue),
        PAIR(10, g_landValueTotal),    PAIR(11, g_crimeTotal),        PAIR(12, g_trafficTotal),
        PAIR(13, g_pollutionTotal),    PAIR(14, g_miscReserved[0]),   PAIR(15, g_miscReserved[1]),
        PAIR(16, g_cumulativePopulation), PAIR(17, g_workForcePercent), PAIR(18, g_lifeExpectancy),
        PAIR(19, g_educationQuotient), PAIR(20, g_nationalPopulation), PAIR(21, g_nationalGnp),
        PAIR(22, g_interestRate),      PAIR(23, g_economyState),      PAIR(24, g_temperature),
        PAIR(25, g_windSpeed),         PAIR(26, g_rainfall),          PAIR(27, g_weatherKind),
        PAIR(28, g_pendingDisaster),   PAIR(911, g_yearEndPending),   PAIR(912, g_seaLevel),
        PAIR(913, g_terrainCoast),     PAIR(914, g_terrainRiver),     PAIR(915, g_militaryStatus),
        PAIR(1000, g_ordinanceFlags),  PAIR(1001, g_unemploymentPercent), PAIR(1018, g_subwayTileCount),
        PAIR(1020, g_autoBudget),      PAIR(1021, g_autoGoto),        PAIR(1024, g_noDisasters),
        PAIR(1025, g_newsSubscription), PAIR(1026, g_newsExtra),      PAIR(1027, g_currentNewspaper),
        PAIR(1030, g_cityCenterRow),   PAIR(1031, g_cityCenterCol),   PAIR(1032, g_arcologyPopulation),
        PAIR(1033, g_miscReservedShort), PAIR(1034, g_stadiumTeamMask), PAIR(1035, g_population),
        PAIR(1036, g_industryConcentration), PAIR(1037, g_heavyIndustryLevel), PAIR(1038, g_arrestTotal),
        PAIR(1039, g_prisonsHaveRoom), PAIR(1040, g_disasterThingSlot), PAIR(1041, g_disasterKind),
        PAIR(1042, g_disasterActive),  PAIR(1043, g_sewageTreated),
    };
    // Does the same as PAIR for globals reached through a loop index. The accessor is copied into
    // both closures and holds its index by value, because the closures run long after the loop has
    // ended.
    auto add = [&](int slot, auto&& ref) {
        pairs.push_back({slot, [ref] { return static_cast<int64_t>(ref()); },
                         [ref](int64_t v) { ref() = static_cast<std::remove_reference_t<decltype(ref())>>(v); }});
    };
    for (int g = 0; g < AGE_GROUPS; ++g) {
        add(31 + 3 * g, [g]() -> uint32_t& { return g_ageGroupPopulation[g]; });
        add(32 + 3 * g, [g]() -> uint32_t& { return g_ageGroupEducation[g]; });
        add(33 + 3 * g, [g]() -> uint32_t& { return g_ageGroupHealth[g]; });
    }
    for (int j = 0; j < INDUSTRIES; ++j) {
        add(91 + 3 * j, [j]() -> int16_t& { return g_industryDemand[j]; });
        add(92 + 3 * j, [j]() -> int16_t& { return g_industryTaxRates[j]; });
        add(93 + 3 * j, [j]() -> int32_t& { return g_industryRatios[j]; });
    }
    for (int id = 0; id < 256; ++id)
        add(124 + id, [id]() -> int16_t& { return g_buildingCounts[id]; });
    for (int k = 0; k < 8; ++k)
        add(380 + k, [k]() -> int32_t& { return g_monthlyTotals[k]; });
    for (int b = 0; b < MAX_BONDS; ++b)
        add(388 + b, [b]() -> int16_t& { return g_bondRates[b]; });
    for (int n = 0; n < 4; ++n) {
        add(439 + 4 * n, [n]() -> int32_t& { return g_neighbourPopulation[n]; });
        add(440 + 4 * n, [n]() -> int32_t& { return g_neighbourGnp[n]; });
        add(441 + 4 * n, [n]() -> int32_t& { return g_neighbourSpare[n]; });
    }
    for (int k = 0; k < 8; ++k)
        add(454 + k, [k]() -> int16_t& { return g_demand[k]; });
    for (int i = 0; i < INVENTIONS; ++i)
        add(462 + i, [i]() -> int16_t& { return g_inventionYears[i]; });
    for (int b = 0; b < BUDGET_ROWS; ++b) {
        // A budget row takes 27 slots: three leading values and twelve pairs of monthly base and
        // rate. The last rate sits at row + 4 + 22 = row + 26, just before the next row.
        const int row = 479 + 27 * b;
        add(row, [b]() -> int32_t& { return g_budget->row[b].v[BUDGET_BASE]; });
        add(row + 1, [b]() -> int32_t& { return g_budget->row[b].v[BUDGET_RATE]; });
        add(row + 2, [b]() -> int32_t& { return g_budget->row[b].v[BUDGET_YEAR_TO_DATE]; });
        for (int m = 0; m < 12; ++m) {
            add(row + 3 + 2 * m, [b, m]() -> int32_t& { return g_budget->row[b].v[BUDGET_MONTH_BASE + m]; });
            add(row + 4 + 2 * m, [b, m]() -> int32_t& { return g_budget->row[b].v[BUDGET_MONTH_RATE + m]; });
        }
    }
    for (int p = 0; p < NEWSPAPERS; ++p) {
        add(916 + 5 * p, [p]() -> uint8_t& { return g_newspapers[p].name; });
        add(917 + 5 * p, [p]() -> uint8_t& { return g_newspapers[p].layout; });
        add(918 + 5 * p, [p]() -> uint8_t& { return g_newspapers[p].priceRow; });
        add(919 + 5 * p, [p]() -> uint8_t& { return g_newspapers[p].column; });
        add(920 + 5 * p, [p]() -> uint8_t& { return g_newspapers[p].weatherTitle; });
    }
    for (int q = 0; q < NEWS_QUEUE_SLOTS; ++q) {
        add(946 + 6 * q, [q]() -> int16_t& { return g_newsQueue[q].kind; });
        add(947 + 6 * q, [q]() -> int16_t& { return g_newsQueue[q].priority; });
        add(948 + 6 * q, [q]() -> uint8_t& { return g_newsQueue[q].parameter; });
        for (int k = 0; k < 3; ++k)
            add(949 + 6 * q + k, [q, k]() -> uint8_t& { return g_newsQueue[q].choices[k]; });
    }
    for (int k = 0; k < 16; ++k)
        add(1002 + k, [k]() -> int16_t& { return g_militaryCounts[k]; });
    return pairs;
}

#undef PAIR

} // namespace

TEST_F(MiscRecordTest, EachSlotHoldsItsOwnValueOfTheWorld)
{
    // Distinct values everywhere: the slot number itself, which every width
    // holds apart from the byte values (their low 8 bits, also distinct).
    const std::vector<SlotPair> pairs = RecordLayout();
    // All globals are set before the record is filled, so two slots that were swapped or read from
    // the same global would show the wrong number.
    for (const SlotPair& p : pairs)
        p.set(p.slot);
    std::vector<int32_t> slots(MISC_SLOTS, -1);
    FillMiscRecord(slots.data());
    for (const SlotPair& p : pairs)
        EXPECT_EQ(slots[p.slot], p.get()) << "written slot " << p.slot;

    // And back: every slot its own value, read into its global.
    for (const SlotPair& p : pairs)
        p.set(-1);
    for (int slot = 1; slot < MISC_FIRST_UNUSED_SLOT; ++slot)
        slots[slot] = slot;
    // Slot 0 still holds what FillMiscRecord wrote there; only the slots from 1 on were
    // renumbered.
    ApplyMiscRecord(slots.data());
    for (const SlotPair& p : pairs) {
        int64_t got = p.get();
        // Byte globals keep just the low 8 bits: slot 948 reads back as 180. Wider globals above
        // 255 are then compared in full as well.
        EXPECT_EQ(got & 0xFF, p.slot & 0xFF) << "read slot " << p.slot;
        if (got > 0xFF) {
            EXPECT_EQ(got, p.slot) << "read slot " << p.slot;
        }
    }
}
