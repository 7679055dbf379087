/*
 * Moves the city's scalars and small tables between memory and an array of 32-bit slots by walking
 * g_miscFields. A save fills g_miscBuffer through WrittenValue and writes it as a compressed
 * chunk. A load runs in two steps: ReadMiscChunk decodes and checks the buffer without touching
 * the world, and ApplyMiscRecord later stores the values through ReadValue. AllocMiscBuffer must
 * have succeeded before either direction, because the chunk functions use the buffer without
 * testing it.
 */
#include "files/misc_record.h"

#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/file_errors.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/world.h"

#include <cstring>
#include <string>

int32_t* g_miscBuffer;

namespace {

// The neighbour's name: the sea side is "Ocean", every other a city name
// (strings 548 and on by name id).
constexpr int NEIGHBOUR_NAME_STRING_BASE = 547;
// The graph sample written into slot 29: series 1 (residential), sample 1.
constexpr int PREV_RESIDENTIAL_SAMPLE = 1 * GRAPH_SAMPLES + 1;
// Build tool bar button of the rewards.
constexpr int REWARDS_BUTTON = 5;

// A uint32 above the int32 range comes out negative but keeps its bits: 4,000,000,000 is written
// as -294,967,296 and Store turns it back.
int32_t Widen(const void* p, MiscWidth width)
{
    switch (width) {
    case MISC_I32: return *static_cast<const int32_t*>(p);
    case MISC_U32: return static_cast<int32_t>(*static_cast<const uint32_t*>(p));
    case MISC_I16: return *static_cast<const int16_t*>(p);
    case MISC_U16: return *static_cast<const uint16_t*>(p);
    case MISC_U8: return *static_cast<const uint8_t*>(p);
    }
    return 0;
}

void Store(void* p, MiscWidth width, int32_t v)
{
    switch (width) {
    case MISC_I32: *static_cast<int32_t*>(p) = v; break;
    case MISC_U32: *static_cast<uint32_t*>(p) = static_cast<uint32_t>(v); break;
    case MISC_I16: *static_cast<int16_t*>(p) = static_cast<int16_t>(v); break;
    case MISC_U16: *static_cast<uint16_t*>(p) = static_cast<uint16_t>(v); break;
    case MISC_U8: *static_cast<uint8_t*>(p) = static_cast<uint8_t>(v); break;
    }
}

// The host's values and the graph sample are taken first; the other hooks, such as the reward
// word, fall through to the plain copy.
int32_t WrittenValue(const MiscField& f, int i)
{
    switch (f.hook) {
    case MISC_PREV_RESIDENTIAL: return g_graphHistory[PREV_RESIDENTIAL_SAMPLE];
    case MISC_SPEED: return static_cast<int16_t>(Host().GameSpeed());
    case MISC_SOUND: return Host().SoundOn();
    case MISC_MUSIC: return Host().MusicOn();
    case MISC_VIEW_CENTRE: return static_cast<int16_t>(Host().ViewCentreTile());
    case MISC_VIEW_ZOOM: return Host().ViewZoom();
    default: break;
    }
    const void* p = f.address(i);
    return p ? Widen(p, f.width) : 0;
}

void SetNeighbourName(int n, int16_t id)
{
    std::u16string name = id == 0 ? std::u16string(u"Ocean") : LoadString(NEIGHBOUR_NAME_STRING_BASE + id);
    // Cuts a long name so that the closing zero still fits in the fixed array.
    size_t k = name.size() < NEIGHBOUR_NAME_CHARS - 1 ? name.size() : NEIGHBOUR_NAME_CHARS - 1;
    std::memcpy(g_neighbourNames[n], name.data(), k * sizeof(char16_t));
    g_neighbourNames[n][k] = 0;
}

void ReadValue(const MiscField& f, int i, int32_t v)
{
    switch (f.hook) {
    case MISC_SPEED: Host().SetGameSpeed(static_cast<int16_t>(v)); return;
    case MISC_SOUND: Host().SetSoundOn(v); return;
    case MISC_MUSIC: Host().SetMusicOn(v); return;
    case MISC_VIEW_CENTRE: {
        // The row sits in the low 7 bits and the column in the high byte: 0x2A40 gives row 64,
        // column 42. The value -1 is a special case that gives 64, 64.
        int16_t t = static_cast<int16_t>(v);
        g_loadedViewRow = t == -1 ? 64 : static_cast<int16_t>(t & 0x7F);
        g_loadedViewCol = t == -1 ? 64 : static_cast<int16_t>(t >> 8);
        return;
    }
    case MISC_REWARD_WORD: {
        int32_t word = static_cast<int16_t>(v);
        // The comparison must come before the old word is overwritten: the host is called only
        // when the word changes between zero and nonzero.
        if ((g_toolAvailable[TOOL_BUILDINGS] == 0) != (word == 0))
            Host().DisableBuildButton(REWARDS_BUTTON);
        g_toolAvailable[TOOL_BUILDINGS] = word;
        return;
    }
    default: break;
    }
    void* p = f.address(i);
    if (!p)
        return;
    Store(p, f.width, v);
    if (f.hook == MISC_NEIGHBOUR_NAME)
        SetNeighbourName(i, static_cast<int16_t>(v));
}

} // namespace

