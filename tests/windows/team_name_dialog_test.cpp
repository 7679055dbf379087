/*
 * Checks how a sport and a name are chosen for a stadium's team, from the list of sports on offer
 * to what is stored. The sports taken are bits of g_stadiumTeamMask, which decides the list; a
 * finished choice then sets the team's name, the stadium's record and the mask. The dialog runs
 * modally, so its keys and taps are queued with rising times before the loop starts, and the
 * results are read once DoModal has returned. Cases about the tile alone call StoreTeamChoice
 * without a dialog.
 */
#include "windows/team_name_dialog.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/facilities.h"
#include "simulation/world.h"
#include "tests/windows/dialog_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Bit n of the mask stands for sport n. With 0b00101 bits 0 and 2 are set, which leaves 1, 3 and
// 4.
TEST(TeamNames, EachSportHasOneTeamWhileAnySportIsFree)
{
    struct Case {
        int mask;
        std::vector<int> offered;
    } cases[] = {
        {0, {0, 1, 2, 3, 4}},
        {0b00101, {1, 3, 4}}, // football and soccer taken
        {0b01111, {4}},
        {0b11111, {0, 1, 2, 3, 4}}, // all taken: all offered again, for renaming
    };
    for (const Case& c : cases) {
        int sports[SPORTS];
        const int n = ListOfferedSports(c.mask, sports);
        // Only the first n places of the array are filled, so the rest must not be read.
        EXPECT_EQ(std::vector<int>(sports, sports + n), c.offered) << c.mask;
    }
}

class TeamNameTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        g_stadiumTeamMask = 0;
        stadium = AllocateFacility(row, col, TILE_STADIUM);
        // The facility number is a label number, not an index. Record() subtracts
        // LABEL_FACILITY_FIRST from it, and a smaller number would index before the table.
        ASSERT_GE(stadium, LABEL_FACILITY_FIRST);
        // The label on the tile leads from the dialog's row and column to the record. Without it
        // the choice would name the team but leave the stadium's record alone.
        g_labelLayer[row][col] = static_cast<uint8_t>(stadium);
    }
    const FacilityRecord& Record() const { return g_facilityTable[stadium - LABEL_FACILITY_FIRST]; }
    // Runs the dialog: picks the list's entry `pick` (0 first, -1 none) by
    // keys, rubs out the name it shows, types `typed` and taps Done.
    void Run(int pick, const std::u16string& typed)
    {
        Scripted<CTeamNameDialog> dialog(nullptr);
        dialog.m_row = row;
        dialog.m_col = col;
        dialog.onInit = [&](Scripted<CTeamNameDialog>& d) {
            d.GotoDlgCtrl(d.GetDlgItem(TEAM_SPORT_LIST));
            // Each entry down the list costs one key 50 ms after the last. For pick 1 the Down
            // keys come at 100 and 150, the tap on the edit at 200, End at 250, the typing at 300
            // and Done at 400. Pick -1 sends no Down key, so no sport is chosen.
            uint32_t at = 100;
            for (int i = 0; i <= pick; ++i, at += 50)
                KeyLater(VK_DOWN, at);
            TapControlLater(d, TEAM_NAME_EDIT, at);
            // Backspace rubs out to the left, so the caret must be at the end first. As many
            // backspaces as a name can have characters clear any name.
            KeyLater(VK_END, at + 50);
            TypeLater(std::u16string(TEAM_NAME_CHARS, u'\b') + typed, at + 100);
            TapControlLater(d, IDOK, at + 200);
            // Done without a sport keeps the dialog: Cancel closes it.
            if (pick < 0)
                KeyLater(VK_ESCAPE, at + 400);
        };
        result = dialog.DoModal();
        nameAfter = dialog.m_teamName;
    }
    int row = 40, col = 40;
    int stadium = 0;
    INT_PTR result = 0;
    std::u16string nameAfter;
};

TEST_F(TeamNameTest, DoneStoresTheSportAndTheTeamName)
{
    g_stadiumTeamMask = 0b00101; // football and soccer taken: the list is baseball, cricket, rugby
    // The offered list is 1, 3, 4, so its second entry is sport 3. Its bit, 0b01000, joins 0b00101
    // to make 0b01101.
    Run(1, u"Chargers");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TeamName(3), u"Chargers");
    EXPECT_EQ(Record().value[1], 3);
    EXPECT_EQ(Record().value[2], LABEL_FIRST_TEAM + 3);
    EXPECT_EQ(g_stadiumTeamMask, 0b01101);
}

