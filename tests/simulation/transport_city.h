#pragma once
// A test city built in code with every kind of traffic: planes and
// helicopters, trains and subway trains, a ship and boats. Used by the moving
// thing tests and by the command line's run tests.

#include "tests/simulation/things_fixture.h"
#include "tests/simulation/zones_city.h"

namespace transport_city {

using namespace things_fixture;

// A small grown city (the zone tests' grid with its plant) with everything
// moving things start from: an airport zone with a runway, rail depots on a
// loop with a spur and a subway stretch between two connectors, a marina and
// a seaport on the sea. Power reaches them through a line.
struct Sign {
    int row, col, code;
};
inline const Sign kSigns[] = {{54, 20, 3}, {70, 50, 4}, {62, 8, 5}, {110, 60, 6}, {102, 75, 7}, {83, 40, 8}};

inline void Conduct(int r, int c)
{
    SetTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_CONDUCTS | TILEFLAG_POWERED);
}

inline void PowerLine(int r0, int c0, int r1, int c1)
{
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            Build(r, c, TILE_POWERLINE_BASE);
            Conduct(r, c);
        }
}

inline void BuildTransportCity()
{
    g_cityFunds = 50000000; // for the tools that lay the grid out
    zones_city::Build(3); // rows and columns 16-40, the plant above
    // Airport zone under the grid, reached by a power line across the grid's
    // last road at (40, 20), with a runway along column 28.
    for (int r = 41; r <= 50; ++r)
        for (int c = 16; c <= 40; ++c) {
            SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(c), ZONE_AIRPORT);
            Conduct(r, c);
        }
    zones_city::ToolHand().Use(TOOL_POWER, 0, 39, 20, 41, 20);
    for (int r = 42; r <= 49; ++r) {
        Build(r, 28, TILE_RUNWAY_1);
        SetTileFlags(static_cast<int16_t>(r), 28, TILEFLAG_ROTATED);
    }
    PowerLine(51, 16, 51, 64);
    PowerLine(52, 64, 96, 64);
    PowerLine(96, 30, 96, 63);

    // Two depots above the rail loop (rows 54-70, columns 16-60).
    for (int c0 : {30, 44})
        for (int r = 52; r <= 53; ++r)
            for (int c = c0; c <= c0 + 1; ++c) {
                Build(r, c, TILE_RAIL_DEPOT);
                Conduct(r, c);
            }
    Rail(54, 16, 54, 60);
    Rail(70, 16, 70, 60);
    Rail(54, 16, 70, 16);
    Rail(54, 60, 70, 60);
    Rail(62, 5, 62, 15); // a spur to a dead end
    // Down from the loop's bottom row into the subway and up again to a
    // dead end.
    Build(71, 40, 108);
    for (int r = 72; r <= 79; ++r)
        SetTileUnderground(static_cast<int16_t>(r), 40, 1);
    Build(80, 40, 110);
    Rail(81, 40, 85, 40);

    // The sea, a marina on its shore and a seaport with crane and pier.
    Water(100, 0, 127, 127);
    for (int r = 97; r <= 99; ++r)
        for (int c = 30; c <= 32; ++c) {
            Build(r, c, TILE_MARINA);
            Conduct(r, c);
        }
    for (int r = 94; r <= 99; ++r)
        for (int c = 70; c <= 80; ++c)
            SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(c), ZONE_SEAPORT);
    Build(98, 75, TILE_CRANE);
    Build(100, 75, TILE_PIER);

    for (const Sign& s : kSigns)
        g_labelLayer[s.row][s.col] = static_cast<uint8_t>(s.code);
    g_cityFunds = 50000000;
}

} // namespace transport_city
