/*
 * Offers the player a military base and, when accepted, looks for land to put it on. Random 8 x 8
 * squares are tried first, and a dry, level one becomes an air force or army base. If no try finds
 * enough dry land, six scattered 3 x 3 missile sites are sought instead. The outcome goes to
 * g_militaryStatus, and tiles change only once the whole search has succeeded.
 */
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

namespace {

constexpr int MSG_MILITARY_OFFER = 240;
constexpr int MSG_ARMY_BASE = 241;
constexpr int MSG_AIR_FORCE_BASE = 242;
constexpr int MSG_MISSILE_SITES = 244;
constexpr int MSG_NO_SITE = 411;
constexpr int BASE_TRIES = 24;
constexpr int SILO_TRIES = 40;
constexpr int SILO_SITES = 6;

// Land the military may take: clear, rubble, waste, trees or park on flat
// dry ground, not zoned and with nothing underground.
bool Buildable(int r, int c)
{
    return OnMap(r, c) && g_buildingLayer[r][c] < TILE_PARK && g_terrainLayer[r][c] == 0 &&
           !(g_tileFlagLayer[r][c] & TILEFLAG_WATER) && (g_zoneLayer[r][c] & ZONE_CODE_MASK) == 0 &&
           g_undergroundLayer[r][c] == 0;
}

// Makes a buildable tile military land; its count moves to military slot 0.
void MakeMilitary(int r, int c)
{
    if (!Buildable(r, c))
        return;
    // The count moves before the zone is set. A second call on the same tile does nothing, since
    // Buildable refuses zoned land, so silo sites that overlap do not count a tile twice.
    g_buildingCounts[g_buildingLayer[r][c]]--;
    g_militaryCounts[0]++;
    SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(c), ZONE_MILITARY);
}

bool SiloSiteFits(int r, int c, int altitude)
{
    // Buildable is tested first, so its map check guards the altitude read when the square runs
    // off the edge.
    for (int dr = 0; dr < 3; ++dr)
        for (int dc = 0; dc < 3; ++dc)
            if (!Buildable(r + dr, c + dc) || LandAltitude(g_altitudeLayer[r + dr][c + dc]) != altitude)
                return false;
    return true;
}

} // namespace

void OfferMilitaryBase()
{
    if (Host().AskQuestion(MSG_MILITARY_OFFER, QUESTION_YES_NO) != ANSWER_YES) {
        g_militaryStatus = MILITARY_DECLINED;
        return;
    }

    int r = 0, c = 0, altitude = 0, dry = 0, level = 0;
    for (int attempt = 0; attempt < BASE_TRIES; ++attempt) {
        r = LcgRandom(119);
        c = LcgRandom(119);
        altitude = LandAltitude(g_altitudeLayer[r][c]);
        dry = 0;
        level = 0;
        for (int dr = 0; dr < 8; ++dr) {
            for (int dc = 0; dc < 8; ++dc) {
                int tr = r + dr, tc = c + dc;
                // Looser than Buildable: zoned tiles and tiles with something underground count as
                // dry here, but MakeMilitary skips them later.
                if (g_buildingLayer[tr][tc] >= TILE_PARK || g_terrainLayer[tr][tc] != 0 ||
                    (g_tileFlagLayer[tr][tc] & TILEFLAG_WATER))
                    continue;
                dry++;
                if (LandAltitude(g_altitudeLayer[tr][tc]) == altitude)
                    level++;
            }
        }
        if (dry >= 40)
            break;
    }

    if (level >= 40) {
        // Level tiles are a subset of the dry ones: 50 dry and 50 level gives an air force base,
        // 50 dry and 45 level an army base, and 50 dry with 30 level falls through to the no-site
        // message.
        bool airForce = level == dry;
        g_militaryStatus = airForce ? MILITARY_AIR_FORCE : MILITARY_ARMY;
        for (int dr = 0; dr < 8; ++dr)
            for (int dc = 0; dc < 8; ++dc)
                MakeMilitary(r + dr, c + dc);
        Host().CenterViewOnTile(r + 4, c + 4);
        ShowMessageById(airForce ? MSG_AIR_FORCE_BASE : MSG_ARMY_BASE);
        return;
    }

    // True only when all the tries failed, so altitude is that of the last corner tried, and the
    // six sites must match it. Sites are only noted until the sixth is found.
    if (dry < 40) {
        int sites[SILO_SITES][2];
        int found = 0;
        for (int attempt = 0; attempt < SILO_TRIES && found < SILO_SITES; ++attempt) {
            int sr = LcgRandom(124);
            int sc = LcgRandom(124);
            if (SiloSiteFits(sr, sc, altitude)) {
                sites[found][0] = sr;
                sites[found][1] = sc;
                found++;
            }
        }
        if (found == SILO_SITES) {
            g_militaryStatus = MILITARY_MISSILE_SILOS;
            for (const auto& site : sites)
                for (int dr = 0; dr < 3; ++dr)
                    for (int dc = 0; dc < 3; ++dc)
                        MakeMilitary(site[0] + dr, site[1] + dc);
            Host().CenterViewOnTile(sites[SILO_SITES - 1][0], sites[SILO_SITES - 1][1]);
            ShowMessageById(MSG_MISSILE_SITES);
            return;
        }
    }

    ShowMessageById(MSG_NO_SITE);
    g_militaryStatus = MILITARY_DECLINED;
}
