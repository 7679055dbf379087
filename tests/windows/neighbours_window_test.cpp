/*
 * Tests the neighbours dialog from its rules to its pixels. The free functions that pick a town's
 * picture, place the towns for a map rotation and work out the city's label population are checked
 * on plain numbers. The dialog tests then compare the composed picture with the town sheet byte by
 * byte, and the labels in a screenshot with the ink of the same text in the dialog's font. The
 * fixture's towns and populations are globals read by the dialog, so they must be set before
 * DoModal.
 */
#include "windows/neighbours_window.h"

#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/screen_color.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/info_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Neighbours, TownPicturesGrowWithThePopulation)
{
    struct Case {
        int32_t population;
        bool city;
        int picture;
    } cases[] = {
        {0, false, 0},     {0, true, 1},      {1, false, 1},      {1999, false, 1},  {2000, false, 2},
        {9999, true, 2},   {10000, false, 3}, {49999, false, 3},  {50000, false, 4}, {99999, false, 4},
        {100000, true, 5}, {5000000, false, 5},
    };
    // The lower bound of a step belongs to the larger picture: 1999 gives 1 and 2000 gives 2. The
    // city flag matters at 0, where the city still gets picture 1 and a neighbour gets 0.
    for (const Case& c : cases)
        EXPECT_EQ(TownPicture(c.population, c.city), c.picture) << c.population << " " << c.city;
}

TEST(Neighbours, EachQuarterTurnMovesTheNeighboursOnePlaceCounterClockwise)
{
    // The place (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left)
    // where a neighbour stands.
    auto placeOf = [](int rotation, int neighbour) {
        const std::array<TownPlace, 5> places = TownPlaces(rotation);
        for (int p = 1; p < 5; ++p)
            if (places[p].neighbour == neighbour)
                return p;
        return 0;
    };
    const int next[5] = {0, 4, 1, 2, 3}; // top-left -> bottom-left -> bottom-right -> top-right -> top-left
    for (int rotation = 0; rotation < 4; ++rotation)
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(placeOf((rotation + 1) % 4, n), next[placeOf(rotation, n)]) << rotation << " " << n;
    const std::array<TownPlace, 5> places = TownPlaces(0);
    // Entry 0 belongs to no neighbour, which is why the search above starts at 1.
    EXPECT_EQ(places[0].neighbour, -1);
    EXPECT_EQ(places[0].picture.x, 38);
    EXPECT_EQ(places[1].picture.x, -26) << "the left-hand towns reach past the picture's edge";
    EXPECT_EQ(places[3].neighbour, 0);
}

class NeighboursWindow : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        g_windowBitmapsFailed = 0;
        g_cityName = u"Riverton";
        g_population = 12000;
        g_arcologyPopulation = 0;
        const char16_t* names[4] = {u"Ashford", u"Ocean", u"Brookvale", u"Cedar Hill"};
        const int32_t people[4] = {1999, 0, 2000, 100000};
        for (int n = 0; n < 4; ++n) {
            // The copy below writes the letters without a closing zero, so the whole buffer is
            // zeroed first; otherwise the tail of a longer earlier name would show.
            std::fill(g_neighbourNames[n], g_neighbourNames[n] + NEIGHBOUR_NAME_CHARS, u'\0');
            std::copy_n(names[n], std::char_traits<char16_t>::length(names[n]), g_neighbourNames[n]);
            g_neighbourPopulation[n] = people[n];
        }
        // The label test expects this sample as "Nat. Pop: 250123000", so it counts thousands.
        g_graphHistory[14 * GRAPH_SAMPLES] = 250123;
        g_mapRotation = 0;
    }
    void TearDown() override
    {
        // The label test turns the bitmaps off, and the flag is global, so it is put back for the
        // tests that need pictures.
        g_windowBitmapsFailed = 0;
        DialogTest::TearDown();
    }
};

TEST_F(NeighboursWindow, TheCitysLabelCountsArcologiesAndABonusBeyond140OfThem)
{
    g_arcologyPopulation = 30000;
    // Clears the four counts from 251 to 254; the end of the range is exclusive.
    std::fill(g_buildingCounts + 251, g_buildingCounts + 255, int16_t{0});
    EXPECT_EQ(CityLabelPopulation(), 42000);
    // The counts are in tiles, 16 to an arcology: these two make 100 and 40, exactly the limit of
    // 140.
    g_buildingCounts[251] = 16 * 100;
    g_buildingCounts[254] = 16 * 40;
    EXPECT_EQ(CityLabelPopulation(), 42000) << "140 arcologies earn nothing more";
    // 63 tiles are 3 whole arcologies, and the 15 left over do not make a fourth. That is 143 in
    // total, 3 above the limit at 20000 each: 42000 + 60000 = 102000.
    g_buildingCounts[253] = 16 * 3 + 15;
    EXPECT_EQ(CityLabelPopulation(), 42000 + 3 * 20000);
}

