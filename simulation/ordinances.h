#pragma once
// The twenty ordinances: bit i of g_ordinanceFlags is set while ordinance i
// is enacted. Their monthly amounts are in the budget; each of their other
// effects is applied by the pass it acts on.

#include "simulation/city_state.h"

constexpr int ORDINANCES = 20;

constexpr int ORDINANCE_SALES_TAX = 0;
constexpr int ORDINANCE_INCOME_TAX = 1;
constexpr int ORDINANCE_LEGALIZED_GAMBLING = 2;
constexpr int ORDINANCE_PARKING_FINES = 3;
constexpr int ORDINANCE_VOLUNTEER_FIRE = 4;
constexpr int ORDINANCE_SMOKING_BAN = 5;
constexpr int ORDINANCE_FREE_CLINICS = 6;
constexpr int ORDINANCE_JUNIOR_SPORTS = 7;
constexpr int ORDINANCE_PRO_READING = 8;
constexpr int ORDINANCE_ANTI_DRUG = 9;
constexpr int ORDINANCE_CPR = 10;
constexpr int ORDINANCE_NEIGHBORHOOD_WATCH = 11;
constexpr int ORDINANCE_TOURIST_ADVERTISING = 12;
constexpr int ORDINANCE_BUSINESS_ADVERTISING = 13;
constexpr int ORDINANCE_CITY_BEAUTIFICATION = 14;
constexpr int ORDINANCE_ANNUAL_CARNIVAL = 15;
constexpr int ORDINANCE_ENERGY_CONSERVATION = 16;
constexpr int ORDINANCE_NUCLEAR_FREE = 17;
constexpr int ORDINANCE_HOMELESS_SHELTER = 18;
constexpr int ORDINANCE_POLLUTION_CONTROLS = 19;

// The flag bit of an ordinance.
constexpr int32_t OrdinanceBit(int ordinance)
{
    return static_cast<int32_t>(1u << ordinance);
}

// Whether ordinance (0-19) is enacted.
inline bool Enacted(int ordinance)
{
    return (g_ordinanceFlags & OrdinanceBit(ordinance)) != 0;
}