TEST_F(TeamNameTest, ChoosingATakenSportShowsItsTeamForRenaming)
{
    g_stadiumTeamMask = 0b11111;
    // Row and column -1 name no tile, so this gives team 0 a name without touching a stadium.
    StoreTeamChoice(-1, -1, 0, u"Old Eleven");
    Scripted<CTeamNameDialog> dialog(nullptr);
    dialog.m_row = row;
    dialog.m_col = col;
    std::u16string shown;
    dialog.onInit = [&](Scripted<CTeamNameDialog>& d) {
        d.GotoDlgCtrl(d.GetDlgItem(TEAM_SPORT_LIST));
        KeyLater(VK_DOWN, 100); // football
        TapControlLater(d, TEAM_NAME_EDIT, 200);
        KeyLater(VK_END, 250);
        // Nothing is rubbed out here: the "s" can only complete "Old Elevens" if choosing the
        // sport put the stored name into the edit.
        TypeLater(u"s", 300);
        TapControlLater(d, IDOK, 400);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(TeamName(0), u"Old Elevens");
    EXPECT_EQ(Record().value[1], 0);
}

TEST_F(TeamNameTest, AnEmptyNameIsAcceptedAndATwentyFifthCharacterCannotBeTyped)
{
    Run(0, u"");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TeamName(0), u"");
    EXPECT_EQ(g_stadiumTeamMask, 1);

    Run(1, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"); // football is taken now: the second entry is soccer
    // Twenty-six letters are typed and the first 24 stay, so the name ends at X.
    EXPECT_EQ(TeamName(2), u"ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(TeamNameTest, DoneWithoutASportWarnsAndStays)
{
    const FacilityRecord before = Record();
    const std::u16string nameBefore = TeamName(0);
    Run(-1, u"Nobody");
    EXPECT_EQ(result, IDCANCEL) << "only Cancel closed it";
    std::vector<std::string> asked;
    // The host records other calls too. Only sounds and messages are compared, and in order: the
    // sound comes before the message.
    for (const auto& call : host.calls)
        if (call.what == "sound" || call.what == "message")
            asked.push_back(call.what + " " + std::to_string(call.a));
    EXPECT_EQ(asked, (std::vector<std::string>{"sound 501", "message 400"}));
    EXPECT_EQ(g_stadiumTeamMask, 0);
    EXPECT_EQ(TeamName(0), nameBefore);
    EXPECT_EQ(Record().value[1], before.value[1]);
}

TEST_F(TeamNameTest, OnlyAStadiumsRecordTakesTheSport)
{
    // A tile whose label is no facility's, or another building's record:
    // the team is named, and no record is written.
    const int police = AllocateFacility(50, 50, TILE_POLICE);
    const FacilityRecord policeBefore = g_facilityTable[police - LABEL_FACILITY_FIRST];
    const FacilityRecord stadiumBefore = Record();
    struct Case {
        // The police station's label does lead to a record, but one of another building, so the
        // building's type must be checked as well as the label's range.
        uint8_t label;
    } cases[] = {{0}, {12}, {201}, {250}, {static_cast<uint8_t>(police)}};
    for (const Case& c : cases) {
        g_labelLayer[10][10] = c.label;
        StoreTeamChoice(10, 10, 2, u"Wanderers");
        EXPECT_EQ(TeamName(2), u"Wanderers") << int(c.label);
        EXPECT_EQ(std::memcmp(&g_facilityTable[police - LABEL_FACILITY_FIRST], &policeBefore, sizeof policeBefore), 0);
    }
    EXPECT_EQ(std::memcmp(&Record(), &stadiumBefore, sizeof stadiumBefore), 0);
    // The same call on the stadium's own tile does write the record, which shows that the cases
    // above failed to write because of their labels.
    StoreTeamChoice(row, col, 2, u"Wanderers");
    EXPECT_EQ(Record().value[1], 2);
}

} // namespace
