#include "files/city_file_info.h"

#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/city_file.h"
#include "files/file_io.h"

namespace {

// The number of bytes a run-length body decodes to (a packet cut short by
// the end of the body counts what it would still give).
uint32_t DecodedLength(const std::vector<uint8_t>& body)
{
    uint64_t k = 0;
    size_t i = 0;
    while (i < body.size()) {
        uint8_t c = body[i++];
        if (c >= 0x80) {
            if (i >= body.size())
                break;
            ++i;
            k += (c & 0x7Fu) + 1;
        } else if (c != 0) {
            size_t take = c < body.size() - i ? c : body.size() - i;
            i += take;
            k += take;
        }
    }
    return k > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(k);
}

bool IsRunLengthCoded(uint32_t id)
{
    const CityChunk* chunk = FindCityChunk(id);
    return chunk && chunk->kind != CHUNK_CITY_NAME && chunk->kind != CHUNK_RAW_WORDS;
}

} // namespace

bool ReadCityFileInfo(const std::string& hostPath, CityFileInfo& info)
{
    info = CityFileInfo();
    CFile file;
    CFileException error;
    if (!file.OpenRead(hostPath, error))
        return false;
    uint8_t header[FORM_HEADER_BYTES];
    if (file.Read(header, sizeof header) != sizeof header || ReadBigEndian32(header) != CHUNK_FORM ||
        ReadBigEndian32(header + 8) != FORM_TYPE_CITY)
        return false;
    uint32_t formLength = ReadBigEndian32(header + 4);
    int64_t position = 4;
    // Chunks up to the FORM length, then any whole chunks after it (the
    // scenario chunks are searched up to the end of the file).
    for (;;) {
        bool inForm = position < formLength;
        if (!inForm && file.Remaining() < CHUNK_HEADER_BYTES)
            break;
        uint32_t id = 0, length = 0;
        if (!ReadChunkHeader(file, id, length) || length > file.Remaining())
            return !inForm;
        std::vector<uint8_t> body(length);
        if (file.Read(body.data(), length) != length)
            return !inForm;
        ChunkInfo chunk{std::string{char(id >> 24), char(id >> 16), char(id >> 8), char(id)}, length, length};
        if (IsRunLengthCoded(id))
            chunk.decodedSize = DecodedLength(body);
        if (id == ChunkId("MISC")) {
            uint8_t first[4] = {};
            DecodeRunLength(body.data(), body.size(), first, sizeof first);
            info.fileVersion = static_cast<int32_t>(ReadBigEndian32(first));
        }
        if (id == ChunkId("SCEN") && length >= 4 && body[0] == 128 && body[1] == 0 && body[2] == 0 && body[3] == 0)
            info.hasScenarioGoals = true;
        info.chunks.push_back(chunk);
        position += static_cast<int64_t>(length) + CHUNK_HEADER_BYTES;
    }
    return true;
}
