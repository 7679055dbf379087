/*
 * Moves a whole city between the world's global arrays and a chunked file. A load reads chunk
 * after chunk into a staged CityImage, converting byte order there, and touches the map only after
 * the last chunk; clamping, derived values, graph scales and labels follow in that order. A save
 * walks g_cityChunks, writes each row by its kind, then rewrites the header with the length
 * counted in g_fileLength. Both directions allocate the MISC buffer before the chunks and free it
 * after them, and labels pass through 25-byte slots between wide text and file.
 */
#include "files/city_file.h"

#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/file_errors.h"
#include "files/game_paths.h"
#include "files/misc_record.h"
#include "files/narrow_text.h"
#include "simulation/city_state.h"
#include "simulation/graph_history.h"
#include "simulation/host.h"
#include "simulation/passes.h"
#include "simulation/tile_groups.h"
#include "simulation/tool_availability.h"
#include "simulation/world.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// What one load has read so far. The world takes it over only once the
// whole file was read, so a file that fails halfway changes nothing.
struct CityImage {
    // StagedBlock and ApplyImage index this by table row, so g_cityChunks, which has 21 rows, must
    // not grow past 32.
    std::vector<uint8_t> blocks[32]; // by row of g_cityChunks; empty until met
    // The record itself is not staged here: ApplyImage takes it from g_miscBuffer, which must stay
    // allocated until then.
    bool miscMet = false;
    uint8_t labels[LABEL_BUFFER_BYTES] = {};
    bool labelsMet = false;
    std::u16string name;
    bool nameMet = false; // a CNAM chunk with a body was read
};

// A staged copy of a chunk's block, starting from what the world holds:
// a body that decodes short leaves the rest as it was.
uint8_t* StagedBlock(CityImage& image, const CityChunk& chunk)
{
    // The row number comes from the address, so chunk must refer to an element of g_cityChunks and
    // not to a copy. Rows with a null address must not come here.
    std::vector<uint8_t>& block = image.blocks[&chunk - g_cityChunks];
    // When an id occurs twice, the second body is decoded over the first one's staged result, not
    // over a fresh copy of the world.
    if (block.empty()) {
        block.resize(chunk.size);
        std::memcpy(block.data(), chunk.address(), chunk.size);
    }
    return block.data();
}

// Takes the name from bytes 1 to 31, up to the first zero. A longer body is still consumed whole,
// to leave the file at the next chunk header: of 40 bytes, 32 are read and 8 skipped.
bool ReadCnam(CFile& file, uint32_t length, CityImage& image)
{
    // A later CNAM replaces an earlier one even when it is empty; ApplyImage then names the city
    // after its path.
    image.name.clear();
    if (length == 0)
        return true;
    if (!CheckBodyLength(file, length))
        return false;
    uint8_t body[CNAM_BYTES] = {};
    size_t wanted = length < CNAM_BYTES ? length : CNAM_BYTES;
    if (file.Read(body, wanted) != wanted)
        return false;
    if (length > wanted && !SkipChunk(file, static_cast<uint32_t>(length - wanted)))
        return false;
    // Byte 0 (the length the writer puts there) is not read.
    size_t end = 1;
    // The bound matters when a name fills all 31 bytes, because WriteCnamChunk then leaves no
    // closing zero.
    while (end < wanted && body[end] != 0)
        ++end;
    image.name = NarrowToWide(std::string(reinterpret_cast<char*>(body) + 1, end > 1 ? end - 1 : 0));
    image.nameMet = true;
    return true;
}

