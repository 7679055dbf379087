#pragma once
// The city maps: pollution, land value, police and fire coverage, density,
// growth and crime, recomputed once a month by UpdateCityMaps (passes.h).

#include <array>
#include <cstdint>

// Pollution per tile by building id - 112 (radioactive waste, id 5, adds
// RADIOACTIVE_POLLUTION per tile besides).
extern const std::array<uint8_t, 144> g_pollutionById;
constexpr int RADIOACTIVE_POLLUTION = 200;
// Density per tile by building id - 112: a zone building's level 1-4 (0 when
// abandoned), 12 for an arcology tile, 2 for any other special building.
extern const std::array<uint8_t, 144> g_densityById;

// One cell of the coverage stamp: its offset from the station's block and its
// ring, which sets the amount (ring 0 the full strength, each ring a falloff
// of the one before).
struct CoverageStampCell {
    int8_t dRow;
    int8_t dCol;
    int8_t ring;
};
constexpr int COVERAGE_STAMP_CELLS = 37;
constexpr int COVERAGE_STAMP_RINGS = 5;
extern const CoverageStampCell g_coverageStamp[COVERAGE_STAMP_CELLS];

// Amount of each ring of the stamp for a station of the given strength.
void CoverageRingAmounts(int strength, int amounts[COVERAGE_STAMP_RINGS]);
// Adds the falloff stamp of a station of the given strength, centred on the
// cell (row, col) of a 32 x 32 coverage map.
void StampCoverage(uint8_t* map[], int16_t row, int16_t col, int strength);
// Adds amount to one cell of a 32 x 32 map, saturating at 255 and 0; cells off
// the map are ignored.
void AddCoverage(uint8_t* map[], int16_t row, int16_t col, int amount);

// The development scan: which 64 x 64 cells are developed (kept in scratch
// memory, never in the tile flags), the land and water attraction of each
// 32 x 32 block, and g_developedTileCount, counted afresh.
void ScanDevelopment();
// True when the last development scan found the 64 x 64 cell developed.
bool CellDeveloped(int row, int col);
