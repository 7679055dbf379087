#pragma once
// The city's scalar state shared by the passes, the tools, the files and the
// windows: calendar, funds, statistics, the nation, weather, disasters and
// the options the simulation reads. The map layers and record tables are in
// world.h; values used by one area only live with that area.

#include <cstdint>

// ---- Game mode ------------------------------------------------------------
constexpr int16_t GAME_MODE_TERRAIN = 0;
constexpr int16_t GAME_MODE_CITY = 1;
constexpr int16_t GAME_MODE_DISASTER = 2;
extern int16_t g_gameMode;
extern int16_t g_mapRotation; // 0-3

// ---- Calendar -------------------------------------------------------------
constexpr int DAYS_PER_MONTH = 25;
constexpr int MONTHS_PER_YEAR = 12;
constexpr int DAYS_PER_YEAR = 300;
extern int32_t g_tickCount;      // days since the city's start
extern int16_t g_month;          // 0 = January
extern int16_t g_season;         // ((month + 1) mod 12) / 3
extern int16_t g_year;           // years since the start
extern int16_t g_startYear;      // calendar year of day 0
extern int32_t g_yearEndPending; // set in month 11, consumed at the next month 0

// ---- Money and the new-city settings ----------------------------------------
extern int32_t g_cityFunds;
// A 64-bit result held to the 32-bit range where it is stored.
constexpr int32_t SaturateToInt32(int64_t v)
{
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}
// Adds a sum of money to the funds, stopping at the 32-bit limits.
inline void AddToFunds(int64_t amount)
{
    g_cityFunds = SaturateToInt32(static_cast<int64_t>(g_cityFunds) + amount);
}
extern int16_t g_difficulty; // 1-3
extern int32_t g_bondCount;  // 0-50
constexpr int MAX_BONDS = 50;
extern int16_t g_bondRates[MAX_BONDS]; // percent, oldest first
extern int32_t g_bondRateSum;
extern int32_t g_ordinanceFlags; // bit i = ordinance i enacted

// ---- Milestones -------------------------------------------------------------
extern int16_t g_milestoneLevel;
extern const int32_t g_milestoneThresholds[11]; // ended by 0

// ---- Statistics ---------------------------------------------------------------
extern int32_t g_cityValue;
extern int32_t g_landValueTotal;
extern uint32_t g_crimeTotal;
extern uint32_t g_trafficTotal;
extern int32_t g_pollutionTotal;
extern int32_t g_miscReserved[2]; // kept for the city file, used by nothing else
extern int32_t g_cumulativePopulation;
extern int32_t g_workForcePercent;
extern uint32_t g_lifeExpectancy;
extern uint32_t g_educationQuotient;
extern int32_t g_population;
extern int32_t g_populationGain;
extern int32_t g_populationLoss;
extern int32_t g_prevResidential;
extern int32_t g_unemploymentPercent;
extern int32_t g_arcologyPopulation;
extern int32_t g_developedTileCount;
extern uint32_t g_powerPercent;
extern uint32_t g_waterPercent;
extern int16_t g_sewageTreated;
extern int16_t g_cityCenterRow;
extern int16_t g_cityCenterCol;
extern int16_t g_demand[8]; // [0..2] residential, commercial, industrial, -2000 to 2000

// ---- The nation and the economy ------------------------------------------------
extern uint32_t g_nationalPopulation;
extern uint32_t g_nationalGnp;
extern int16_t g_interestRate;
extern int16_t g_economyState;
extern int16_t g_industryConcentration;
extern int16_t g_heavyIndustryLevel;
constexpr int INVENTIONS = 17;
extern int16_t g_inventionYears[INVENTIONS]; // 0 = available

// ---- Weather ---------------------------------------------------------------------
extern uint8_t g_temperature;
extern uint8_t g_windSpeed;
extern uint8_t g_rainfall;
extern uint8_t g_weatherKind;

// ---- Transport ---------------------------------------------------------------------
extern int16_t g_roadConnections;
extern int16_t g_railConnections;
extern int32_t g_trafficReportTime;
extern int32_t g_busRiders;
extern int32_t g_railRiders;
extern int32_t g_subwayRiders;

