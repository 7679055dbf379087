/*
 * Reads and writes city files: a FORM header, then chunks made of an id, a big-endian length and a
 * body. Reading goes from ReadFormHeader to ReadChunkHeader, whose length is then handed to
 * ReadCompressedChunk, ReadRawChunk or SkipChunk; these check it against the rest of the file
 * before they touch the body. Writing brings the values into file order, codes the body if the
 * chunk is compressed, and adds the chunk's size to g_fileLength.
 */
#include "files/chunks.h"

#include "files/byte_order.h"
#include "files/file_errors.h"
#include "simulation/host.h"

#include <cstring>

// Running total of the chunks written, bodies and headers. The FORM header is not added here, and
// a chunk counts even when its write fails.
int32_t g_fileLength;

namespace {

void ReportReadError(const CFile& file)
{
    CFileException error;
    error.m_cause = file.LastReadCause();
    ReportFileErrorText(MSG_ERROR_READING_FILE, error, nullptr);
}

bool ReadExactly(CFile& file, void* buffer, size_t n)
{
    return file.Read(buffer, n) == n;
}

bool WriteFailed(const CFileException& error)
{
    ReportFileErrorText(MSG_ERROR_WRITING_FILE, error, nullptr);
    return false;
}

bool WriteHeaderAndBody(CFile& file, uint32_t id, const void* body, size_t n)
{
    uint8_t header[CHUNK_HEADER_BYTES];
    WriteBigEndian32(header, id);
    WriteBigEndian32(header + 4, static_cast<uint32_t>(n));
    CFileException error;
    if (!file.Write(header, sizeof header, error) || !file.Write(body, n, error))
        return WriteFailed(error);
    return true;
}

} // namespace

// A control byte from 0x80 up means a run of (low seven bits + 1) copies of the next byte; 1 to
// 127 means that many literal bytes follow. The bytes 5 5 5 7 8 8 become 82 05 01 07 81 08 in hex.
// `out` must have room for RunLengthBound(n) bytes.
size_t EncodeRunLength(const uint8_t* d, size_t n, uint8_t* out)
{
    size_t o = 0;
    size_t i = 0;
    while (i + 1 < n) {
        if (d[i] == d[i + 1]) {
            size_t r = 1;
            // The count is stored less one in seven bits, so 128 is the longest run.
            while (r < 128 && i + r < n && d[i + r] == d[i])
                ++r;
            out[o++] = static_cast<uint8_t>(0x80 | (r - 1));
            out[o++] = d[i];
            i += r;
        } else {
            // A literal up to the next pair of equal bytes, the last byte or
            // 127 bytes; the last byte is always coded on its own.
            size_t p = i + 1;
            while (p < n - 1 && d[p] != d[p + 1] && p - i < 127)
                ++p;
            out[o++] = static_cast<uint8_t>(p - i);
            std::memcpy(out + o, d + i, p - i);
            o += p - i;
            i = p;
        }
    }
    // Reached when one byte is left over, including the case of a single-byte input.
    if (n > 0 && i == n - 1) {
        out[o++] = 0x01;
        out[o++] = d[n - 1];
    }
    return o;
}

std::vector<uint8_t> EncodeRunLength(const uint8_t* data, size_t n)
{
    std::vector<uint8_t> out(RunLengthBound(n));
    out.resize(EncodeRunLength(data, n, out.data()));
    return out;
}

// Returns true only if the body is used up exactly. A body that decodes to fewer than m bytes
// still succeeds, and `decoded` tells how much of the target was filled. Output beyond m is cut
// off, and coded bytes left over once the target is full make the result false.
bool DecodeRunLength(const uint8_t* body, size_t n, uint8_t* target, size_t m, size_t* decoded)
{
    size_t i = 0, k = 0;
    while (i < n && k < m) {
        uint8_t c = body[i++];
        if (c >= 0x80) {
            if (i >= n) {
                i = n + 1; // the run's byte lies beyond the body
                break;
            }
            uint8_t v = body[i++];
            size_t r = static_cast<size_t>(c & 0x7F) + 1;
            if (r > m - k)
                r = m - k;
            std::memset(target + k, v, r);
            k += r;
        } else if (c != 0) {
            if (c > n - i) {
                i = n + 1; // the literal runs past the body
                break;
            }
            size_t r = c > m - k ? m - k : c;
            std::memcpy(target + k, body + i, r);
            // Moves past the whole literal even if it was cut to fit, so that a clipped last piece
            // still counts as used up.
            i += c;
            k += r;
        }
    }
    if (decoded)
        *decoded = k;
    return i == n;
}

bool ReadFormHeader(CFile& file, uint32_t& formLength)
{
    uint8_t bytes[4];
    if (!ReadExactly(file, bytes, 4)) {
        ReportReadError(file);
        return false;
    }
    // A file that does not start with FORM fails without a message, unlike the other failures
    // here.
    if (ReadBigEndian32(bytes) != CHUNK_FORM)
        return false;
    if (!ReadExactly(file, bytes, 4)) {
        ReportReadError(file);
        return false;
    }
    formLength = ReadBigEndian32(bytes);
    if (!ReadExactly(file, bytes, 4)) {
        ReportReadError(file);
        return false;
    }
    if (ReadBigEndian32(bytes) != FORM_TYPE_CITY) {
        ShowMessageById(MSG_NOT_A_CITY_FILE);
        return false;
    }
    // The form type is part of the FORM length, so a shorter FORM ends
    // inside its own header; the rest must be in the file.
    if (formLength < 4) {
        CFileException error;
        error.m_cause = FILE_ERROR_END_OF_FILE;
        ReportFileErrorText(MSG_ERROR_READING_FILE, error, nullptr);
        return false;
    }
    return formLength == 4 || CheckBodyLength(file, formLength - 4);
}

