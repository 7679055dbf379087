#pragma once
// The nation, the neighbours, the industries and the city's age groups.

#include <cstdint>

extern const int16_t g_gnpGrowthByState[4];
extern const int32_t g_industryEraWeights[5][11];

// The industry weights of the city's era (blended over fifty years).
void IndustryEraWeights(int32_t weights[11]);

// The steps of the monthly pass, in their order.
void UpdateNationalEconomy();
void UpdateNeighbourCities();
void UpdateIndustries();
// Deaths, ageing, births, migration and the quotients (needs people).
void UpdateAgeGroups();
