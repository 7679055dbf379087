#pragma once
// The world: the map layers, overlay maps, record tables and statistic blocks
// of one city. All of it is global data, allocated once by AllocateWorld,
// reset in place for every new or loaded city, freed by FreeWorld.

#include <cstdint>

constexpr int MAP_SIZE = 128;
constexpr int MAP_SIZE_64 = 64;
constexpr int MAP_SIZE_32 = 32;

// ---- Tile ids of g_buildingLayer -------------------------------------------
constexpr uint8_t TILE_CLEAR = 0;
constexpr uint8_t TILE_RUBBLE_FIRST = 1;
constexpr uint8_t TILE_RUBBLE_LAST = 4;
constexpr uint8_t TILE_RADIOACTIVE = 5;
constexpr uint8_t TILE_TREES_FIRST = 6;
constexpr uint8_t TILE_TREES_LAST = 12;
constexpr uint8_t TILE_PARK = 13;
constexpr uint8_t TILE_POWERLINE_BASE = 14;   // 14-28
constexpr uint8_t TILE_POWERLINE_LAST = 28;
constexpr uint8_t TILE_ROAD_BASE = 29;        // 29-43
constexpr uint8_t TILE_ROAD_LAST = 43;
constexpr uint8_t TILE_RAIL_BASE = 44;        // 44-62
constexpr uint8_t TILE_RAIL_LAST = 62;
constexpr uint8_t TILE_TUNNEL_FIRST = 63;     // 63-66 road tunnel portals
constexpr uint8_t TILE_TUNNEL_LAST = 66;
constexpr uint8_t TILE_ROAD_POWER_FIRST = 67; // 67-68
constexpr uint8_t TILE_ROAD_RAIL_FIRST = 69;  // 69-70
constexpr uint8_t TILE_ROAD_RAIL_LAST = 70;
constexpr uint8_t TILE_RAIL_POWER_FIRST = 71; // 71-72
constexpr uint8_t TILE_RAIL_POWER_LAST = 72;
constexpr uint8_t TILE_HIGHWAY_FIRST = 73;    // 73-80 (75-80 over a road, rail or power line)
constexpr uint8_t TILE_HIGHWAY_LAST = 80;
constexpr uint8_t TILE_BRIDGE_FIRST = 81;     // 81-92
constexpr uint8_t TILE_BRIDGE_LAST = 92;
constexpr uint8_t TILE_ONRAMP_FIRST = 93;     // 93-96
constexpr uint8_t TILE_ONRAMP_LAST = 96;
constexpr uint8_t TILE_HIGHWAY_BLOCK_FIRST = 97; // 97-107 (106-107 highway bridge)
constexpr uint8_t TILE_HIGHWAY_BLOCK_LAST = 107;
constexpr uint8_t TILE_SUBWAY_RAIL_FIRST = 108;  // 108-111
constexpr uint8_t TILE_SUBWAY_RAIL_LAST = 111;
// Buildings, zone (112-197) and special (198-255), start here; every lower
// id is a network piece or stands on a single tile.
constexpr uint8_t TILE_BUILDING_FIRST = 112;
constexpr uint8_t TILE_ZONE_BUILDING_FIRST = 112; // 112-197
constexpr uint8_t TILE_ZONE_BUILDING_LAST = 197;
constexpr uint8_t TILE_SPECIAL_FIRST = 198;       // 198-255

