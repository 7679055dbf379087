#pragma once
// Byte-order conversion between the big-endian files and the little-endian
// host. Each swap is its own inverse: the same call converts file order to
// host order and back.

#include <cstddef>
#include <cstdint>

uint32_t SwapLong(uint32_t value);
int16_t SwapShort(uint16_t value);
void SwapShortInPlace(void* value);
// Reverses the bytes of each whole 32-bit word (a remainder of 1-3 bytes stays).
void SwapLongs(void* buffer, size_t byteLength);
// Exchanges the bytes of each whole 16-bit word.
void SwapShorts(void* buffer, size_t byteLength);
// For each 8-byte facility record: its three 16-bit values at offsets 2, 4
// and 6; bytes 0 and 1 stay.
void SwapFacilityRecords(void* buffer, size_t byteLength);

// Big-endian numbers in byte buffers.
inline uint32_t ReadBigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}
inline void WriteBigEndian32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
