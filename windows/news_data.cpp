/*
 * Loads the newspaper's records from the archive, turns their numbers into host order in place and
 * checks them before use. g_newsData holds the blocks, and the table pointers only point into
 * them, so SetTables has to run after loading and again after freeing.
 */
#include "windows/news_data.h"

#include "graphics/resource_stream.h"
#include "simulation/host.h"
#include "simulation/news.h"

#include <cstring>

namespace {

constexpr int MSG_NEWSPAPER_ON_STRIKE = 366;

// The records in loading order, with the size each must have (0: any size
// above zero) and the width of its numbers (0: the text, not swapped).
struct RecordShape {
    int key;
    int32_t size;
    int width;
    int slot; // place in g_newsData
};
// The text is loaded first but kept in slot 5; SetTables relies on these slot numbers, not on the
// order here.
constexpr RecordShape kRecords[] = {
    {1003, 0, 0, 5},
    {1000, NEWS_TEXT_KINDS * 2, 2, 0},
    {1001, NEWS_TEXT_KINDS * 2, 2, 1},
    {1002, NEWS_TEXT_ENTRIES * 4, 4, 2},
    {1004, STORY_KINDS * 2, 2, 3},
    {1005, STORY_KINDS * 2, 2, 4},
};

// The archive is big-endian; the tables are used in host order.
void ToHostOrder(uint8_t* bytes, int32_t size, int width)
{
    // Values are built by shifts, so the result does not depend on the host's own order: bytes 1
    // and 2 become 258.
    for (int32_t i = 0; i + width <= size; i += width) {
        if (width == 2) {
            uint16_t v = static_cast<uint16_t>((bytes[i] << 8) | bytes[i + 1]);
            std::memcpy(bytes + i, &v, 2);
        } else {
            uint32_t v = (static_cast<uint32_t>(bytes[i]) << 24) | (static_cast<uint32_t>(bytes[i + 1]) << 16) |
                         (static_cast<uint32_t>(bytes[i + 2]) << 8) | bytes[i + 3];
            std::memcpy(bytes + i, &v, 4);
        }
    }
}

void SetTables()
{
    g_newsFirstEntry = static_cast<int16_t*>(g_newsData.blocks[0]);
    g_newsEntryCount = static_cast<int16_t*>(g_newsData.blocks[1]);
    g_newsEntryOffsets = static_cast<int32_t*>(g_newsData.blocks[2]);
    g_newsPriority = static_cast<int16_t*>(g_newsData.blocks[3]);
    g_newsDecay = static_cast<int16_t*>(g_newsData.blocks[4]);
    g_newsText = static_cast<uint8_t*>(g_newsData.blocks[5]);
    g_newsTextSize = g_newsData.sizes[5];
}

// Every offset inside the text, and every kind's entries inside the table.
bool TablesAreSound()
{
    for (int e = 0; e < NEWS_TEXT_ENTRIES; ++e)
        if (g_newsEntryOffsets[e] < 0 || g_newsEntryOffsets[e] >= g_newsTextSize)
            return false;
    for (int k = 0; k < NEWS_TEXT_KINDS; ++k) {
        int first = g_newsFirstEntry[k], count = g_newsEntryCount[k];
        // A kind may end exactly at the table's end: first 2490 with count 10 passes, with 11 it
        // fails.
        if (first < 0 || count < 0 || first + count > NEWS_TEXT_ENTRIES)
            return false;
    }
    return true;
}

} // namespace

int16_t* g_newsFirstEntry;
int16_t* g_newsEntryCount;
int32_t* g_newsEntryOffsets;
uint8_t* g_newsText;
int32_t g_newsTextSize;
NewsDataBlocks g_newsData;

bool LoadNewspaperData()
{
    g_newsUnavailable = 0;
    bool sound = true;
    for (const RecordShape& r : kRecords) {
        int32_t size = 0;
        uint8_t* bytes = LoadDatRecord("DATA", r.key, &size);
        // Stored before the size check, so that a record of the wrong size is freed with the rest.
        g_newsData.blocks[r.slot] = bytes;
        g_newsData.sizes[r.slot] = bytes ? size : 0;
        if (!bytes || (r.size ? size != r.size : size <= 0)) {
            sound = false;
            break;
        }
        if (r.width)
            ToHostOrder(bytes, size, r.width);
    }
    if (sound) {
        SetTables();
        // Runs only when all six records loaded, because it reads through the tables just set.
        sound = TablesAreSound();
    }
    if (!sound) {
        ShowMessageById(MSG_NEWSPAPER_ON_STRIKE);
        FreeNewspaperData();
        g_newsUnavailable = 1;
        return false;
    }
    return true;
}

void FreeNewspaperData()
{
    for (int i = 0; i < 6; ++i) {
        FreeDatRecord(static_cast<uint8_t*>(g_newsData.blocks[i]));
        g_newsData.blocks[i] = nullptr;
        g_newsData.sizes[i] = 0;
    }
    // With the blocks cleared this sets the table pointers to null, so none is left pointing at
    // freed memory.
    SetTables();
}
