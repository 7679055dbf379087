#include "windows/city_map_window.h"

const int16_t g_cityMapItemNames[CITY_MAP_TAB_COUNT][CITY_MAP_TAB_ITEMS] = {
    {327, 328},           // structures, zones
    {329, 330, 331},      // roads, rail, traffic
    {332},                // power
    {333},                // water supply
    {334, 335},           // density, rate of growth
    {336, 337, 338},      // crime rate, police power, police departments
    {339},                // pollution
    {340},                // land value
    {341, 342, 343, 344}, // fire power, fire departments, schools, colleges
};

const uint8_t g_cityMapRamp[16] = {244, 244, 244, 86, 86, 88, 89, 91, 92, 94, 68, 70, 72, 74, 76, 77};
