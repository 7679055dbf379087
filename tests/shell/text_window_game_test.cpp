// The text window and the picture message in the whole game, as the player
// meets them: the version text on its keys, and the citizens' protest when
// a power plant goes up among their homes.

#include "tests/shell/shell_fixture.h"

#include "files/game_paths.h"
#include "shell/screen_tile.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <fstream>
#include <set>

namespace {

using TextWindowInTheGame = ShellTest;

TEST_F(TextWindowInTheGame, TheVersionTextShowsCentredOnAGreyPageUntilAKeyCloses)
{
    StartGame();
    const std::string versionPath = MapGamePath(u".\\version.inf");
    ASSERT_FALSE(versionPath.empty());
    CreateFoldersFor(versionPath);
    const std::u16string version = u"Tarvale version 1.0";
    std::ofstream(versionPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(version.data()), std::streamsize(version.size() * 2));

    const std::string open = m_folder.path() + "/open.png", closed = m_folder.path() + "/closed.png";
    std::string error;
    ASSERT_TRUE(Script().LoadScript("keydown CONTROL\nkeydown SHIFT\nkey T\nkeyup SHIFT\nkeyup CONTROL\n"
                                    "wait 500\nscreenshot " + open + "\nwait 100\nkey Q\nwait 500\nscreenshot " +
                                        closed + "\n",
                                    &error))
        << error;
    RunFor(1500);

    const COLORREF grey = OnScreen(RGB(192, 192, 192));
    // Rows of the map area (between the title line and the scroll bar)
    // that show the grey page from edge to edge.
    auto pageRows = [&](const RgbImage& shot) {
        std::vector<int> rows;
        for (int y = 20; y < 255; ++y)
            if (shot.At(3, y) == grey && shot.At(236, y) == grey)
                rows.push_back(y);
        return rows;
    };
    const RgbImage shown = ReadScreenshot(open);
    const std::vector<int> rows = pageRows(shown);
    // One line of text: a short page, across the whole width, in the middle
    // of the screen above the command bar.
    ASSERT_GE(rows.size(), 50u);
    EXPECT_LE(rows.size(), 90u);
    EXPECT_NEAR((rows.front() + rows.back()) / 2, (SCREEN_HEIGHT - COMMAND_BAR_HEIGHT) / 2, 3);
    long sumX = 0, dark = 0;
    for (int y = rows.front(); y <= rows.back(); ++y)
        for (int x = 0; x < 240; ++x)
            if (IsDark(shown.At(x, y))) {
                sumX += x;
                ++dark;
            }
    ASSERT_GT(dark, 50);
    // The text is centred in the page's text area (9 to 222).
    EXPECT_NEAR(sumX / dark, (9 + 222) / 2, 8);

    EXPECT_TRUE(pageRows(ReadScreenshot(closed)).empty());
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);
}

TEST_F(TextWindowInTheGame, APowerPlantAmongHomesShowsTheProtestPictureAndIsNotBuilt)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    const int row = 60, col = 60;
    for (int r = row - 12; r < row + 16; ++r)
        for (int c = col - 12; c < col + 16; ++c) {
            g_buildingLayer[r][c] = 0;
            g_altitudeLayer[r][c] = 0;
            g_terrainLayer[r][c] = 0;
            g_zoneLayer[r][c] = (r >= row && r < row + 4 && c >= col && c < col + 4) ? 0 : ZONE_LIGHT_RES;
        }
    g_cityFunds = 100000;
    g_currentToolGroup = TOOL_POWER;
    g_toolItem[TOOL_POWER] = 2; // coal
    CenterViewOnTile(row + 1, col + 1);
    int16_t x, y;
    TileToScreen(row + 1, col + 1, x, y);
    const POINT p = ViewToScreen(x + 6, y - 3);
    const std::string shot = m_folder.path() + "/protest.png";
    std::string error;
    ASSERT_TRUE(Script().LoadScript("tap " + std::to_string(p.x) + " " + std::to_string(p.y) +
                                        "\nwait 500\nscreenshot " + shot + "\nwait 100\ntap 120 274\n",
                                    &error))
        << error;
    RunFor(1500);

    const RgbImage image = ReadScreenshot(shot);
    // The picture (155 x 100) at its place: many colours inside, the plain
    // window face just left of it.
    std::set<COLORREF> inside;
    for (int yy = 65; yy < 165; yy += 3)
        for (int xx = 40; xx < 195; xx += 3)
            inside.insert(image.At(xx, yy));
    EXPECT_GT(inside.size(), 5u);
    std::set<COLORREF> beside;
    for (int yy = 65; yy < 165; ++yy)
        for (int xx = 12; xx < 36; ++xx)
            beside.insert(image.At(xx, yy));
    EXPECT_EQ(beside.size(), 1u);
    // The text under it, in the text rectangle.
    int dark = 0;
    for (int yy = 170; yy < 240; ++yy)
        for (int xx = 20; xx < 220; ++xx)
            dark += IsDark(image.At(xx, yy));
    EXPECT_GT(dark, 100);

    // OK closed it; nothing was built or paid.
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);
    EXPECT_EQ(g_cityFunds, 100000);
    EXPECT_NE(g_buildingLayer[row + 1][col + 1], 207);
}

} // namespace
