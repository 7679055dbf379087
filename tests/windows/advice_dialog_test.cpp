// The advisors: the sentence each department's advisor picks for a given
// state of the city, and the Advice window with its picture and text.
#include "windows/advice_dialog.h"

#include "platform/core/strings.h"
#include "platform/gdi/sys_colors.h"
#include "tests/windows/budget_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Numbers of series in the graph history; multiplied by GRAPH_SAMPLES they give the index of a
// series' first sample.
constexpr int CRIME = 7;
constexpr int POLLUTION = 5;

// Sets the global city state directly and asks for advice on it. The helpers are static, so the
// lambdas in the case table can call them without capturing the fixture.
class Advisors : public BudgetTest {
protected:
    // A quiet city: no demand, funds to spare, nobody living there, every
    // service at 100 %, nothing enacted.
    void SetUp() override
    {
        BudgetTest::SetUp();
        QuietCity();
    }
    // Gives a base on which a case changes only what it is about. It runs again before each case,
    // because the cases write to globals that nothing else puts back.
    static void QuietCity()
    {
        SetBudget(4, false, {});
        for (int k = 0; k < 3; ++k)
            g_demand[k] = 0;
        g_cityFunds = 50000;
        g_population = 0;
        g_ordinanceFlags = 0;
        g_powerPercent = 50;
        g_bondCount = 0;
        g_cityValue = 0;
        g_interestRate = 3;
        for (int s = 0; s < GRAPH_SERIES * GRAPH_SAMPLES; ++s)
            g_graphHistory[s] = 0;
        for (int id = 0; id < 256; ++id)
            g_buildingCounts[id] = 0;
        for (int g = 0; g < 20; ++g)
            g_ageGroupPopulation[g] = 0;
    }
    static void Crime(int32_t value) { g_graphHistory[CRIME * GRAPH_SAMPLES] = value; }
    static void Pollution(int32_t value) { g_graphHistory[POLLUTION * GRAPH_SAMPLES] = value; }
    static void Estimates(int32_t taxes, int32_t bonds)
    {
        // The whole tax figure goes into the residential row, to be set against the bonds' row.
        BudgetCell(BUDGET_RES_TAX, BUDGET_ESTIMATE) = taxes;
        BudgetCell(BUDGET_BONDS, BUDGET_ESTIMATE) = bonds;
    }
    // Takes a count of tiles, not of buildings: one hospital is 9.
    static void Stations(int tile, int16_t tiles, int32_t population)
    {
        g_buildingCounts[tile] = tiles;
        g_population = population;
    }
    // School and college tiles, and the age groups 1-3.
    static void Pupils(int16_t schools, int16_t colleges, uint32_t young, uint32_t older, uint32_t students)
    {
        // Tiles again, 9 for a school and 16 for a college. One school at 100 % has 15 x 100 =
        // 1,500 places, so 1,000 young and 600 older pupils are too many; one college has 50 x 100
        // = 5,000, too few for 6,000 students.
        g_buildingCounts[TILE_SCHOOL] = schools;
        g_buildingCounts[TILE_COLLEGE] = colleges;
        g_ageGroupPopulation[1] = young;
        g_ageGroupPopulation[2] = older;
        g_ageGroupPopulation[3] = students;
    }
    static void Enact(std::initializer_list<int> bits)
    {
        // Adds to what is already enacted; only QuietCity clears the flags.
        for (int b : bits)
            g_ordinanceFlags |= OrdinanceBit(b);
    }
};

