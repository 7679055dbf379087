#pragma once
// The newspaper data: six records of the "DATA" archive, loaded once at
// start-up and kept until exit. Text kinds 0-249 are lists of alternative
// entries; entry e is a zero-terminated string of the story language at
// byte g_newsEntryOffsets[e] of g_newsText. The priority and decay tables
// of the story kinds 0-79 are the queue's (simulation/news.h).

#include <cstdint>

constexpr int NEWS_TEXT_KINDS = 250;
constexpr int NEWS_TEXT_ENTRIES = 2500;

extern int16_t* g_newsFirstEntry;   // record 1000: first entry of each text kind
extern int16_t* g_newsEntryCount;   // record 1001: number of entries of each kind
extern int32_t* g_newsEntryOffsets; // record 1002: byte offset of each entry in the text
extern uint8_t* g_newsText;         // record 1003: the entries
extern int32_t g_newsTextSize;      // its size in bytes; every text ends there at the latest

// The six blocks and their sizes in bytes, in the order 1000, 1001, 1002,
// 1004, 1005, 1003, for freeing.
struct NewsDataBlocks {
    void* blocks[6];
    int32_t sizes[6];
};
extern NewsDataBlocks g_newsData;

// Loads and checks the six records (sizes, every offset inside the text,
// every kind's entries inside the entry table). On any fault it shows "The
// newspaper is on strike.", marks the newspaper unavailable
// (g_newsUnavailable), frees what it loaded and returns false.
bool LoadNewspaperData();
// Frees the six records.
void FreeNewspaperData();
