/*
 * Checks the title line and the message bar at three levels: the composed text and colour, the box
 * arithmetic, and the pixels on the screen of a running game. The composing tests build a bare
 * application on a headless backend and set the simulation globals it reads. The screen tests
 * start the whole game, find the ink of one colour inside a window, and compare its size with the
 * ink of the same text built from the font's own glyphs. A cut letter therefore shows up as a box
 * that is too small.
 */
#include "tests/shell/shell_fixture.h"

#include "shell/build_toolbar.h"
#include "shell/message_bar.h"
#include "shell/shared_resources.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_doc.h"

#include "platform/backend/headless.h"
#include "platform/ui/window_system.h"
#include "simulation/city_state.h"
#include "simulation/events.h"
#include "simulation/tools.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A month lasts 25 ticks and a year 300, counted from the starting year. Tick 299 is month 299 /
// 25 = 11, still December 1900, and tick 300 is January 1901. Names are cut after 31 characters,
// so the 40-character one ends at "01234".
TEST(TitleLine, ShowsMonthYearNameAndFundsInTheLanguagesMoney)
{
    std::u16string months[12], shortMonths[12];
    LoadMonthNames(months, shortMonths);
    struct Case {
        int32_t tick;
        int year;
        std::u16string name;
        int32_t funds;
        const char* language;
        std::u16string expected;
    };
    const Case cases[] = {
        {0, 1950, u"Springfield", 20000, "usa", u"Jan 1950 <Springfield> $20,000"},
        {0, 1950, u"Springfield", 20000, "ger", u"Jan 1950 <Springfield> 20.000 DM"},
        {300, 1900, u"Springfield", 20000, "usa", u"Jan 1901 <Springfield> $20,000"},
        {299, 1900, u"Springfield", 20000, "usa", u"Dec 1900 <Springfield> $20,000"},
        {25, 2000, u"A", -500, "usa", u"Feb 2000 <A> $ -500"}, // the money picture puts the sign after the symbol
        {0, 1900, u"Abcdefghijklmnopqrstuvwxyz0123456789ABCD", 0, "usa",
         u"Jan 1900 <Abcdefghijklmnopqrstuvwxyz01234> $0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTitleLine(c.tick, c.year, c.name, c.funds, c.language, shortMonths), c.expected)
            << c.tick << " " << c.language;
}

TEST(TitleLine, MonthNamesComeFromTheStringTable)
{
    std::u16string months[12], shortMonths[12];
    LoadMonthNames(months, shortMonths);
    EXPECT_EQ(months[0], u"January");
    EXPECT_EQ(months[11], u"December");
    EXPECT_EQ(shortMonths[11], u"Dec");
}

// The three message bar fields as the application fills them.
class MessageBarFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old window state is dropped before the new backend goes in, and the world is reset
        // before the globals below are set, so that the reset cannot undo them.
        ResetWindowSystem();
        SetBackend(&backend);
        ResetTestWorld();
        LoadToolItemNames();
        app.m_language = "usa";
        app.m_speed = SPEED_HARE;
        g_gameMode = GAME_MODE_CITY;
        g_currentToolGroup = TOOL_ROADS;
        g_toolItem[TOOL_ROADS] = 0;
        g_weatherKind = 1;
        g_statusHint = u"More power needed";
    }
    void TearDown() override
    {
        // The tests leave disaster mode set, which must not leak into the next test.
        g_gameMode = GAME_MODE_CITY;
        ResetWindowSystem();
        // The backend is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetBackend(nullptr);
    }
    void Hold(UINT key, bool down)
    {
        if (down)
            backend.KeyDown(key);
        else
            backend.KeyUp(key);
        // The key change travels as a message, so it is pumped through here before a caller
        // composes a field that depends on the key.
        PumpPendingMessages();
    }
    CHeadlessBackend backend;
    CTarvaleApp app;
};

TEST_F(MessageBarFields, ToolFieldNamesTheToolATapAppliesWithItsPrice)
{
    struct Case {
        int32_t funds;
        UINT held; // 0: none
        std::u16string text;
        COLORREF color;
    };
    const Case cases[] = {
        {10, 0, u"Road  $10", RGB(0, 0, 0)},               // a price equal to the funds is black
        {9, 0, u"Road  $10", RGB(255, 0, 0)},              // one dollar short is red
        {0, VK_CONTROL, u"Demolish/Clear  $1", RGB(255, 0, 0)}, // Control demolishes whatever is chosen
        {5, VK_CONTROL, u"Demolish/Clear  $1", RGB(0, 0, 0)},
        {5, VK_SHIFT, u"Query Tool", RGB(0, 0, 0)},        // Shift queries; no price
    };
    // The price turns red only when the funds are below it: 9 against 10 is red, 10 against 10 is
    // black. The held key replaces the chosen tool, so with Control the price compared is 1 and
    // not the road's 10.
    for (const Case& c : cases) {
        g_cityFunds = c.funds;
        if (c.held)
            Hold(c.held, true);
        MessageField field = app.ComposeMessageField(0);
        // Released before the next case, which would otherwise still see the key held.
        if (c.held)
            Hold(c.held, false);
        EXPECT_EQ(field.text, c.text) << c.funds;
        EXPECT_EQ(field.color, c.color) << c.funds;
    }
}

