#include "simulation/facilities.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/signs.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <cstring>

namespace {

class Facilities : public WorldTest {
protected:
    // Places the label code of a record on a square footprint.
    void Stamp(int code, int row, int col, int size, int id)
    {
        for (int r = row; r < row + size; ++r)
            for (int c = col; c < col + size; ++c) {
                g_labelLayer[r][c] = static_cast<uint8_t>(code);
                SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<uint8_t>(id));
            }
    }
    std::string Line(int index, int line) { return Utf16ToUtf8(FormatFacilityInfoLine(index, line).text); }
};

TEST_F(Facilities, SecondBusDepotSharesTheCitywideRecord)
{
    int code = AllocateFacility(5, 5, TILE_BUS_DEPOT);
    EXPECT_EQ(code, 52);
    EXPECT_EQ(g_facilityTable[1].value[0], 1);
    g_labelTable[52].text[0] = u'Q';
    g_labelTable[52].text[1] = 0;
    EXPECT_EQ(AllocateFacility(9, 9, TILE_BUS_DEPOT), 52);
    EXPECT_EQ(g_facilityTable[1].value[0], 2);
    EXPECT_EQ(g_labelTable[52].text[0], u'Q'); // the player's name stays
}

TEST_F(Facilities, OwnRecordsComeFromIndexTenWithTheirDefaultName)
{
    int code = AllocateFacility(5, 5, TILE_HOSPITAL);
    EXPECT_EQ(code, 61);
    EXPECT_EQ(g_facilityTable[10].kind, TILE_HOSPITAL);
    EXPECT_EQ(g_facilityTable[10].counter, 6);
    EXPECT_EQ(std::u16string(g_labelTable[61].text), LoadString(TILE_HOSPITAL + 633));
    EXPECT_EQ(AllocateFacility(5, 5, TILE_WATER_PUMP), 0); // class 0
    EXPECT_EQ(AllocateFacility(5, 5, 150), 0);
}

TEST_F(Facilities, FullTableLetsOnlyArcologiesTakeOverARecord)
{
    for (int i = FIRST_OWN_FACILITY; i < FACILITY_SLOTS; ++i)
        g_facilityTable[i].kind = TILE_POLICE;
    g_labelLayer[3][3] = 10 + 51;
    EXPECT_EQ(AllocateFacility(1, 1, TILE_SCHOOL), 0);
    EXPECT_EQ(AllocateFacility(1, 1, TILE_ARCOLOGY_FIRST), 61);
    EXPECT_EQ(g_labelLayer[3][3], 0);
    EXPECT_EQ(g_facilityTable[10].kind, TILE_ARCOLOGY_FIRST);
}

TEST_F(Facilities, FreeLabelCodeByRange)
{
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
    g_thingTable[4].coveredLabel = 77;
    FreeLabelCode(205);
    EXPECT_EQ(g_thingTable[4].coveredLabel, 0);
    FreeLabelCode(250); // nothing
    FreeLabelCode(0);
}

TEST_F(Facilities, FindFacilityTileTellsNotFoundFromTheCorner)
{
    EXPECT_EQ(FindFacilityTile(10), FACILITY_TILE_NONE);
    g_labelLayer[0][0] = 61;
    EXPECT_EQ(FindFacilityTile(10), 0);
    g_labelLayer[0][0] = 0;
    g_labelLayer[7][9] = 61;
    EXPECT_EQ(FindFacilityTile(10), 7 + 9 * 256);
}

TEST_F(Facilities, ScaledPopulationDividesByOneHundredWhenGivenZero)
{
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
    LoadFacilityTexts();
    // A stadium: #1 attendance, #S sport, #T club, #W wins and losses.
    int code = AllocateFacility(2, 2, TILE_STADIUM);
    FacilityRecord& f = g_facilityTable[code - 51];
    f.value[0] = static_cast<int16_t>(40000); // shown unsigned
    f.value[1] = 2;
    f.value[2] = 252;
    f.counter = 25;
    EXPECT_EQ(Line(code - 51, 1), "Attendance : 40000");
    EXPECT_EQ(Line(code - 51, 2), "Local Team : " + LoadStringUtf8(788));
    FacilityInfoLine club = FormatFacilityInfoLine(code - 51, 3);
    std::u16string team(g_labelTable[252].text);
    EXPECT_EQ(club.text, team);
    EXPECT_EQ(club.clubStart, 0);
    EXPECT_EQ(club.clubLength, static_cast<int>(team.size()));
    EXPECT_EQ(Line(code - 51, 4), "Wins-Losses : 25-15");
    f.counter = 0;
    EXPECT_EQ(Line(code - 51, 4), "Wins-Losses : ");

    // A hospital's grade and a police station's cost with #0.
    int h = AllocateFacility(2, 2, TILE_HOSPITAL) - 51;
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
    struct Case {
        int32_t noDisasters;
        int32_t funds;
        bool renewed;
    };
    const Case cases[] = {{0, 100000, false}, {1, 100000, true}, {1, 3999, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        int code = AllocateFacility(10, 10, TILE_COAL_POWER);
        Stamp(code, 10, 10, 4, TILE_COAL_POWER);
        g_facilityTable[code - 51].counter = 50;
        g_noDisasters = c.noDisasters;
        g_cityFunds = c.funds;
        UpdateFacilities();
        if (c.renewed) {
            EXPECT_EQ(g_facilityTable[code - 51].counter, 0);
            EXPECT_EQ(g_cityFunds, c.funds - 4000);
        } else {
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
    for (int funding : {0, 50, 100, 150, 200, 1000}) {
        g_budget->row[BUDGET_POLICE].v[BUDGET_RATE] = funding;
        g_facilityTable[p].value[0] = 30000;
        UpdateFacilities();
        EXPECT_GE(g_facilityTable[p].value[2], 0) << funding;
    }
}

TEST_F(Facilities, LanguageVariantsChangeTheTemplates)
{
    host.language = "aus";
    LoadFacilityTexts();
    int d = AllocateFacility(2, 2, TILE_DOME) - 51;
    EXPECT_EQ(Line(d, 2), "Attendance : " + std::to_string(g_facilityTable[d].value[0]) + " (last year)");
    EXPECT_EQ(g_facilityTable[d].value[2], g_startYear + g_year); // built in
    host.language = "";
    LoadFacilityTexts();
    EXPECT_EQ(Line(d, 0).rfind("Weddings : ", 0), 0u);
}

class Signs : public WorldTest {};

TEST_F(Signs, OkWithTextPlacesASign)
{
    host.signAnswers.push_back({true, u"Town square and a much longer text"});
    EXPECT_EQ(EditSignAt(4, 5), 1);
    EXPECT_EQ(g_labelLayer[4][5], 1);
    EXPECT_EQ(std::u16string(g_labelTable[1].text), u"Town square and a much ");
}

TEST_F(Signs, FiftyFirstSignIsRefused)
{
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
    EXPECT_EQ(host.signDialogShown.back(), u"Keep");
}

TEST_F(Signs, NoSignOnFacilitiesThingsOrConnections)
{
    for (uint8_t code : {51, 201, 250, 255}) {
        g_labelLayer[2][2] = code;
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
