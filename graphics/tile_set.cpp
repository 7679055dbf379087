#include "graphics/tile_set.h"

#include "files/byte_order.h"
#include "files/narrow_text.h"
#include "graphics/resource_stream.h"
#include "graphics/sprite_stream.h"
#include "graphics/sprites.h"
#include "simulation/host.h"

#include <cstring>
#include <new>

namespace {

// The "TILE" chunk is read into memory in pieces of this size.
constexpr uint32_t kReadPieceBytes = 32768;
// Without memory for the whole chunk, each sub-chunk goes through this.
constexpr uint32_t kWorkBufferBytes = 65536;
constexpr uint32_t kSubChunkHeaderBytes = 8;
constexpr uint32_t kShapeHeaderBytes = 10; // id, width, height, stream length
constexpr uint32_t kNameHeaderBytes = 4;   // building id, text length

uint16_t ReadBigEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

uint32_t Padded(uint32_t n) { return n + (n & 1); }

bool ReadAll(CFile& file, uint8_t* into, uint32_t n)
{
    while (n > 0) {
        const uint32_t piece = n < kReadPieceBytes ? n : kReadPieceBytes;
        if (file.Read(into, piece) != piece)
            return false;
        into += piece;
        n -= piece;
    }
    return true;
}

bool SkipBytes(CFile& file, int64_t n)
{
    CFileException error;
    return file.Seek(file.GetPosition() + n, error);
}

enum class Applied { kDone, kOutOfMemory };

Applied ApplyShape(const uint8_t* body, uint32_t length)
{
    if (length < kShapeHeaderBytes)
        return Applied::kDone;
    const int id = ReadBigEndian16(body);
    const int width = ReadBigEndian16(body + 2);
    const int height = ReadBigEndian16(body + 4);
    const uint32_t streamLength = ReadBigEndian32(body + 6);
    const uint8_t* stream = body + kShapeHeaderBytes;
    // A height below 2 leaves the sprite as it is; so do ids outside the
    // table and streams that do not fit their size or their sub-chunk.
    if (height < 2 || id <= 0 || id >= SPRITE_TABLE_SIZE || streamLength > length - kShapeHeaderBytes ||
        !CheckSpriteStream(stream, static_cast<int32_t>(streamLength), width, height).empty())
        return Applied::kDone;
    // The stream is sound, so a refusal now means the copy had no memory.
    return ReplaceSprite(id, width, height, static_cast<int32_t>(streamLength), stream) ? Applied::kDone
                                                                                       : Applied::kOutOfMemory;
}

void ApplyName(const uint8_t* body, uint32_t length)
{
    if (length < kNameHeaderBytes)
        return;
    const int id = ReadBigEndian16(body);
    const uint32_t textLength = ReadBigEndian16(body + 2);
    if (id >= SPRITES_PER_ZOOM || textLength > length - kNameHeaderBytes)
        return;
    const char* text = reinterpret_cast<const char*>(body + kNameHeaderBytes);
    const std::u16string wide = NarrowToWide(std::string(text, strnlen(text, textLength)));
    auto* copy = new (std::nothrow) char16_t[wide.size() + 1];
    if (!copy)
        return;
    std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    delete[] g_tileNames[id];
    g_tileNames[id] = copy;
}

Applied ApplySubChunk(uint32_t tag, const uint8_t* body, uint32_t length)
{
    if (tag == SUBCHUNK_SHAPE)
        return ApplyShape(body, length);
    if (tag == SUBCHUNK_NAME)
        ApplyName(body, length);
    return Applied::kDone; // other tags are skipped
}

// Walks the sub-chunks of a chunk held in memory. The buffer may shrink
// (and move) on the way: when a sprite finds no memory, the part already
// walked is given back and that sub-chunk is tried once more.
void WalkInMemory(uint8_t*& buffer, uint32_t length)
{
    if (length < 2)
        return;
    const int count = ReadBigEndian16(buffer);
    uint32_t pos = 2;
    for (int i = 0; i < count; ++i) {
        if (length - pos < kSubChunkHeaderBytes)
            return;
        const uint32_t tag = ReadBigEndian32(buffer + pos);
        const uint32_t subLength = ReadBigEndian32(buffer + pos + 4);
        if (subLength > length - pos - kSubChunkHeaderBytes)
            return; // runs past its chunk: nothing after it can be trusted
        if (ApplySubChunk(tag, buffer + pos + kSubChunkHeaderBytes, subLength) == Applied::kOutOfMemory) {
            length -= pos;
            std::memmove(buffer, buffer + pos, length);
            buffer = static_cast<uint8_t*>(ShrinkMemory(buffer, length));
            pos = 0;
            ApplySubChunk(tag, buffer + kSubChunkHeaderBytes, subLength); // a second failure skips it
        }
        const uint32_t step = kSubChunkHeaderBytes + Padded(subLength);
        pos = step < length - pos ? pos + step : length;
    }
}

// Walks the sub-chunks straight from the file, one at a time through a
// work buffer; a sub-chunk larger than the work buffer is skipped.
void WalkFromFile(CFile& file, uint32_t length)
{
    auto* work = static_cast<uint8_t*>(AllocMemory(kWorkBufferBytes));
    if (!work)
        return;
    uint8_t bytes[kSubChunkHeaderBytes];
    uint32_t consumed = 2;
    if (length >= 2 && ReadAll(file, bytes, 2)) {
        const int count = ReadBigEndian16(bytes);
        for (int i = 0; i < count && length - consumed >= kSubChunkHeaderBytes; ++i) {
            if (!ReadAll(file, bytes, kSubChunkHeaderBytes))
                break;
            consumed += kSubChunkHeaderBytes;
            const uint32_t tag = ReadBigEndian32(bytes);
            const uint32_t subLength = ReadBigEndian32(bytes + 4);
            if (subLength > length - consumed)
                break;
            if (subLength <= kWorkBufferBytes) {
                if (!ReadAll(file, work, subLength))
                    break;
                ApplySubChunk(tag, work, subLength);
            } else if (!SkipBytes(file, subLength)) {
                break;
            }
            consumed += subLength;
            if ((subLength & 1) && consumed < length) {
                if (!SkipBytes(file, 1))
                    break;
                ++consumed;
            }
        }
    }
    FreeMemory(work);
}

void ReadTileChunk(CFile& file, uint32_t length)
{
    auto* buffer = static_cast<uint8_t*>(AllocMemory(length));
    if (!buffer)
        buffer = static_cast<uint8_t*>(AllocMemory(length));
    if (!buffer) {
        WalkFromFile(file, length);
        return;
    }
    if (ReadAll(file, buffer, length))
        WalkInMemory(buffer, length);
    FreeMemory(buffer);
}

} // namespace

void LoadTileSet(const std::u16string& path)
{
    (void)path;
}

bool CheckTileSetHeader(CFile& file)
{
    CFileException error;
    uint8_t header[FORM_HEADER_BYTES];
    if (!file.Seek(0, error) || file.Read(header, sizeof header) != sizeof header)
        return false;
    return ReadBigEndian32(header) == CHUNK_TILE_SET && ReadBigEndian32(header + 8) == FORM_TYPE_TILE_SET;
}

void ReadTileSetFile(CFile& file)
{
    CFileException error;
    if (!file.Seek(FORM_HEADER_BYTES, error))
        return;
    uint32_t tag = 0;
    uint32_t length = 0;
    while (ReadChunkHeader(file, tag, length)) {
        // A chunk longer than what is left is skipped, and nothing follows it.
        if (length > file.Remaining())
            return;
        if (tag != CHUNK_TILE) {
            if (!SkipBytes(file, Padded(length)))
                return;
            continue;
        }
        ReadTileChunk(file, length);
        Host().RedrawCityView();
        Host().PaintView();
        return;
    }
}
