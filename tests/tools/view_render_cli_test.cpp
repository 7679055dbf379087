// tarvale-cli render: the real renderer and art into a PNG.
#include "platform/gdi/png_io.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class RenderCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.path().empty());
        CliResult made = RunCli("new --seed 3 --out " + Path("flat.trv"));
        ASSERT_EQ(made.status, 0) << made.out;
    }
    std::string Path(const std::string& name) const { return m_folder.path() + "/" + name; }
    TempFolder m_folder;
};

TEST_F(RenderCli, DrawsTheHandheldsMapAreaByDefault)
{
    CliResult r = RunCli("render --in " + Path("flat.trv") + " --out " + Path("a.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    RgbImage image;
    ASSERT_TRUE(ReadPng(Path("a.png"), &image));
    EXPECT_EQ(image.width, 227);
    EXPECT_EQ(image.height, 255);
    EXPECT_NE(r.out.find("\"centerRow\":"), std::string::npos) << r.out;
}

// Background pixels that the background around the picture does not reach
// (through background pixels side by side or one above the other): holes in
// the land through which the view's background shows.
int HolesIn(const RgbImage& image, COLORREF sky)
{
    const int w = image.width, h = image.height;
    std::vector<uint8_t> reached(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        uint8_t& seen = reached[static_cast<size_t>(y) * w + x];
        if (!seen && image.At(x, y) == sky) {
            seen = 1;
            todo.push_back({x, y});
        }
    };
    for (int x = 0; x < w; ++x)
        visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y)
        visit(0, y), visit(w - 1, y);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
    }
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            holes += !reached[static_cast<size_t>(y) * w + x] && image.At(x, y) == sky;
    return holes;
}

TEST_F(RenderCli, TheWholeMapShowsNoGapsAtAnyZoom)
{
    // On the flat map: a lake dug with the Water tool and crossed by a road
    // bridge (its heads are ramps on the lake), and a hill raised from the
    // flat with two roads ending on its slopes, one on a slope that grading
    // turned.
    const std::string map = " --in " + Path("flat.trv") + " --out " + Path("flat.trv");
    std::vector<std::string> steps;
    for (int r = 58; r <= 61; ++r)
        for (int c = 49; c <= 51; ++c)
            steps.push_back("--group stream --item 1 --at " + std::to_string(r) + "," + std::to_string(c));
    steps.push_back("--group roads --item 0 --at 58,50 --choose 2");
    for (int i = 0; i < 3; ++i)
        steps.push_back("--group bulldoze --item 2 --at 70,70");
    steps.push_back("--group roads --item 0 --at 70,62 --to 70,69");
    steps.push_back("--group roads --item 0 --at 71,62 --to 71,68");
    for (const std::string& step : steps) {
        CliResult r = RunCli("tool" + map + " " + step);
        ASSERT_EQ(r.status, 0) << step << ": " << r.out;
        ASSERT_NE(r.out.find("\"result\":1"), std::string::npos) << step << ": " << r.out;
    }
    // A generated landscape: hills, a river and lakes, whose slopes meet
    // their diagonal neighbours two units apart along the banks (without
    // trees, whose crowns at the back edges close pockets of background).
    CliResult land = RunCli("new --seed 5 --terrain --hills 8 --water 8 --river 1 --trees 0 --out " + Path("land.trv"));
    ASSERT_EQ(land.status, 0) << land.out;

    for (int z = 0; z < 3; ++z) {
        const std::string png = Path("map" + std::to_string(z) + ".png");
        CliResult r = RunCli("render --in " + Path("flat.trv") + " --out " + png + " --size map --zoom " +
                             std::to_string(z));
        ASSERT_EQ(r.status, 0) << r.out;
        RgbImage image;
        ASSERT_TRUE(ReadPng(png, &image));
        ASSERT_EQ(image.width, 1024 << z);
        const COLORREF sky = image.At(0, 0);
        // The map diamond: from the top corner at column (width / 2) down to
        // the bottom corner; every pixel inside it shows land.
        int top = 0;
        while (top < image.height && image.At(image.width / 2, top) == sky)
            ++top;
        ASSERT_LT(top, image.height);
        const int half = image.width / 2, depth = image.width / 2; // 2:1 diamond, height = width / 2
        int gaps = 0;
        for (int y = top + 2; y < top + depth - 2; ++y) {
            const int dy = y - top < depth / 2 ? y - top : top + depth - y;
            const int reach = 2 * dy - 4;
            for (int x = half - reach; x <= half + reach; ++x)
                gaps += image.At(x, y) == sky;
        }
        EXPECT_EQ(gaps, 0) << "zoom " << z;

        const std::string landPng = Path("land" + std::to_string(z) + ".png");
        r = RunCli("render --in " + Path("land.trv") + " --out " + landPng + " --size map --zoom " + std::to_string(z));
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(ReadPng(landPng, &image));
        EXPECT_EQ(HolesIn(image, image.At(0, 0)), 0) << "landscape, zoom " << z;
    }
}

TEST_F(RenderCli, TurnsTheMapToTheAskedSide)
{
    // A road along one edge of the map tells the sides apart.
    CliResult road = RunCli("tool --in " + Path("flat.trv") + " --out " + Path("road.trv") +
                            " --group roads --item 0 --at 2,2 --to 2,100");
    ASSERT_EQ(road.status, 0) << road.out;
    std::string pictures[4];
    for (int r = 0; r < 4; ++r) {
        const std::string png = Path("side" + std::to_string(r) + ".png");
        CliResult made = RunCli("render --in " + Path("road.trv") + " --out " + png +
                                " --size map --zoom 0 --rotation " + std::to_string(r));
        ASSERT_EQ(made.status, 0) << made.out;
        RgbImage image;
        ASSERT_TRUE(ReadPng(png, &image));
        for (int y = 0; y < image.height; y += 3)
            for (int x = 0; x < image.width; x += 3)
                pictures[r] += static_cast<char>(image.At(x, y) & 0xFF);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(pictures[a], pictures[b]) << a << " and " << b;
}

TEST_F(RenderCli, RefusesBadOptionsWithAMessage)
{
    const std::string in = " --in " + Path("flat.trv") + " --out " + Path("x.png");
    const char* bad[] = {" --zoom 3", " --size 0x5", " --size big", " --center 40,128", " --overlay 12",
                         " --rotation 4"};
    for (const char* option : bad) {
        CliResult r = RunCli("render" + in + option);
        EXPECT_EQ(r.status, 1) << option << ": " << r.out;
        EXPECT_FALSE(r.out.empty()) << option;
    }
    CliResult missing = RunCli("render --out " + Path("x.png"));
    EXPECT_EQ(missing.status, 1) << missing.out;
}

} // namespace
