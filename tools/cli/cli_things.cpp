// The moving things of a run: after every day the thing table is looked at,
// and the summary's "things" object gives, for each kind that was seen, the
// most there were at the end of a day and how often one of them stood on
// another tile than the day before.
#include "tools/cli/cli.h"

#include "simulation/things.h"
#include "simulation/world.h"

#include <algorithm>

namespace {

const char* const kThingNames[THING_TYPES] = {
    "",          "airplane",  "helicopter", "ship",         "",           "monster",  "explosion",
    "police",    "fire",      "boat",       "train",        "train-car",  "subway-train",
    "subway-car", "military", "tornado",    "military-aircraft",
};

struct SlotSeen {
    uint8_t type;
    uint8_t row;
    uint8_t col;
};

struct ThingsSeen {
    bool watched = false;
    SlotSeen last[THING_SLOTS] = {};
    int most[THING_TYPES] = {};
    int moves[THING_TYPES] = {};
    bool seen[THING_TYPES] = {};
};
ThingsSeen g_seen;

void LookAtThings()
{
    g_seen.watched = true;
    int counts[THING_TYPES] = {};
    for (int slot = FIRST_THING_SLOT; slot < THING_SLOTS; ++slot) {
        const ThingRecord& t = g_thingTable[slot];
        SlotSeen& before = g_seen.last[slot];
        if (t.type > 0 && t.type < THING_TYPES) {
            ++counts[t.type];
            g_seen.seen[t.type] = true;
            if (before.type == t.type && (before.row != t.row || before.col != t.col))
                ++g_seen.moves[t.type];
        }
        before = {t.type, t.row, t.col};
    }
    for (int type = 0; type < THING_TYPES; ++type)
        g_seen.most[type] = std::max(g_seen.most[type], counts[type]);
}

void AddThingsSummary(Json& summary)
{
    if (!g_seen.watched)
        return;
    Json things = Json::Object();
    for (int type = 1; type < THING_TYPES; ++type) {
        if (!g_seen.seen[type] || kThingNames[type][0] == 0)
            continue;
        Json kind = Json::Object();
        kind.Set("most", g_seen.most[type]);
        kind.Set("moves", g_seen.moves[type]);
        things.Set(kThingNames[type], kind);
    }
    summary.Set("things", things);
}

struct Registration {
    Registration()
    {
        AddRunExtension({{}, nullptr, [](const CliArgs&) { LookAtThings(); }, LookAtThings});
        AddSummaryExtension(AddThingsSummary);
    }
};
Registration g_registration;

} // namespace