TEST_F(MessageBarFields, MiddleAndRightFieldsByPauseDisasterAndWeather)
{
    struct Case {
        int16_t speed;
        int16_t mode;
        int16_t disaster;
        uint8_t weather;
        std::u16string middle;
        COLORREF middleColor;
        std::u16string right;
    };
    // Pause outranks a disaster in the middle field, and a disaster outranks the status hint set
    // in SetUp. Kind 17 has no name, so the text is empty, yet the colour stays red. The right
    // field names the weather only in city mode, and weather 12, which has no name, leaves it
    // blank.
    const Case cases[] = {
        {SPEED_PAUSE, GAME_MODE_CITY, 0, 1, u"*PAUSED*  ", RGB(0, 100, 0), u"Clear"},
        {SPEED_HARE, GAME_MODE_CITY, 0, 9, u"More power needed", RGB(0, 0, 0), u"Blizzard"},
        {SPEED_HARE, GAME_MODE_DISASTER, 16, 1, u"Hurricane", RGB(255, 0, 0), u""},
        {SPEED_HARE, GAME_MODE_DISASTER, 7, 1, u"Tornado", RGB(255, 0, 0), u""},
        {SPEED_HARE, GAME_MODE_DISASTER, 8, 1, u"Monster", RGB(255, 0, 0), u""},
        {SPEED_HARE, GAME_MODE_DISASTER, 17, 1, u"", RGB(255, 0, 0), u""},
        {SPEED_PAUSE, GAME_MODE_DISASTER, 1, 1, u"*PAUSED*  ", RGB(0, 100, 0), u""},
        {SPEED_HARE, GAME_MODE_CITY, 0, 12, u"More power needed", RGB(0, 0, 0), u""},
    };
    for (const Case& c : cases) {
        app.m_speed = c.speed;
        g_gameMode = c.mode;
        g_disasterKind = c.disaster;
        g_weatherKind = c.weather;
        MessageField middle = app.ComposeMessageField(1);
        EXPECT_EQ(middle.text, c.middle) << c.disaster;
        EXPECT_EQ(middle.color, c.middleColor) << c.disaster;
        EXPECT_EQ(app.ComposeMessageField(2).text, c.right) << int(c.weather);
    }
}

TEST(MessageBarLayout, BoxesFollowTheOuterTextsAndTheMiddleTakesTheRest)
{
    RECT boxes[3];
    ComputeMessageBoxes(240, 16, 0, 0, boxes);
    // An empty field still has its box: field 0 is then 9 pixels wide.
    EXPECT_EQ(boxes[0].left, 2);
    EXPECT_EQ(boxes[0].right, 9);
    // Each outer box takes its text's width plus 9 pixels, margin included: the left one ends at
    // 40 + 9 = 49, and the right one starts at 240 - 30 - 9 = 201. The middle box fills the rest
    // with a gap of 2 on either side, from 51 to 199.
    ComputeMessageBoxes(240, 16, 40, 30, boxes);
    EXPECT_EQ(boxes[0].right, 49);
    EXPECT_EQ(boxes[1].left, 51);
    EXPECT_EQ(boxes[1].right, 199);
    EXPECT_EQ(boxes[2].left, 201);
    EXPECT_EQ(boxes[2].right, 238);
    for (const RECT& box : boxes) {
        EXPECT_EQ(box.top, 2);
        EXPECT_EQ(box.bottom, 15);
    }
}

} // namespace

