#pragma once
// Line and area drags: the stylus-tracking loops of the line tools (roads,
// rails, power lines, subways, pipes) and of zoning, the path rule shared by
// the preview and the builder, the prices with grading, and the neighbour
// connections at the map edge.

#include <cstdint>
#include <vector>

// Direction deltas: 0 column - 1, 1 row + 1, 2 column + 1, 3 row - 1.
extern const int16_t g_dirRowDelta[4];
extern const int16_t g_dirColDelta[4];
// By slope code 0-15 (the low nibble of a land tile's terrain code).
extern const uint8_t g_slopeNeedsGrading[16];
extern const uint8_t g_slopeIsStraight[16];
extern const uint8_t g_slopeRaised[16];
// By slope code 0-13 and direction: 1 when the slope cannot be crossed that
// way (a plain slope is only climbed or descended).
extern const uint8_t g_slopeBlocksDirection[14][4];
// By one-corner slope code 9-12 (index code - 9) and direction: the plain
// slope the tile is graded to.
extern const uint8_t g_gradedSlopeByDirection[4][4];
// The zone code painted by the area drag of items 0 and 1 of a tool group.
extern const uint8_t g_zoneByToolItem[18][2];
uint8_t ZoneForTool(int group, int item);

// What the current drag builds (g_lineKind).
constexpr int16_t LINE_ROAD = 0;
constexpr int16_t LINE_RAIL = 1;
constexpr int16_t LINE_POWER = 2;
constexpr int16_t LINE_SUBWAY = 3;
constexpr int16_t LINE_PIPE = 4;
constexpr int16_t LINE_ZONE = 5;

// Grading costs this much per path tile on top of the tile price.
constexpr int32_t GRADING_COST = 25;
// Prices of the neighbour connections.
constexpr int32_t ROAD_CONNECTION_COST = 1000;
constexpr int32_t RAIL_CONNECTION_COST = 1500;

extern int16_t g_lineKind;
extern int16_t g_lineDirection;
extern int16_t g_lineEndRow, g_lineEndCol;
extern int16_t g_lineMinRow, g_lineMinCol, g_lineMaxRow, g_lineMaxCol;
extern int16_t g_zoneToPaint;
extern int32_t g_dragCost;
extern int32_t g_dragTileCount;
extern int32_t g_dragGradeCount;

int GetDirection(int row, int col, int toRow, int toCol);
int GetSecondDirection(int row, int col, int toRow, int toCol);
// True when a slope code blocks a direction.
bool SlopeBlocks(int terrainCode, int direction);

// The path rule, with the kind in g_lineKind.
int StartLinePath(int16_t row, int16_t col, int16_t endRow, int16_t endCol);
int StepLinePath(int16_t& row, int16_t& col);
void GradeLineTile(int16_t row, int16_t col);
void ResetDragPath();

// One tile of a traced path: the direction the path had on it (the one
// grading turns a one-corner slope along) and whether it is graded.
struct LinePathTile {
    int16_t row, col, direction;
    bool graded;
};
// The whole path from start to end by the path rule, over the land as it is
// now (empty when the path may not start there); g_lineDirection is left as
// the walk ends. The preview shows it and the builder builds it.
std::vector<LinePathTile> TraceLinePath(int16_t row, int16_t col, int16_t endRow, int16_t endCol);

// Previews without the loop: the line preview counts the path's tiles and
// the tiles to grade, toggling each tile's highlight when highlight is set;
// the area preview counts the eligible tiles of the new rectangle whose zone
// would change and toggles the tiles in exactly one of the two rectangles
// (an old rectangle with oldEndRow < 0 is empty). Both set g_dragTileCount,
// g_dragGradeCount and g_dragCost (with tileCost per tile). The line preview
// returns 0 when the path may not start there.
int TraceLinePreview(int16_t row, int16_t col, int16_t endRow, int16_t endCol, int32_t tileCost,
                     bool highlight);
void TraceAreaPreview(int16_t row, int16_t col, int16_t oldEndRow, int16_t oldEndCol, int16_t endRow,
                      int16_t endCol, int32_t tileCost, bool highlight);
// True for a tile that zoning may change (the area preview's test).
bool IsZoneableTile(int16_t row, int16_t col);

// The stylus-tracking loops; the end tile (row + column x 256) or -1 when
// refused at the start or cancelled with Shift. g_dragCost holds the price.
int RunLineDrag(int16_t row, int16_t col, int32_t tileCost);
int RunAreaDrag(int16_t row, int16_t col, int32_t tileCost);

// The tools: 1 when built, 0 otherwise.
int ZoneArea(int16_t row, int16_t col, int group, int item);
int BuildRoadLine(int16_t row, int16_t col);
int BuildRailLine(int16_t row, int16_t col);
int BuildPowerLine(int16_t row, int16_t col);
int BuildSubwayLine(int16_t row, int16_t col);
int BuildPipeLine(int16_t row, int16_t col);
