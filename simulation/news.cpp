#include "simulation/news.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/passes.h"

namespace {

constexpr StoryRecord Filler(int slot)
{
    return {static_cast<int16_t>(STORY_FILLER_FIRST + slot), 0, 0,
            {STORY_CHOICE_NONE, STORY_CHOICE_NONE, STORY_CHOICE_NONE}};
}

// Kinds that open the paper at once while Extra!!! is on.
bool IsExtraStory(int kind)
{
    return kind == STORY_MILESTONE || kind == STORY_INVENTION || kind == STORY_LATE_INVENTION ||
           kind == STORY_OLD_POWER_PLANT;
}

uint16_t DecayOf(int kind)
{
    return kind >= 0 && kind < STORY_KINDS ? static_cast<uint16_t>(g_newsDecay[kind]) : 0;
}

} // namespace

StoryRecord g_newsQueue[NEWS_QUEUE_SLOTS] = {Filler(0), Filler(1), Filler(2), Filler(3), Filler(4),
                                             Filler(5), Filler(6), Filler(7), Filler(8)};
const int16_t* g_newsPriority = g_defaultNewsPriority;
const int16_t* g_newsDecay = g_defaultNewsDecay;
int32_t g_newsUnavailable;

void ResetNewsQueue()
{
    for (int slot = 0; slot < NEWS_QUEUE_SLOTS; ++slot)
        g_newsQueue[slot] = Filler(slot);
}

void AgeNewsStories()
{
    if (g_newsUnavailable)
        return;
    for (int slot = 0; slot < NEWS_POSTED_SLOTS; ++slot) {
        StoryRecord& story = g_newsQueue[slot];
        uint16_t decay = DecayOf(story.kind);
        story.priority = decay >= story.priority ? 0 : static_cast<int16_t>(story.priority - decay);
    }
    // Exchange sort, highest first; equal priorities keep their order.
    for (int i = 0; i < NEWS_POSTED_SLOTS - 1; ++i) {
        for (int j = i + 1; j < NEWS_POSTED_SLOTS; ++j) {
            if (g_newsQueue[i].priority < g_newsQueue[j].priority) {
                StoryRecord swap = g_newsQueue[i];
                g_newsQueue[i] = g_newsQueue[j];
                g_newsQueue[j] = swap;
            }
        }
    }
}

void PostNewsStory(int kind, int parameter)
{
    if (g_newsUnavailable || kind < 0 || kind >= STORY_KINDS)
        return;
    int16_t priority = g_newsPriority[kind];
    // Stories of equal or lower priority move one slot down; the last one
    // falls out of the queue.
    int slot = NEWS_POSTED_SLOTS - 2;
    while (slot >= 0 && g_newsQueue[slot].priority <= priority) {
        g_newsQueue[slot + 1] = g_newsQueue[slot];
        --slot;
    }
    g_newsQueue[slot + 1] = {static_cast<int16_t>(kind), priority, static_cast<uint8_t>(parameter),
                             {STORY_CHOICE_NONE, STORY_CHOICE_NONE, STORY_CHOICE_NONE}};

    if (kind == STORY_NEW_CITY || (g_newsExtra && IsExtraStory(kind)))
        Host().RunNewspaper(g_currentNewspaper);
}
