/*
 * Turns a view point and the held modifier keys into one run of a tool. ApplyToolAtPoint settles
 * the group and item, converts the point to a tile and passes them to Route, which calls the
 * matching routine and describes the follow-up in an Outcome. The result sound, the redraw and the
 * painting are then done from that Outcome in one place, though some branches also play a sound or
 * end the stroke themselves. The selection lives in the globals g_currentToolGroup and g_toolItem,
 * and placing a reward changes it.
 */
#include "simulation/tools.h"

#include "platform/core/strings.h"
#include "simulation/bulldozer.h"
#include "simulation/dispatch.h"
#include "simulation/highways.h"
#include "simulation/host.h"
#include "simulation/line_drag.h"
#include "simulation/passes.h"
#include "simulation/placement.h"
#include "simulation/signs.h"
#include "simulation/things.h"
#include "simulation/trees_water.h"
#include "simulation/tunnels.h"
#include "simulation/world.h"

std::u16string g_toolItemNames[TOOL_GROUPS][TOOL_ITEMS];

// An id of 0 gives an empty string without a lookup. Until this has run, every name is empty.
void LoadToolItemNames()
{
    for (int g = 0; g < TOOL_GROUPS; ++g)
        for (int i = 0; i < TOOL_ITEMS; ++i)
            g_toolItemNames[g][i] = g_toolItemNameIds[g][i] ? LoadString(g_toolItemNameIds[g][i]) : u"";
}

namespace {

enum class Redraw { None, Dirty, Full };

// What one routing did: the routine's result (-1 for none), the sounds of
// success and failure (0 = none), the redraw and whether the view window is
// painted at once.
struct Outcome {
    // Stays at -1 when the group has no such item. Neither sound is played then, since success
    // needs a result above 0 and failure exactly 0.
    int result = -1;
    int successSound = 0;
    int failureSound = 0;
    Redraw redraw = Redraw::None;
    bool windowUpdate = false;
};

// For routines whose refusal is heard: a result of 0 plays SOUND_TOOL_FAILED. Branches that fill
// in an Outcome directly leave the failure sound at 0 and refuse silently.
Outcome Placed(int result, int successSound, Redraw redraw, bool windowUpdate)
{
    return Outcome{result, successSound, SOUND_TOOL_FAILED, redraw, windowUpdate};
}

// The caller has checked the item only against the width of the table, so it may still be one the
// group lacks. Some branches answer that with an empty Outcome, others leave it to the routine
// they call.
Outcome Route(int group, int item, int16_t row, int16_t col, int x, int y)
{
    CSimHost& host = Host();
    switch (group) {
    case TOOL_BULLDOZE: return Outcome{RunBulldozeStroke(row, col), 0, 0, Redraw::Dirty, true};
    // Unlike the other groups, this routine gets the view point and not the tile.
    case TOOL_STREAM: return Outcome{RunStreamStroke(x, y), 0, 0, Redraw::None, false};
    case TOOL_REDALERT: {
        int result;
        if (item == 0)
            result = DispatchPolice(row, col);
        else if (item == 1)
            result = DispatchFirefighters(row, col);
        else if (item == 2)
            result = DispatchMilitary(row, col);
        else
            return Outcome{};
        return Outcome{result, 0, 0, Redraw::Dirty, true};
    }
    case TOOL_POWER: {
        int result = item == 0 ? BuildPowerLine(row, col)
                     : item == 3 ? PlaceHydroDam(row, col)
                                 : PlaceBuilding(row, col, TOOL_POWER, item);
        // Only a line (item 0) that was built updates the grid here; a new plant does not,
        // whatever the population.
        if (result && item == 0 && g_population < IMMEDIATE_NETWORK_POPULATION)
            UpdatePowerGrid();
        return Placed(result, item == 0 ? SOUND_POWER_LINE : SOUND_TOOL_DONE, Redraw::Dirty, item == 7);
    }
    case TOOL_WATER: {
        int result = item == 0 ? BuildPipeLine(row, col) : PlaceBuilding(row, col, TOOL_WATER, item);
        if (result && item == 0 && g_population < IMMEDIATE_NETWORK_POPULATION)
            UpdateWaterSystem();
        return Placed(result, SOUND_TOOL_DONE, Redraw::Dirty, item == 1);
    }
    case TOOL_BUILDINGS: {
        int result = PlaceBuilding(row, col, TOOL_BUILDINGS, item);
        // Rewards above item 3 stay available after placing and keep their tool selected.
        if (result && item >= 0 && item <= 3) {
            // A one-time reward: withdrawn once placed, and the centring tool
            // takes over so that a drag does not place it again.
            SetRewardAvailable(item, 0);
            g_currentToolGroup = TOOL_CENTER;
        }
        return Placed(result, SOUND_REWARD, Redraw::Dirty, true);
    }
    case TOOL_ROADS: {
        int result;
        switch (item) {
        case 0: result = BuildRoadLine(row, col); break;
        case 1: result = PlaceHighway(row, col); break;
        case 2:
            result = BuildRoadTunnel(row, col);
            host.ClearViewStylusDown(); // one tap builds at most one tunnel
            break;
        case 3: result = PlaceOnRamp(row, col); break;
        case 4: result = PlaceBuilding(row, col, TOOL_ROADS, 4); break;
        default: return Outcome{};
        }
        return Placed(result, item == 4 ? SOUND_BUS_DEPOT : SOUND_TOOL_DONE, Redraw::Full, false);
    }
    case TOOL_RR: {
        int result;
        switch (item) {
        case 0: result = BuildRailLine(row, col); break;
        case 1: result = BuildSubwayLine(row, col); break;
        case 2:
            result = PlaceBuilding(row, col, TOOL_RR, 2);
            // The train sound comes on top of the SOUND_TOOL_DONE that the Outcome asks for. It
            // plays even when none of the tiles tried by SpawnTrainNear can take a train.
            if (result) {
                SpawnTrainNear(row, col);
                host.PlaySoundEffect(SOUND_TRAIN);
            }
            break;
        case 3: result = PlaceBuilding(row, col, TOOL_RR, 3); break;
        case 4: result = PlaceSubwayRailConnector(row, col); break;
        default: return Outcome{};
        }
        return Placed(result, SOUND_TOOL_DONE, Redraw::Full, false);
    }
    case TOOL_PORT: return Placed(ZoneArea(row, col, TOOL_PORT, item), SOUND_TOOL_DONE, Redraw::Dirty, false);
    case TOOL_RES:
    case TOOL_COMM:
    case TOOL_IND: return Placed(ZoneArea(row, col, group, item), SOUND_ZONED, Redraw::Dirty, false);
    case TOOL_EDU:
        return Placed(PlaceBuilding(row, col, TOOL_EDU, item), SOUND_SCHOOL, Redraw::Full, true);
    case TOOL_EM: {
        // Police, fire station, hospital, prison.
        constexpr int sounds[4] = {SOUND_POLICE, SOUND_FIRE_STATION, SOUND_POLICE, SOUND_PRISON};
        // An item outside the array gets the ordinary sound, so the array is never read past its
        // end.
        int sound = item >= 0 && item < 4 ? sounds[item] : SOUND_TOOL_DONE;
        return Placed(PlaceBuilding(row, col, TOOL_EM, item), sound, Redraw::Full, true);
    }
    case TOOL_REC: {
        int result = PlaceBuilding(row, col, TOOL_REC, item);
        if (result)
            host.PlayMusic(MUSIC_RECREATION);
        return Placed(result, item == 2 ? SOUND_ZOO : SOUND_REWARD, Redraw::Full, true);
    }
    // The sign, query and centring tools act on a tap: a stroke that moved
    // to another tile does nothing.
    case TOOL_SIGN:
        // A result of 0 with no sound and no redraw: a moved stroke, or a tile whose label is 128
        // or more, is passed over silently.
        if (host.ViewStylusMoved() || g_labelLayer[row][col] >= 128)
            return Outcome{0};
        return Outcome{EditSignAt(row, col), 0, 0, Redraw::Full, true};
    case TOOL_QUERY: {
        if (host.ViewStylusMoved())
            return Outcome{0};
        int label = g_labelLayer[row][col];
        if (label >= LABEL_FACILITY_FIRST && label <= LABEL_FACILITY_LAST)
            host.QueryTile(row, col);
        else
            host.ShowTileQuery(row, col);
        // Ends the stroke, so that moving on with the stylus still down does not run the tool
        // again.
        host.ClearViewStylusDown();
        host.SetViewStroke(false);
        return Outcome{1, 0, 0, Redraw::None, true};
    }
    case TOOL_CENTER:
        if (host.ViewStylusMoved())
            return Outcome{0};
        HitHelicopterAt(row, col);
        host.ScrollViewToTile(row, col);
        return Outcome{1, SOUND_CENTER, 0, Redraw::Full, true};
    default: return Outcome{};
    }
}

} // namespace

