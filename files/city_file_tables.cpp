/*
 * Ties each chunk id to its coding, its decoded size and the world array it fills, so that
 * loading, saving and file inspection work from one table. Row order is the order of writing,
 * while a reader finds rows by id and accepts any order. Sizes must match the arrays, since whole
 * blocks of that size are copied: 16384 is one byte for each of 128 x 128 tiles, and ALTM needs
 * two, 32768.
 */
#include "files/city_file.h"

#include "files/chunks.h"
#include "files/misc_record.h"
#include "simulation/world.h"

// The chunks of a city file in the order of writing: id, coding, decoded
// size, the block of the world it holds.
const CityChunk g_cityChunks[] = {
    {ChunkId("CNAM"), CHUNK_CITY_NAME, CNAM_BYTES, nullptr},
    {ChunkId("MISC"), CHUNK_MISC, MISC_BYTES, nullptr},
    {ChunkId("ALTM"), CHUNK_RAW_WORDS, 32768, [] { return static_cast<void*>(g_altitudeLayer[0]); }},
    {ChunkId("XTER"), CHUNK_BYTES, 16384, [] { return static_cast<void*>(g_terrainLayer[0]); }},
    {ChunkId("XBLD"), CHUNK_BYTES, 16384, [] { return static_cast<void*>(g_buildingLayer[0]); }},
    {ChunkId("XZON"), CHUNK_BYTES, 16384, [] { return static_cast<void*>(g_zoneLayer[0]); }},
    {ChunkId("XUND"), CHUNK_BYTES, 16384, [] { return static_cast<void*>(g_undergroundLayer[0]); }},
    {ChunkId("XTXT"), CHUNK_BYTES, 16384, [] { return static_cast<void*>(g_labelLayer[0]); }},
    {ChunkId("XLAB"), CHUNK_LABELS, LABEL_BUFFER_BYTES, nullptr},
    {ChunkId("XMIC"), CHUNK_FACILITIES, 1200, [] { return static_cast<void*>(g_facilityTable); }},
    {ChunkId("XTHG"), CHUNK_BYTES, 480, [] { return static_cast<void*>(g_thingTable); }},
    {ChunkId("XBIT"), CHUNK_BYTES, 16384, [] { return static_cast<void*>(g_tileFlagLayer[0]); }},
    {ChunkId("XTRF"), CHUNK_BYTES, 4096, [] { return static_cast<void*>(g_trafficMap[0]); }},
    {ChunkId("XPLT"), CHUNK_BYTES, 4096, [] { return static_cast<void*>(g_pollutionMap[0]); }},
    {ChunkId("XVAL"), CHUNK_BYTES, 4096, [] { return static_cast<void*>(g_landValueMap[0]); }},
    {ChunkId("XCRM"), CHUNK_BYTES, 4096, [] { return static_cast<void*>(g_crimeMap[0]); }},
    {ChunkId("XPLC"), CHUNK_BYTES, 1024, [] { return static_cast<void*>(g_policeMap[0]); }},
    {ChunkId("XFIR"), CHUNK_BYTES, 1024, [] { return static_cast<void*>(g_fireMap[0]); }},
    {ChunkId("XPOP"), CHUNK_BYTES, 1024, [] { return static_cast<void*>(g_densityMap[0]); }},
    {ChunkId("XROG"), CHUNK_BYTES, 1024, [] { return static_cast<void*>(g_growthMap[0]); }},
    {ChunkId("XGRP"), CHUNK_LONGS, 3328, [] { return static_cast<void*>(g_graphHistory); }},
};
// Computed here because the header declares the array without a size, so sizeof works only where
// the rows are visible.
const int g_cityChunkCount = sizeof(g_cityChunks) / sizeof(g_cityChunks[0]);

// Returns a pointer into the table itself, which StagedBlock relies on to work out the row number.
// Callers must handle nullptr, the result for ids the table lacks.
const CityChunk* FindCityChunk(uint32_t id)
{
    for (const CityChunk& chunk : g_cityChunks)
        if (chunk.id == id)
            return &chunk;
    return nullptr;
}