// Special buildings.
constexpr uint8_t TILE_HYDRO_1 = 198;
constexpr uint8_t TILE_HYDRO_2 = 199;
constexpr uint8_t TILE_WIND_POWER = 200;
constexpr uint8_t TILE_GAS_POWER = 201;
constexpr uint8_t TILE_OIL_POWER = 202;
constexpr uint8_t TILE_NUCLEAR_POWER = 203;
constexpr uint8_t TILE_SOLAR_POWER = 204;
constexpr uint8_t TILE_MICROWAVE_POWER = 205;
constexpr uint8_t TILE_FUSION_POWER = 206;
constexpr uint8_t TILE_COAL_POWER = 207;
constexpr uint8_t TILE_CITY_HALL = 208;
constexpr uint8_t TILE_HOSPITAL = 209;
constexpr uint8_t TILE_POLICE = 210;
constexpr uint8_t TILE_FIRE_STATION = 211;
constexpr uint8_t TILE_MUSEUM = 212;
constexpr uint8_t TILE_BIG_PARK = 213;
constexpr uint8_t TILE_SCHOOL = 214;
constexpr uint8_t TILE_STADIUM = 215;
constexpr uint8_t TILE_PRISON = 216;
constexpr uint8_t TILE_COLLEGE = 217;
constexpr uint8_t TILE_ZOO = 218;
constexpr uint8_t TILE_STATUE = 219;
constexpr uint8_t TILE_WATER_PUMP = 220;
constexpr uint8_t TILE_RUNWAY_1 = 221;
constexpr uint8_t TILE_RUNWAY_2 = 222;
constexpr uint8_t TILE_PIER = 223;
constexpr uint8_t TILE_CRANE = 224;
constexpr uint8_t TILE_TOWER = 225;
constexpr uint8_t TILE_MILITARY_TOWER = 226;
constexpr uint8_t TILE_SUPPORT_1 = 227;
constexpr uint8_t TILE_SUPPORT_2 = 228;
constexpr uint8_t TILE_SUPPORT_3 = 229;
constexpr uint8_t TILE_CIVIL_AIR = 230;
constexpr uint8_t TILE_MILITARY_AIR = 231;
constexpr uint8_t TILE_BARRACKS = 232;
constexpr uint8_t TILE_SUBWAY_STATION = 233;
constexpr uint8_t TILE_RADAR = 234;
constexpr uint8_t TILE_WATER_TOWER = 235;
constexpr uint8_t TILE_BUS_DEPOT = 236;
constexpr uint8_t TILE_RAIL_DEPOT = 237;
constexpr uint8_t TILE_CIVIL_PARKING = 238;
constexpr uint8_t TILE_MILITARY_PARKING = 239;
constexpr uint8_t TILE_WAREHOUSE = 240;
constexpr uint8_t TILE_MILITARY_WAREHOUSE = 241;
constexpr uint8_t TILE_STACKS = 242;
constexpr uint8_t TILE_MAYORS_HOUSE = 243;
constexpr uint8_t TILE_WATER_TREATMENT = 244;
constexpr uint8_t TILE_LIBRARY = 245;
constexpr uint8_t TILE_HANGAR = 246;
constexpr uint8_t TILE_CHURCH = 247;
constexpr uint8_t TILE_MARINA = 248;
constexpr uint8_t TILE_MISSILE_SILO = 249;
constexpr uint8_t TILE_DESALINIZATION = 250;
constexpr uint8_t TILE_ARCOLOGY_FIRST = 251; // 251-254
constexpr uint8_t TILE_ARCOLOGY_LAST = 254;
constexpr uint8_t TILE_DOME = 255;

// Footprint side per id 112-255 (index id - 112).
extern const int16_t g_buildingSizes[144];
// Side of the square covered by a building id (1 for ids below 112).
int BuildingSize(int id);

// ---- Zone byte of g_zoneLayer ----------------------------------------------
constexpr uint8_t ZONE_NONE = 0;
constexpr uint8_t ZONE_LIGHT_RES = 1;
constexpr uint8_t ZONE_DENSE_RES = 2;
constexpr uint8_t ZONE_LIGHT_COMM = 3;
constexpr uint8_t ZONE_DENSE_COMM = 4;
constexpr uint8_t ZONE_LIGHT_IND = 5;
constexpr uint8_t ZONE_DENSE_IND = 6;
constexpr uint8_t ZONE_MILITARY = 7;
constexpr uint8_t ZONE_AIRPORT = 8;
constexpr uint8_t ZONE_SEAPORT = 9;
constexpr uint8_t ZONE_CODE_MASK = 0x0F;
constexpr uint8_t ZONE_CORNER_MASK = 0xF0;

