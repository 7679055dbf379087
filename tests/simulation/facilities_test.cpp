/*
 * Checks the yearly facility records, the player's signs and the label codes that tie both to the
 * map. A facility's label code is its record index plus 51, so the tests subtract 51 to reach
 * g_facilityTable, while g_labelTable is indexed by the code itself. A typical test allocates a
 * record, sets tile counts, population and budget rates, queues fixed draws in scriptedRand, runs
 * UpdateFacilities and reads value[] and counter back. Text tests call LoadFacilityTexts after
 * each change of host.language and before they format a line. The sign tests queue the dialog's
 * answers in host before they call EditSignAt.
 */
#include "simulation/facilities.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/events.h"
#include "simulation/news.h"
#include "simulation/signs.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class Facilities : public WorldTest {
protected:
    // Places the label code of a record on a square footprint.
    void Stamp(int code, int row, int col, int size, int id)
    {
        // Both layers are written because the label leads from a tile to its record and the
        // building id says what stands there. AllocateFacility alone leaves the map without such a
        // footprint, so tests that expect a building to be closed or to leave call this first.
        for (int r = row; r < row + size; ++r)
            for (int c = col; c < col + size; ++c) {
                g_labelLayer[r][c] = static_cast<uint8_t>(code);
                SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<uint8_t>(id));
            }
    }
    // Takes a record index, not a label code, and drops the other results of the formatter. Tests
    // that need the club's position or the present flag call FormatFacilityInfoLine directly.
    std::string Line(int index, int line) { return Utf16ToUtf8(FormatFacilityInfoLine(index, line).text); }
};

TEST_F(Facilities, SecondBusDepotSharesTheCitywideRecord)
{
    // Bus depots share fixed record 1, so the code is 1 + 51 = 52 whatever tile is passed, and
    // value[0] counts the depots.
    int code = AllocateFacility(5, 5, TILE_BUS_DEPOT);
    EXPECT_EQ(code, 52);
    EXPECT_EQ(g_facilityTable[1].value[0], 1);
    // The default name is replaced by a one-letter name, so that a second allocation which wrote
    // the default again would be noticed.
    g_labelTable[52].text[0] = u'Q';
    g_labelTable[52].text[1] = 0;
    EXPECT_EQ(AllocateFacility(9, 9, TILE_BUS_DEPOT), 52);
    EXPECT_EQ(g_facilityTable[1].value[0], 2);
    EXPECT_EQ(g_labelTable[52].text[0], u'Q'); // the player's name stays
}

TEST_F(Facilities, OwnRecordsComeFromIndexTenWithTheirDefaultName)
{
    // Own records start at index 10, so the first hospital gets 10 + 51 = 61. Its counter holds
    // the grade and starts in the middle of the scale, at 6.
    int code = AllocateFacility(5, 5, TILE_HOSPITAL);
    EXPECT_EQ(code, 61);
    EXPECT_EQ(g_facilityTable[10].kind, TILE_HOSPITAL);
    EXPECT_EQ(g_facilityTable[10].counter, 6);
    EXPECT_EQ(std::u16string(g_labelTable[61].text), LoadString(TILE_HOSPITAL + 633));
    // Code 0 means that no record was given, so callers must test for it before they subtract 51.
    EXPECT_EQ(AllocateFacility(5, 5, TILE_WATER_PUMP), 0); // class 0
    EXPECT_EQ(AllocateFacility(5, 5, 150), 0);
}

TEST_F(Facilities, FullTableLetsOnlyArcologiesTakeOverARecord)
{
    // A record with a kind other than 0 is in use, so setting the kind is enough to fill the
    // table.
    for (int i = FIRST_OWN_FACILITY; i < FACILITY_SLOTS; ++i)
        g_facilityTable[i].kind = TILE_POLICE;
    // One tile still points to record 10. When the arcology takes that record over, the old label
    // must be cleared, or the tile would show the arcology's data.
    g_labelLayer[3][3] = 10 + 51;
    EXPECT_EQ(AllocateFacility(1, 1, TILE_SCHOOL), 0);
    EXPECT_EQ(AllocateFacility(1, 1, TILE_ARCOLOGY_FIRST), 61);
    EXPECT_EQ(g_labelLayer[3][3], 0);
    EXPECT_EQ(g_facilityTable[10].kind, TILE_ARCOLOGY_FIRST);
}

