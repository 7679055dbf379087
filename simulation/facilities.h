#pragma once
// Facility records of the special buildings, and the label slots.

#include <cstdint>
#include <string>

// Facility class by tile id 198-255 (index id - 198): 0 no record, 1-16 a
// record of its own (from index 10 up), 17-25 one shared record per class
// (index class - 16).
extern const uint8_t g_facilityClassById[58];
// Class of a tile id (0 for ids without a record).
int FacilityClass(int id);

// New-city reset of the label layer, the labels, the facility records and
// the thing table's types and headings.
void ResetLabelsAndFacilities();
// A record for a special building placed at (row, col): its label code
// (index + 51), or 0 when the building gets none.
int AllocateFacility(int row, int col, int id);
// The starting values of record `index` for building `id`.
void InitFacility(int index, int id);
// Frees what a label code refers to: a sign's text, a facility's record and
// name, a thing's covered code.
void FreeLabelCode(int code);
// The yearly update of every facility record, run at the budget's year end.
void UpdateFacilities();
// min(cap, (population + arcology population + bonus) / divisor), divisor
// 100 when 0.
int16_t ScaledPopulation(int cap, int divisor);
// The first tile (row by row) carrying record `index`'s code, as row + col x
// 256; -1 when there is none.
int32_t FindFacilityTile(int index);
constexpr int32_t FACILITY_TILE_NONE = -1;
