/*
 * Draws single lines of facility text onto a bitmap in memory and compares the width that each
 * call returns with one measured through the same device context and font.
 */
#include "windows/facility_info.h"

#include "platform/gdi/dc.h"
#include "simulation/facilities.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <cstring>

namespace {

class FacilityInfoDrawing : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(picture.CreateRgb565(240, 40));
        dc = std::make_unique<CDC>(&picture);
        ASSERT_TRUE(font.CreateFont(12, 400, false, u"Tahoma"));
        dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        LoadFacilityTexts();
    }
    CBitmap picture;
    CFont font;
    // Declared after picture and font, so it is destroyed before the two objects it uses.
    std::unique_ptr<CDC> dc;
};

TEST_F(FacilityInfoDrawing, DrawsTheFilledInLineAndReportsItsWidth)
{
    // Taking 51 off the result gives the index into g_facilityTable.
    int p = AllocateFacility(1, 1, TILE_POLICE) - 51;
    g_facilityTable[p].counter = 87;
    int width = DrawFacilityInfoLine(*dc, p, 4, 2, 2);
    EXPECT_EQ(width, dc->GetTextExtent(u"Annual Cost : $87").cx);
    EXPECT_EQ(DrawFacilityInfoLine(*dc, p, 3, 2, 2), 0); // police have no fourth line
}

TEST_F(FacilityInfoDrawing, ClubNameMovesRightByHalfItsWidth)
{
    int s = AllocateFacility(1, 1, TILE_STADIUM) - 51;
    g_facilityTable[s].value[2] = 251;
    std::u16string team(g_labelTable[251].text);
    ASSERT_FALSE(team.empty());
    int width = DrawFacilityInfoLine(*dc, s, 3, 0, 0);
    int club = dc->GetTextExtent(team).cx;
    // A name 60 wide gives 60 + 30 = 90.
    EXPECT_EQ(width, club + club / 2);
}

} // namespace
