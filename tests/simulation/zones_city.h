#pragma once
// A small test city laid out with the player's tools, as a player would lay
// it out: a grid of roads around 7 x 7 blocks of dense and light residential,
// commercial and industrial zones, a fusion plant above the first row of
// blocks and power lines from it along the first row of every row of
// blocks. Nothing is
// given power or land value the tools do not give: power reaches the zones
// through the lines and spreads as buildings go up. Used by the zone tests,
// the long runs and the zone benchmarks.

#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/host.h"
#include "simulation/new_city.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/tools_script.h"
#include "simulation/world.h"

namespace zones_city {

constexpr int BLOCK = 8;  // road pitch: a road row or column every 8 tiles
constexpr int FIRST = 16; // first road row and column

// Runs the tools through a scripted view: the installed host when it is one,
// else one of its own for the time of the build.
class ToolHand {
public:
    ToolHand()
    {
        m_previous = &Host();
        m_view = dynamic_cast<CScriptedViewHost*>(m_previous);
        if (!m_view) {
            m_view = &m_own;
            SetHost(&m_own);
        }
    }
    ~ToolHand() { SetHost(m_previous); }
    ToolHand(const ToolHand&) = delete;
    ToolHand& operator=(const ToolHand&) = delete;

    // A tap, or a stroke from one tile to another, with a tool.
    void Use(int group, int item, int row, int col, int toRow = -1, int toCol = -1)
    {
        g_currentToolGroup = static_cast<int16_t>(group);
        g_toolItem[group] = static_cast<int16_t>(item);
        if (toRow < 0)
            m_view->Tap(row, col);
        else
            m_view->Drag(row, col, toRow, toCol);
    }

private:
    CSimHost* m_previous;
    CScriptedViewHost* m_view;
    CScriptedViewHost m_own;
};

// Builds the city over blocks x blocks blocks on a freshly reset, flat
// world; the funds are what they were before (the tools' prices are given).
inline void Build(int blocks)
{
    const int32_t funds = g_cityFunds;
    g_cityFunds = 10000000;
    ToolHand hand;
    const int last = FIRST + blocks * BLOCK;
    // The road rows whole, then the road columns from crossing to crossing.
    for (int k = 0; k <= blocks; ++k)
        hand.Use(TOOL_ROADS, 0, FIRST + k * BLOCK, FIRST, FIRST + k * BLOCK, last);
    for (int k = 0; k <= blocks; ++k)
        for (int b = 0; b < blocks; ++b)
            hand.Use(TOOL_ROADS, 0, FIRST + b * BLOCK, FIRST + k * BLOCK, FIRST + (b + 1) * BLOCK, FIRST + k * BLOCK);
    for (int br = 0; br < blocks; ++br) {
        for (int bc = 0; bc < blocks; ++bc) {
            const int kind = (br + 2 * bc) % 3; // residential, commercial, industrial
            const bool light = (br * blocks + bc) % 5 == 4;
            const int top = FIRST + br * BLOCK + 1, left = FIRST + bc * BLOCK + 1;
            hand.Use(TOOL_RES + kind, light ? 0 : 1, top, left, top + BLOCK - 2, left + BLOCK - 2);
        }
    }
    // The plant just above the grid's first row of blocks; from it a line down
    // the first column of the blocks, and from that line one along the first
    // row of every row of blocks.
    hand.Use(TOOL_POWER, 10, FIRST - 3, FIRST + 2);
    for (int br = 0; br < blocks; ++br) {
        const int road = FIRST + br * BLOCK;
        hand.Use(TOOL_POWER, 0, road, FIRST + 1, road + BLOCK - 1, FIRST + 1);
        hand.Use(TOOL_POWER, 0, road + 1, FIRST + 1, road + 1, last - 1);
    }
    g_cityFunds = funds;
}

// A new city of blocks x blocks blocks grown for some years, from a seed of
// all three random sources (for the benchmarks, outside any test fixture).
inline void Develop(int blocks, int years, uint32_t seed)
{
    if (!WorldAllocated())
        AllocateWorld();
    SetRandomSeed(seed | 1);
    SetLcgSeed(static_cast<int32_t>(seed));
    CrtSrand(seed);
    g_keepEditedMap = 0;
    ResetWorld();
    ApplyNewCitySettings(u"Testburg", 0, 0);
    Build(blocks);
    CEngine engine;
    for (int day = 0; day < years * DAYS_PER_YEAR; ++day)
        engine.Step();
}

// The city's services, placed with the tools below the grid: police, fire
// station, hospital and prison; school, college, library and museum; a big
// park, a zoo and a stadium; a coal plant, two rail depots and two wind
// turbines. Returns how many were placed.
inline int AddServices()
{
    const int32_t funds = g_cityFunds;
    g_cityFunds = 10000000;
    struct Site {
        int row, col, group, item;
    };
    const Site sites[] = {
        {90, 20, TOOL_EM, 0},  {90, 30, TOOL_EM, 1},  {90, 40, TOOL_EM, 2},   {90, 50, TOOL_EM, 3},
        {100, 20, TOOL_EDU, 0}, {100, 30, TOOL_EDU, 1}, {100, 40, TOOL_EDU, 2}, {100, 50, TOOL_EDU, 3},
        {110, 20, TOOL_REC, 1}, {110, 30, TOOL_REC, 2}, {110, 40, TOOL_REC, 3}, {110, 60, TOOL_POWER, 2},
        {120, 20, TOOL_RR, 2},  {120, 30, TOOL_RR, 2},  {90, 70, TOOL_POWER, 7}, {90, 80, TOOL_POWER, 7},
    };
    ToolHand hand;
    int placed = 0;
    for (const Site& s : sites) {
        const int before = g_buildingCounts[0];
        hand.Use(s.group, s.item, s.row, s.col);
        placed += g_buildingCounts[0] < before;
    }
    g_cityFunds = funds;
    return placed;
}

} // namespace zones_city
