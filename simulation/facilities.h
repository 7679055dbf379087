#pragma once
// Facility records of the special buildings, and the label slots.

#include <cstdint>
#include <string>

// Facility class by tile id 198-255 (index id - 198): 0 no record, 1-16 a
// record of its own (from index 10 up), 17-25 one shared record per class
// (index class - 16).
extern const uint8_t g_facilityClassById[58];
// The five info lines of each class: string id - 900, -1 = no line.
extern const int16_t g_facilityTextIds[26][5];
extern const int16_t g_plantCapacity[7];
extern const int16_t g_plantToolItem[7];
extern const int16_t g_arcologyCapacity[4];
constexpr int FACILITY_CLASSES = 26;
constexpr int FACILITY_LINES = 5;
constexpr int FIRST_OWN_FACILITY = 10;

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
// 256; FACILITY_TILE_NONE when there is none (a building at (0, 0) gives 0).
constexpr int32_t FACILITY_TILE_NONE = -1;
int32_t FindFacilityTile(int index);

// The default building names (by tile id 198-255) and the info-line
// templates of each class with the language variant applied; loaded at
// start-up.
void LoadFacilityTexts();
void FreeFacilityTexts();
// The default name of a special building.
std::u16string FacilityDefaultName(int id);

// One info line of a record, with its placeholders filled in. The club name
// of a stadium (#T) is drawn moved right by half its own width: clubStart and
// clubLength say where it lies in the text (clubStart -1 when none).
struct FacilityInfoLine {
    std::u16string text;
    int clubStart = -1;
    int clubLength = 0;
    bool present = false; // false: the class has no such line
};
FacilityInfoLine FormatFacilityInfoLine(int index, int line);
