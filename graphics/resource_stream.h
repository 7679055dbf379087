#pragma once
// A read-only stream over one resource of the executable, and the keyed
// records of the two indexed data archives ("DATA" and "TEXT").

#include <cstddef>
#include <cstdint>

class ResourceStream {
public:
    ResourceStream() = default;
    ~ResourceStream();
    ResourceStream(const ResourceStream&) = delete;
    ResourceStream& operator=(const ResourceStream&) = delete;

    // Opens resource id of the given type; returns its bytes, or nullptr
    // when it is missing. The position starts at 0.
    const uint8_t* Open(int id, const char* typeName);
    // Copies min(n, size - position) bytes and advances by that count.
    int32_t Read(void* destination, int32_t n);
    // Origin 0 sets the position to offset; other origins are not used.
    void Seek(int32_t offset, int origin);
    int32_t GetSize() const { return m_size; }
    int32_t GetPosition() const { return m_position; }
    void Close();

private:
    int32_t m_position = 0;
    const uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    const void* m_handle = nullptr;
};

// Index entry of an indexed archive (little-endian in the resource).
struct DatIndexEntry {
    int32_t key;
    int32_t offset; // -1: the record is absent
};

// Returns a newly allocated copy of record key of archive "DATA" (146/147)
// or "TEXT" (148/149), one byte longer than the record ("TEXT" records end
// with a 0 there), or nullptr. Free it with FreeDatRecord.
uint8_t* LoadDatRecord(const char* name, int32_t key, int32_t* length = nullptr);
void FreeDatRecord(uint8_t* record);

// Test hook: makes the n-th allocation of the archive readers from now on
// fail, and the count - 1 allocations right after it too (n = 0: none).
void SetGraphicsAllocationFailure(int n, int count = 1);
// The allocator of the art and data loaders (honours the test hook).
void* AllocMemory(size_t n);
void FreeMemory(void* p);
// Gives back all of a block from AllocMemory beyond its first n bytes; the
// block may move (the result), and stays as it was when that fails.
void* ShrinkMemory(void* p, size_t n);
