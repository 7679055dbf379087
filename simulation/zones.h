#pragma once
// Zone development: the scan that makes zones grow into buildings, merge,
// decline and rebuild, fills airport, seaport and military land with their
// pieces and lets unfunded transport fall into ruin. ScanZones, the pass, is
// declared in passes.h.

#include <cstdint>

constexpr int ZONE_BUILDING_IDS = 86; // ids 112-197

// By id - 112: the building's level (1 for 1 x 1, 2 or 3 for 2 x 2, 4 for
// 3 x 3) and its kind.
extern const int16_t g_zoneBuildingLevel[ZONE_BUILDING_IDS];
extern const uint8_t g_zoneBuildingKind[ZONE_BUILDING_IDS];
constexpr uint8_t ZONE_KIND_BUILDING = 0;
constexpr uint8_t ZONE_KIND_CONSTRUCTION = 1;
constexpr uint8_t ZONE_KIND_ABANDONED = 2;

// Population units of a building by level 0-4.
extern const int16_t g_levelPopulation[5];

// Building classes: residential, commercial and industrial by zone, then the
// construction sites and the abandoned buildings.
constexpr int CLASS_RESIDENTIAL = 0;
constexpr int CLASS_COMMERCIAL = 1;
constexpr int CLASS_INDUSTRIAL = 2;
constexpr int CLASS_CONSTRUCTION = 3;
constexpr int CLASS_ABANDONED = 4;
// First id and number of alternatives of a class's buildings, by level 1-4
// (index level - 1).
extern const int16_t g_zoneBuildingBase[5][4];
extern const int16_t g_zoneBuildingChoices[5][4];

// The corner bit that marks a multi-tile zone building's anchor, the tile at
// its first row and last column, by rotation.
extern const uint8_t g_cornerBitByRotation[4];

// Pier directions from a crane: right, down, left, up.
extern const int16_t g_pierRowSteps[4];
extern const int16_t g_pierColSteps[4];

// Replaces the zone building of the given level anchored at (row, col) by
// abandoned buildings: one of the same size, or with split set smaller ones.
void BreakUpBuilding(int16_t row, int16_t col, int level, int split);

// The pieces of zone development, used by the scan.
bool HasPowerNearby(int16_t row, int16_t col);
void PlaceZoneBuilding(int16_t row, int16_t col, int level, int buildingClass);
void PlaceChurch(int16_t row, int16_t col);
void GrowZoneBuilding(int16_t row, int16_t col, int level, int zone);
void SplitTwoByTwo(int16_t row, int16_t col);
bool CanMergeTile(int row, int col, int altitude, int zone, int idLimit);
// 1 when the piece was placed or nothing was to be done, 0 when it cannot
// go there.
int PlacePortPiece(int16_t row, int16_t col, int id, int zone);
void ClearPortPiece(int16_t row, int16_t col);
// The piece an airport (or air force base) and a seaport (or naval base)
// grows next, from the counts of the pieces it has; an army base's next.
int ChooseAirPiece(bool military);
int ChooseSeaPiece(bool military);
int ChooseArmyPiece();