TEST_F(Facilities, FreeLabelCodeByRange)
{
    // The effect depends on the range of the code: a sign loses its text, a fixed record keeps
    // everything, an own record gives up its kind and its name, and a thing loses the label it
    // covers.
    g_labelTable[7].text[0] = u'S';
    FreeLabelCode(7);
    EXPECT_EQ(g_labelTable[7].text[0], 0);
    FreeLabelCode(52); // a fixed record stays
    EXPECT_EQ(g_facilityTable[1].kind, TILE_BUS_DEPOT);
    EXPECT_NE(g_labelTable[52].text[0], 0);
    int code = AllocateFacility(2, 2, TILE_STADIUM);
    FreeLabelCode(code);
    EXPECT_EQ(g_facilityTable[code - 51].kind, 0);
    EXPECT_EQ(g_labelTable[code].text[0], 0);
    // Thing codes start at 201, so code 205 belongs to entry 205 - 201 = 4.
    g_thingTable[4].coveredLabel = 77;
    FreeLabelCode(205);
    EXPECT_EQ(g_thingTable[4].coveredLabel, 0);
    FreeLabelCode(250); // nothing
    FreeLabelCode(0);
}

TEST_F(Facilities, FindFacilityTileTellsNotFoundFromTheCorner)
{
    // The packed result keeps the row in the low byte and the column in the high byte. Tile (0, 0)
    // therefore packs to 0, and a failed search needs a value of its own.
    EXPECT_EQ(FindFacilityTile(10), FACILITY_TILE_NONE);
    g_labelLayer[0][0] = 61;
    EXPECT_EQ(FindFacilityTile(10), 0);
    g_labelLayer[0][0] = 0;
    g_labelLayer[7][9] = 61;
    EXPECT_EQ(FindFacilityTile(10), 7 + 9 * 256);
}

TEST_F(Facilities, ScaledPopulationDividesByOneHundredWhenGivenZero)
{
    // The result is the smaller of the first argument and the population, arcologies included,
    // over the divisor. (12,345 + 55) / 100 is 124, so a limit of 50 holds while a limit of 500
    // does not; with 1,000 as divisor the result is 12.
    g_population = 12345;
    g_arcologyPopulation = 55;
    EXPECT_EQ(ScaledPopulation(50, 0), 50);
    EXPECT_EQ(ScaledPopulation(500, 0), 124);
    EXPECT_EQ(ScaledPopulation(500, 1000), 12);
    // 142 arcologies add two times 20,000.
    g_buildingCounts[TILE_ARCOLOGY_FIRST] = 142 * 16;
    EXPECT_EQ(ScaledPopulation(30000, 10), (12345 + 55 + 40000) / 10);
    g_buildingCounts[TILE_ARCOLOGY_FIRST] = 0;
}

TEST_F(Facilities, PlaceholdersFillTheInfoLines)
{
    // The line templates must be loaded before a line can be formatted.
    LoadFacilityTexts();
    // A stadium: #1 attendance, #S sport, #T club, #W wins and losses.
    int code = AllocateFacility(2, 2, TILE_STADIUM);
    FacilityRecord& f = g_facilityTable[code - 51];
    // 40,000 does not fit a signed 16-bit value and is stored as -25,536. Only a formatter that
    // reads the field as unsigned prints 40,000 again.
    f.value[0] = static_cast<int16_t>(40000); // shown unsigned
    f.value[1] = 2;
    // This is an index into g_labelTable, where the club's name is kept, and not a number to be
    // shown.
    f.value[2] = 252;
    f.counter = 25;
    EXPECT_EQ(Line(code - 51, 1), "Attendance : 40000");
    EXPECT_EQ(Line(code - 51, 2), "Local Team : " + LoadStringUtf8(788));
    // The club's start and length mark the part of the line that holds the name. Here the template
    // is the placeholder alone, so the part begins at 0 and covers the whole text.
    FacilityInfoLine club = FormatFacilityInfoLine(code - 51, 3);
    std::u16string team(g_labelTable[252].text);
    EXPECT_EQ(club.text, team);
    EXPECT_EQ(club.clubStart, 0);
    EXPECT_EQ(club.clubLength, static_cast<int>(team.size()));
    // Losses are not stored: they are 40 games less the wins, so 25 wins give 15. With no wins the
    // placeholder is left blank instead of showing 0-40.
    EXPECT_EQ(Line(code - 51, 4), "Wins-Losses : 25-15");
    f.counter = 0;
    EXPECT_EQ(Line(code - 51, 4), "Wins-Losses : ");

    // A hospital's grade and a police station's cost with #0.
    int h = AllocateFacility(2, 2, TILE_HOSPITAL) - 51;
    // Grades run from 0 for F to 12 for A+.
    g_facilityTable[h].counter = 12;
    EXPECT_EQ(Line(h, 3), "Grade : A+");
    g_facilityTable[h].counter = 0;
    EXPECT_EQ(Line(h, 3), "Grade : F");
    int p = AllocateFacility(2, 2, TILE_POLICE) - 51;
    g_facilityTable[p].counter = 87;
    EXPECT_EQ(Line(p, 4), "Annual Cost : $87");
    EXPECT_FALSE(FormatFacilityInfoLine(p, 3).present); // no fourth line
    // Plain text after a placeholder stays: "#1,000".
    int t = AllocateFacility(2, 2, TILE_WATER_TREATMENT) - 51;
    // Only #1 is replaced, and the ",000" behind it is plain text, so the stored 7 reads as
    // thousands.
    g_facilityTable[t].value[0] = 7;
    EXPECT_EQ(Line(t, 2), "Untreated filth : 7,000 cubic feet");
}