namespace {

// The bars as the running game paints them on the screen.
class BarsOnScreen : public ShellTest {
protected:
    // The rows and columns of a window's screen rectangle with pixels of
    // the colour, inside the given x range.
    RECT Ink(CWnd& window, COLORREF color, int fromX, int toX)
    {
        // Lets the game run on so that pending painting reaches the screen before it is read.
        RunFor(300);
        const CBitmap& screen = GetScreenBitmap();
        RECT bar;
        window.GetWindowRect(&bar);
        // The screen holds 16-bit pixels, so the colour is reduced to the same format and then has
        // to match exactly. Blended or nearby shades do not count as ink.
        const uint16_t wanted = Rgb565(GetRValue(color), GetGValue(color), GetBValue(color));
        // When no pixel matches, right stays at -1, which the callers test before they trust the
        // size.
        RECT ink{1 << 20, 1 << 20, -1, -1};
        for (int y = bar.top; y < bar.bottom; ++y)
            for (int x = std::max(int(bar.left), fromX); x < std::min(int(bar.right), toX); ++x)
                if (screen.GetPixelValue(x, y) == wanted)
                    ink = RECT{std::min(ink.left, int32_t(x)), std::min(ink.top, int32_t(y)),
                               std::max(ink.right, int32_t(x + 1)), std::max(ink.bottom, int32_t(y + 1))};
        return ink;
    }
    RECT Ink(COLORREF color, int fromX, int toX) { return Ink(g_mainFrame->m_messageBar, color, fromX, toX); }
    // The ink the text's glyphs make in the bar's font, around its pen
    // start on the baseline.
    static RECT TextInk(std::u16string_view text, CFont* font = g_messageBarFont)
    {
        // Rows above the baseline are negative here, so the lower bounds start far below zero and
        // not at -1. A glyph with top 9 has its first row at 0 - 9 = -9.
        RECT ink{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        int pen = 0;
        for (char16_t c : text) {
            const GlyphBitmap* g = font->GetGlyph(c);
            for (int y = 0; y < g->rows; ++y)
                for (int x = 0; x < g->width; ++x)
                    if (g->mask[size_t(y * g->width + x)]) {
                        const int px = pen + g->left + x, py = y - g->top;
                        ink = RECT{std::min(ink.left, px), std::min(ink.top, py), std::max(ink.right, px + 1),
                                   std::max(ink.bottom, py + 1)};
                    }
            // The pen moves on even for a glyph without ink, so a space widens the text between
            // two words but adds nothing at its end.
            pen += g->advance;
        }
        return ink;
    }
    // The default font is looked up at each call and not when the class is defined, so these
    // helpers measure with the font in use at that moment.
    static int GlyphRows(std::u16string_view text) { return TextInk(text).bottom - TextInk(text).top; }
    static int GlyphColumns(std::u16string_view text) { return TextInk(text).right - TextInk(text).left; }
};

TEST_F(BarsOnScreen, EveryFieldOfTheMessageBarShowsItsTextAtTheFontsFullHeight)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    g_currentToolGroup = TOOL_ROADS;
    g_toolItem[TOOL_ROADS] = 0;
    g_weatherKind = 7; // Rain
    // Speed, tool and weather were set directly, so the bar has to be told to compose its fields
    // again.
    m_app->UpdateMessageBar(1);
    // The green text is found first because its edges divide the bar: black ink to its left
    // belongs to the tool, and black ink to its right to the weather.
    const RECT paused = Ink(RGB(0, 100, 0), 0, SCREEN_WIDTH);
    ASSERT_GT(paused.right, 0) << "no PAUSED on the screen";
    EXPECT_EQ(paused.bottom - paused.top, GlyphRows(u"*PAUSED*"));
    // A floor on the height, since the comparison above would also hold for a font with tiny
    // glyphs.
    EXPECT_GE(paused.bottom - paused.top, 7);
    // The tool and its price on the left, the weather on the right, black.
    // Nothing is cut at a box's edge.
    const RECT tool = Ink(RGB(0, 0, 0), 0, paused.left);
    EXPECT_EQ(tool.bottom - tool.top, GlyphRows(u"Road  $10"));
    EXPECT_EQ(tool.right - tool.left, GlyphColumns(u"Road  $10"));
    const RECT weather = Ink(RGB(0, 0, 0), paused.right + 8, SCREEN_WIDTH);
    EXPECT_EQ(weather.bottom - weather.top, GlyphRows(u"Rain"));
    EXPECT_EQ(weather.right - weather.left, GlyphColumns(u"Rain"));
}

TEST_F(BarsOnScreen, TheDemandStripsLettersStandWholeUnderTheBuildButtons)
{
    StartGame();
    CBuildToolBar* bar = GetBuildToolBar();
    ASSERT_TRUE(bar->IsWindowVisible());
    RECT frame;
    bar->GetWindowRect(&frame);
    const struct {
        const char16_t* letter;
        int x;
    } letters[] = {{u"R", 40}, {u"C", 120}, {u"I", 200}};
    for (const auto& l : letters) {
        // A window of 12 pixels around each letter keeps other black ink on the bar out of the
        // box. For C it runs from 114 to 126, counted from the bar's left edge.
        const RECT ink = Ink(*bar, RGB(0, 0, 0), frame.left + l.x - 6, frame.left + l.x + 6);
        ASSERT_GT(ink.right, 0) << "no letter " << char(l.letter[0]);
        // The strip's letters are measured in the system font, not in the message bar's default.
        EXPECT_EQ(ink.bottom - ink.top, TextInk(l.letter, &g_systemFont).bottom - TextInk(l.letter, &g_systemFont).top)
            << char(l.letter[0]);
        // The ink's bottom is exclusive, so this asks for at least one free row between the letter
        // and the bar's lower edge.
        EXPECT_LT(ink.bottom, frame.bottom) << char(l.letter[0]);
    }
}

} // namespace
