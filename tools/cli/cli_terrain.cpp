// A generated landscape for `new` and `run`: --terrain with the generator's
// settings --coast, --river, --hills, --water and --trees (their defaults
// those of a new city). The summary then carries a "terrain" object.
#include "tools/cli/cli.h"

#include "simulation/city_state.h"
#include "simulation/terrain.h"
#include "simulation/world.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Set by GenerateFromArgs and tested by AddTerrainSummary, so a run that generated nothing gets no
// "terrain" key.
bool g_terrainGenerated = false;

struct Setting {
    const char* option;
    int32_t* value;
    long max;
};

// One table drives the argument check, the parsing and the summary; a row added here reaches all
// three, but its option must also be named in Registration.
const Setting kSettings[] = {
    {"--coast", &g_terrainCoast, 1},
    {"--river", &g_terrainRiver, 1},
    {"--hills", &g_terrainHills, TERRAIN_AMOUNT_MAX},
    {"--water", &g_terrainWater, TERRAIN_AMOUNT_MAX},
    {"--trees", &g_terrainTrees, TERRAIN_AMOUNT_MAX},
};

void CheckTerrainArgs(const CliArgs& args)
{
    // The test is whether a value was given, not whether it is nonzero: --coast 0 without
    // --terrain is refused too.
    for (const Setting& s : kSettings)
        if (args.GetInt(s.option, 0, s.max) && !args.Has("--terrain"))
            throw CliError{std::string(s.option) + " needs --terrain"};
}

void GenerateFromArgs(const CliArgs& args)
{
    if (!args.Has("--terrain"))
        return;
    // Must come before GenerateTerrain, which is passed these globals; an option left out keeps
    // the value its global already has.
    for (const Setting& s : kSettings)
        if (std::optional<long> v = args.GetInt(s.option, 0, s.max))
            *s.value = static_cast<int32_t>(*v);
    GenerateTerrain(g_terrainCoast, g_terrainRiver, g_terrainHills, g_terrainWater, g_terrainTrees);
    g_terrainGenerated = true;
}

void AddTerrainSummary(Json& summary)
{
    if (!g_terrainGenerated)
        return;
    int water = 0, salt = 0, trees = 0, highest = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            uint8_t flags = g_tileFlagLayer[r][c];
            water += (flags & TILEFLAG_WATER) != 0;
            // Counts only tiles that are water as well, so saltWaterTiles never exceeds
            // waterTiles.
            salt += (flags & TILEFLAG_WATER) && (flags & TILEFLAG_SALTWATER);
            uint8_t id = g_buildingLayer[r][c];
            trees += id >= TILE_TREES_FIRST && id <= TILE_TREES_LAST;
            int land = LandAltitude(g_altitudeLayer[r][c]);
            highest = land > highest ? land : highest;
        }
    // 16 hex digits and the terminator take 17 of the 24 bytes; leading zeros are kept, so 0x1f
    // ends in "001f".
    char checksum[24];
    std::snprintf(checksum, sizeof checksum, "%016" PRIx64, TerrainChecksum());
    Json t = Json::Object();
    // Skipping the two dashes turns "--coast" into the key "coast"; reading the globals reports
    // settings that were not given as well.
    for (const Setting& s : kSettings)
        t.Set(s.option + 2, static_cast<int>(*s.value));
    t.Set("seaLevel", static_cast<int>(g_seaLevel));
    t.Set("waterTiles", water);
    t.Set("saltWaterTiles", salt);
    t.Set("treeTiles", trees);
    t.Set("highestAltitude", highest);
    t.Set("checksum", std::string(checksum));
    summary.Set("terrain", t);
}

// Constructing g_registration during static initialization hooks this code into the driver without
// a call from elsewhere.
struct Registration {
    Registration()
    {
        AddNewCityStep({{"--coast", "--river", "--hills", "--water", "--trees"}, {"--terrain"}}, CheckTerrainArgs,
                       GenerateFromArgs);
        AddSummaryExtension(AddTerrainSummary);
    }
} g_registration;

} // namespace
