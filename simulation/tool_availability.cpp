#include "simulation/tool_availability.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/passes.h"
#include "simulation/world.h"

int16_t g_powerPlantAvailable = 7;
int16_t g_arcologyTypes;

namespace {

// Power plant types.
constexpr int PLANT_GAS = 3;
constexpr int PLANT_NUCLEAR = 4;
constexpr int PLANT_WIND = 5;
constexpr int PLANT_SOLAR = 6;
constexpr int PLANT_MICROWAVE = 7;
constexpr int PLANT_FUSION = 8;
constexpr int REWARD_ARCOLOGIES = 4;

void Allow(int group, int item)
{
    g_toolAvailable[group] |= 1 << item;
}

void OfferPlant(int type)
{
    g_powerPlantAvailable = static_cast<int16_t>(g_powerPlantAvailable | (1 << type));
}

// What each id's tiles add to the city's value: per tile, or per whole
// building of `per` tiles.
struct ValueRow {
    uint8_t first;
    uint8_t last;
    int16_t per; // tiles per building (1 = per tile)
    int32_t value;
};
constexpr ValueRow kValues[] = {
    {14, 28, 1, 2},      // power lines
    {29, 43, 1, 10},     // roads
    {44, 62, 1, 25},     // rails
    {63, 80, 1, 15},     // portals, crossings, highway pieces
    {81, 96, 1, 100},    // bridges, on-ramps
    {97, 107, 1, 100},   // highway blocks
    {108, 111, 1, 250},  // subway-to-rail connectors
    {198, 198, 1, 4000}, {199, 199, 1, 400}, {200, 200, 1, 6600},
    {201, 201, 16, 6600}, {202, 202, 16, 2000}, {203, 203, 16, 15000}, {204, 204, 16, 100},
    {205, 205, 16, 1300}, {206, 206, 16, 28000}, {207, 207, 16, 40000},
    {209, 211, 9, 500},  // hospital, police, fire
    {212, 212, 9, 1000}, // museum
    {213, 213, 9, 150},  // big park
    {214, 214, 9, 250},  // school
    {215, 216, 16, 3000}, // stadium, prison
    {217, 217, 16, 1000}, // college
    {218, 218, 16, 5000}, // zoo
    {220, 220, 1, 100},  // pump
    {221, 222, 1, 250}, {225, 225, 1, 250}, {228, 230, 1, 250}, {233, 234, 1, 250},
    {238, 238, 1, 250}, {246, 246, 1, 250},
    {223, 224, 1, 150}, {227, 227, 1, 150}, {240, 240, 1, 150}, {242, 242, 1, 150},
    {235, 236, 4, 250},  // water tower, bus depot
    {237, 237, 4, 500}, {245, 245, 4, 500}, // rail depot, library
    {244, 244, 9, 500},  // treatment plant
    {248, 248, 9, 1000}, {250, 250, 9, 1000}, // marina, desalinization
    {251, 251, 16, 100000}, {252, 252, 16, 120000}, {253, 253, 16, 150000}, {254, 254, 16, 200000},
};

} // namespace

void UpdateToolAvailability()
{
    for (int group = 0; group < 18; ++group)
        if (group != TOOL_BUILDINGS)
            g_toolAvailable[group] = g_toolAvailableDefaults[group];
    g_arcologyTypes = 0;
    g_powerPlantAvailable = 7; // coal, hydro, oil

    for (int i = 0; i < INVENTIONS; ++i) {
        if (g_inventionYears[i] != 0)
            continue;
        switch (i) {
        case 0: OfferPlant(PLANT_GAS); break;
        case 1:
            if (!Enacted(ORDINANCE_NUCLEAR_FREE))
                OfferPlant(PLANT_NUCLEAR);
            break;
        case 2: OfferPlant(PLANT_SOLAR); break;
        case 3: OfferPlant(PLANT_WIND); break;
        case 4: OfferPlant(PLANT_MICROWAVE); break;
        case 5: OfferPlant(PLANT_FUSION); break;
        case 6: Allow(TOOL_PORT, 1); break; // airport
        case 7: Allow(TOOL_ROADS, 1), Allow(TOOL_ROADS, 3); break; // highway, on-ramp
        case 8: Allow(TOOL_ROADS, 4); break; // bus depot
        case 9: Allow(TOOL_RR, 1), Allow(TOOL_RR, 3), Allow(TOOL_RR, 4); break; // subway
        case 10: Allow(TOOL_WATER, 3); break; // treatment plant
        case 11: Allow(TOOL_WATER, 4); break; // desalinization
        case 12: case 13: case 14: case 15: g_arcologyTypes++; break;
        default: break;
        }
    }

    if (g_militaryStatus == MILITARY_ARMY || g_militaryStatus == MILITARY_AIR_FORCE ||
        g_militaryStatus == MILITARY_NAVY)
        Allow(TOOL_REDALERT, 2);

    SetRewardAvailable(REWARD_ARCOLOGIES, 1);
    Host().RefreshTools();
}

void ComputeCityValue()
{
    int32_t v = -g_subwayTileCount;
    for (const ValueRow& row : kValues)
        for (int id = row.first; id <= row.last; ++id)
            v += (g_buildingCounts[id] / row.per) * row.value;
    g_cityValue = v;
}