// Reads one body by the kind in its table row. An id outside the table is skipped and does not
// stop the load. A false return ends the load before ApplyImage, so half-filled blocks never reach
// the world.
bool ReadChunk(CFile& file, uint32_t id, uint32_t length, CityImage& image)
{
    const CityChunk* chunk = FindCityChunk(id);
    if (!chunk)
        return SkipChunk(file, length);
    switch (chunk->kind) {
    case CHUNK_CITY_NAME:
        return ReadCnam(file, length, image);
    case CHUNK_MISC:
        if (!ReadMiscChunk(file, length))
            return false;
        image.miscMet = true;
        return true;
    case CHUNK_RAW_WORDS: {
        uint8_t* block = StagedBlock(image, *chunk);
        size_t got = 0;
        if (!ReadRawChunk(file, length, block, chunk->size, got))
            return false;
        // Only the bytes read are swapped; the rest of the block was copied from the world and is
        // already in its order.
        SwapShorts(block, got);
        return true;
    }
    case CHUNK_LABELS:
        image.labelsMet = true;
        return ReadCompressedChunk(file, length, image.labels, LABEL_BUFFER_BYTES);
    case CHUNK_BYTES:
    case CHUNK_FACILITIES:
    case CHUNK_LONGS: {
        uint8_t* block = StagedBlock(image, *chunk);
        if (!ReadCompressedChunk(file, length, block, chunk->size))
            return false;
        if (chunk->kind == CHUNK_FACILITIES)
            SwapFacilityRecords(block, chunk->size);
        else if (chunk->kind == CHUNK_LONGS)
            SwapLongs(block, chunk->size);
        return true;
    }
    }
    return false;
}

// The order matters: blocks and MISC record go in first, ClampLoadedWorld then limits the loaded
// values, and only after that do the derived computations use them.
void ApplyImage(CityImage& image, const std::u16string& path)
{
    for (int k = 0; k < g_cityChunkCount; ++k)
        if (!image.blocks[k].empty())
            std::memcpy(g_cityChunks[k].address(), image.blocks[k].data(), g_cityChunks[k].size);
    if (image.miscMet)
        ApplyMiscRecord(g_miscBuffer);
    ClampLoadedWorld();

    g_cityName = image.name;
    if (!image.nameMet || g_cityName.empty())
        g_cityName = CityNameFromPath(path);
    RecomputeAfterLoad();
    CountBuildings();
    ComputeGraphScales();

    if (image.labelsMet)
        UnpackLabels(image.labels);
    else
        ClearLabels();
    // Without a labels chunk image.labels is still all zero, so this writes empty texts.
    for (int i = 0; i < LABEL_SLOTS; ++i)
        LabelToWide(g_labelTable[i].text, image.labels + i * LABEL_SLOT_BYTES);
}

// The development scan of the city maps, repeated on the loaded map: the
// attraction (d) and water attraction (e) of every 4 x 4 block in the work
// layer, and the developed marks of the 64 x 64 development map.
void ScanLoadedDevelopment()
{
    // Rows 0-31 collect d and rows 32-63 collect e, 32 columns each. Both are running sums, so
    // they must start at zero.
    for (int r = 0; r < 64; ++r)
        std::memset(g_scratchLayer[r], 0, sizeof(uint16_t) * 32);
    g_developedTileCount = 0;
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            // The layer is unsigned but a sum can be negative, hence the signed read: sixteen
            // tiles at -20 give -320. The other extreme, 16 x (40 + 4 + 12) = 896, fits as well.
            int d = static_cast<int16_t>(g_scratchLayer[r / 4][c / 4]);
            int e = static_cast<int16_t>(g_scratchLayer[32 + r / 4][c / 4]);
            uint8_t id = g_buildingLayer[r][c];
            bool zoneTest = true;
            // The first matching test decides. Sixteen clear dry tiles without other bonuses end
            // at d = 64 and e = 0, sixteen clear water tiles at 192 for both.
            if (id == TILE_CLEAR) {
                if (g_tileFlagLayer[r][c] & TILEFLAG_WATER) {
                    d += 12;
                    e += 12;
                } else {
                    d += 4;
                }
            } else if (id == TILE_BIG_PARK) {
                d += 40;
                zoneTest = false;
            } else if (id >= TILE_TREES_FIRST && id <= TILE_PARK) {
                d += 20;
            } else if (id <= TILE_RADIOACTIVE) {
                d -= 20;
            } else if (id >= TILE_ROAD_BASE) {
                zoneTest = false;
            }
            // The big park and ids from TILE_ROAD_BASE up count as developed without a zone; other
            // tiles need a zone code.
            bool mark = !zoneTest || (g_zoneLayer[r][c] & ZONE_CODE_MASK) != 0;
            if (mark) {
                // One mark stands for 2 x 2 tiles and lies in the top-left quarter of the flag
                // layer. The count goes by tiles, so four developed tiles under one mark add 4.
                g_tileFlagLayer[r / 2][c / 2] |= TILEFLAG_MARK;
                g_developedTileCount++;
            }
            if (g_tileFlagLayer[r][c] & TILEFLAG_WATERED) {
                d += 4;
                e += 4;
            }
            uint8_t terrain = g_terrainLayer[r][c];
            if (terrain >= 1 && terrain <= 15)
                d += 12;
            g_scratchLayer[r / 4][c / 4] = static_cast<uint16_t>(d);
            g_scratchLayer[32 + r / 4][c / 4] = static_cast<uint16_t>(e);
        }
    }
}

} // namespace

