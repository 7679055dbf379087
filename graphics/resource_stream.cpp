/*
 * Reads embedded resources through a cursor and cuts single records out of archives made of a data
 * resource and an index resource. LoadDatRecord copies the index to memory, looks up the key,
 * takes the record's end from a later entry and returns a copy that the caller must free. Its two
 * allocations, index first and record second, both go through AllocMemory, so the test hook can
 * fail either one.
 */
#include "graphics/resource_stream.h"

#include "platform/core/resources.h"
#include "simulation/host.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int MSG_ALLOCATION_FAILED = 61;
int g_allocationFailureCountdown = 0;
int g_allocationFailuresLeft = 0;

int32_t ReadLe32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

void SetGraphicsAllocationFailure(int n, int count)
{
    g_allocationFailureCountdown = n;
    g_allocationFailuresLeft = n > 0 ? count : 0;
}

void* AllocMemory(size_t n)
{
    // With n = 3 and count = 2 the third call brings the countdown to 0 and fails, and resetting
    // it to 1 makes the fourth fail too; the fifth succeeds.
    if (g_allocationFailureCountdown > 0 && --g_allocationFailureCountdown == 0) {
        if (--g_allocationFailuresLeft > 0)
            g_allocationFailureCountdown = 1;
        return nullptr;
    }
    // At least one byte is requested, so nullptr means failure even for n = 0, as with an empty
    // index.
    return std::malloc(n ? n : 1);
}

void FreeMemory(void* p) { std::free(p); }

void* ShrinkMemory(void* p, size_t n)
{
    void* shrunk = std::realloc(p, n ? n : 1);
    return shrunk ? shrunk : p;
}

ResourceStream::~ResourceStream()
{
    if (m_handle)
        Close();
}

const uint8_t* ResourceStream::Open(int id, const char* typeName)
{
    EnsureEmbeddedResources();
    ResourceData res = FindResourceData(typeName, id);
    // Sizes and positions are kept as int32_t, so a larger resource is refused before the cast
    // below could spoil its size.
    if (!res || res.size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return nullptr;
    m_data = res.data;
    m_size = static_cast<int32_t>(res.size);
    m_handle = res.data;
    m_position = 0;
    return m_data;
}

int32_t ResourceStream::Read(void* destination, int32_t n)
{
    // Seek stores any offset unchecked, so the position is tested here; past this line the
    // remaining size is positive and cannot overflow.
    if (!m_data || n <= 0 || m_position >= m_size || m_position < 0)
        return 0;
    int32_t count = n < m_size - m_position ? n : m_size - m_position;
    std::memcpy(destination, m_data + m_position, static_cast<size_t>(count));
    m_position += count;
    return count;
}

void ResourceStream::Seek(int32_t offset, int origin)
{
    if (origin == 0)
        m_position = offset;
}

void ResourceStream::Close()
{
    // The stream only borrows the resource's bytes, so closing forgets the pointers and frees
    // nothing.
    m_handle = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_position = 0;
}

uint8_t* LoadDatRecord(const char* name, int32_t key, int32_t* lengthOut)
{
    int dataId;
    if (std::strcmp(name, "DATA") == 0)
        dataId = 146;
    else if (std::strcmp(name, "TEXT") == 0)
        dataId = 148;
    else
        return nullptr;

    ResourceStream data, index;
    if (!data.Open(dataId, "DAT") || !index.Open(dataId + 1, "DAT"))
        return nullptr;

    const int32_t indexSize = index.GetSize();
    auto* indexBytes = static_cast<uint8_t*>(AllocMemory(static_cast<size_t>(indexSize)));
    if (!indexBytes) {
        ShowMessageById(MSG_ALLOCATION_FAILED);
        return nullptr;
    }
    if (index.Read(indexBytes, indexSize) != indexSize) {
        FreeMemory(indexBytes);
        return nullptr;
    }

    // Entries are 8 bytes, the key and then the offset. The first entry with a matching key wins.
    const int entries = indexSize / 8;
    int found = -1;
    for (int i = 0; i < entries; ++i) {
        if (ReadLe32(indexBytes + 8 * i) == key) {
            found = i;
            break;
        }
    }
    int32_t offset = found >= 0 ? ReadLe32(indexBytes + 8 * found + 4) : -1;
    // The record ends where the next present record starts; absent entries
    // (offset -1) between them are passed over, so a gap in the index never
    // gives a negative length.
    int32_t end = data.GetSize();
    if (found >= 0) {
        // With offsets 0, 40, -1, 100 and 150 data bytes, the second record runs from 40 to 100
        // and the last from 100 to 150. This relies on present offsets rising in index order.
        for (int i = found + 1; i < entries; ++i) {
            int32_t next = ReadLe32(indexBytes + 8 * i + 4);
            if (next != -1) {
                end = next;
                break;
            }
        }
    }
    FreeMemory(indexBytes);
    // An unknown key and an absent record both arrive here as offset -1. Equal offset and end are
    // allowed and give an empty record of just the terminator.
    if (offset < 0 || offset > data.GetSize() || end < offset || end > data.GetSize())
        return nullptr;

    const int32_t length = end - offset;
    data.Seek(offset, 0);
    auto* record = static_cast<uint8_t*>(AllocMemory(static_cast<size_t>(length) + 1));
    if (!record) {
        ShowMessageById(MSG_ALLOCATION_FAILED);
        return nullptr;
    }
    if (data.Read(record, length) != length) {
        FreeMemory(record);
        return nullptr;
    }
    record[length] = 0; // the terminator of a "TEXT" record; harmless for "DATA"
    if (lengthOut)
        *lengthOut = length;
    return record;
}

void FreeDatRecord(uint8_t* record) { FreeMemory(record); }
