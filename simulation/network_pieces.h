#pragma once
// Network pieces: every tile of a power line, road, rail, pipe or subway
// holds one piece, a family base plus a shape offset chosen from the
// neighbours it joins; lines of different kinds cross on crossing ids.

#include <cstdint>

// Piece offset by neighbour mask (1 column - 1, 2 row + 1, 4 column + 1,
// 8 row - 1).
extern const int16_t g_pieceByMask[16];
// Piece offset of the slope pieces by plain slope code 1-4 (index 0 unused).
extern const int16_t g_slopePieceOffset[5];
// By a neighbour's terrain code 0-71: [0] whether it can be joined from the
// same row (column - 1 or + 1), [1] from the same column (row - 1 or + 1).
constexpr int TERRAIN_CONNECT_CODES = 72;
extern const uint8_t g_terrainConnects[2][TERRAIN_CONNECT_CODES];

// Family bases.
constexpr uint8_t PIECE_POWER_BASE = 14;
constexpr uint8_t PIECE_ROAD_BASE = 29;
constexpr uint8_t PIECE_RAIL_BASE = 44;
constexpr uint8_t PIECE_PIPE_BASE = 16;   // underground
constexpr uint8_t PIECE_SUBWAY_BASE = 1;  // underground

// Crossings of the building layer: the first network runs along the row
// (offset 0), the second along the column, or the other way round.
constexpr uint8_t CROSS_ROAD_ROW_POWER = 67;
constexpr uint8_t CROSS_ROAD_COLUMN_POWER = 68;
constexpr uint8_t CROSS_ROAD_ROW_RAIL = 69;
constexpr uint8_t CROSS_ROAD_COLUMN_RAIL = 70;
constexpr uint8_t CROSS_RAIL_ROW_POWER = 71;
constexpr uint8_t CROSS_RAIL_COLUMN_POWER = 72;
constexpr uint8_t HIGHWAY_ROW = 73;
constexpr uint8_t HIGHWAY_COLUMN = 74;
// Underground crossings and the pieces under stations and connectors.
constexpr uint8_t CROSS_SUBWAY_ROW_PIPE = 31;
constexpr uint8_t CROSS_SUBWAY_COLUMN_PIPE = 32;
constexpr uint8_t UNDERGROUND_UNDER_STATION = 34;
constexpr uint8_t UNDERGROUND_UNDER_CONNECTOR = 35;

// Joinable neighbour ids of each family.
bool RoadJoinable(uint8_t id);
bool RailJoinable(uint8_t id);
bool PipeJoinable(uint8_t underground);
bool SubwayJoinable(uint8_t underground);

void PlacePowerLinePiece(int16_t row, int16_t col);
void PlaceRoadPiece(int16_t row, int16_t col);
void PlaceRailPiece(int16_t row, int16_t col);
void PlacePipePiece(int16_t row, int16_t col);
void PlaceSubwayPiece(int16_t row, int16_t col);

void JoinPowerLinePiece(int16_t row, int16_t col);
void JoinRoadPiece(int16_t row, int16_t col);
void JoinRailPiece(int16_t row, int16_t col);
void JoinPipePiece(int16_t row, int16_t col);
void JoinSubwayPiece(int16_t row, int16_t col);

// Re-shape the surface (road, rail, power line) or underground (subway,
// pipe) pieces of the four neighbours of a cleared tile.
void JoinSurfaceNeighbours(int16_t row, int16_t col);
void JoinUndergroundNeighbours(int16_t row, int16_t col);

// The neighbour connection counted for a tile with label code 250: the road
// count for road-like ids (roads, tunnel portals, road crossings, on-ramps),
// the rail count for everything else. Building a connection on a highway
// block and demolishing any connection use this one rule.
int16_t& ConnectionCountFor(uint8_t id);