bool CheckBodyLength(CFile& file, uint32_t n)
{
    // Compared as 64-bit, so a length of 2^31 or more does not turn negative and pass.
    if (static_cast<int64_t>(n) <= file.Remaining())
        return true;
    CFileException error;
    error.m_cause = FILE_ERROR_END_OF_FILE;
    ReportFileErrorText(MSG_ERROR_READING_FILE, error, nullptr);
    return false;
}

// Fails without a message on a short read, leaving id and length unset.
bool ReadChunkHeader(CFile& file, uint32_t& id, uint32_t& length)
{
    uint8_t header[CHUNK_HEADER_BYTES];
    if (!ReadExactly(file, header, sizeof header))
        return false;
    id = ReadBigEndian32(header);
    length = ReadBigEndian32(header + 4);
    return true;
}

bool ReadCompressedChunk(CFile& file, uint32_t n, void* target, size_t capacity)
{
    // Checked before allocating, so a damaged length cannot ask for a buffer larger than the file.
    if (!CheckBodyLength(file, n))
        return false;
    uint8_t* body = static_cast<uint8_t*>(AllocateFileBuffer(n));
    if (!body) {
        ShowMessageById(MSG_ERROR_ALLOCATING_MEMORY);
        return false;
    }
    if (!ReadExactly(file, body, n)) {
        ReportReadError(file);
        FreeFileBuffer(body);
        return false;
    }
    bool ok = DecodeRunLength(body, n, static_cast<uint8_t*>(target), capacity);
    FreeFileBuffer(body);
    if (!ok)
        ShowMessageById(MSG_FAILED_DECOMPRESSION);
    return ok;
}

// Reads at most `capacity` bytes and skips the rest: with n = 10 and room for 8, it reads 8 and
// skips 2. The bytes stay in file order. On a short read it returns false, with bytesRead telling
// how much arrived.
bool ReadRawChunk(CFile& file, uint32_t n, void* target, size_t capacity, size_t& bytesRead)
{
    bytesRead = 0;
    if (!CheckBodyLength(file, n))
        return false;
    size_t wanted = n < capacity ? n : capacity;
    bytesRead = file.Read(target, wanted);
    if (bytesRead == 0 && wanted > 0)
        return false;
    if (bytesRead < wanted)
        return false;
    return wanted == n || SkipChunk(file, static_cast<uint32_t>(n - wanted));
}

bool SkipChunk(CFile& file, uint32_t n)
{
    if (n == 0)
        return true;
    if (!CheckBodyLength(file, n))
        return false;
    CFileException error;
    return file.Seek(file.GetPosition() + n, error);
}

bool WriteFormHeader(CFile& file, uint32_t formLength)
{
    uint8_t header[FORM_HEADER_BYTES];
    WriteBigEndian32(header, CHUNK_FORM);
    WriteBigEndian32(header + 4, formLength);
    WriteBigEndian32(header + 8, FORM_TYPE_CITY);
    CFileException error;
    // Goes back to the start first, so the header can be written at any point; the position is
    // left just behind it.
    if (!file.Seek(0, error) || !file.Write(header, sizeof header, error))
        return WriteFailed(error);
    return true;
}

bool WriteCompressedChunk(CFile& file, uint32_t id, const void* data, size_t n)
{
    // The byte order is changed in a copy, since the caller's data must stay in host order.
    uint8_t* copy = static_cast<uint8_t*>(AllocateFileBuffer(n));
    uint8_t* coded = copy ? static_cast<uint8_t*>(AllocateFileBuffer(RunLengthBound(n))) : nullptr;
    if (!coded) {
        FreeFileBuffer(copy);
        ShowMessageById(MSG_ERROR_ALLOCATING_MEMORY);
        return false;
    }
    std::memcpy(copy, data, n);
    if (id == ChunkId("MISC") || id == ChunkId("XGRP"))
        SwapLongs(copy, n);
    else if (id == ChunkId("XMIC"))
        SwapFacilityRecords(copy, n);
    size_t codedLength = EncodeRunLength(copy, n, coded);
    g_fileLength += static_cast<int32_t>(codedLength) + CHUNK_HEADER_BYTES;
    bool ok = WriteHeaderAndBody(file, id, coded, codedLength);
    FreeFileBuffer(copy);
    FreeFileBuffer(coded);
    return ok;
}

bool WriteRawChunk(CFile& file, uint32_t id, uint16_t* data, size_t byteLength)
{
    SwapShorts(data, byteLength);
    bool ok = WriteHeaderAndBody(file, id, data, byteLength);
    // Swapped back even when the write failed, because the first swap changed the caller's own
    // array.
    SwapShorts(data, byteLength);
    g_fileLength += static_cast<int32_t>(byteLength) + CHUNK_HEADER_BYTES;
    return ok;
}

bool WriteChunkBytes(CFile& file, uint32_t id, const void* data, size_t n)
{
    g_fileLength += static_cast<int32_t>(n) + CHUNK_HEADER_BYTES;
    return WriteHeaderAndBody(file, id, data, n);
}
