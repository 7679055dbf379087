#pragma once
// The story queue of the city's newspaper. Anywhere in the simulation an
// event posts a story by its kind (PostNewsStory, declared in passes.h); the
// queue keeps the seven most important, and their importance fades month by
// month. Slots 7 and 8 hold the weather and column stories, which the
// Newspaper window rewrites each time it opens.

#include <cstdint>

// One queued story (8 bytes).
struct StoryRecord {
    int16_t kind;       // story kind 0-79
    int16_t priority;   // current importance, lowered monthly
    uint8_t parameter;  // the posting event's value
    uint8_t choices[3]; // alternatives chosen by the story text generator (255 = not yet)
};
static_assert(sizeof(StoryRecord) == 8);

constexpr int STORY_KINDS = 80;
constexpr int NEWS_QUEUE_SLOTS = 9;
constexpr int NEWS_POSTED_SLOTS = 7; // slots 0-6, highest priority first
constexpr int NEWS_WEATHER_SLOT = 7;
constexpr int NEWS_COLUMN_SLOT = 8;
constexpr uint8_t STORY_CHOICE_NONE = 255;

extern StoryRecord g_newsQueue[NEWS_QUEUE_SLOTS];

// Priority and monthly priority loss (read as unsigned) of each story kind
// 0-79: the tables of the newspaper data, in host order once loaded
// (windows/news_data.h). Until then they are null and no story is queued.
extern int16_t* g_newsPriority;
extern int16_t* g_newsDecay;

// Set when the newspaper data could not be loaded: stories are then neither
// posted nor aged.
extern int32_t g_newsUnavailable;

// Seed of the story texts of this city (not saved).
extern int16_t g_newsSeed;

// A fresh queue: slot i holds the filler story of kind 11 + i at priority 0.
void ResetNewsQueue();
// A new city's newspapers: Extra on, Subscription off, a new story seed
// from the tick count (which also seeds the C library's random function),
// then ResetNewspapers. A scripted run gives the seed itself.
void InitNewspapers();
void InitNewspapers(uint16_t seed);
// A new shuffled set of six papers and a fresh queue; the current paper
// becomes 0 and the Newspaper menu is rebuilt.
void ResetNewspapers();
// The monthly fading: every posted story loses its kind's decay (never below
// 0), then slots 0-6 are sorted by priority, highest first.
void AgeNewsStories();

// Story kinds posted by the simulation.
constexpr int STORY_ROUTINE = 1;
constexpr int STORY_NEW_CITY = 2;
constexpr int STORY_MILESTONE = 3;
constexpr int STORY_INVENTION = 4;      // inventions 0-6
constexpr int STORY_LATE_INVENTION = 5; // inventions 7-16, parameter - 7
constexpr int STORY_CITY_LIFE = 6;
constexpr int STORY_ECONOMY = 7;
constexpr int STORY_SPORTS = 8;
constexpr int STORY_RATE_UP = 9;
constexpr int STORY_RATE_DOWN = 10;
constexpr int STORY_FILLER_FIRST = 11; // 11-15
constexpr int STORY_CRIME = 16;
constexpr int STORY_TRAFFIC = 17;
constexpr int STORY_POLLUTION = 18;
constexpr int STORY_POOR_EDUCATION = 19;
constexpr int STORY_POOR_HEALTH = 20;
constexpr int STORY_UNEMPLOYMENT = 21;
constexpr int STORY_OLD_POWER_PLANT = 36;
constexpr int STORY_CROWDED_PRISONS = 37;
constexpr int STORY_BAD_SCHOOLS = 38;
constexpr int STORY_BRIDGE_COLLAPSE = 39;
constexpr int STORY_RANDOM_ORDINANCE = 41;
constexpr int STORY_FIRST_HINT = 46; // 46-60: the month's hint
constexpr int STORY_LOW_CRIME = 61;
constexpr int STORY_LIGHT_TRAFFIC = 62;
constexpr int STORY_CLEAN_AIR = 63;
constexpr int STORY_GOOD_EDUCATION = 64;
constexpr int STORY_GOOD_HEALTH = 65;
constexpr int STORY_FULL_EMPLOYMENT = 66;
