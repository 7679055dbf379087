#include "shell/main_frame.h"

#include "platform/core/tick.h"
#include "shell/tarvale_app.h"
#include "simulation/budget.h"
#include "simulation/random.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The frame timer's work on an application that is not started: each tick
// is followed by what the idle loop does with a due step at Falcon and below
// (it runs it and clears the flag).
class FrameTick : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestWorld();
        g_tickPhase = 0;
        g_disasterTickToggle = 0;
    }
    void TearDown() override { g_gameMode = GAME_MODE_CITY; }
    // '1' for each tick that left a step due, '0' for the others.
    std::string DuePattern(int16_t speed, int16_t mode, int ticks)
    {
        app.m_speed = speed;
        g_gameMode = mode;
        std::string pattern;
        for (int i = 0; i < ticks; ++i) {
            frame.OnGameTick();
            pattern += app.m_tickDue ? '1' : '0';
            app.m_tickDue = 0;
        }
        return pattern;
    }
    CTarvaleApp app;
    CMainFrame frame;
};

TEST_F(FrameTick, MarksStepsDueByTheSpeedAndDropsEveryOtherInADisasterBelowTheTopSpeed)
{
    struct Case {
        int16_t speed;
        int16_t mode;
        const char* pattern; // eight ticks of 200 ms
    };
    const Case cases[] = {
        {SPEED_PAUSE, GAME_MODE_CITY, "00010001"},  // flagged, never run at Pause
        {SPEED_SNAIL, GAME_MODE_CITY, "00010001"},  // 800 ms
        {SPEED_HARE, GAME_MODE_CITY, "01010101"},   // 400 ms
        {SPEED_FALCON, GAME_MODE_CITY, "11111111"}, // 200 ms
        {SPEED_COMET, GAME_MODE_CITY, "11111111"},
        {SPEED_FALCON, GAME_MODE_DISASTER, "10101010"},
        {SPEED_HARE, GAME_MODE_DISASTER, "01000100"},
        {SPEED_COMET, GAME_MODE_DISASTER, "11111111"},
    };
    for (const Case& c : cases) {
        g_tickPhase = 0;
        g_disasterTickToggle = 0;
        EXPECT_EQ(DuePattern(c.speed, c.mode, 8), c.pattern) << "speed " << c.speed << " mode " << c.mode;
    }
}

TEST_F(FrameTick, RequestsRangeAEveryTickAndRangeBEverySecond)
{
    std::string a, b;
    for (int i = 0; i < 4; ++i) {
        frame.OnGameTick();
        a += app.m_cycleADue ? '1' : '0';
        b += app.m_cycleBDue ? '1' : '0';
        app.m_cycleADue = app.m_cycleBDue = 0;
    }
    EXPECT_EQ(a, "1111");
    EXPECT_EQ(b, "0101");
}

TEST_F(FrameTick, AStepLeftDueInADisasterCountsTowardsTheDrops)
{
    // A due flag the idle loop did not take yet still alternates.
    app.m_speed = SPEED_FALCON;
    g_gameMode = GAME_MODE_DISASTER;
    frame.OnGameTick();
    EXPECT_EQ(app.m_tickDue, 1);
    frame.OnGameTick();
    EXPECT_EQ(app.m_tickDue, 0);
}

// The typed code words through the frame's character handler.
class CodeWords : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowSystem();
        SetBackend(&backend);
        ResetTestWorld();
        g_codeRow = -1;
        g_codePosition = 0;
        g_cityFunds = 1000;
        g_pendingDisaster = 0;
        g_cityCenterRow = 40;
        g_cityCenterCol = 50;
    }
    void TearDown() override
    {
        ResetWindowSystem();
        SetBackend(nullptr);
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            frame.OnChar(static_cast<UINT>(c));
    }
    // A seed whose next Random (16) is 0 (zero set) or not.
    static uint32_t SeedWhereRandom16Is(bool zero)
    {
        for (uint32_t seed = 1;; ++seed) {
            SetRandomSeed(seed);
            if ((Random(16) == 0) == zero)
                return seed;
        }
    }
    CHeadlessBackend backend;
    CTarvaleApp app;
    CMainFrame frame;
};

TEST_F(CodeWords, TheMoneyWordRarelyBringsAFireStormToTheCityCentre)
{
    SetRandomSeed(SeedWhereRandom16Is(true));
    Type("bilt");
    EXPECT_EQ(g_cityFunds, 1250);
    EXPECT_EQ(g_pendingDisaster, 12);
    EXPECT_EQ(g_disasterPos.row, 40);
    EXPECT_EQ(g_disasterPos.col, 50);
}

TEST_F(CodeWords, EveryWordTypesFromItsFirstLetterAndTheRowsStartApart)
{
    // The words as typed, from the stored letters and their order rows.
    const char* typed[CODE_WORDS] = {"vorp", "bilt", "presents", "noah", "hellfire", "debugmenu", "garrisons", "tumz"};
    for (int row = 0; row < CODE_WORDS; ++row) {
        const CodeWord& word = g_codeWords[row];
        EXPECT_EQ(word.order[0], 0) << row;
        std::string built;
        for (int i = 0; i < 9 && word.order[i] != -1; ++i)
            built += word.stored[word.order[i]];
        EXPECT_EQ(built, typed[row]) << row;
        for (int other = 0; other < row; ++other)
            EXPECT_NE(g_codeWords[other].stored[0], word.stored[0]) << row << " " << other;
    }
}