TEST_F(Facilities, HospitalWithFewPatientsPerDoctorGetsTheTopGrade)
{
    g_population = 1000;
    int h = AllocateFacility(2, 2, TILE_HOSPITAL) - 51;
    g_buildingCounts[TILE_HOSPITAL] = 9;
    UpdateFacilities();
    // Patients about 1000 / 25 (at most population / 30 = 33), doctors
    // about the funding 100 (at most 1000 / 120 = 8): 33 x 10 / 8 = 41.
    EXPECT_EQ(g_facilityTable[h].counter, 12);
}

TEST_F(Facilities, WornOutPlantIsClosedOrRenewed)
{
    // A plant is renewed only when disasters are off and the city can pay the 4,000. The first
    // case has the money but not the setting, and the last is one short of the price.
    struct Case {
        int32_t noDisasters;
        int32_t funds;
        bool renewed;
    };
    const Case cases[] = {{0, 100000, false}, {1, 100000, true}, {1, 3999, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        int code = AllocateFacility(10, 10, TILE_COAL_POWER);
        // The label and the building cover the plant's 4 x 4 tiles, so that closing it has a real
        // footprint to work on.
        Stamp(code, 10, 10, 4, TILE_COAL_POWER);
        // At 50 the plant is due, and the next UpdateFacilities has to decide about it. Renewal
        // starts the count again from 0.
        g_facilityTable[code - 51].counter = 50;
        g_noDisasters = c.noDisasters;
        g_cityFunds = c.funds;
        UpdateFacilities();
        if (c.renewed) {
            EXPECT_EQ(g_facilityTable[code - 51].counter, 0);
            EXPECT_EQ(g_cityFunds, c.funds - 4000);
        } else {
            // Kind 0 means that the record is free again. Closing costs nothing, so the funds must
            // be unchanged.
            EXPECT_EQ(g_facilityTable[code - 51].kind, 0) << c.noDisasters << " " << c.funds;
            EXPECT_EQ(g_cityFunds, c.funds);
        }
    }
    g_noDisasters = 0;
}

TEST_F(Facilities, PrisonEscapesNeverDrawFromAnEmptyRange)
{
    g_population = 2000000;
    g_arrestTotal = 60000;
    int p = AllocateFacility(2, 2, TILE_PRISON) - 51;
    g_buildingCounts[TILE_PRISON] = 16;
    // The rates go from no funding to ten times the normal one, because funding lowers the upper
    // bound of the escape draw. At 100 % of capacity the bound is 20 for funding 0, 10 for funding
    // 100, 0 for funding 200 and -80 for funding 1,000.
    for (int funding : {0, 50, 100, 150, 200, 1000}) {
        g_budget->row[BUDGET_POLICE].v[BUDGET_RATE] = funding;
        // UpdateFacilities writes the new number of inmates back, so the start value is set again
        // for each rate.
        g_facilityTable[p].value[0] = 30000;
        UpdateFacilities();
        // 30,000 - 7,500 + 60,000 inmates pass 10,000: 10,000 plus a draw
        // below 1,024, so 100-110 % of capacity.
        const int percent = g_facilityTable[p].value[2];
        EXPECT_GE(percent, 100) << funding;
        EXPECT_LE(percent, 110) << funding;
        // Repeats the bound from the occupancy just stored, since that contains a random part. The
        // draw lies below the bound, and a bound of 0 or less must give no escapes at all.
        const int range = percent + (100 - funding) / 10 - 90;
        if (range > 0) {
            EXPECT_LT(g_facilityTable[p].counter, range) << funding;
        } else {
            EXPECT_EQ(g_facilityTable[p].counter, 0) << "no escapes from an empty range at " << funding;
        }
    }
}

TEST_F(Facilities, LanguageVariantsChangeTheTemplates)
{
    // The language takes effect only when the texts are loaded again, so each change is followed
    // by LoadFacilityTexts.
    host.language = "aus";
    LoadFacilityTexts();
    int d = AllocateFacility(2, 2, TILE_DOME) - 51;
    EXPECT_EQ(Line(d, 2), "Attendance : " + std::to_string(g_facilityTable[d].value[0]) + " (last year)");
    EXPECT_EQ(g_facilityTable[d].value[2], g_startYear + g_year); // built in
    host.language = "";
    LoadFacilityTexts();
    EXPECT_EQ(Line(d, 0).rfind("Weddings : ", 0), 0u);
}

bool StoryQueued(int kind)
{
    // Looks through the whole queue, because a test cares whether a story was filed and not in
    // which slot it landed.
    for (int i = 0; i < NEWS_QUEUE_SLOTS; ++i)
        if (g_newsQueue[i].kind == kind)
            return true;
    return false;
}

TEST_F(Facilities, SchoolsAndCollegesAreGradedByPupilsPerTeacher)
{
    // 100,000 people: at most 5,000 pupils a school and 3,333 students a
    // college; a new school or college starts at grade 6.
    struct Case {
        const char* what;
        uint8_t id;
        uint32_t pupils; // age groups 1 and 2 for a school, group 3 for a college
        int32_t funding;
        std::vector<int> draws;
        int students, teachers, cost, grade;
        bool badSchools;
    };
    // The grade falls as pupils per teacher rise: 600 / 54 is 11 and earns 12, 1,500 / 54 is 27
    // and earns 8, 1,500 / 6 is 250 and earns 0. Past 1,500 pupils or 5,000 students one more
    // draw, the middle one, is added to that limit, as in 1,500 + 5. The college then has 5,007,
    // which the city's 100,000 / 30 cuts to 3,333. Without funding one teacher remains, so the
    // ratio still has a divisor.
    const Case cases[] = {
        {"school: 600 pupils, 54 teachers", TILE_SCHOOL, 600, 100, {0, 0}, 600, 54, 25, 12, false},
        {"school: 1,500 pupils", TILE_SCHOOL, 1500, 100, {0, 0}, 1500, 54, 25, 8, false},
        {"school: past 1,500 pupils", TILE_SCHOOL, 3000, 100, {0, 5, 0}, 1505, 54, 25, 8, false},
        {"school at 20 %", TILE_SCHOOL, 1500, 20, {0, 0}, 1500, 6, 5, 0, true},
        {"college: 1,000 students, 176 teachers", TILE_COLLEGE, 1000, 100, {0, 0}, 1000, 176, 100, 12, false},
        {"college: 3,000 students", TILE_COLLEGE, 3000, 100, {0, 0}, 3000, 176, 100, 8, false},
        {"college: past 5,000, held to the city", TILE_COLLEGE, 9000, 100, {0, 7, 0}, 3333, 176, 100, 7, false},
        {"college without funding", TILE_COLLEGE, 1000, 0, {0, 0}, 1000, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        ResetNewsQueue();
        g_population = 100000;
        const bool school = c.id == TILE_SCHOOL;
        int f = AllocateFacility(2, 2, c.id) - 51;
        // The count is in tiles, and these are the tiles of a single building: 3 x 3 for the
        // school, 4 x 4 for the college.
        g_buildingCounts[c.id] = school ? 9 : 16;
        g_budget->row[school ? BUDGET_SCHOOLS : BUDGET_COLLEGES].v[BUDGET_RATE] = c.funding;
        if (school) {
            // The second group takes the remainder, so the two add up to the pupils of the case
            // even for an odd number.
            g_ageGroupPopulation[1] = c.pupils / 2;
            g_ageGroupPopulation[2] = c.pupils - c.pupils / 2;
        } else {
            g_ageGroupPopulation[3] = c.pupils;
        }
        for (int d : c.draws)
            scriptedRand.push_back(d);
        UpdateFacilities();
        // An empty list shows that no queued draw was left over, which pins down whether the extra
        // draw was made. Clearing it keeps a leftover from shifting the draws of the next case.
        EXPECT_TRUE(scriptedRand.empty()) << c.what;
        scriptedRand.clear();
        const FacilityRecord& r = g_facilityTable[f];
        EXPECT_EQ(r.value[0], c.students) << c.what;
        EXPECT_EQ(r.value[1], c.teachers) << c.what;
        EXPECT_EQ(r.value[2], c.cost) << c.what;
        EXPECT_EQ(r.counter, c.grade) << c.what;
        // Only a failing school files the story. The unfunded college also ends at grade 0 and
        // must stay out of the news.
        EXPECT_EQ(StoryQueued(STORY_BAD_SCHOOLS), c.badSchools) << c.what;
    }
}

TEST_F(Facilities, StadiumCrowdsFollowThePeoplePerStadium)
{
    struct Case {
        int32_t population;
        int16_t tiles;
        std::vector<int> draws;
        int attendance, wins;
    };
    // The last draw is added to 9 for the wins, so 31 gives the full 40. In the second case
    // 150,000 / 5 is 30,000, above the limit of 25,000; one draw is taken off the limit and the
    // next is added, which gives 24,902.
    const Case cases[] = {
        {100000, 16, {3, 5}, 6250 + 3, 9 + 5},         // 100,000 over one stadium's 16 tiles
        {150000, 5, {100, 2, 31}, 25000 - 100 + 2, 40}, // past 25,000: 25,000 less a draw
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_population = c.population;
        int f = AllocateFacility(2, 2, TILE_STADIUM) - 51;
        g_buildingCounts[TILE_STADIUM] = c.tiles;
        for (int d : c.draws)
            scriptedRand.push_back(d);
        UpdateFacilities();
        EXPECT_TRUE(scriptedRand.empty()) << c.population;
        scriptedRand.clear();
        EXPECT_EQ(g_facilityTable[f].value[0], c.attendance) << c.population;
        EXPECT_EQ(g_facilityTable[f].counter, c.wins) << c.population;
    }
}

TEST_F(Facilities, ArcologyResidentsGrowWithItsConditionAndLowTaxes)
{
    struct Case {
        const char* what;
        uint8_t condition;
        int32_t taxRate; // each of the three
        uint16_t residents;
        int32_t after;
    };
    // With taxes at 7 the best condition adds (12 + 6 - 10) x 200 = 1,600, so 54,000 would become
    // 55,600 and is held at 55,000.
    const Case cases[] = {
        {"a new arcology: (5 + 6 - 10) x 200", 5, 7, 0, 200},
        {"held to its design of 55,000", 12, 7, 54000, 55000},
        {"poor and taxed: 10,000 + 200 - 2,000", 0, 20, 10000, 8200},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_population = 100000;
        int f = AllocateFacility(2, 2, TILE_ARCOLOGY_FIRST) - 51; // Harbour: design 55 (thousand)
        g_buildingCounts[TILE_ARCOLOGY_FIRST] = 16;
        for (int row : {BUDGET_RES_TAX, BUDGET_COMM_TAX, BUDGET_IND_TAX})
            g_budget->row[row].v[BUDGET_RATE] = c.taxRate;
        g_facilityTable[f].counter = c.condition;
        // Counts above 32,767 turn negative in the signed field but keep their bits, so they must
        // be read back through uint16_t.
        g_facilityTable[f].value[1] = static_cast<int16_t>(c.residents);
        UpdateFacilities();
        EXPECT_EQ(g_arcologyPopulation, c.after) << c.what;
        const int shown = static_cast<uint16_t>(g_facilityTable[f].value[1]);
        // The record shows up to 63 residents more than the city total, so the total is compared
        // exactly and the record only within that range.
        EXPECT_GE(shown, c.after) << c.what;
        EXPECT_LT(shown, c.after + 64) << c.what;
    }
}

TEST_F(Facilities, TheDomeCountsItsVisitorsByTheLanguage)
{
    struct Case {
        std::string language;
        std::vector<int> draws;
        int counter, visitors, second, third;
    };
    // 8,000 people: an eighth of them visit, with a draw below 1,024.
    const Case cases[] = {
        {"", {10, 24, 3, 5}, 10, 1024, 3 + 128, 5 + 64},
        {"aus", {24, 10, 3}, 10, 1024, 13, -1},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        host.language = c.language;
        g_population = 8000;
        int f = AllocateFacility(2, 2, TILE_DOME) - 51;
        // Read before the update, because a third value of -1 in a case means that this field must
        // come through unchanged.
        const int built = g_facilityTable[f].value[2];
        for (int d : c.draws)
            scriptedRand.push_back(d);
        UpdateFacilities();
        EXPECT_TRUE(scriptedRand.empty()) << c.language;
        scriptedRand.clear();
        const FacilityRecord& r = g_facilityTable[f];
        EXPECT_EQ(r.counter, c.counter) << c.language;
        EXPECT_EQ(r.value[0], c.visitors) << c.language;
        EXPECT_EQ(r.value[1], c.second) << c.language;
        EXPECT_EQ(r.value[2], c.third < 0 ? built : c.third) << c.language;
    }
    host.language = "";
}

TEST_F(Facilities, SharedRecordsCountTheCitysBuildingsAndRiders)
{
    g_population = 60000;
    // Counts are in tiles: a depot has four, so 8 are two bus depots and 4 one rail depot, while
    // stations, turbines and dams take one each. Both hydro ids are added up, 2 + 1 = 3 dams.
    g_buildingCounts[TILE_BUS_DEPOT] = 8;
    g_buildingCounts[TILE_RAIL_DEPOT] = 4;
    g_buildingCounts[TILE_SUBWAY_STATION] = 3;
    g_buildingCounts[TILE_WIND_POWER] = 5;
    g_buildingCounts[TILE_HYDRO_1] = 2;
    g_buildingCounts[TILE_HYDRO_2] = 1;
    g_buildingCounts[TILE_PARK] = 20;
    g_buildingCounts[TILE_BIG_PARK] = 18;
    g_buildingCounts[TILE_MUSEUM] = 9;
    g_buildingCounts[TILE_LIBRARY] = 8;
    g_buildingCounts[TILE_MARINA] = 9;
    g_budget->row[BUDGET_SCHOOLS].v[BUDGET_RATE] = 100;
    g_budget->row[BUDGET_COLLEGES].v[BUDGET_RATE] = 100;
    g_busRiders = 700;
    g_railRiders = 800;
    g_subwayRiders = 900;
    // These two fields carry over from the year before: attendance starts from the old acres
    // before the new 38 replace them, and new books are added to the old stock.
    g_facilityTable[6].value[1] = 100;  // last year's park acres
    g_facilityTable[8].value[1] = 1000; // books
    UpdateFacilities();
    // v1 to v3 stand for value[0] to value[2], one lower than their names suggest.
    struct Expected {
        int record;
        int counter, v1, v2, v3;
    };
    const Expected expected[] = {
        {1, 0, 2, 8, 700},  // buses: depots, depot tiles, riders
        {2, 0, 1, 0, 800},  // rail: depots, riders
        {3, 0, 3, 0, 900},  // subway: stations, riders
        {4, 0, 5, 20, 0},   // wind: turbines, 4 MW each
        {5, 0, 3, 60, 0},   // hydro: dams, 20 MW each
        {6, 0, 10000, 38, 4}, // parks: min(100 x 412, 60,000 / 6), acres, employees
        {7, 0, 3000, 90, 0},  // museums: min(9 x 100 x 4, 60,000 / 20), exhibits
        {8, 4, 3200, 1400, 0}, // libraries: grade 8 x 100 x 300 / 60,000, visits, books + 50 x 8
    };
    for (const Expected& e : expected) {
        const FacilityRecord& r = g_facilityTable[e.record];
        EXPECT_EQ(r.counter, e.counter) << "record " << e.record;
        EXPECT_EQ(r.value[0], e.v1) << "record " << e.record;
        EXPECT_EQ(r.value[1], e.v2) << "record " << e.record;
        EXPECT_EQ(r.value[2], e.v3) << "record " << e.record;
    }
    // Marinas: a draw below 20 plus 8 a marina tile.
    EXPECT_GE(g_facilityTable[9].value[0], 72);
    // Nine tiles give 72, and a draw of 0 to 19 brings the result to 91 at most.
    EXPECT_LT(g_facilityTable[9].value[0], 92);
    // The riders were moved into the records above and the running totals cleared, or next year
    // would count them twice.
    EXPECT_EQ(g_busRiders + g_railRiders + g_subwayRiders, 0) << "the riders are counted afresh";
}

TEST_F(Facilities, TheMayorsHouseKeepsTheApprovalAndCountsDownItsEmployees)
{
    int m = AllocateFacility(2, 2, TILE_MAYORS_HOUSE) - 51;
    g_facilityTable[m].counter = 0;
    // Each update takes one from value[2] and adds one to the counter while value[2] is above 0.
    // The direct call goes from 2 to 1, the first year below from 1 to 0, and the second year
    // changes neither.
    g_facilityTable[m].value[2] = 2;
    g_mayorApproval = 77;
    g_population = 0; // too few to poll: the approval stays
    UpdateMayorsHouse();
    EXPECT_EQ(g_facilityTable[m].value[1], 77);
    EXPECT_EQ(g_facilityTable[m].value[2], 1);
    EXPECT_EQ(g_facilityTable[m].counter, 1);
    g_mayorApproval = 60;
    for (int year = 0; year < 2; ++year)
        UpdateFacilities();
    EXPECT_EQ(g_facilityTable[m].value[1], 60);
    EXPECT_EQ(g_facilityTable[m].value[2], 0);
    EXPECT_EQ(g_facilityTable[m].counter, 2) << "nothing more once the count is out";
}

TEST_F(Facilities, LaunchArcologiesLeaveWithTheirPeopleAndArePaidFor)
{
    // 301 launch arcologies on the books, a hundred of them with records full
    // to their 65,000 residents (6,500,000 together), one on the map.
    g_buildingCounts[TILE_ARCOLOGY_LAST] = 301 * 16;
    for (int i = 0; i < 100; ++i) {
        // The asserted indexes show that the hundred records follow each other from 10, which the
        // writes below rely on.
        ASSERT_EQ(AllocateFacility(0, 0, TILE_ARCOLOGY_LAST) - 51, 10 + i);
        g_facilityTable[10 + i].counter = 12;
        g_facilityTable[10 + i].value[1] = static_cast<int16_t>(65000);
    }
    Stamp(10 + 51, 50, 50, 4, TILE_ARCOLOGY_LAST);
    // Set again so that the test starts from exactly 301, whatever the tile writes in Stamp did to
    // the count.
    g_buildingCounts[TILE_ARCOLOGY_LAST] = 301 * 16;
    g_cityFunds = 1000;
    UpdateFacilities();
    // Only residents held in records are summed here, 100 x 65,000. The 201 arcologies without a
    // record add nothing to this total.
    EXPECT_EQ(g_arcologyPopulation, 6500000);
    std::vector<int> messages;
    for (const auto& c : host.Of("message"))
        messages.push_back(c.a);
    EXPECT_EQ(messages, (std::vector<int>{529, 530}));
    EXPECT_NE(g_buildingLayer[50][50], TILE_ARCOLOGY_LAST) << "the launch arcology has left";
    // Payment is 100,000 for each launch arcology with a record, not for each of the 301 and not
    // just for the one on the map.
    EXPECT_EQ(g_cityFunds, 1000 + 100 * 100000);
}

TEST_F(Facilities, FrenchAndGermanVariantsMoveAndReplaceTheirLines)
{
    const int school = AllocateFacility(2, 2, TILE_SCHOOL) - 51;
    const int college = AllocateFacility(6, 6, TILE_COLLEGE) - 51;
    // Subway, wind, library and marina use the fixed shared records, so taking off 51 gives an
    // index below 10 for them.
    const int subway = AllocateFacility(10, 10, TILE_SUBWAY_STATION) - 51;
    const int wind = AllocateFacility(12, 12, TILE_WIND_POWER) - 51;
    const int library = AllocateFacility(14, 14, TILE_LIBRARY) - 51;
    const int marina = AllocateFacility(16, 16, TILE_MARINA) - 51;
    g_facilityTable[college].value[0] = 321;
    g_facilityTable[college].counter = 6;
    g_facilityTable[school].counter = 6;
    g_facilityTable[library].counter = 0;
    const std::string rating = LoadStringUtf8(983), totals = LoadStringUtf8(984), citywide = LoadStringUtf8(985);
    struct Case {
        const char* language;
        int record, line; // line 0-4
        std::string text;
    };
    const Case cases[] = {
        {"fre", school, 3, "Rating : C+"},
        {"fre", college, 3, "Rating : C+"},
        {"fre", library, 2, "Rating : F"},
        {"fre", subway, 2, "(statistics are for "},
        {"fre", subway, 3, " citywide subway system)"},
        {"fre", subway, 4, totals},
        {"fre", wind, 2, "(statistics are for "},
        {"fre", wind, 3, " wind power system)"},
        {"fre", marina, 4, citywide},
        {"ger", college, 0, "Capacity : 5000"},
        {"ger", college, 1, "Rating : C+"},
        {"ger", college, 3, totals},
        {"ger", library, 0, citywide},
        {"ger", library, 2, totals},
        {"ger", subway, 3, "(statistics are for "},
        {"", college, 1, "Attendance : 321"},
    };
    // The grades expected above are written out in full, so this makes sure that they rest on the
    // template with the #G placeholder.
    EXPECT_EQ(rating, "Rating : #G");
    for (const Case& c : cases) {
        host.language = c.language;
        LoadFacilityTexts();
        EXPECT_EQ(Line(c.record, c.line), c.text) << c.language << " record " << c.record << " line " << c.line;
    }
    host.language = "";
    LoadFacilityTexts();
}

class Signs : public WorldTest {};

TEST_F(Signs, OkWithTextPlacesASign)
{
    // A queued answer holds whether OK was pressed and the text entered. The text is cut to 23
    // characters, which here leaves a space at the end.
    host.signAnswers.push_back({true, u"Town square and a much longer text"});
    EXPECT_EQ(EditSignAt(4, 5), 1);
    EXPECT_EQ(g_labelLayer[4][5], 1);
    EXPECT_EQ(std::u16string(g_labelTable[1].text), u"Town square and a much ");
}

TEST_F(Signs, FiftyFirstSignIsRefused)
{
    // A slot counts as taken once its text is not empty, so one letter in each of the slots 1 to
    // 50 leaves no room. The refusal has to come before the dialog opens.
    for (int i = 1; i <= 50; ++i) {
        g_labelTable[i].text[0] = u'x';
        g_labelTable[i].text[1] = 0;
    }
    EXPECT_EQ(EditSignAt(4, 5), 0);
    EXPECT_EQ(host.Of("message")[0].a, 263);
    EXPECT_EQ(g_labelLayer[4][5], 0);
    EXPECT_EQ(host.Count("signDialog"), 0);
}

TEST_F(Signs, EmptyTextRemovesTheSignAndFreesItsSlot)
{
    host.signAnswers.push_back({true, u"Old"});
    EditSignAt(4, 5);
    host.signAnswers.push_back({true, u""});
    EditSignAt(4, 5);
    EXPECT_EQ(g_labelLayer[4][5], 0);
    // The search returns the lowest free slot, so getting 1 again proves that the text was cleared
    // along with the tile.
    EXPECT_EQ(FindFreeSignSlot(), 1);
}

TEST_F(Signs, CancelLeavesAnExistingSignAsItWas)
{
    host.signAnswers.push_back({true, u"Keep"});
    EditSignAt(4, 5);
    host.signAnswers.push_back({false, u""});
    EXPECT_EQ(EditSignAt(4, 5), 0);
    EXPECT_EQ(g_labelLayer[4][5], 1);
    EXPECT_EQ(std::u16string(g_labelTable[1].text), u"Keep");
    // The dialog opens with the sign's present text, so the player edits it instead of starting
    // afresh.
    EXPECT_EQ(host.signDialogShown.back(), u"Keep");
}

TEST_F(Signs, NoSignOnFacilitiesThingsOrConnections)
{
    for (uint8_t code : {51, 201, 250, 255}) {
        g_labelLayer[2][2] = code;
        // Earlier messages are dropped so that entry 0 below belongs to this code.
        host.calls.clear();
        EXPECT_EQ(EditSignAt(2, 2), 0);
        EXPECT_EQ(host.Of("message")[0].a, 264);
        EXPECT_EQ(g_labelLayer[2][2], code);
    }
}

TEST_F(Signs, ConnectionLabelNamesTheSideAndADigit)
{
    const char16_t* names[4] = {u"Southport", u"Eastvale", u"Northam", u"Westby"};
    for (int s = 0; s < 4; ++s) {
        std::memset(g_neighbourNames[s], 0, sizeof g_neighbourNames[s]);
        std::u16string n(names[s]);
        std::copy(n.begin(), n.end(), g_neighbourNames[s]);
    }
    // At rotation 0 the name index is 0 for row 127, 2 for row 0 and 3 for the low columns; one
    // rotation step moves row 127 on to index 1. The digit runs from 5 to 9 by the position along
    // the side: (127 - 40) % 5 is 2 and gives 7, 64 % 5 is 4 and gives 9.
    g_mapRotation = 0;
    EXPECT_EQ(ConnectionLabelText(127, 40), u"Southport 5");
    EXPECT_EQ(ConnectionLabelText(0, 40), u"Northam " + std::u16string(1, u'5' + (127 - 40) % 5));
    EXPECT_EQ(ConnectionLabelText(64, 1), u"Westby " + std::u16string(1, u'5' + 64 % 5));
    g_mapRotation = 1;
    EXPECT_EQ(ConnectionLabelText(127, 40), u"Eastvale 5");
    g_mapRotation = 0;
}

TEST(SignLayout, BoxSitsOnItsPostAboveTheTile)
{
    struct Case {
        int zoom;
        int px, py; // the moved point
    };
    // The shift from (100, 200) doubles with each zoom step: 4, 8, 16 to the right and 2, 4, 8 up.
    // At zoom 0 the box for a 40 x 12 text spans 76 to 132 across and 161 to 178 down, with the
    // post from there to 198.
    const Case cases[] = {{0, 104, 198}, {1, 108, 196}, {2, 116, 192}};
    for (const Case& c : cases) {
        SignLayout l = LayoutSign(100, 200, c.zoom, 40, 12);
        EXPECT_EQ(l.boxLeft, c.px - 20 - 8);
        EXPECT_EQ(l.boxRight, l.boxLeft + 56);
        EXPECT_EQ(l.boxBottom, c.py - 15 * c.zoom - 20);
        EXPECT_EQ(l.boxTop, l.boxBottom - 17);
        EXPECT_EQ(l.textX, l.boxLeft + 4);
        EXPECT_EQ(l.textY, l.boxTop + 2);
        EXPECT_EQ(l.postLeft, c.px - 2);
        EXPECT_EQ(l.postTop, l.boxBottom);
        EXPECT_EQ(l.postBottom, c.py);
    }
}

} // namespace
