#include "simulation/news.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/passes.h"
#include "platform/core/crt_random.h"
#include "platform/core/tick.h"

#include <utility>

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

bool NewsReady()
{
    return !g_newsUnavailable && g_newsPriority && g_newsDecay;
}

// A fresh draw of the C library's random function, reduced to 0..n-1.
int Draw(int n)
{
    return (CrtRand() & 0x7FFF) % n;
}

// Exchanges one byte of the style of two papers.
void SwapStyle(uint8_t NewspaperRecord::* field, int a, int b)
{
    std::swap(g_newspapers[a].*field, g_newspapers[b].*field);
}

} // namespace

StoryRecord g_newsQueue[NEWS_QUEUE_SLOTS] = {Filler(0), Filler(1), Filler(2), Filler(3), Filler(4),
                                             Filler(5), Filler(6), Filler(7), Filler(8)};
int16_t* g_newsPriority;
int16_t* g_newsDecay;
int32_t g_newsUnavailable;
int16_t g_newsSeed;

void ResetNewsQueue()
{
    for (int slot = 0; slot < NEWS_QUEUE_SLOTS; ++slot)
        g_newsQueue[slot] = Filler(slot);
}

void InitNewspapers()
{
    InitNewspapers(static_cast<uint16_t>(GetTickCount() & 0xFFFF));
}

void InitNewspapers(uint16_t seed)
{
    g_newsExtra = 1;
    g_newsSubscription = 0;
    g_newsSeed = static_cast<int16_t>(seed);
    CrtSrand(seed);
    ResetNewspapers();
}

void ResetNewspapers()
{
    for (int i = 0; i < NEWSPAPERS; ++i) {
        uint8_t third = static_cast<uint8_t>(i % 3);
        g_newspapers[i] = {static_cast<uint8_t>(i), third, third, static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    }
    // Paper 0 always carries the poll (column 3 or 4); the others are
    // shuffled below without touching its column or layout.
    SwapStyle(&NewspaperRecord::column, 0, (CrtRand() & 1) ? 4 : 3);
    if (CrtRand() & 1)
        SwapStyle(&NewspaperRecord::layout, 0, 1);
    // Each exchange draws its first paper, then its second.
    auto swapDrawn = [](uint8_t NewspaperRecord::* field, int from, int n) {
        int a = from + Draw(n);
        int b = from + Draw(n);
        SwapStyle(field, a, b);
    };
    for (int pass = 0; pass < 12; ++pass) {
        swapDrawn(&NewspaperRecord::name, 0, 6);
        swapDrawn(&NewspaperRecord::layout, 1, 5);
        swapDrawn(&NewspaperRecord::priceRow, 0, 6);
        swapDrawn(&NewspaperRecord::column, 1, 5);
        swapDrawn(&NewspaperRecord::weatherTitle, 0, 6);
    }
    ResetNewsQueue();
    g_currentNewspaper = 0;
    Host().RebuildNewspaperMenu();
}

void AgeNewsStories()
{
    if (!NewsReady())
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
    if (!NewsReady() || kind < 0 || kind >= STORY_KINDS)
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
