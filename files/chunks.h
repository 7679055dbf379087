#pragma once
// The chunked container of city and scenario files ("FORM", its length,
// "TRVD", then chunks of a four-character id, a big-endian body length and
// the body), the run-length code of chunk bodies, and the operations that
// read and write one chunk.

#include "files/file_io.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A four-character id as a number, its first character the most
// significant byte.
constexpr uint32_t ChunkId(const char (&id)[5])
{
    return uint32_t(uint8_t(id[0])) << 24 | uint32_t(uint8_t(id[1])) << 16 |
           uint32_t(uint8_t(id[2])) << 8 | uint32_t(uint8_t(id[3]));
}

constexpr uint32_t CHUNK_FORM = ChunkId("FORM");
constexpr uint32_t FORM_TYPE_CITY = ChunkId("TRVD");
constexpr int CHUNK_HEADER_BYTES = 8;
constexpr int FORM_HEADER_BYTES = 12;

// Bytes written after the first 8 while a city is saved.
extern int32_t g_fileLength;

// ---- The run-length code ------------------------------------------------------
// Codes n bytes; the result never exceeds RunLengthBound(n).
constexpr size_t RunLengthBound(size_t n) { return n * 3 / 2 + 2; }
// Codes into out (RunLengthBound(n) bytes); returns the coded length.
size_t EncodeRunLength(const uint8_t* data, size_t n, uint8_t* out);
std::vector<uint8_t> EncodeRunLength(const uint8_t* data, size_t n);
// Decodes a body of n bytes into at most capacity bytes of target; nothing
// is written past the capacity nor read past the body. True when the body
// was used up exactly. decoded (optional) receives the bytes written. The
// target beyond what was decoded keeps what it held.
bool DecodeRunLength(const uint8_t* body, size_t n, uint8_t* target, size_t capacity, size_t* decoded = nullptr);

// ---- Reading (each shows its own message on failure unless said) -------------------
// Reads and checks the 12-byte header; a file not starting with "FORM"
// fails without a message. A FORM length beyond the file fails with the
// read error.
bool ReadFormHeader(CFile& file, uint32_t& formLength);
// Reads a body of n bytes and decodes it into target (capacity bytes).
bool ReadCompressedChunk(CFile& file, uint32_t n, void* target, size_t capacity);
// Reads a body unchanged: at most capacity bytes into target, the rest of
// a longer body is skipped. bytesRead receives what was stored. False
// without a message when nothing could be read.
bool ReadRawChunk(CFile& file, uint32_t n, void* target, size_t capacity, size_t& bytesRead);
// Drops a body.
bool SkipChunk(CFile& file, uint32_t n);
// True when n more bytes lie in the file; otherwise shows the read error
// (the body length is corrupt) and returns false.
bool CheckBodyLength(CFile& file, uint32_t n);
// Reads a chunk header; false (without a message) when it cannot be read.
bool ReadChunkHeader(CFile& file, uint32_t& id, uint32_t& length);

// ---- Writing (message 63 with the cause on a write failure) ---------------------------
// Seeks to 0 and writes "FORM", the length and "TRVD".
bool WriteFormHeader(CFile& file, uint32_t formLength);
// Writes one run-length coded chunk; MISC and XGRP are converted to
// big-endian 32-bit words and XMIC as facility records on a copy first.
bool WriteCompressedChunk(CFile& file, uint32_t id, const void* data, size_t n);
// Writes one chunk whose body is the data as big-endian 16-bit words; the
// data is unchanged afterwards.
bool WriteRawChunk(CFile& file, uint32_t id, uint16_t* data, size_t byteLength);
// Writes a chunk body as it stands.
bool WriteChunkBytes(CFile& file, uint32_t id, const void* data, size_t n);
