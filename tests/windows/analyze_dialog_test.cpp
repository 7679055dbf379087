/*
 * Checks how tile ids map to land use categories and how a city's tile counts become acres and
 * percentages. The first test calls LandUseCategory directly. The second fills the global
 * g_buildingCounts, indexed by tile id, runs ComputeLandUse and reads the global results, so the
 * counts must be set before each call.
 */
#include "windows/analyze_dialog.h"

#include "simulation/world.h"
#include "tests/windows/dialog_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LandUse, EveryTileIdHasItsCategory)
{
    // Many ids sit on either side of a change of category, such as 111 (1) and 112 (4). Category 0
    // means not counted.
    struct Case {
        int id;
        int category;
    } cases[] = {
        {13, 10},  {14, 2},   {28, 2},   {29, 1},   {111, 1},  {112, 4},  {124, 5},  {135, 6},
        {136, 0},  {139, 0},  {140, 4},  {197, 0},  {198, 2},  {207, 2},  {208, 9},  // City Hall
        {212, 8},  {213, 10}, {214, 8},  {215, 10}, {216, 9},  // prison
        {217, 8},  {219, 10}, {220, 3},  {221, 7},  {233, 1},  {235, 3},  {236, 1},  {242, 7},
        {243, 0},  // the Mayor's House
        {244, 3},  {245, 8},  // library
        {246, 7},  {247, 4},  // church
        {248, 10}, {249, 7},  {250, 3},  {251, 11}, {254, 11}, {255, 0}, // the dome
    };
    for (const Case& c : cases)
        EXPECT_EQ(LandUseCategory(c.id), c.category) << c.id;
}

class LandUseCity : public DialogTest {};

TEST_F(LandUseCity, AcresAndTruncatedPercentagesOfTheElevenCategories)
{
    // 40 road tiles, 30 homes, 20 shops, 9 of a coal plant, 1 park, and
    // ids that are not counted: trees, the Mayor's House and the dome.
    std::fill(g_buildingCounts, g_buildingCounts + 256, int16_t{0});
    g_buildingCounts[30] = 40;
    g_buildingCounts[113] = 30;
    g_buildingCounts[125] = 20;
    g_buildingCounts[207] = 9;
    g_buildingCounts[13] = 1;
    // If these were counted, the total would be 600 instead of 100.
    g_buildingCounts[7] = 500;
    g_buildingCounts[243] = 1;
    g_buildingCounts[255] = 16;
    ComputeLandUse();
    EXPECT_EQ(g_landUseTotal, 100);
    // Entry 0 is filler, since categories start at 1. With a total of 100, acres and percentages
    // are equal.
    const int acres[12] = {1, 40, 9, 0, 30, 20, 0, 0, 0, 0, 1, 0};
    for (int c = 1; c <= LAND_USE_CATEGORIES; ++c) {
        EXPECT_EQ(g_landUseAcres[c], acres[c]) << c;
        EXPECT_EQ(g_landUsePercent[c], acres[c]) << c;
    }
    // Thirds truncate: 33 + 33 + 33 does not make 100.
    std::fill(g_buildingCounts, g_buildingCounts + 256, int16_t{0});
    // Each share is 1 * 100 / 3 = 33.
    g_buildingCounts[30] = g_buildingCounts[113] = g_buildingCounts[125] = 1;
    ComputeLandUse();
    EXPECT_EQ(g_landUsePercent[1] + g_landUsePercent[4] + g_landUsePercent[5], 99);
    // Nothing counted: every figure 0.
    std::fill(g_buildingCounts, g_buildingCounts + 256, int16_t{0});
    // The total is the divisor, so zero needs its own case.
    g_buildingCounts[255] = 16;
    ComputeLandUse();
    EXPECT_EQ(g_landUseTotal, 0);
    for (int c = 1; c <= LAND_USE_CATEGORIES; ++c)
        EXPECT_EQ(g_landUsePercent[c], 0);
}

} // namespace
