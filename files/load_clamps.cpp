#include "files/city_file.h"

#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/world.h"

// A city file written by the game only holds values inside these ranges; a
// damaged or hand-made one may hold anything, and later code uses these
// values to index tables and to address tiles. Each is brought into its
// range here, so a valid file is unchanged.

namespace {

template <typename T>
void Clamp(T& v, int lo, int hi)
{
    if (v < lo)
        v = static_cast<T>(lo);
    else if (v > hi)
        v = static_cast<T>(hi);
}

// Values outside the range mean "none".
template <typename T>
void OrNone(T& v, int lo, int hi, int none)
{
    if (v < lo || v > hi)
        v = static_cast<T>(none);
}

constexpr int LAST_TILE = MAP_SIZE - 1;
constexpr int LAST_TERRAIN_CODE = 71;     // the rotation tables cover codes 0-71
constexpr int LAST_UNDERGROUND_CODE = 35; // subway and pipe pieces 1-35
constexpr int LAST_THING_TYPE = 16;
constexpr int LAST_DISASTER_KIND = 18;
constexpr int LAST_GRADE = 12;            // "F" ... "A+"
constexpr int LAST_SPORT = 4;
constexpr int LAST_WEATHER_KIND = 11;
constexpr int LAST_MILESTONE = 10;

bool HasGrade(uint8_t kind)
{
    return kind == TILE_HOSPITAL || kind == TILE_SCHOOL || kind == TILE_COLLEGE || kind == TILE_LIBRARY ||
           (kind >= TILE_ARCOLOGY_FIRST && kind <= TILE_ARCOLOGY_LAST);
}

void ClampLayers()
{
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            OrNone(g_terrainLayer[r][c], 0, LAST_TERRAIN_CODE, 0);
            OrNone(g_undergroundLayer[r][c], 0, LAST_UNDERGROUND_CODE, 0);
        }
    }
}

void ClampThings()
{
    for (int s = 0; s < THING_SLOTS; ++s) {
        ThingRecord& t = g_thingTable[s];
        OrNone(t.type, 0, LAST_THING_TYPE, 0);
        Clamp(t.heading, 0, 7);
        Clamp(t.row, 0, LAST_TILE);
        Clamp(t.col, 0, LAST_TILE);
        // Sub-tile offsets, or a train engine's next tile.
        Clamp(t.rowOffset, 0, LAST_TILE);
        Clamp(t.colOffset, 0, LAST_TILE);
    }
}

void ClampFacilities()
{
    for (int i = 0; i < FACILITY_SLOTS; ++i) {
        FacilityRecord& f = g_facilityTable[i];
        if (f.kind != 0 && f.kind < TILE_SPECIAL_FIRST)
            f.kind = 0;
        if (HasGrade(f.kind))
            Clamp(f.counter, 0, LAST_GRADE);
        if (f.kind == TILE_STADIUM) {
            Clamp(f.value[1], 0, LAST_SPORT);
            Clamp(f.value[2], 0, LABEL_SLOTS - 1); // the label of the club's name
        }
    }
}

void ClampNewspapers()
{
    if (g_newspapers) {
        for (int p = 0; p < NEWSPAPERS; ++p) {
            NewspaperRecord& n = g_newspapers[p];
            Clamp(n.name, 0, 5);
            Clamp(n.layout, 0, 2);
            Clamp(n.priceRow, 0, 2);
            Clamp(n.column, 0, 5);
            Clamp(n.weatherTitle, 0, 5);
        }
    }
    for (int s = 0; s < NEWS_QUEUE_SLOTS; ++s)
        OrNone(g_newsQueue[s].kind, 0, STORY_KINDS - 1, 0);
    Clamp(g_currentNewspaper, 0, NEWSPAPERS - 1);
}

} // namespace

void ClampLoadedWorld()
{
    Clamp(g_gameMode, GAME_MODE_TERRAIN, GAME_MODE_DISASTER);
    Clamp(g_mapRotation, 0, 3);
    Clamp(g_difficulty, 1, 3);
    Clamp(g_bondCount, 0, MAX_BONDS);
    Clamp(g_milestoneLevel, 0, LAST_MILESTONE);
    Clamp(g_weatherKind, 0, LAST_WEATHER_KIND);
    OrNone(g_pendingDisaster, 0, LAST_DISASTER_KIND, 0);
    OrNone(g_disasterKind, 0, LAST_DISASTER_KIND, 0);
    OrNone(g_disasterThingSlot, 0, THING_SLOTS - 1, -1);
    Clamp(g_disasterPos.row, 0, LAST_TILE);
    Clamp(g_disasterPos.col, 0, LAST_TILE);
    Clamp(g_cityCenterRow, 0, LAST_TILE);
    Clamp(g_cityCenterCol, 0, LAST_TILE);
    Clamp(g_loadedViewRow, 0, LAST_TILE);
    Clamp(g_loadedViewCol, 0, LAST_TILE);
    Clamp(g_loadedViewZoom, 0, 2);
    ClampLayers();
    ClampThings();
    ClampFacilities();
    ClampNewspapers();
}
