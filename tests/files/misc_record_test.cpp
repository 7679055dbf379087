#include "files/chunks.h"
#include "files/city_file.h"
#include "files/misc_record.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

namespace {

class MiscRecordTest : public FileTest {};

// A value that fits the width and differs from slot to slot.
int32_t PatternValue(int slot, MiscWidth width)
{
    switch (width) {
    case MISC_I32: return slot * 100003 - 50000000;
    case MISC_U32: return static_cast<int32_t>(0x80000000u + slot * 7u);
    case MISC_I16: return static_cast<int16_t>(slot * 37 - 20000);
    case MISC_U16: return 40000 + slot;
    case MISC_U8: return (slot * 13) & 0xFF;
    }
    return 0;
}

// A file with nothing but a MISC chunk of these slots.
Bytes MiscFile(const std::vector<int32_t>& slots)
{
    return BuildForm({MiscChunk(slots)});
}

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
    std::vector<int> uses(MISC_SLOTS, 0);
    for (int k = 0; k < g_miscFieldCount; ++k) {
        const MiscField& f = g_miscFields[k];
        for (int i = 0; i < f.count; ++i) {
            int slot = f.slot + i * f.step;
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
    std::vector<int32_t> slots(MISC_SLOTS, 0);
    slots[0] = MISC_FILE_VERSION;
    for (int k = 0; k < g_miscFieldCount; ++k) {
        const MiscField& f = g_miscFields[k];
        for (int i = 0; i < f.count; ++i)
            slots[f.slot + i * f.step] = PatternValue(f.slot + i * f.step, f.width);
    }
    slots[30] = static_cast<int16_t>(slots[30]); // the reward word comes back as 16 bits
    slots[1028] = 10 + 256 * 20;                  // a tile
    slots[1029] = 2;                              // a zoom level
    ApplyMiscRecord(slots.data());
    // Slot 29 is read into g_prevResidential but written from the graph history.
    EXPECT_EQ(g_prevResidential, slots[29]);
    g_graphHistory[1 * GRAPH_SAMPLES + 1] = slots[29];
    std::vector<int32_t> back(MISC_SLOTS, -1);
    FillMiscRecord(back.data());
    for (int slot = 0; slot < MISC_SLOTS; ++slot)
        EXPECT_EQ(back[slot], slot < MISC_FIRST_UNUSED_SLOT ? slots[slot] : 0) << "slot " << slot;
    EXPECT_EQ(std::u16string(g_neighbourNames[1]), LoadString(547 + static_cast<int16_t>(slots[442])));
    SetHost(&m_host.host);
}

TEST_F(MiscRecordTest, OldVersionIsRefusedWithItsNumber)
{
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
    slots[3] = 70000;  // int16 start year
    slots[24] = 0x1FF; // uint8 temperature
    slots[1038] = -1;  // uint16 arrests
    WriteFileBytes(Path("narrow.trv"), MiscFile(slots));
    ASSERT_TRUE(LoadCityFile(WidePath("narrow.trv")));
    EXPECT_EQ(g_startYear, 4464);
    EXPECT_EQ(g_temperature, 0xFF);
    EXPECT_EQ(g_arrestTotal, 65535);
}

TEST_F(MiscRecordTest, RewardWordChangesTheButtonOnlyWhenItsZeroNessChanges)
{
    struct Case {
        int32_t before;
        int32_t slot;
        int32_t after;
        int buttonCalls;
    };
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
    struct Case {
        int32_t centre;
        int32_t zoom;
        int row, col, expectZoom;
    };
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
        EXPECT_EQ(centred[0].a, c.row * 256 + c.col) << c.centre;
        EXPECT_EQ(centred[0].b, c.expectZoom) << c.centre;
    }
}

TEST_F(MiscRecordTest, MusicOffInTheFileStopsTheMusic)
{
    for (int music : {0, 1}) {
        m_host.host.calls.clear();
        std::vector<int32_t> slots = ValidSlots();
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
    std::vector<int32_t> full = ValidSlots();
    full[5] = 5000;
    full[1035] = 9999;
    // A second MISC that decodes only its first 100 bytes (slots 0-24).
    Bytes head(100, 0);
    head[3] = MISC_FILE_VERSION & 0xFF;
    head[2] = MISC_FILE_VERSION >> 8;
    head[31] = 2; // difficulty
    RawChunk shortMisc = Coded("MISC", head);
    WriteFileBytes(Path("two.trv"), BuildForm({MiscChunk(full), shortMisc}));
    ASSERT_TRUE(LoadCityFile(WidePath("two.trv")));
    EXPECT_EQ(g_cityFunds, 0);
    EXPECT_EQ(g_population, 0);
}
