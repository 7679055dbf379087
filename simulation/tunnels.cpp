/*
 * Builds a road tunnel in two phases: BuildRoadTunnel first walks from the entrance through the
 * hill without changing anything, then asks the player, takes the money and writes the tiles. The
 * walk fixes the direction, the length and the exit, and any refusal during it leaves map and
 * funds untouched. The second phase repeats the same steps to store each tile's depth, and Portal
 * finishes both ends.
 */
#include "simulation/tunnels.h"

#include "platform/core/strings.h"
#include "simulation/bridges.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/world.h"

namespace {

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// A portal may stand on clear land, rubble or trees with nothing below.
bool PortalTileFree(int row, int col)
{
    int id = g_buildingLayer[row][col];
    // Id 13, the park, passes as well. BuildRoadTunnel repeats these tests for the exit, where
    // each refusal has its own message.
    return id < 14 && id != TILE_RADIOACTIVE && g_undergroundLayer[row][col] == 0;
}

int Alt(int row, int col)
{
    // Takes only the land bits; water level and tunnel depth share the same word.
    return LandAltitude(g_altitudeLayer[row][col]);
}

void Portal(int16_t row, int16_t col, int id)
{
    CSimHost& host = Host();
    SetTileBuilding(row, col, static_cast<uint8_t>(id));
    // A portal has depth 1, not 0, because the walk in BuildRoadTunnel recognises an existing
    // tunnel by a non-zero depth.
    SetTileDepth(row, col, 1);
    for (int d = 0; d < 4; ++d)
        JoinRoadPiece(static_cast<int16_t>(row + g_dirRowDelta[d]), static_cast<int16_t>(col + g_dirColDelta[d]));
    host.InvalidateTile(row, col);
}

std::u16string WithPrice(std::u16string text, const std::u16string& price)
{
    // Only the first placeholder is replaced; a text without one comes back unchanged.
    size_t at = text.find(u"%s");
    if (at != std::u16string::npos)
        text.replace(at, 2, price);
    return text;
}

} // namespace

int TunnelDirection(int slopeCode)
{
    // Slopes 1, 2, 3, 4 give directions 3, 0, 1, 2, used as indexes into the direction delta
    // tables.
    return (slopeCode + 2) & 3;
}

int BuildRoadTunnel(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || !PortalTileFree(row, col))
        return 0;
    CSimHost& host = Host();
    int s = g_terrainLayer[row][col];
    if (!InRange(s, 1, 4)) {
        host.ShowMessage(MSG_TUNNEL_NOT_HILLSIDE);
        return 0;
    }
    int d = TunnelDirection(s);
    // The opposite slope: 1 pairs with 3 and 2 with 4.
    int exitSlope = (s + 1) % 4 + 1;
    int entranceAlt = Alt(row, col);
    int r = row, c = col, n = 0;
    for (;;) {
        // Each pass checks the current tile, starting with the entrance, before its layers are
        // read. Row or column 127 is refused here, though the exit itself may lie there.
        if (!InRange(r, 0, MAP_SIZE - 2) || !InRange(c, 0, MAP_SIZE - 2)) {
            host.ShowMessage(MSG_TUNNEL_CITY_LIMITS);
            return 0;
        }
        if (TunnelDepth(g_altitudeLayer[r][c]) != 0) {
            host.ShowMessage(MSG_TUNNEL_CROSSES_TUNNEL);
            return 0;
        }
        int depth = Alt(r, c) - entranceAlt;
        if (depth > TUNNEL_MAX_DEPTH) {
            host.ShowMessage(MSG_TUNNEL_TOO_DEEP);
            return 0;
        }
        int under = g_undergroundLayer[r][c];
        // Underground pieces matter only where the land is one step above the entrance; 0, 33 and
        // values above 35 do not block.
        if (depth == 1 && !(under == 0 || under == 33 || under > 35)) {
            host.ShowMessage(MSG_TUNNEL_SUBWAY_OR_SEWER);
            return 0;
        }
        r += g_dirRowDelta[d];
        c += g_dirColDelta[d];
        ++n;
        // The walk goes on while the land is higher than the entrance. The first tile that is not
        // becomes the exit candidate, and n counts the steps to it.
        if (OnMap(r, c) && Alt(r, c) > entranceAlt)
            continue;
        break;
    }
    // The exit: on the map, on the opposite slope, and as free as the
    // entrance had to be.
    if (!OnMap(r, c) || g_terrainLayer[r][c] != exitSlope) {
        host.ShowMessage(MSG_TUNNEL_UNSTABLE_EXIT);
        return 0;
    }
    int exitId = g_buildingLayer[r][c];
    if (exitId >= 14 || exitId == TILE_RADIOACTIVE) {
        host.ShowMessage(MSG_TUNNEL_UNSTABLE_EXIT);
        return 0;
    }
    if (g_undergroundLayer[r][c] != 0) {
        host.ShowMessage(MSG_TUNNEL_SUBWAY_OR_SEWER);
        return 0;
    }
    // The entrance is not in n, hence the one added: four steps make five tiles and cost 750.
    int32_t price = (n + 1) * TUNNEL_TILE_COST;
    std::u16string question = WithPrice(LoadString(MSG_TUNNEL_QUESTION), host.MoneyText(price));
    if (host.MessageBoxText(question, QUESTION_YES_NO) != ANSWER_YES)
        return 0;
    if (price > g_cityFunds) {
        ShowEngineersReport(MSG_COSTS_EXCEED_FUNDS);
        return 0;
    }
    g_cityFunds -= price;
    host.UpdateTitleLine();

    Portal(row, col, TILE_TUNNEL_FIRST - 1 + s);
    r = row, c = col;
    for (int k = 1; k <= n; ++k) {
        r += g_dirRowDelta[d];
        c += g_dirColDelta[d];
        // Land 3 above the entrance stores 4. The largest allowed difference, 30, stores 31, which
        // fits the six depth bits.
        SetTileDepth(static_cast<int16_t>(r), static_cast<int16_t>(c), Alt(r, c) - entranceAlt + 1);
        host.InvalidateTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
    // Comes after the loop because the loop also writes the exit's depth, which Portal sets to 1.
    // An entrance of slope 1 gets id 63 and its exit 65.
    Portal(static_cast<int16_t>(r), static_cast<int16_t>(c), TILE_TUNNEL_FIRST + (s + 1) % 4);
    return 1;
}
