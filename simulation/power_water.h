#pragma once
// The power grid and the water system: the two monthly network passes
// (UpdatePowerGrid, UpdateWaterSystem in passes.h) and the flood fills they
// run from each source.

#include <cstdint>

// Output per tile of the plants with a fixed output, by id - 198 (hydro 198,
// 199 ... coal 207); wind (200) and solar (204) are drawn each pass and read
// 0 here.
extern const int16_t g_plantOutputPerTile[10];

// Water figures per tile of the sources.
constexpr int PUMP_SEA_LEVEL_FACTOR = 5;   // x g_seaLevel, plus rainfall / 2
constexpr int PUMP_FRESH_WATER_TILE = 10;  // per fresh water tile in the 3 x 3 around a pump
constexpr int DESALINIZATION_SALT_TILE = 20; // per salt water tile in the 3 x 3 around it
constexpr int WATER_TOWER_CAPACITY = 100;  // per tower tile
constexpr int TREATMENT_CAPACITY = 2000;   // water users one treatment plant (4 tiles) handles

// True for the plant ids 198-207.
inline bool IsPowerPlant(int id) { return id >= 198 && id <= 207; }

// The water one pump tile gives a month: nothing unpowered, else by the sea
// level, the rainfall and the fresh water tiles in the 3 x 3 around it.
int32_t PumpSupply(int row, int col);

// Output of one plant tile this pass; wind and solar take one value of Rand().
int PlantTileOutput(int row, int col, int id);

// Measures the grid that conducts power from (row, col), then hands its
// output out breadth-first from that tile until it runs out.
void FloodPowerFrom(int16_t row, int16_t col);
// Measures the pipe network from (row, col), then hands out water
// breadth-first from that tile and fills the towers the surplus allows.
void FloodWaterFrom(int16_t row, int16_t col);