TEST_F(CodeWords, WordsRunTheirActions)
{
    struct Case {
        const char* typed;
        int32_t funds;
        int16_t disaster;
    };
    const Case cases[] = {
        {"bilt", 1250, 0},
        {"BILT", 1250, 0}, // compared in lower case
        {"noah", 1000, 14},
        {"hellfire", 1000, 12},
        {"bilx", 1000, 0}, // a wrong letter ends the word
    };
    for (const Case& c : cases) {
        SetUp();
        SetRandomSeed(SeedWhereRandom16Is(false));
        Type(c.typed);
        EXPECT_EQ(g_cityFunds, c.funds) << c.typed;
        EXPECT_EQ(g_pendingDisaster, c.disaster) << c.typed;
        EXPECT_EQ(g_codeRow, -1) << c.typed;
        if (c.disaster) {
            EXPECT_EQ(g_disasterPos.row, 40);
            EXPECT_EQ(g_disasterPos.col, 50);
        }
    }
}

TEST_F(CodeWords, AWrongLetterIsNotTakenAsANewFirstLetter)
{
    Type("v");
    EXPECT_EQ(g_codeRow, 0);
    Type("b"); // would start "bilt", but only ends "vorp"
    EXPECT_EQ(g_codeRow, -1);
    Type("il");
    EXPECT_EQ(g_codeRow, -1);
    EXPECT_EQ(g_cityFunds, 1000);
    backend.QueueMessageBoxAnswer(IDYES);
    Type("vorp");
    EXPECT_EQ(g_bondCount, 1);
}

TEST_F(CodeWords, TheBondWordOffersABondAtTwentyFivePercent)
{
    backend.QueueMessageBoxAnswer(IDYES);
    Type("vorp");
    ASSERT_EQ(g_bondCount, 1);
    EXPECT_EQ(g_bondRates[0], 25);
    ASSERT_EQ(backend.MessageBoxLog().size(), 1u);
    EXPECT_NE(backend.MessageBoxLog()[0].text.find(u"25"), std::u16string::npos);
}

TEST_F(CodeWords, TheDebugWordWorksOnceAndLeavesNoWordInProgress)
{
    Type("debugmenu");
    EXPECT_EQ(app.m_debugMenuAdded, 1);
    Type("debugmenu");
    EXPECT_EQ(app.m_debugMenuAdded, 1);
    EXPECT_EQ(g_codeRow, -1);
    Type("bilt");
    EXPECT_EQ(g_cityFunds, 1250);
}

TEST_F(CodeWords, ALetterReachesTheMatcherOnceWhicheverRouteItTakes)
{
    // A letter key: its key-down goes to the words, and the character
    // message that follows for the same key is not matched again.
    for (char c : std::string("bilt")) {
        frame.OnKeyDown(static_cast<UINT>(std::toupper(c)));
        frame.OnChar(static_cast<UINT>(c));
    }
    EXPECT_EQ(g_cityFunds, 1250);
    // The character alone (a dialog passes on only that) still counts.
    Type("bilt");
    EXPECT_EQ(g_cityFunds, 1500);
    // Key-downs alone (the view passes on only those) too.
    for (char c : std::string("BILT"))
        frame.OnKeyDown(static_cast<UINT>(c));
    EXPECT_EQ(g_cityFunds, 1750);
}

TEST_F(CodeWords, TheSameLetterTypedTwiceInARowCountsTwice)
{
    // "hellfire" has a double l: a key-down l, its character l, then the
    // next key-down l starts a new pair.
    for (char c : std::string("hellfire")) {
        frame.OnKeyDown(static_cast<UINT>(std::toupper(c)));
        frame.OnChar(static_cast<UINT>(c));
    }
    EXPECT_EQ(g_pendingDisaster, 12);
}

// The Go! button's search.
class DisasterSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestWorld();
        g_disasterThingSlot = -1;
    }
};

TEST_F(DisasterSearch, FindsTheNextMarkAfterTheCentreWrappingAtTheMapEnd)
{
    g_labelLayer[10][20] = 254;
    g_labelLayer[100][5] = 251;
    EXPECT_EQ(FindDisasterTile(50 + 256 * 50), 100 + 256 * 5);
    EXPECT_EQ(FindDisasterTile(110 + 256 * 0), 10 + 256 * 20);
    // The disaster's moving thing counts, other things do not.
    g_labelLayer[100][5] = 0;
    g_labelLayer[10][20] = 0;
    g_labelLayer[60][60] = 205;
    EXPECT_EQ(FindDisasterTile(0), -1);
    g_disasterThingSlot = 4;
    EXPECT_EQ(FindDisasterTile(0), 60 + 256 * 60);
}

TEST_F(DisasterSearch, EndsWhenNothingMatchesAndStartsInsideTheMapWithoutACentreTile)
{
    EXPECT_EQ(FindDisasterTile(-1), -1);
    EXPECT_EQ(FindDisasterTile(127 + 256 * 127), -1);
    g_labelLayer[64][65] = 252;
    EXPECT_EQ(FindDisasterTile(-1), 64 + 256 * 65);
}

} // namespace
