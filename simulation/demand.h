#pragma once
// Demand and census: the monthly census, the residential, commercial and
// industrial demand, trees, inventions, the routine stories and the weather.
// UpdateDemand, the pass, is declared in passes.h.

#include <cstdint>

// Demand change by effective tax rate 0-22.
constexpr int TAX_RATES = 23;
extern const int16_t g_taxDemandEffect[TAX_RATES];
// Industry's weight in the industrial target by difficulty 1-3 (index
// difficulty - 1).
extern const double g_difficultyIndustryFactor[3];

// Weather: the next kind by season, current kind and a draw 0-7, and each
// kind's rainfall, wind and temperature (+ 100) targets.
constexpr int SEASONS = 4;
constexpr int WEATHER_KINDS = 12;
extern const uint8_t g_weatherTransitions[SEASONS][WEATHER_KINDS][8];
extern const uint8_t g_weatherRain[WEATHER_KINDS];
extern const uint8_t g_weatherWind[WEATHER_KINDS];
extern const uint8_t g_weatherTemperature[WEATHER_KINDS];

// The effective tax rate of class k (0 residential, 1 commercial, 2
// industrial): its budget rate moved by the ordinances, 0-22.
int EffectiveTaxRate(int k);

// The parts of the demand pass, in the order it runs them.
void TakeCensus();
void UpdateZoneDemand();
void GrowTrees();
void PostRoutineStories();
void ArriveInventions();
void StepWeather();
