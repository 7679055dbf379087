/*
 * Defines the storage and starting values of the simulation's shared state, from calendar and
 * funds to weather and disasters. Variables without an initializer start at zero or empty. Other
 * code works on these globals directly: UpdateCityMaps rewrites the pollution, land value and
 * crime totals and reads the sewage, industry and prison values as they stand.
 */
#include "simulation/city_state.h"

int16_t g_gameMode = GAME_MODE_CITY;
int16_t g_mapRotation;

int32_t g_tickCount;
int16_t g_month;
int16_t g_season;
int16_t g_year;
int16_t g_startYear = 1900;
int32_t g_yearEndPending;

int32_t g_cityFunds;
int16_t g_difficulty = 1;
int32_t g_bondCount;
int16_t g_bondRates[MAX_BONDS];
int32_t g_bondRateSum;
int32_t g_ordinanceFlags;

int16_t g_milestoneLevel;
// The closing 0 breaks the rising order, so a plain "at least the threshold" test would pass there
// for any non-negative value.
const int32_t g_milestoneThresholds[11] = {2000,   10000,   30000,   60000,   90000,  120000,
                                           500000, 1000000, 5000000, 10000000, 0};

int32_t g_cityValue;
int32_t g_landValueTotal;
uint32_t g_crimeTotal;
uint32_t g_trafficTotal;
int32_t g_pollutionTotal;
int32_t g_miscReserved[2];
int32_t g_cumulativePopulation;
int32_t g_workForcePercent;
uint32_t g_lifeExpectancy;
uint32_t g_educationQuotient;
int32_t g_population;
int32_t g_populationGain;
int32_t g_populationLoss;
int32_t g_prevResidential;
int32_t g_unemploymentPercent;
int32_t g_arcologyPopulation;
int32_t g_developedTileCount;
uint32_t g_powerPercent;
uint32_t g_waterPercent;
int16_t g_sewageTreated;
// In tile coordinates; UpdateLandValue halves them to 64 x 64 cells, so 64 becomes cell 32.
int16_t g_cityCenterRow = 64;
int16_t g_cityCenterCol = 64;
int16_t g_demand[8];

uint32_t g_nationalPopulation;
uint32_t g_nationalGnp;
int16_t g_interestRate = 1;
int16_t g_economyState;
int16_t g_industryConcentration;
int16_t g_heavyIndustryLevel;
int16_t g_inventionYears[INVENTIONS];

uint8_t g_temperature = 150;
uint8_t g_windSpeed = 10;
uint8_t g_rainfall = 15;
uint8_t g_weatherKind = 4;

int16_t g_roadConnections;
int16_t g_railConnections;
int32_t g_trafficReportTime;
int32_t g_busRiders;
int32_t g_railRiders;
int32_t g_subwayRiders;

int16_t g_currentToolGroup = TOOL_CENTER;
int16_t g_toolItem[TOOL_GROUPS];
int32_t g_toolAvailable[TOOL_GROUPS];

int16_t g_stadiumTeamMask;
uint16_t g_arrestTotal;
// Added to 5 in the police strength: at 100 percent funding, 0 gives 250 and 1 gives 300, halved
// without power.
int16_t g_prisonsHaveRoom;

uint8_t g_militaryStatus;

int16_t g_pendingDisaster;
DisasterPos g_disasterPos;
// Slot 0 is a real slot, used by the bulldozer, so the start value has to be negative.
int16_t g_disasterThingSlot = -1;
int16_t g_disasterKind;
int32_t g_disasterActive;

int16_t g_seaLevel;
int32_t g_terrainHills = 12;
int32_t g_terrainWater = 5;
int32_t g_terrainTrees = 15;
int32_t g_terrainRiver = 1;
int32_t g_terrainCoast = 0;
int32_t g_keepEditedMap;

int32_t g_autoBudget;
int32_t g_autoGoto;
int32_t g_noDisasters;

int32_t g_newsSubscription;
int32_t g_newsExtra = 1;
int16_t g_currentNewspaper;

std::u16string g_cityName;
const int16_t g_inventionBaseYears[INVENTIONS] = {1940, 1950, 1980, 1970, 2020, 2050, 1920, 1920, 1910,
                                                  1900, 1925, 1980, 1990, 2040, 2090, 2140, 2190};

uint32_t g_powerProduced;
uint32_t g_waterSupply;

int16_t g_loadedViewRow = 64;
int16_t g_loadedViewCol = 64;
int16_t g_loadedViewZoom = 1;
int16_t g_miscReservedShort;
std::u16string g_cityFilePath;

int16_t g_floodTicks;
int16_t g_stormTicks;

namespace {
NewspaperRecord g_newspaperStorage[NEWSPAPERS];
} // namespace
// The array is local to this file and reached through this pointer, so sizeof here gives the
// pointer's size; the storage is static and must not be freed.
NewspaperRecord* g_newspapers = g_newspaperStorage;
