/*
 * Owns the sprite table and the pixel buffers its records point to. AllocSpriteTable has to run
 * first, since loading and replacing refuse to work without a table. Both pass each stream through
 * CheckSpriteStream before SetPixels stores it, so a record's pixels have passed the check or are
 * nullptr. BeginSpriteDrawing then hands the table and a clip to the blitter.
 */
#include "graphics/sprites.h"

#include "graphics/blitter.h"
#include "graphics/resource_stream.h"
#include "graphics/sprite_stream.h"
#include "simulation/host.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstring>
#include <vector>

SpriteRecord* g_spriteTable = nullptr;
const int32_t g_spriteArchiveIds[SPRITE_ARCHIVES] = {141, 142, 143};
int32_t g_artBytesLoaded = 0;
char16_t* g_tileNames[SPRITES_PER_ZOOM] = {};
Rect g_spriteClipRect = {0, 0, 0, 0};

namespace {

constexpr int MSG_ALLOCATION_FAILED = 61;
constexpr int MSG_READ_FAILED = 48;
constexpr int DIR_ENTRY_BYTES = 10;

// Filled field by field from the 10 big-endian bytes of an entry; alignment and byte order rule
// out reading it directly.
struct SpriteDirEntry {
    uint16_t id;
    uint32_t offset;
    uint16_t height;
    uint16_t width;
};

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t Be32(const uint8_t* p)
{
    // The casts come before the shifts because a byte promotes to signed int, where a first byte
    // of 128 or more would not fit after << 24.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Takes ownership of pixels and frees the buffer it replaces; id must already be in range.
void SetPixels(int id, uint8_t* pixels, uint16_t width, uint16_t height)
{
    SpriteRecord& s = g_spriteTable[id];
    FreeMemory(s.pixels);
    s.pixels = pixels;
    s.width = width;
    s.height = height;
}

bool RefuseArchive()
{
    ShowMessageById(MSG_READ_FAILED);
    return false;
}

} // namespace

int AllocSpriteTable()
{
    if (!g_spriteTable) {
        g_spriteTable = static_cast<SpriteRecord*>(AllocMemory(sizeof(SpriteRecord) * SPRITE_TABLE_SIZE));
        if (!g_spriteTable) {
            ShowMessageById(MSG_ALLOCATION_FAILED);
            return 0;
        }
    }
    std::memset(g_spriteTable, 0, sizeof(SpriteRecord) * SPRITE_TABLE_SIZE);
    // Names are released with delete[], so whatever fills g_tileNames has to allocate them with
    // new[].
    for (char16_t*& name : g_tileNames) {
        delete[] name;
        name = nullptr;
    }
    return 1;
}

bool LoadSpriteArchive(int n)
{
    if (!g_spriteTable || n < 0 || n >= SPRITE_ARCHIVES)
        return false;
    ResourceStream stream;
    stream.Open(g_spriteArchiveIds[n], "DAT");
    const int32_t size = stream.GetSize();

    uint8_t countBytes[2];
    if (stream.Read(countBytes, 2) != 2)
        return RefuseArchive();
    const int count = Be16(countBytes);
    if (count == 0)
        return RefuseArchive();

    std::vector<uint8_t> raw(static_cast<size_t>(count) * DIR_ENTRY_BYTES);
    g_artBytesLoaded += static_cast<int32_t>(raw.size());
    if (stream.Read(raw.data(), static_cast<int32_t>(raw.size())) != static_cast<int32_t>(raw.size()))
        return RefuseArchive();

    // The whole directory is checked before the table is touched: every
    // image must start after the directory, inside the resource, and no
    // earlier than the image before it.
    std::vector<SpriteDirEntry> dir(static_cast<size_t>(count));
    // Two count bytes plus the directory: 3 entries give 32, the lowest offset an image may have.
    const uint32_t dataStart = 2 + static_cast<uint32_t>(count) * DIR_ENTRY_BYTES;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = raw.data() + i * DIR_ENTRY_BYTES;
        dir[i] = SpriteDirEntry{Be16(e), Be32(e + 2), Be16(e + 6), Be16(e + 8)};
        if (dir[i].offset < dataStart || dir[i].offset > static_cast<uint32_t>(size) ||
            (i > 0 && dir[i].offset < dir[i - 1].offset))
            return RefuseArchive();
    }