// ---- Labels ---------------------------------------------------------------------------

void LabelToNarrow(uint8_t* slot, const char16_t* label)
{
    // Stops at LABEL_CHARS, so a label without a closing zero is not read past its end.
    size_t n = 0;
    while (n < LABEL_CHARS && label[n])
        ++n;
    std::string text = WideToNarrow(std::u16string(label, n));
    size_t k = text.size() < LABEL_SLOT_BYTES - 1 ? text.size() : LABEL_SLOT_BYTES - 1;
    std::memset(slot, 0, LABEL_SLOT_BYTES);
    std::memcpy(slot, text.data(), k);
}

void PackLabels(uint8_t* buffer)
{
    for (int i = 0; i < LABEL_SLOTS; ++i) {
        uint8_t* slot = buffer + i * LABEL_SLOT_BYTES;
        size_t n = strnlen(reinterpret_cast<char*>(slot), LABEL_SLOT_BYTES);
        if (n > LABEL_FILE_CHARS)
            n = LABEL_FILE_CHARS;
        // Source and target overlap, hence memmove. "Mill" becomes the byte 4, the four letters
        // and 20 zeros; a text of 24 bytes loses its last one.
        std::memmove(slot + 1, slot, n);
        slot[0] = static_cast<uint8_t>(n);
        std::memset(slot + 1 + n, 0, LABEL_SLOT_BYTES - 1 - n);
    }
}

void UnpackLabels(uint8_t* buffer)
{
    for (int i = 0; i < LABEL_SLOTS; ++i) {
        uint8_t* slot = buffer + i * LABEL_SLOT_BYTES;
        size_t n = slot[0];
        if (n > LABEL_FILE_CHARS) {
            n = LABEL_FILE_CHARS;
            slot[0] = static_cast<uint8_t>(n);
        }
        // Shifting left overwrites the length byte, so n is taken first. The zero then ends the
        // text, at index 23 at the latest.
        std::memmove(slot, slot + 1, n);
        slot[n] = 0;
    }
}

void LabelToWide(char16_t* label, const uint8_t* text)
{
    // Both limits leave room for the closing zero, whether the narrow text or its conversion is
    // the longer.
    size_t n = strnlen(reinterpret_cast<const char*>(text), LABEL_CHARS - 1);
    std::u16string wide = NarrowToWide(std::string(reinterpret_cast<const char*>(text), n));
    size_t k = wide.size() < LABEL_CHARS - 1 ? wide.size() : LABEL_CHARS - 1;
    std::memcpy(label, wide.data(), k * sizeof(char16_t));
    label[k] = 0;
}

void ClearLabels()
{
    std::memset(g_labelTable, 0, sizeof(LabelRecord) * LABEL_SLOTS);
}

// ---- Helpers ------------------------------------------------------------------------------

std::u16string CityNameFromPath(const std::u16string& path)
{
    size_t slash = path.find_last_of(u"\\/");
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    for (char16_t& c : name) {
        // Besides a-z this raises the Latin-1 small letters, whose capitals lie 0x20 lower (0xE9
        // to 0xC9); 0xF7 is the division sign and stays.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<char16_t>(c - 0x20);
    }
    return name;
}

void ForceCityExtension(std::u16string& path, const std::u16string& extension)
{
    std::u16string suffix = u"." + extension;
    bool has = path.size() >= suffix.size();
    for (size_t i = 0; has && i < suffix.size(); ++i) {
        char16_t c = path[path.size() - suffix.size() + i];
        // Only the path is lowered, so the extension must be passed in lower case. "porto.TRV"
        // stays as it is, "porto.txt" becomes "porto.txt.trv".
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 0x20);
        has = c == suffix[i];
    }
    if (!has)
        path += suffix;
}

