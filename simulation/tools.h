#pragma once
// The tool dispatcher: every edit the player makes to a running city comes
// through ApplyToolAtPoint, which routes the tapped tile to the selected
// tool group's routine, plays the result sound and redraws. The three
// constant tables describe every item of the 18 x 12 tool table.

#include "simulation/city_state.h"

#include <cstdint>
#include <string>

// String id of each item's name (0 = no item).
extern const int32_t g_toolItemNameIds[TOOL_GROUPS][TOOL_ITEMS];
// Price of each item in whole dollars, per tile for the line, stream, zoning
// and bulldozer items; -1 where the group has no such item.
extern const int32_t g_toolCosts[TOOL_GROUPS][TOOL_ITEMS];
// Footprint edge in tiles (1-4); 0 for the choosers and the centring tool;
// 255 where the group has no such item.
extern const uint8_t g_toolSizes[TOOL_GROUPS][TOOL_ITEMS];
// The item names, loaded by LoadToolItemNames (empty where there is none).
extern std::u16string g_toolItemNames[TOOL_GROUPS][TOOL_ITEMS];
void LoadToolItemNames();

// Sounds of the tools.
constexpr int SOUND_TOOL_DONE = 500;
constexpr int SOUND_TOOL_FAILED = 501;
constexpr int SOUND_ZONED = 503;
constexpr int SOUND_DEMOLISH = 504;
constexpr int SOUND_CENTER = 505;
constexpr int SOUND_POLICE = 506;
constexpr int SOUND_LOOP_BULLDOZER = 508;
constexpr int SOUND_FIRE_STATION = 509;
constexpr int SOUND_PROTEST = 512;
constexpr int SOUND_REWARD = 513;
constexpr int SOUND_POWER_LINE = 514;
constexpr int SOUND_BUS_DEPOT = 521;
constexpr int SOUND_PRISON = 522;
constexpr int SOUND_SCHOOL = 523;
constexpr int SOUND_TRAIN = 524;
constexpr int SOUND_ZOO = 527;
// The music track that starts after a recreation building went up.
constexpr int MUSIC_RECREATION = 205;

// Below this population a new power line or pipe is joined to its network at
// once; above, it waits for the monthly pass.
constexpr int32_t IMMEDIATE_NETWORK_POPULATION = 50000;

// Applies the selected tool at a view point. flags: KEYFLAG_SHIFT queries the
// tile, KEYFLAG_CONTROL demolishes it, whatever tool is selected. Returns
// what the routine returned (non-zero when it did its work, 0 when it
// refused or had nothing to do: no money, a refused tile, a tap tool's
// stroke that moved), or -1 when the point is off the map or the group has
// no such item.
int ApplyToolAtPoint(int flags, int x, int y);
