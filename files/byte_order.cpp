/*
 * Reverses the bytes of 16-bit and 32-bit values, singly or across a buffer. The buffer versions
 * work byte by byte, so the data needs no alignment.
 */
#include "files/byte_order.h"

#include <utility>

uint32_t SwapLong(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

int16_t SwapShort(uint16_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>((value >> 8) | (value << 8)));
}

void SwapShortInPlace(void* value)
{
    uint8_t* p = static_cast<uint8_t*>(value);
    std::swap(p[0], p[1]);
}

void SwapLongs(void* buffer, size_t byteLength)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    // Adding to i rather than subtracting from byteLength keeps lengths under 4 from wrapping
    // round. With 6 bytes, one word is swapped and the last two stay.
    for (size_t i = 0; i + 4 <= byteLength; i += 4) {
        std::swap(p[i], p[i + 3]);
        std::swap(p[i + 1], p[i + 2]);
    }
}

void SwapShorts(void* buffer, size_t byteLength)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i + 2 <= byteLength; i += 2)
        std::swap(p[i], p[i + 1]);
}

void SwapFacilityRecords(void* buffer, size_t byteLength)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    for (size_t r = 0; r + 8 <= byteLength; r += 8)
        for (size_t k = 2; k < 8; k += 2)
            std::swap(p[r + k], p[r + k + 1]);
}