void ComputeGraphScales()
{
    for (int s = 0; s < GRAPH_SERIES; ++s) {
        int32_t scale = g_graphScaleFloors[s];
        for (int i = 0; i < GRAPH_SAMPLES; ++i)
            if (g_graphHistory[s * GRAPH_SAMPLES + i] > scale)
                scale = g_graphHistory[s * GRAPH_SAMPLES + i];
        g_graphMaxima[s] = scale;
    }
    // Runs after the loop, replacing the maxima that series 1-3 got there.
    for (int s = 1; s <= 3; ++s)
        g_graphMaxima[s] = g_graphMaxima[0];
}

void RecomputeAfterLoad()
{
    int connections = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            connections += g_labelLayer[r][c] == LABEL_NEIGHBOUR && IsRoadTile(g_buildingLayer[r][c]);
    g_roadConnections = static_cast<int16_t>(connections);

    g_busRiders = 0;
    g_railRiders = 0;
    g_subwayRiders = 0;
    UpdatePowerGrid();
    UpdateWaterSystem();

    // The scan adds 4 for each watered tile, so it comes after the water update.
    ScanLoadedDevelopment();

    g_floodTicks = 0;
    g_stormTicks = 0;
    int32_t sum = 0;
    // The second bound keeps a loaded count above MAX_BONDS from reading past the table.
    for (int i = 0; i < g_bondCount && i < MAX_BONDS; ++i)
        sum += g_bondRates[i];
    g_bondRateSum = sum;
}

// ---- Loading ------------------------------------------------------------------------------

bool ReadCityChunks(CFile& file, const std::u16string& path)
{
    auto image = std::make_unique<CityImage>();
    uint32_t formLength = 0;
    if (!ReadFormHeader(file, formLength))
        return false;
    // The FORM length counts the four bytes of "TRVD" but not the eight before them. With a single
    // 32-byte CNAM, position ends at 4 + 8 + 32 = 44.
    int64_t position = 4;
    do {
        uint32_t id = 0, length = 0;
        if (!ReadChunkHeader(file, id, length)) {
            CFileException error;
            error.m_cause = file.LastReadCause();
            ReportFileError(MSG_ERROR_READING_FILE, error, path);
            return false;
        }
        if (!ReadChunk(file, id, length, *image))
            return false;
        position += static_cast<int64_t>(length) + CHUNK_HEADER_BYTES;
    } while (position < formLength);
    ApplyImage(*image, path);
    return true;
}

bool LoadCityFile(const std::u16string& path)
{
    if (!WorldAllocated()) {
        ShowMessageById(MSG_ERROR_ALLOCATING_MEMORY);
        return false;
    }
    CFile file;
    if (!file.OpenRead(MapGamePath(path), g_fileError)) {
        ReportFileError(MSG_ERROR_OPENING_FILE, g_fileError, path);
        return false;
    }
    if (!AllocMiscBuffer())
        return false;
    std::u16string previousPath = g_cityFilePath;
    // Set before reading and put back below if the read fails.
    g_cityFilePath = path;
    bool ok = ReadCityChunks(file, path);
    file.Close();
    FreeMiscBuffer();
    if (!ok)
        g_cityFilePath = previousPath;

    Host().RebuildNewspaperMenu();
    Host().CenterViewOnAtZoom(g_loadedViewRow, g_loadedViewCol, g_loadedViewZoom);
    UpdateToolAvailability();
    return ok;
}

// ---- Saving -------------------------------------------------------------------------------

bool WriteCnamChunk(CFile& file, uint32_t id, const std::u16string& name)
{
    uint8_t body[CNAM_BYTES] = {};
    // The constant 31, whatever the name's length; ReadCnam ignores this byte and looks for the
    // zero.
    body[0] = CITY_NAME_FILE_CHARS;
    std::string narrow = WideToNarrow(name.substr(0, CITY_NAME_FILE_CHARS));
    std::memcpy(body + 1, narrow.data(), narrow.size() < CITY_NAME_FILE_CHARS ? narrow.size() : CITY_NAME_FILE_CHARS);
    return WriteChunkBytes(file, id, body, sizeof body);
}

