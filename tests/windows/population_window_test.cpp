/*
 * Checks the population chart first as numbers and then as pixels. Totals for each age group go
 * into globals, PopulationBarValues turns them into one value per group for the chosen view, and
 * PopulationBarRect places that value in the chart. The window test runs the real dialog, then
 * predicts its bars with those same two functions and looks for them in a screenshot. An error
 * inside the functions would therefore shift both sides alike, and only the tests with figures
 * worked out by hand can catch it.
 */
#include "windows/population_window.h"

#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/screen_color.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/info_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The age group tables are global and outlive a test, so they start from zero each time.
class PopulationData : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        std::fill(g_ageGroupPopulation, g_ageGroupPopulation + AGE_GROUPS, 0u);
        std::fill(g_ageGroupHealth, g_ageGroupHealth + AGE_GROUPS, 0u);
        std::fill(g_ageGroupEducation, g_ageGroupEducation + AGE_GROUPS, 0u);
        g_windowBitmapsFailed = 0;
    }
    // A city of `people` per group, each group's health and education
    // worth `years` and `eq` a head.
    static void City(uint32_t people, uint32_t years, uint32_t eq)
    {
        // Health and education are stored as sums over the group, 1000 people at 60 years being
        // 60000. A test that changes a group's population must change its sums as well, or the
        // value per head moves.
        for (int i = 0; i < AGE_GROUPS; ++i) {
            g_ageGroupPopulation[i] = people;
            g_ageGroupHealth[i] = people * years;
            g_ageGroupEducation[i] = people * eq;
        }
        // The total is a separate figure that does not follow later changes to a group; set it
        // again where shares matter.
        g_population = static_cast<int32_t>(people * AGE_GROUPS);
        g_workForcePercent = 62;
        g_lifeExpectancy = 71;
        g_educationQuotient = 95;
    }
};

TEST_F(PopulationData, BarsAreSharesHealthOrEducationOfEachAgeGroup)
{
    City(1000, 60, 90);
    g_ageGroupPopulation[3] = 2000;
    g_ageGroupHealth[3] = 2000 * 75;
    g_ageGroupEducation[3] = 0;
    // A few residents in a large city.
    g_ageGroupPopulation[19] = 3;
    g_ageGroupHealth[19] = 2;
    g_ageGroupEducation[19] = 4;
    // Eighteen groups of 1000, group 3 with 2000 and group 19 with 3.
    g_population = 1000 * 18 + 2000 + 3;
    const auto shares = PopulationBarValues(POPULATION_SHARE);
    const auto health = PopulationBarValues(POPULATION_HEALTH);
    const auto education = PopulationBarValues(POPULATION_EDUCATION);
    // Shares are in six-hundredths of the city, rounded down: 600000 / 20003 gives 29, not 30.
    EXPECT_EQ(shares[0], 1000u * 600 / 20003);
    EXPECT_EQ(shares[3], 2000u * 600 / 20003);
    EXPECT_EQ(health[0], 60u);
    EXPECT_EQ(health[3], 75u);
    // Education is scaled by 15 / 25, so 90 becomes 54.
    EXPECT_EQ(education[0], 90u * 15 / 25);
    EXPECT_EQ(education[3], 0u);
    // The few residents keep a bar in the share view only.
    EXPECT_EQ(shares[19], 1u);
    // Two years among three people round down to 0. The share, 1800 / 20003, would be 0 too, but
    // is raised to 1 so that the group stays visible.
    EXPECT_EQ(health[19], 0u);
    EXPECT_EQ(education[19], 0u);
    EXPECT_GT(PopulationBarRect(RECT{44, 40, 230, 170}, 19, shares[19], POPULATION_SHARE).right, 0);
    EXPECT_EQ(PopulationLabel(POPULATION_SHARE), u"Work Force % =  62");
    EXPECT_EQ(PopulationLabel(POPULATION_HEALTH), u"Work Force LE =  71");
    EXPECT_EQ(PopulationLabel(POPULATION_EDUCATION), u"Work Force EQ =  95");
}

// The groups keep their people and only the total is 0, so the total alone must blank every view,
// and the share must not be divided by it. The labels read 0 although their own globals still hold
// 62, 71 and 95.
TEST_F(PopulationData, AnEmptyCityHasNoBarsAndLabelsZero)
{
    City(1000, 60, 90);
    g_population = 0;
    for (int view = 0; view < 3; ++view) {
        const auto values = PopulationBarValues(view);
        EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](uint32_t v) { return v == 0; })) << view;
        EXPECT_EQ(PopulationLabelValue(view), 0u) << view;
    }
}