// ---- Tools ---------------------------------------------------------------------------
constexpr int TOOL_GROUPS = 18;
constexpr int TOOL_ITEMS = 12;
enum ToolGroup : int16_t {
    TOOL_BULLDOZE = 0, TOOL_STREAM, TOOL_REDALERT, TOOL_POWER, TOOL_WATER, TOOL_BUILDINGS,
    TOOL_ROADS, TOOL_RR, TOOL_PORT, TOOL_RES, TOOL_COMM, TOOL_IND, TOOL_EDU, TOOL_EM, TOOL_REC,
    TOOL_SIGN, TOOL_QUERY, TOOL_CENTER
};
extern int16_t g_currentToolGroup;
extern int16_t g_toolItem[TOOL_GROUPS];
extern int32_t g_toolAvailable[TOOL_GROUPS]; // bit n = item n may be chosen

// ---- Facilities, prisons, stadiums -------------------------------------------------------
extern int16_t g_stadiumTeamMask;
extern uint16_t g_arrestTotal;
extern int16_t g_prisonsHaveRoom;

// ---- Military ----------------------------------------------------------------------------
constexpr uint8_t MILITARY_NONE = 0;
constexpr uint8_t MILITARY_DECLINED = 1;
constexpr uint8_t MILITARY_ARMY = 2;
constexpr uint8_t MILITARY_AIR_FORCE = 3;
constexpr uint8_t MILITARY_NAVY = 4;
constexpr uint8_t MILITARY_MISSILE_SILOS = 5;
extern uint8_t g_militaryStatus;

// ---- Disasters ---------------------------------------------------------------------------
extern int16_t g_pendingDisaster;
struct DisasterPos {
    int32_t row;
    int32_t col;
};
extern DisasterPos g_disasterPos; // where the requested disaster is to start
extern int16_t g_disasterThingSlot; // -1 outside disasters
extern int16_t g_disasterKind;
extern int32_t g_disasterActive;

// ---- Terrain -------------------------------------------------------------------------------
extern int16_t g_seaLevel;
extern int32_t g_terrainHills;
extern int32_t g_terrainWater;
extern int32_t g_terrainTrees;
extern int32_t g_terrainRiver;
extern int32_t g_terrainCoast;
extern int32_t g_keepEditedMap; // the edited map survives the next new city

// ---- Options the simulation reads (kept by the shell's settings) ---------------------------
extern int32_t g_autoBudget;
extern int32_t g_autoGoto;
extern int32_t g_noDisasters;

// ---- Newspaper state kept with the city ------------------------------------------------------
extern int32_t g_newsSubscription;
extern int32_t g_newsExtra;
extern int16_t g_currentNewspaper;

// ---- The city's name and the new-city settings ----------------------------------------------
#include <string>
extern std::u16string g_cityName;
extern const int16_t g_inventionBaseYears[INVENTIONS];

// ---- Power grid and water system -------------------------------------------------------------
extern uint32_t g_powerProduced; // total plant output found by the last power pass (power units)
extern uint32_t g_waterSupply;   // total supply of the water networks found by the last water pass

// ---- Values kept for the city file ----------------------------------------------------------
// The view's centre tile and zoom as the last loaded city file gave them; the
// shell centres its view on them after a load.
extern int16_t g_loadedViewRow;
extern int16_t g_loadedViewCol;
extern int16_t g_loadedViewZoom;
extern int16_t g_miscReservedShort; // kept for the city file, used by nothing else
extern std::u16string g_cityFilePath; // path of the current city file

// Disaster spread counters: flood strength and hurricane gusts left.
extern int16_t g_floodTicks;
extern int16_t g_stormTicks;

// ---- Newspaper styles saved with the city (the story queue is in news.h) ------------------------
// The style of one paper (5 index bytes: name, layout, price row, column, weather title).
struct NewspaperRecord {
    uint8_t name;
    uint8_t layout;
    uint8_t priceRow;
    uint8_t column;
    uint8_t weatherTitle;
};
static_assert(sizeof(NewspaperRecord) == 5);
constexpr int NEWSPAPERS = 6;
extern NewspaperRecord* g_newspapers; // 6 papers