namespace {

bool WriteLabels(CFile& file, uint32_t id)
{
    std::vector<uint8_t> buffer(LABEL_BUFFER_BYTES, 0);
    for (int i = 0; i < LABEL_SLOTS; ++i)
        LabelToNarrow(buffer.data() + i * LABEL_SLOT_BYTES, g_labelTable[i].text);
    PackLabels(buffer.data());
    if (!WriteCompressedChunk(file, id, buffer.data(), buffer.size()))
        return false;
    // The labels in memory now hold what the file holds.
    UnpackLabels(buffer.data());
    for (int i = 0; i < LABEL_SLOTS; ++i)
        LabelToWide(g_labelTable[i].text, buffer.data() + i * LABEL_SLOT_BYTES);
    return true;
}

bool WriteChunk(CFile& file, const CityChunk& chunk)
{
    switch (chunk.kind) {
    case CHUNK_CITY_NAME: return WriteCnamChunk(file, chunk.id, g_cityName);
    case CHUNK_MISC: return WriteMiscChunk(file);
    case CHUNK_RAW_WORDS: return WriteRawChunk(file, chunk.id, static_cast<uint16_t*>(chunk.address()), chunk.size);
    case CHUNK_LABELS: return WriteLabels(file, chunk.id);
    case CHUNK_BYTES:
    case CHUNK_FACILITIES:
    case CHUNK_LONGS: return WriteCompressedChunk(file, chunk.id, chunk.address(), chunk.size);
    }
    return false;
}

} // namespace

bool WriteCityChunks(CFile& file, const std::u16string& path)
{
    (void)path;
    CountBuildings();
    // The saved value is what the city is worth now.
    ComputeCityValue();
    // The length is not known yet, so a zero holds its place; the second call seeks back to 0 and
    // fills it in.
    if (!WriteFormHeader(file, 0))
        return false;
    // Starts at 4 for "TRVD", and must be set before the first chunk because the chunk writers add
    // to it.
    g_fileLength = 4;
    for (int k = 0; k < g_cityChunkCount; ++k)
        if (!WriteChunk(file, g_cityChunks[k]))
            return false;
    if (!WriteFormHeader(file, static_cast<uint32_t>(g_fileLength)))
        return false;
    Host().UpdateTitleLine();
    return true;
}

bool SaveCityFile(std::u16string& path)
{
    if (!WorldAllocated()) {
        ShowMessageById(MSG_ERROR_ALLOCATING_MEMORY);
        return false;
    }
    ForceCityExtension(path, u"trv");
    std::string hostPath = MapGamePath(path);
    CFile file;
    g_fileError.m_cause = FILE_ERROR_NONE;
    if (hostPath.empty()) {
        g_fileError.m_cause = FILE_ERROR_BAD_PATH;
        ReportFileErrorText(MSG_ERROR_OPENING_FILE, g_fileError, &path);
        return false;
    }
    // Cleared so that a nonzero value after a failed CreateFoldersFor belongs to that call;
    // without one the cause is a bad path.
    errno = 0;
    if (!CreateFoldersFor(hostPath))
        g_fileError.m_cause = errno != 0 ? FileCauseFromErrno(errno) : FILE_ERROR_BAD_PATH;
    if (g_fileError.m_cause != FILE_ERROR_NONE || !file.CreateForReplace(hostPath, g_fileError)) {
        ReportFileErrorText(MSG_ERROR_OPENING_FILE, g_fileError, &path);
        return false;
    }
    if (!AllocMiscBuffer())
        return false; // the unfinished new file goes with the file object

    bool doubleSize = Host().ViewInDoubleSize();
    if (doubleSize)
        Host().ZoomViewOut();
    bool ok = WriteCityChunks(file, path);
    // Done after a failed write too, so the view returns to the size it had.
    if (doubleSize)
        Host().ZoomViewIn();
    FreeMiscBuffer();

    if (ok) {
        CFileException error;
        // The old file is replaced only here, after the final header is written.
        ok = file.Commit(error);
        if (!ok)
            ReportFileErrorText(MSG_ERROR_WRITING_FILE, error, nullptr);
    }
    file.Close(); // an unfinished new file is removed; the old one stays
    return ok;
}