TEST_F(Advisors, EachDepartmentPicksItsAdviceFromTheCity)
{
    // Many cases come in pairs around a limit. One fire station is judged excellent for 1,065
    // people, adequate for 1,066 and too small for 1,601, and a city without roads draws advice at
    // 100 people but not at 99.
    struct Case {
        const char* name;
        int department;
        std::function<void()> city;
        int advice;
        // The random draw for the cases that depend on one. With enough hospitals, 0, 1 and 2 lead
        // to advice 23, 24 and 25; draws 3 and 5 with ordinance 5 or 6 enacted give 26 instead.
        std::vector<int> rand = {};
    } cases[] = {
        {"nothing to say", 0, [] { g_population = 1000; }, 0},
        {"demand falls", 0, [] { g_demand[0] = -700; g_demand[1] = 10; g_demand[2] = -10; }, 11},
        {"funds short, demand strong", 0, [] { g_cityFunds = 500; g_population = 1000; g_demand[1] = 700; }, 12},
        {"negative funds, any population", 0, [] { g_cityFunds = -5; }, 13},

        {"pollution", 1, [] { Pollution(31); }, 14},
        {"pollution controlled, power short", 1, [] { Pollution(31); Enact({19}); g_powerPercent = 99; }, 15},
        {"low crime, income tax hurts", 1, [] { Crime(20); Enact({1}); g_demand[0] = -700; }, 19},
        {"low crime, sales tax hurts", 1, [] { Crime(20); Enact({0}); g_demand[1] = -700; }, 20},
        {"crime, no watch", 1, [] { Crime(31); }, 16},
        {"crime, watch, no campaign", 1, [] { Crime(31); Enact({11}); }, 17},
        {"crime, gambling", 1, [] { Crime(31); Enact({11, 9, 2}); }, 18},
        {"crime, all done", 1, [] { Crime(31); Enact({11, 9}); }, 0},

        {"deep in debt", 2, [] { g_cityFunds = -1001; }, 1},
        {"in debt", 2, [] { g_cityFunds = -1; }, 4},
        {"cheap money", 2, [] { g_interestRate = 1; }, 2},
        {"bonds above taxes", 2, [] { Estimates(100, 200); }, 3},
        {"taxes above bonds", 2, [] { Estimates(300, 200); }, 0},
        // A bond on a city worth nothing rates it "F": no good rates then.
        {"bad rating", 2, [] { g_interestRate = 1; g_bondCount = 1; }, 0},

        {"crime out of control", 3, [] { Crime(41); }, 7},
        {"crime low", 3, [] { Crime(19); }, 5},
        {"crime average", 3, [] { Crime(30); }, 6},
        {"crime with a watch", 3, [] { Crime(35); Enact({11}); }, 6},
        {"crime without a watch", 3, [] { Crime(35); }, 16},

        // (1 x 150) / 9 = 16, at 100 %: 1,600 people.
        {"too few firemen", 4, [] { Stations(TILE_FIRE_STATION, 1, 1601); }, 10},
        {"fire excellent", 4, [] { Stations(TILE_FIRE_STATION, 1, 1065); }, 8},
        {"fire adequate", 4, [] { Stations(TILE_FIRE_STATION, 1, 1066); }, 9},
        {"fire funding halved", 4,
         [] {
             // Half the funding halves the cover: 16 points at 50 % serve 800 people, too few for
             // 1,000, though the same station at full funding would be excellent.
             Stations(TILE_FIRE_STATION, 1, 1000);
             BudgetCell(BUDGET_FIRE, BUDGET_RATE) = 50;
         },
         10},

        // One hospital (9 tiles): 250 at 100 %, 25,000 people.
        {"too few hospitals", 5, [] { Stations(TILE_HOSPITAL, 9, 25001); }, 22},
        {"hospitals trim", 5, [] { Stations(TILE_HOSPITAL, 9, 100); }, 21},
        {"smoking ban", 5, [] { Stations(TILE_HOSPITAL, 9, 20000); }, 23, {0}},
        {"smoking ban enacted", 5, [] { Stations(TILE_HOSPITAL, 9, 20000); Enact({5}); }, 26, {3}},
        {"CPR", 5, [] { Stations(TILE_HOSPITAL, 9, 20000); }, 24, {1}},
        {"clinics", 5, [] { Stations(TILE_HOSPITAL, 9, 20000); }, 25, {2}},
        {"clinics enacted", 5, [] { Stations(TILE_HOSPITAL, 9, 20000); Enact({6}); }, 26, {5}},

        // One school: 15 places a point; one college (16 tiles): 50.
        {"schools short", 6, [] { Pupils(9, 0, 1000, 600, 0); }, 28},
        {"colleges short", 6, [] { Pupils(9, 16, 1000, 0, 6000); }, 29},
        {"education adequate", 6, [] { Pupils(9, 16, 0, 0, 5000); }, 27},

        {"transit cut", 7, [] { BudgetCell(BUDGET_ROADS, BUDGET_RATE) = 95; }, 30},
        {"no roads for 100 people", 7, [] { g_population = 100; }, 31},
        {"no roads for 99 people", 7, [] { g_population = 99; }, 0},
        {"too many roads", 7, [] { g_population = 100; BudgetCell(BUDGET_ROADS, BUDGET_BASE) = 11; }, 32},
    };
    for (const Case& c : cases) {
        QuietCity();
        c.city();
        // The draw has to be scripted before ChooseAdvice asks for it.
        if (!c.rand.empty())
            ScriptRand({c.rand[0]});
        EXPECT_EQ(ChooseAdvice(c.department), c.advice) << c.name;
    }
}

TEST_F(Advisors, TheAdviceWindowShowsTheAdvisorAndTheSentence)
{
    // All three departments look at the same city. Crime of 31 with ordinances 11, 9 and 2 enacted
    // brings the gambling advice from department 1, 100 people without roads bring the transit
    // advice from department 7, and department 0 finds nothing to say.
    struct Case {
        int department;
        int sound; // 0: none
        const char16_t* says;
    } cases[] = {
        {0, 512, u"I have no advice at this time."},
        {1, 0, u"Legalized Gambling has attracted an unpleasant element."},
        {7, 0, u"The transit lanes are inadequate.  Float a bond and build more."},
    };
    for (const Case& c : cases) {
        QuietCity();
        g_population = 100;
        Crime(31);
        Enact({11, 9, 2});
        // The host keeps its record from one window to the next, so without this the sound of
        // department 0 would be counted again for the others.
        host.calls.clear();
        CString text;
        std::string shot;
        POINT origin{0, 0};
        Scripted<CAdviceDialog> window(nullptr, c.department);
        // The text and the window's place on the screen are read here, while the window exists.
        // The picture is due at 100 ms and Return at 200 ms, so it is taken before the key closes
        // the window.
        window.onInit = [&](CAdviceDialog& d) {
            text = d.GetDlgItemText(ADVICE_TEXT);
            d.ClientToScreen(&origin);
            shot = ShotLater("advice", 100);
            KeyLater(VK_RETURN, 200);
        };
        window.DoModal();
        EXPECT_EQ(text, c.says) << c.department;
        // Sound 512 goes only with having no advice; the other two windows must not play it.
        EXPECT_EQ(Count("sound", 512), c.sound ? 1 : 0) << c.department;
        // The advisor's picture at (10, 10): not the window's plain face.
        const RgbImage image = ReadShot(shot);
        // The picture covers 64 x 64 = 4,096 pixels from (10, 10), moved by the window's origin
        // because the shot is in screen coordinates. It may contain the face colour itself, so
        // more than half, 2,048, is enough.
        int painted = 0;
        for (int y = 10; y < 74; ++y)
            for (int x = 10; x < 74; ++x)
                painted += image.At(origin.x + x, origin.y + y) != GetSysColor(COLOR_BTNFACE);
        EXPECT_GT(painted, 64 * 64 / 2) << c.department;
    }
}

} // namespace