int ApplyToolAtPoint(int flags, int x, int y)
{
    CSimHost& host = Host();
    // Saved before Control can override it. Both the early exit and the window update below put it
    // back.
    int16_t bulldozerItem = g_toolItem[TOOL_BULLDOZE];
    int group = g_currentToolGroup;
    // Shift is tested first, so it wins when both keys are held.
    if (flags & KEYFLAG_SHIFT) {
        group = TOOL_QUERY;
    } else if (flags & KEYFLAG_CONTROL) {
        group = TOOL_BULLDOZE;
        g_toolItem[TOOL_BULLDOZE] = 0; // Demolish/Clear for this call only
    }
    // The tile packs the row in the low byte and the column above it: 2565 is 10 * 256 + 5, so row
    // 5, column 10. The -1 for a point off the map is caught by the sign test below.
    int tile = host.ScreenToTile(x, y);
    int16_t row = static_cast<int16_t>(tile & 0xFF), col = static_cast<int16_t>(tile >> 8);
    // A selection read from a damaged city file may name no item at all.
    int item = group >= 0 && group < TOOL_GROUPS ? g_toolItem[group] : -1;
    if (tile < 0 || !OnMap(row, col) || item < 0 || item >= TOOL_ITEMS) {
        g_toolItem[TOOL_BULLDOZE] = bulldozerItem;
        return -1;
    }
    // Route may switch g_currentToolGroup, so nothing after this call should take the global for
    // the group that was applied.
    Outcome outcome = Route(group, item, row, col, x, y);
    if (outcome.result > 0 && outcome.successSound)
        host.PlaySoundEffect(outcome.successSound);
    else if (outcome.result == 0 && outcome.failureSound)
        host.PlaySoundEffect(outcome.failureSound);
    if (outcome.redraw == Redraw::Dirty)
        host.RedrawDirtyRect();
    else if (outcome.redraw == Redraw::Full)
        host.RedrawCityView();
    // Every bulldozer Outcome asks for a window update, which is why the item replaced under
    // Control is restored here. A bulldozer branch without one would leave item 0 selected after
    // the call.
    if (outcome.windowUpdate) {
        host.PaintView();
        g_toolItem[TOOL_BULLDOZE] = bulldozerItem;
    }
    return outcome.result;
}