// Corner bits per rotation for the corners (first row, first column),
// (last row, first column), (last row, last column), (first row, last column).
extern const int16_t g_footprintCornerBits[4][4];

// ---- Tile flags of g_tileFlagLayer -----------------------------------------
constexpr uint8_t TILEFLAG_SALTWATER = 0x01;
constexpr uint8_t TILEFLAG_ROTATED = 0x02;
constexpr uint8_t TILEFLAG_WATER = 0x04;
constexpr uint8_t TILEFLAG_MARK = 0x08;
constexpr uint8_t TILEFLAG_WATERED = 0x10;
constexpr uint8_t TILEFLAG_PIPED = 0x20;
constexpr uint8_t TILEFLAG_POWERED = 0x40;
constexpr uint8_t TILEFLAG_CONDUCTS = 0x80;

// ---- Altitude word of g_altitudeLayer --------------------------------------
constexpr uint16_t ALTITUDE_LAND_MASK = 0x001F;  // bits 0-4
constexpr uint16_t ALTITUDE_WATER_MASK = 0x03E0; // bits 5-9
constexpr int ALTITUDE_WATER_SHIFT = 5;
constexpr uint16_t ALTITUDE_DEPTH_MASK = 0xFC00; // bits 10-15
constexpr int ALTITUDE_DEPTH_SHIFT = 10;
constexpr uint16_t ALTITUDE_CLEARED = 66;        // land 2, water level 2

inline int LandAltitude(uint16_t word) { return word & ALTITUDE_LAND_MASK; }
inline int WaterLevel(uint16_t word) { return (word & ALTITUDE_WATER_MASK) >> ALTITUDE_WATER_SHIFT; }
inline int TunnelDepth(uint16_t word) { return (word & ALTITUDE_DEPTH_MASK) >> ALTITUDE_DEPTH_SHIFT; }
// The visible height: the larger of land altitude and water level.
inline int VisibleHeight(uint16_t word)
{
    int land = LandAltitude(word), water = WaterLevel(word);
    return land > water ? land : water;
}

// ---- Label codes of g_labelLayer -------------------------------------------
constexpr uint8_t LABEL_NONE = 0;
constexpr uint8_t LABEL_SIGN_FIRST = 1;      // 1-50
constexpr uint8_t LABEL_SIGN_LAST = 50;
constexpr uint8_t LABEL_FACILITY_FIRST = 51; // 51-200
constexpr uint8_t LABEL_FACILITY_LAST = 200;
constexpr uint8_t LABEL_THING_FIRST = 201;   // 201-240
constexpr uint8_t LABEL_THING_LAST = 240;
constexpr uint8_t LABEL_NEIGHBOUR = 250;
constexpr uint8_t LABEL_TOXIC = 251;
constexpr uint8_t LABEL_FLOOD = 252;
constexpr uint8_t LABEL_RIOT_1 = 253;
constexpr uint8_t LABEL_RIOT_2 = 254;
constexpr uint8_t LABEL_FIRE = 255;

// ---- Records ---------------------------------------------------------------
// A moving thing (12 bytes). Slot 0 of g_thingTable is the bulldozer's work
// record; slots 1-39 hold moving things.
struct ThingRecord {
    uint8_t type;        // 0 = free slot
    uint8_t heading;     // 0-7
    uint8_t state;
    uint8_t row;
    uint8_t col;
    uint8_t height;      // above ground
    uint8_t rowOffset;   // position inside the tile, 0-16
    uint8_t colOffset;
    uint8_t destRow;
    uint8_t destCol;
    uint8_t coveredLabel; // label code the thing covers
    uint8_t extra;        // type-specific value
};
static_assert(sizeof(ThingRecord) == 12);
constexpr int THING_SLOTS = 40;

// A special building's record (8 bytes): kind = its tile id (0 = free).
struct FacilityRecord {
    uint8_t kind;
    uint8_t counter;
    int16_t value[3];
};
static_assert(sizeof(FacilityRecord) == 8);
constexpr int FACILITY_SLOTS = 150;