bool AllocMiscBuffer()
{
    // Releases a buffer left from an earlier load or save, so a repeated call does not leak.
    FreeMiscBuffer();
    g_miscBuffer = static_cast<int32_t*>(AllocateFileBuffer(MISC_BYTES));
    if (!g_miscBuffer) {
        ShowMessageById(MSG_ERROR_ALLOCATING_MEMORY);
        return false;
    }
    std::memset(g_miscBuffer, 0, MISC_BYTES);
    return true;
}

void FreeMiscBuffer()
{
    FreeFileBuffer(g_miscBuffer);
    g_miscBuffer = nullptr;
}

void FillMiscRecord(int32_t* slots)
{
    std::memset(slots, 0, MISC_BYTES);
    slots[0] = MISC_FILE_VERSION;
    for (int k = 0; k < g_miscFieldCount; ++k) {
        const MiscField& f = g_miscFields[k];
        // A step above 1 interleaves fields: with slot 31 and step 3, value 2 goes to slot 37.
        // Slots that no field covers keep the zero from the memset.
        for (int i = 0; i < f.count; ++i)
            slots[f.slot + i * f.step] = WrittenValue(f, i);
    }
}

void ApplyMiscRecord(const int32_t* slots)
{
    for (int k = 0; k < g_miscFieldCount; ++k) {
        const MiscField& f = g_miscFields[k];
        for (int i = 0; i < f.count; ++i)
            ReadValue(f, i, slots[f.slot + i * f.step]);
    }
    // Runs after the loop because the music setting is itself one of the slots.
    if (Host().MusicOn() == 0)
        Host().StopMusic();
}

bool WriteMiscChunk(CFile& file)
{
    FillMiscRecord(g_miscBuffer);
    return WriteCompressedChunk(file, ChunkId("MISC"), g_miscBuffer, MISC_BYTES);
}

bool ReadMiscChunk(CFile& file, uint32_t bodyLength)
{
    // A short or second MISC chunk never sees what an earlier one left.
    std::memset(g_miscBuffer, 0, MISC_BYTES);
    if (!ReadCompressedChunk(file, bodyLength, g_miscBuffer, MISC_BYTES))
        return false;
    // Must come before the version test, which compares slot 0 as an integer in host order.
    SwapLongs(g_miscBuffer, MISC_BYTES);
    if (g_miscBuffer[0] != MISC_FILE_VERSION) {
        std::u16string text = LoadString(MSG_OLD_FILE_VERSION) + Utf8ToUtf16(std::to_string(g_miscBuffer[0]));
        Host().MessageBoxText(text, QUESTION_OK);
        return false;
    }
    return true;
}
