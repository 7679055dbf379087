#include "simulation/city_maps.h"

#include <array>
#include <cstddef>

namespace {

// A run of building ids sharing one value.
struct IdRun {
    int first;
    int last;
    uint8_t value;
};

template <std::size_t N>
constexpr std::array<uint8_t, 144> ByIdTable(const IdRun (&runs)[N])
{
    std::array<uint8_t, 144> table{};
    for (const IdRun& run : runs)
        for (int id = run.first; id <= run.last; ++id)
            table[id - 112] = run.value;
    return table;
}

// Pollution per tile: {first id, last id, pollution}; ids not listed give 0.
constexpr IdRun kPollutionRuns[] = {
    {132, 135, 6},  // industry, 1 x 1
    {158, 161, 12}, // industry, level 2
    {162, 165, 18}, // industry, level 3
    {188, 193, 24}, // industry, level 4
    {201, 201, 10}, // gas power
    {202, 202, 25}, // oil power
    {203, 203, 2},  // nuclear power
    {206, 206, 2},  // fusion power
    {207, 207, 50}, // coal power
    {215, 215, 4},  // stadium
    {216, 216, 10}, // prison
    {220, 220, 2},  // water pump
    {221, 223, 10}, // runways, pier
    {224, 224, 5},  // crane
    {227, 229, 5},  // support buildings
    {230, 231, 10}, // air buildings
    {233, 233, 5},  // subway station
    {236, 236, 3},  // bus depot
    {237, 237, 4},  // rail depot
    {238, 241, 2},  // parking, warehouses
    {242, 242, 10}, // stacks
    {244, 244, 10}, // water treatment plant
    {246, 246, 5},  // hangar
    {251, 251, 25}, // arcologies
    {252, 252, 10},
    {253, 253, 12},
    {254, 254, 15},
};

// Density per tile: {first id, last id, density}.
constexpr IdRun kDensityRuns[] = {
    {112, 137, 1}, // level-1 buildings and construction sites
    {138, 139, 0}, // abandoned, level 1
    {140, 143, 2}, {144, 147, 3}, {148, 152, 2}, {153, 157, 3}, {158, 161, 2},
    {162, 165, 3}, {166, 167, 2}, {168, 169, 3},
    {170, 173, 0}, // abandoned, levels 2 and 3
    {174, 195, 4}, // level-4 buildings and construction sites
    {196, 197, 0}, // abandoned, level 4
    {198, 250, 2}, // special buildings
    {251, 254, 12}, // arcologies
    {255, 255, 2}, // the dome
};

} // namespace

const std::array<uint8_t, 144> g_pollutionById = ByIdTable(kPollutionRuns);
const std::array<uint8_t, 144> g_densityById = ByIdTable(kDensityRuns);

// The coverage stamp: {row offset, column offset, ring}; 37 cells.
const CoverageStampCell g_coverageStamp[COVERAGE_STAMP_CELLS] = {
    // ring 0: the station's own block
    {0, 0, 0},
    // ring 1: the four blocks beside it
    {-1, 0, 1}, {1, 0, 1}, {0, -1, 1}, {0, 1, 1},
    // ring 2: the four diagonal blocks
    {-1, -1, 2}, {-1, 1, 2}, {1, -1, 2}, {1, 1, 2},
    // ring 3: two blocks out, within one block of the axis
    {-2, -1, 3}, {-2, 0, 3}, {-2, 1, 3}, {2, -1, 3}, {2, 0, 3}, {2, 1, 3},
    {-1, -2, 3}, {0, -2, 3}, {1, -2, 3}, {-1, 2, 3}, {0, 2, 3}, {1, 2, 3},
    // ring 4: three blocks out within one block of the axis, and the far diagonals
    {-3, -1, 4}, {-3, 0, 4}, {-3, 1, 4}, {3, -1, 4}, {3, 0, 4}, {3, 1, 4},
    {-1, -3, 4}, {0, -3, 4}, {1, -3, 4}, {-1, 3, 4}, {0, 3, 4}, {1, 3, 4},
    {-2, -2, 4}, {-2, 2, 4}, {2, -2, 4}, {2, 2, 4},
};