// A label: 25 UTF-16 characters including the terminator.
constexpr int LABEL_CHARS = 25;
struct LabelRecord {
    char16_t text[LABEL_CHARS];
};
static_assert(sizeof(LabelRecord) == 50);
constexpr int LABEL_SLOTS = 256;
constexpr int NEIGHBOUR_NAME_CHARS = 32;

// One budget line: [0..11] monthly bases, [12..23] monthly rates, [24] the
// current base, [25] the current rate, [26] year-to-date, [27] the estimate.
constexpr int BUDGET_MONTH_BASE = 0;
constexpr int BUDGET_MONTH_RATE = 12;
constexpr int BUDGET_BASE = 24;
constexpr int BUDGET_RATE = 25;
constexpr int BUDGET_YEAR_TO_DATE = 26;
constexpr int BUDGET_ESTIMATE = 27;
struct BudgetRow {
    int32_t v[28];
};
constexpr int BUDGET_ROWS = 16;
enum BudgetLine : int {
    BUDGET_RES_TAX = 0, BUDGET_COMM_TAX, BUDGET_IND_TAX, BUDGET_ORDINANCES, BUDGET_BONDS,
    BUDGET_POLICE, BUDGET_FIRE, BUDGET_HEALTH, BUDGET_SCHOOLS, BUDGET_COLLEGES,
    BUDGET_ROADS, BUDGET_HIGHWAYS, BUDGET_BRIDGES, BUDGET_RAIL, BUDGET_SUBWAY, BUDGET_TUNNELS
};
struct BudgetRecord {
    BudgetRow row[BUDGET_ROWS];
};
static_assert(sizeof(BudgetRecord) == 1792);

// The goal block of a scenario (54 bytes in the file, read field by field).
struct ScenarioGoals {
    int16_t disasterKind;
    uint8_t disasterRow;
    uint8_t disasterCol;
    int16_t monthsLeft;
    uint8_t reserved[2];
    uint32_t populationGoal;
    int32_t residentialGoal;
    int32_t commercialGoal;
    int32_t industrialGoal;
    int32_t fundsGoal;
    uint32_t landValueGoal;
    int16_t lifeExpectancyGoal;
    int16_t educationGoal;
    int32_t pollutionLimit;  // 0 = no limit
    int32_t crimeLimit;
    int32_t trafficLimit;
    uint8_t buildingGoalId1; // 0 = none
    uint8_t buildingGoalId2;
    int16_t buildingGoalCount1;
    int16_t buildingGoalCount2;
};
constexpr int SCENARIO_GOAL_BYTES = 54;

struct ScenarioRecord {
    int32_t active; // non-zero while a scenario runs
    int32_t spare;
    ScenarioGoals goals;
};

// ---- Map layers (row-pointer tables into one block per layer) --------------
extern uint16_t* g_altitudeLayer[MAP_SIZE];
extern uint8_t* g_buildingLayer[MAP_SIZE];
extern uint8_t* g_zoneLayer[MAP_SIZE];
extern uint8_t* g_terrainLayer[MAP_SIZE];
extern uint8_t* g_undergroundLayer[MAP_SIZE];
extern uint8_t* g_labelLayer[MAP_SIZE];
extern uint8_t* g_tileFlagLayer[MAP_SIZE];
extern uint16_t* g_scratchLayer[MAP_SIZE];

// ---- Overlay maps ----------------------------------------------------------
// 64 x 64, one cell per 2 x 2 tiles: cell of (row, col) is [row / 2][col / 2].
extern uint8_t* g_trafficMap[MAP_SIZE_64];
extern uint8_t* g_pollutionMap[MAP_SIZE_64];
extern uint8_t* g_landValueMap[MAP_SIZE_64];
extern uint8_t* g_crimeMap[MAP_SIZE_64];
// 32 x 32, one cell per 4 x 4 tiles: cell of (row, col) is [row / 4][col / 4].
extern uint8_t* g_policeMap[MAP_SIZE_32];
extern uint8_t* g_fireMap[MAP_SIZE_32];
extern uint8_t* g_densityMap[MAP_SIZE_32];
extern uint8_t* g_growthMap[MAP_SIZE_32]; // 127 = no change

