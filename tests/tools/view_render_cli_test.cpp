// tarvale-cli render: the real renderer and art into a PNG.
#include "platform/gdi/png_io.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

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

TEST_F(RenderCli, TheWholeFlatMapShowsNoGapsAtAnyZoom)
{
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