TEST(PopulationBars, BarsStandOnTheChartsFloorAndStopBelowTheWindowsTop)
{
    const RECT chart{44, 40, 230, 132}; // 186 x 92: a value of 1 is a pixel high
    // The gap is 2.3 pixels, a bar is two gaps wide and the next starts four gaps on. Fractions
    // are dropped only at the end: group 19 starts at 47.3 + 76 x 2.3 = 222.1, so at 222, while a
    // gap cut to 2 would give 199.
    const float gap = (186 - 2) * 0.0125f;
    struct Case {
        int group;
        uint32_t value;
        int view;
        RECT bar;
    } cases[] = {
        {0, 0, POPULATION_SHARE, {0, 0, 0, 0}},
        {0, 10, POPULATION_SHARE, {int(44 + gap + 1), 122, int(44 + gap + 1 + 2 * gap), 132}},
        {19, 1, POPULATION_HEALTH, {int(44 + gap + 1 + 76 * gap), 131, int(44 + gap + 1 + 78 * gap), 132}},
        // Far above the scale: the bar's top is held at 4.5.
        {5, 1000, POPULATION_EDUCATION, {int(44 + gap + 1 + 20 * gap), 4, int(44 + gap + 1 + 22 * gap), 132}},
    };
    for (const Case& c : cases) {
        const RECT r = PopulationBarRect(chart, c.group, c.value, c.view);
        EXPECT_EQ(r.left, c.bar.left) << c.group << " " << c.value;
        EXPECT_EQ(r.top, c.bar.top) << c.group << " " << c.value;
        EXPECT_EQ(r.right, c.bar.right) << c.group << " " << c.value;
        EXPECT_EQ(r.bottom, c.bar.bottom) << c.group << " " << c.value;
    }
}

class PopulationWindow : public PopulationData {};

// The three top labels stand for the same bar value, 90: 15% is 15 x 600 / 100, and 150 eq is 150
// x 15 / 25. The bars here are worth 30, 60 and 54, tall enough for the pixels sampled near both
// ends.
TEST_F(PopulationWindow, EachViewShowsItsTitleBarsScaleAndBracketLabel)
{
    City(1000, 60, 90);
    g_ageGroupPopulation[10] = 0; // one group without residents: no bar
    struct Case {
        UINT button;
        const char16_t* title;
        const char16_t* label;
        const char16_t* top; // the value scale's top label
    } cases[] = {
        {POPULATION_VIEW_FIRST, u"Population", u"Work Force % =  62", u"15%"},
        {POPULATION_VIEW_FIRST + 1, u"Health", u"Work Force LE =  71", u"90yrs"},
        {POPULATION_VIEW_FIRST + 2, u"Education", u"Work Force EQ =  95", u"150eq"},
    };
    for (const Case& c : cases) {
        Scripted<CPopulationDialog> dialog(nullptr);
        RECT chart{};
        std::string shot;
        int fontHeight = 0;
        std::vector<POINT> labelInk, topInk;
        POINT origin{0, 0};
        dialog.onInit = [&](Scripted<CPopulationDialog>& d) {
            chart = d.m_chartRect;
            d.ClientToScreen(&chart);
            d.ClientToScreen(&origin);
            fontHeight = d.m_labelFontHeight;
            // The expected letters are drawn in the dialog's own font while it is open, so the
            // test needs no pixel pattern of its own.
            labelInk = TextInk(d.m_labelFont, c.label);
            topInk = TextInk(d.m_labelFont, c.top);
            // The first view is the one the window opens with. For the others the tap at 100 ms
            // must come before the picture at 300, and the picture before Escape at 400.
            if (c.button != POPULATION_VIEW_FIRST)
                TapControlLater(d, c.button, 100);
            shot = ShotLater("population", 300);
            KeyLater(VK_ESCAPE, 400);
        };
        dialog.DoModal();
        EXPECT_EQ(dialog.GetWindowText(), c.title);
        EXPECT_EQ(dialog.m_view, int(c.button - POPULATION_VIEW_FIRST));
        const RgbImage image = ReadShot(shot);
        const COLORREF green = OnScreen(RGB(0, 255, 0)), face = image.At(chart.left + 2, chart.top + 2);
        const std::array<uint32_t, 20> values = PopulationBarValues(dialog.m_view);
        for (int i = 0; i < AGE_GROUPS; ++i) {
            RECT bar = PopulationBarRect(dialog.m_chartRect, i, values[i], dialog.m_view);
            dialog.ClientToScreen(&bar);
            if (values[i] == 0) {
                // A value of 0 gives an empty rectangle with no position, so a value of 1 is used
                // to find the column where this group's bar would stand.
                RECT place = PopulationBarRect(dialog.m_chartRect, i, 1, POPULATION_SHARE);
                dialog.ClientToScreen(&place);
                EXPECT_EQ(image.At((place.left + place.right) / 2, chart.bottom - 3), face) << "group " << i;
                continue;
            }
            const int middle = (bar.left + bar.right) / 2;
            EXPECT_EQ(image.At(middle, bar.bottom - 3), green) << c.button << " group " << i;
            EXPECT_EQ(image.At(middle, bar.top + 2), green) << c.button << " group " << i;
            // Green just below the top and not just above it pins the bar's height to within a few
            // pixels.
            EXPECT_NE(image.At(middle, bar.top - 2), green) << c.button << " group " << i;
        }
        // The dark blue letters of the bracket's label above the chart, and
        // of the value scale's top label left of it.
        const COLORREF dark = OnScreen(PALETTERGB(0, 0, 64));
        const RECT& R = dialog.m_chartRect;
        RECT label{R.left, 0, R.right + 6, R.top};
        RECT top{0, R.top - fontHeight, R.left - 4, R.top + fontHeight};
        // The screenshot is in screen coordinates, so both areas move by the window's origin noted
        // while it was open.
        OffsetRect(&label, origin.x, origin.y);
        OffsetRect(&top, origin.x, origin.y);
        // The pixel lists must match exactly, so anything else in this colour inside the area
        // would fail the test.
        EXPECT_EQ(InkOf(image, label, dark), labelInk) << c.button;
        EXPECT_EQ(InkOf(image, top, dark), topInk) << c.button;
    }
}

} // namespace