// ---- Record tables ---------------------------------------------------------
extern ThingRecord* g_thingTable;       // 40 slots
extern FacilityRecord* g_facilityTable; // 150 slots
extern LabelRecord* g_labelTable;       // 256 labels
extern char16_t g_neighbourNames[4][NEIGHBOUR_NAME_CHARS];
extern BudgetRecord* g_budget;
extern ScenarioRecord g_scenario;

// Graph history: 16 series of 52 samples in one block; series i at i x 52.
constexpr int GRAPH_SERIES = 16;
constexpr int GRAPH_SAMPLES = 52;
extern int32_t* g_graphHistory;
extern int32_t* g_graphMaxima; // 16 scale maxima

// ---- Statistic blocks ------------------------------------------------------
extern int32_t* g_monthlyTotals;        // [8]
extern int32_t* g_zoneTotals;           // [3]
extern int16_t* g_neighbourNameIds;     // [4]
extern int32_t* g_neighbourPopulation;  // [4]
extern int32_t* g_neighbourGnp;         // [4]
extern int32_t* g_neighbourSpare;       // [4]
extern uint32_t* g_ageGroupPopulation;  // [20]
extern uint32_t* g_ageGroupEducation;   // [20]
extern uint32_t* g_ageGroupHealth;      // [20]
extern int32_t* g_industryRatios;       // [11]
extern int16_t* g_industryTaxRates;     // [11]
extern int16_t* g_industryDemand;       // [11]
extern int16_t* g_buildingCounts;       // [256] tiles per id outside military zones
extern int16_t* g_militaryCounts;       // [16] military-zone tiles by slot
extern int16_t g_subwayTileCount;       // subway tiles outside military zones

constexpr int AGE_GROUPS = 20;
constexpr int INDUSTRIES = 11;

// Military count slot of a tile id (0 for every id that has no slot).
int MilitarySlot(int id);

// ---- Tile accessors: coordinates outside 0-127 change nothing --------------
inline bool OnMap(int row, int col)
{
    return row >= 0 && row < MAP_SIZE && col >= 0 && col < MAP_SIZE;
}
void SetTileBuilding(int16_t row, int16_t col, uint8_t id);
void SetTileUnderground(int16_t row, int16_t col, uint8_t id);
uint8_t TestTileFlags(int16_t row, int16_t col, uint8_t mask);
void SetTileFlags(int16_t row, int16_t col, uint8_t bits);
void ClearTileFlags(int16_t row, int16_t col, uint8_t bits);
void SetTileAltitude(int16_t row, int16_t col, int altitude);
void SetTileDepth(int16_t row, int16_t col, int depth);
// Replaces bits 5-9 of the altitude word (the water surface level 0-31).
void SetTileWaterLevel(int16_t row, int16_t col, int level);
void SetTileZone(int16_t row, int16_t col, uint8_t zone);
void SetTileCorners(int16_t row, int16_t col, uint8_t bits);

// True for underground bytes that are subway pieces (1-15, 31, 32, 34, 35).
bool IsSubwayPiece(uint8_t underground);

// Zeroes the 256 counts of g_buildingCounts, then counts the building id of
// every tile outside military zones (after a reset or a load).
void CountBuildings();

// ---- Allocation -----------------------------------------------------------
bool AllocateWorld();
bool AllocateGraphHistory();
void FreeWorld();
bool WorldAllocated();

// Test hook: makes the n-th allocation from now on fail (0 = none).
void SetWorldAllocationFailure(int n);

// ---- Building sprite heights (filled by the graphics) ----------------------
// Height in pixels of each tile id's zoom-0 sprite, 0 while none is loaded.
// The plane crash test reads it; the graphics fills it after loading the
// sprite archives, so the simulation never depends on the graphics.
extern int16_t g_buildingSpriteHeights[256];