TEST_F(NeighboursWindow, ThePictureHoldsEachTownsPictureCutAtItsEdges)
{
    Scripted<CNeighborsDialog> dialog(nullptr);
    RECT client{};
    // The flags checked over many pixels start true and are and-ed, so one wrong pixel turns them
    // false for good. The ground flag starts false and needs its one pixel to match.
    bool cut = true, ground = false, bottomRight = true, bottomLeft = true;
    dialog.onInit = [&](Scripted<CNeighborsDialog>& d) {
        d.GetClientRect(&client);
        ASSERT_TRUE(d.m_picture && d.m_townSheet);
        d.ComposePicture();
        const uint8_t* out = d.m_picture->Lock();
        const uint8_t* sheet = d.m_townSheet->Lock();
        // The two bitmaps have their own row lengths, so an index must use the pitch of the bitmap
        // it reads.
        const int op = d.m_picture->GetPitch(), sp = d.m_townSheet->GetPitch();
        // Top-left: neighbour 2 (2,000 people, picture 2) from x = -26.
        for (int y = 0; y < 63; ++y)
            for (int x = 0; x < 64; ++x) {
                // The sheet stacks pictures 64 rows high, so picture 2 starts at row 128. The
                // added 1 and 26 undo a position of (-26, -1): the pixel at (0, 0) comes from
                // column 26 of the picture's second row.
                const uint8_t s = sheet[(64 * 2 + y + 1) * sp + x + 26];
                // Value 0 is transparent in the sheet, and there the ground or another town may
                // show, so such pixels are skipped.
                if (s != 0)
                    cut = cut && out[y * op + x] == s;
            }
        // Where every picture is transparent the ground shows (right of
        // the top-left town, above the city); the bottom row's towns are
        // drawn last: neighbour 0 (100,000 people: picture 5) at (102, 63),
        // neighbour 1, the ocean (0: picture 0), at (-26, 63).
        ground = out[101] == NEIGHBOURS_GROUND_COLOR;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                const uint8_t big = sheet[(64 * 5 + y) * sp + x];
                // The picture is 204 by 160. From x = 102 just the first 102 of the town's 128
                // columns fit, and the rest must be cut, not wrapped into the next row.
                if (big != 0 && 63 + y < 160 && 102 + x < 204)
                    bottomRight = bottomRight && out[(63 + y) * op + 102 + x] == big;
                const uint8_t sea = sheet[y * sp + x];
                if (sea != 0 && 63 + y < 160 && x >= 26)
                    bottomLeft = bottomLeft && out[(63 + y) * op + x - 26] == sea;
            }
        d.m_townSheet->Unlock();
        d.m_picture->Unlock();
        KeyLater(VK_ESCAPE, 100);
    };
    // These take effect in time because onInit runs later, inside DoModal. Neighbour 0 gets the
    // largest picture here in place of the fixture's 1999 people.
    g_neighbourPopulation[0] = 100000;
    g_neighbourPopulation[1] = 0;
    g_neighbourPopulation[2] = 2000;
    dialog.DoModal();
    EXPECT_EQ(client.right, 201);
    EXPECT_EQ(client.bottom, 157);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(ground);
    EXPECT_TRUE(bottomRight);
    EXPECT_TRUE(bottomLeft);
}

TEST_F(NeighboursWindow, LabelsNameEachTownWithItsPopulationAndTheOceanWithoutOne)
{
    // Without pictures only the texts are drawn, white over black edges.
    g_windowBitmapsFailed = 1;
    Scripted<CNeighborsDialog> dialog(nullptr);
    std::string shot;
    POINT origin{0, 0};
    RECT client{};
    int fontHeight = 0;
    struct Label {
        POINT at; // picture units of 204 x 160
        std::u16string name, value;
        std::vector<POINT> nameInk, valueInk;
    };
    std::vector<Label> labels = {
        {{100, 75}, u"Riverton", u"12000"},  {{40, 39}, u"Brookvale", u"2000"},
        {{160, 39}, u"Cedar Hill", u"100000"}, {{160, 100}, u"Ashford", u"1999"},
        {{40, 100}, u"Ocean", u""},
    };
    std::vector<POINT> nationInk;
    dialog.onInit = [&](Scripted<CNeighborsDialog>& d) {
        d.ClientToScreen(&origin);
        d.GetClientRect(&client);
        fontHeight = d.m_labelFontHeight;
        for (Label& l : labels) {
            // The expected ink is made while the dialog is open, because the font is its own.
            l.nameInk = TextInk(*d.GetFont(), l.name);
            l.valueInk = TextInk(*d.GetFont(), l.value);
        }
        nationInk = TextInk(*d.GetFont(), u"Nat. Pop: 250123000");
        shot = ShotLater("neighbours", 100);
        KeyLater(VK_ESCAPE, 200);
    };
    dialog.DoModal();
    const RgbImage image = ReadShot(shot);
    const COLORREF white = OnScreen(RGB(255, 255, 255));
    for (const Label& l : labels) {
        // Label places are given on the 204 by 160 picture and scaled to the client area with
        // whole-number division: in a client 201 wide, 100 becomes 98.
        const int x = origin.x + client.right * l.at.x / 204, y = origin.y + client.bottom * l.at.y / 160;
        const RECT name{x - 40, y, x + 40, y + fontHeight};
        const RECT value{x - 40, y + fontHeight, x + 40, y + 2 * fontHeight};
        EXPECT_EQ(InkOf(image, name, white), l.nameInk) << l.at.x << "," << l.at.y;
        // The value stands one font height below the name. For the ocean the expected ink is that
        // of an empty text, so a "0" drawn there would fail.
        EXPECT_EQ(InkOf(image, value, white), l.valueInk) << l.at.x << "," << l.at.y;
    }
    const int y = origin.y + client.bottom * 143 / 160;
    EXPECT_EQ(InkOf(image, RECT{origin.x, y, origin.x + client.right, y + fontHeight}, white), nationInk);
}

} // namespace