    // Every listed sprite loses its old pixels first, so one whose image fails below shows nothing
    // instead of its former picture. Ids 0 and 1500 up are ignored.
    for (const SpriteDirEntry& e : dir)
        if (e.id > 0 && e.id < SPRITE_TABLE_SIZE)
            SetPixels(e.id, nullptr, e.width, e.height);

    for (int i = 0; i < count; ++i) {
        const SpriteDirEntry& e = dir[i];
        // An image has no stored length; it runs to the next offset or the resource's end. Offsets
        // 32 and 100 in 180 bytes give lengths 68 and 80, never negative because the directory was
        // checked for order.
        const uint32_t end = i + 1 < count ? dir[i + 1].offset : static_cast<uint32_t>(size);
        const int32_t length = static_cast<int32_t>(end - e.offset);
        if (e.id == 0 || e.id >= SPRITE_TABLE_SIZE)
            continue;
        auto* image = static_cast<uint8_t*>(AllocMemory(static_cast<size_t>(length)));
        if (!image)
            continue; // skipped: the sprite stays without pixels
        g_artBytesLoaded += length;
        // Skipped entries do not advance the stream, so each image is sought by its own offset.
        stream.Seek(static_cast<int32_t>(e.offset), 0);
        if (stream.Read(image, length) != length ||
            !CheckSpriteStream(image, length, e.width, e.height).empty()) {
            FreeMemory(image);
            // Needed when an id is listed twice: the earlier image may already be in place and is
            // dropped here.
            SetPixels(e.id, nullptr, e.width, e.height);
            continue;
        }
        SetPixels(e.id, image, e.width, e.height);
    }
    stream.Close();
    PublishSpriteHeights();
    return true;
}

bool ReplaceSprite(int id, int width, int height, int32_t length, const uint8_t* data)
{
    if (!g_spriteTable || id <= 0 || id >= SPRITE_TABLE_SIZE || length < 2 ||
        !CheckSpriteStream(data, length, width, height).empty())
        return false;
    // The old pixels stay in use until the copy exists, so a failure leaves the sprite as it was.
    auto* copy = static_cast<uint8_t*>(AllocMemory(static_cast<size_t>(length)));
    if (!copy)
        return false;
    std::memcpy(copy, data, static_cast<size_t>(length));
    SetPixels(id, copy, static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    return true;
}

void FreeSpriteTable()
{
    if (g_spriteTable) {
        for (int i = 0; i < SPRITE_TABLE_SIZE; ++i)
            FreeMemory(g_spriteTable[i].pixels);
        FreeMemory(g_spriteTable);
        g_spriteTable = nullptr;
    }
    for (char16_t*& name : g_tileNames) {
        delete[] name;
        name = nullptr;
    }
    EndSpriteDrawing();
}

int BeginSpriteDrawing(const Rect& client, uint8_t* pixels, int32_t pitch, int32_t height, const Rect& clip)
{
    Rect r = client;
    // An edge-crossing clip is cut to the client: {600, 400, 700, 500} in {0, 0, 640, 480} gives
    // {600, 400, 640, 480}. If nothing remains, the previous clip and blitter target stay
    // untouched.
    if (!clip.IsEmpty())
        r = Rect{std::max(clip.left, client.left), std::max(clip.top, client.top),
                 std::min(clip.right, client.right), std::min(clip.bottom, client.bottom)};
    if (r.IsEmpty())
        return 0;
    g_spriteClipRect = r;
    SetSpriteTarget(pixels, g_spriteTable, pitch, height, r);
    return 1;
}

void EndSpriteDrawing() { g_spriteClipRect = Rect{0, 0, 0, 0}; }

void PublishSpriteHeights()
{
    // Pixels are tested because a dropped image still leaves its height in the record.
    for (int id = 0; id < 256; ++id)
        g_buildingSpriteHeights[id] =
            g_spriteTable && g_spriteTable[id].pixels ? static_cast<int16_t>(g_spriteTable[id].height) : 0;
}
