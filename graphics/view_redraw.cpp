#include "graphics/view_redraw.h"

#include "graphics/blitter.h"
#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "simulation/city_state.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "simulation/zones.h"

#include <algorithm>

int32_t g_layerFlags[LAYER_COUNT] = {0, 1, 1, 1, 1};
int32_t g_cityMapInView = 0;
int16_t g_viewOverlay = 0;
int16_t g_viewOriginX = 0;
int16_t g_viewOriginY = 0;
int16_t g_viewHalfWidth = 0;
int16_t g_viewHalfHeight = 0;
const COLORREF g_surfaceBackColor = PALETTERGB(55, 23, 0);
const COLORREF g_undergroundBackColor = PALETTERGB(192, 192, 192);

RECT g_dirtyRect = {0, DIRTY_EMPTY, 0, 0};
RECT g_drawClip = {0, 0, 0, 0};
uint8_t* g_drawBits = nullptr;
CDC* g_drawDC = nullptr;
int16_t g_drawCornerBit = 0x80;
int16_t g_footprintShown = 0;
int32_t g_viewBufferErrorShown = 0;
CViewState* g_drawView = nullptr;
int16_t g_drawZoom = 0;

namespace {

CViewState* g_renderView = nullptr;

constexpr int GROUND_WATER_FIRST = 16;
constexpr int LAST_DIAGONAL = 2 * (MAP_SIZE - 1);

using TileDrawer = void (*)(int x, int y, int row, int col);

// Tiles right of the area being redrawn are still walked this far: sign
// boxes are centred on their tiles and the monster stands left of its own,
// so they reach left into the area from tiles beyond its right edge. The
// blitter and the label drawer clip them to the area.
constexpr int RIGHT_REACH = 128;

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The diagonals of the walk whose tiles its inside test decides on (beyond
// the horizontal cull); on the others its outside test decides.
struct WalkRange {
    int sLo = 0, sHi = LAST_DIAGONAL;
};

constexpr auto EveryTile = [](int, int, int, int) { return true; };
constexpr auto NoTile = [](int, int, int, int) { return false; };
constexpr auto SurfaceTest = [](int x, int y, int row, int col) { return SurfaceTileMayShow(x, y, row, col); };
// Moving things fly and signs stand high: a label may reach the area from
// any diagonal.
constexpr auto SurfaceLabelTest = [](int, int, int row, int col) { return SurfaceTileHasLabel(row, col); };

// The diagonals whose line y lies within [top, bottom].
WalkRange DiagonalsBetween(int zoom, int top, int bottom)
{
    const int step = 2 << zoom;
    WalkRange range;
    range.sLo = std::max(0, -FloorDiv(g_viewOriginY - top, step));
    range.sHi = std::min(LAST_DIAGONAL, FloorDiv(bottom - g_viewOriginY, step));
    return range;
}

// The back-to-front walk: diagonal s = row + col from the back, each from
// its smallest row (left on the screen) to its largest. With a start tile,
// the tiles of diagonals 0-127 before it in walk order are skipped. Only the
// rows whose x lies inside the widened clip are visited (the horizontal
// cull), and of those the ones the range lets through.
template <typename Inside, typename Outside>
void Walk(int zoom, TileDrawer drawer, const WalkRange& range, Inside inside, Outside outside, int startRow = -1,
          int startCol = -1)
{
    const int q = 4 << zoom;
    const int left = g_drawClip.left, right = g_drawClip.right + RIGHT_REACH;
    // Walk order index (s, row) of the first tile drawn in diagonals 0-127.
    int startS = -1, startRowIndex = 0;
    if (startRow >= 0) {
        startS = OnMap(startRow, startCol) ? startRow + startCol : MAP_SIZE;
        startRowIndex = startRow;
    }
    for (int s = 0; s <= LAST_DIAGONAL; ++s) {
        const bool within = s >= range.sLo && s <= range.sHi;
        const int first = s < MAP_SIZE ? 0 : s - (MAP_SIZE - 1);
        const int last = s < MAP_SIZE ? s : MAP_SIZE - 1;
        // x = origin + (2 row - s) q; left < x < right.
        int lo = std::max(first, FloorDiv(left - g_viewOriginX + s * q, 2 * q) + 1);
        int hi = std::min(last, FloorDiv(right - g_viewOriginX + s * q - 1, 2 * q));
        if (startS >= 0 && s < MAP_SIZE) {
            if (s < startS)
                continue;
            if (s == startS)
                lo = std::max(lo, startRowIndex);
        }
        const int y = g_viewOriginY + s * (2 << zoom);
        int x = g_viewOriginX + (2 * lo - s) * q;
        for (int row = lo; row <= hi; ++row, x += 2 * q) {
            const int col = s - row;
            if (within ? inside(x, y, row, col) : outside(x, y, row, col))
                drawer(x, y, row, col);
        }
    }
}

// Surface margins by zoom: the left one reaches the widest building (four
// tiles) drawn at a corner left of the clip, top and bottom the sprites
// standing above and below their tiles.
constexpr int SURFACE_LEFT[3] = {32, 64, 128};
constexpr int SURFACE_TOP[3] = {8, 16, 32};
constexpr int SURFACE_BOTTOM[3] = {16, 32, 220};

void WidenForSurface(int zoom)
{
    g_drawClip.left -= SURFACE_LEFT[zoom];
    g_drawClip.top -= SURFACE_TOP[zoom];
    g_drawClip.bottom += SURFACE_BOTTOM[zoom];
}

// The underground view's widest piece is a 2 x 2 highway block, whose
// drawing corner also draws the label of the block's back tile, half a tile
// to its right.
void WidenForUnderground(int zoom)
{
    g_drawClip.left -= 20 << zoom;
    g_drawClip.bottom += 8 << zoom;
}

void WidenForOverlay(int zoom)
{
    g_drawClip.left -= 8 << zoom;
    g_drawClip.bottom += 8 << zoom;
}

bool OverlayShown(const CViewState& view)
{
    return view.m_windowEnabled && g_cityMapInView && g_viewOverlay != 0;
}

void RunPainter(const CViewState& view, bool from, int16_t row, int16_t col)
{
    const int zoom = std::clamp<int>(view.m_zoom, 0, 2);
    g_drawZoom = static_cast<int16_t>(zoom);
    if (OverlayShown(view))
        PaintOverlay(zoom);
    else if (g_layerFlags[LAYER_UNDERGROUND])
        PaintUnderground(zoom);
    else if (from)
        PaintSurfaceFrom(zoom, row, col);
    else
        PaintSurface(zoom);
}

void FillBackground(CViewState& view, const RECT& area)
{
    g_drawDC = view.m_viewBuffer->GetDC();
    if (g_drawDC) {
        // The background colours are palette-relative: they name entries
        // of the game palette.
        CPalette* oldPalette = g_gamePalette ? g_drawDC->SelectPalette(g_gamePalette, false) : nullptr;
        g_drawDC->SetBkColor(g_layerFlags[LAYER_UNDERGROUND] ? g_undergroundBackColor : g_surfaceBackColor);
        g_drawDC->ExtTextOut(0, 0, ETO_OPAQUE, &area, u"");
        if (g_gamePalette)
            g_drawDC->SelectPalette(oldPalette, false);
        view.m_viewBuffer->ReleaseDC(g_drawDC);
    }
    g_drawDC = nullptr;
}

// The full redraw and the redraw from a tile.
void RedrawWhole(CViewState& view, bool from, int16_t row, int16_t col)
{
    if ((!view.m_viewBuffer || !view.m_bufferBits) && !CreateViewBuffer(view))
        return;
    g_drawBits = view.m_bufferBits;
    if (!BeginSpriteDrawing(ToRect(view.m_clientRect), g_drawBits, view.m_viewBuffer->GetPitch(), view.m_bufferHeight,
                            Rect{0, 0, 0, 0})) {
        g_drawBits = nullptr;
        return;
    }
    g_drawClip = view.m_clientRect;
    if (!from)
        FillBackground(view, g_drawClip);
    g_drawCornerBit = g_cornerBitByRotation[g_mapRotation & 3];
    g_drawView = &view;
    RunPainter(view, from, row, col);
    g_drawView = nullptr;
    EndSpriteDrawing();
    g_footprintShown = 0;
    view.InvalidateView(nullptr, true);
    g_drawBits = nullptr;
}

int TileHeightForRect(int row, int col)
{
    const uint16_t word = g_altitudeLayer[row][col];
    if (g_layerFlags[LAYER_UNDERGROUND])
        return LandAltitude(word);
    return g_terrainLayer[row][col] < GROUND_WATER_FIRST ? LandAltitude(word) : WaterLevel(word);
}

} // namespace

void SetRenderView(CViewState* view) { g_renderView = view; }

CityViewGeometry RenderViewGeometry()
{
    CityViewGeometry g;
    if (!g_renderView)
        return g;
    g.zoom = std::clamp<int>(g_renderView->m_zoom, 0, 2);
    g.originX = g_viewOriginX;
    g.originY = g_viewOriginY;
    g.clientLeft = g_renderView->m_clientRect.left;
    g.clientTop = g_renderView->m_clientRect.top;
    g.clientRight = g_renderView->m_clientRect.right;
    g.clientBottom = g_renderView->m_clientRect.bottom;
    g.doubleSize = g_renderView->m_doubleSize != 0;
    return g;
}
CViewState* GetRenderView() { return g_renderView; }

int CreateViewBuffer(CViewState& view)
{
    if (view.m_viewBuffer && view.m_bufferBits)
        return 1;
    if (!view.m_viewBuffer)
        view.m_viewBuffer = std::make_unique<OffscreenBitmap>();
    if (view.m_viewBuffer->Create(view.m_newBufferWidth, view.m_newBufferHeight)) {
        view.m_bufferWidth = view.m_viewBuffer->GetWidth();
        view.m_bufferHeight = view.m_viewBuffer->GetHeight();
        view.m_bufferBits = view.m_viewBuffer->Lock();
        return 1;
    }
    if (!g_viewBufferErrorShown) {
        g_viewBufferErrorShown = 1;
        view.ShowMessageBox(STRING_VIEW_BUFFER_TEXT, STRING_VIEW_BUFFER_CAPTION);
    }
    return 0;
}

void RedrawCityView(CViewState& view) { RedrawWhole(view, false, 0, 0); }

void RedrawCityViewFrom(CViewState& view, int16_t row, int16_t col) { RedrawWhole(view, true, row, col); }

void EmptyDirtyRect()
{
    g_dirtyRect.top = DIRTY_EMPTY;
    g_footprintShown = 0;
}

void RedrawDirtyRect(CViewState& view)
{
    if (g_dirtyRect.top == DIRTY_EMPTY)
        return;
    // The rectangle holds every picture that changed (a tile's, its label's,
    // a moving thing's box): only its own pixels are drawn again.
    g_drawClip = Intersect(view.m_clientRect, g_dirtyRect);
    if ((!view.m_viewBuffer || !view.m_bufferBits) && !CreateViewBuffer(view))
        return;
    g_drawBits = view.m_bufferBits;
    if (IsEmpty(g_drawClip) || !BeginSpriteDrawing(ToRect(view.m_clientRect), g_drawBits,
                                                   view.m_viewBuffer->GetPitch(), view.m_bufferHeight,
                                                   ToRect(g_drawClip))) {
        EmptyDirtyRect();
        g_drawBits = nullptr;
        return;
    }
    FillBackground(view, g_drawClip);
    g_drawCornerBit = g_cornerBitByRotation[g_mapRotation & 3];
    g_drawView = &view;
    RunPainter(view, false, 0, 0);
    g_drawView = nullptr;
    EndSpriteDrawing();
    g_drawBits = nullptr;
    view.InvalidateView(&g_dirtyRect, true);
    EmptyDirtyRect();
}

void UniteRect(RECT& r, const RECT& other)
{
    if (IsEmpty(other))
        return;
    if (IsEmpty(r))
        r = other;
    else
        r = RECT{std::min(r.left, other.left), std::min(r.top, other.top), std::max(r.right, other.right),
                 std::max(r.bottom, other.bottom)};
}

void AddDirtyRect(const RECT& r)
{
    if (g_dirtyRect.top == DIRTY_EMPTY) {
        g_dirtyRect = r;
        return;
    }
    g_dirtyRect.left = std::min(g_dirtyRect.left, r.left);
    g_dirtyRect.top = std::min(g_dirtyRect.top, r.top);
    g_dirtyRect.right = std::max(g_dirtyRect.right, r.right);
    g_dirtyRect.bottom = std::max(g_dirtyRect.bottom, r.bottom);
}

void AddThingDirtyRect(const RECT& box)
{
    const int z = g_renderView ? std::clamp<int>(g_renderView->m_zoom, 0, 2) : 0;
    AddDirtyRect(RECT{box.left - (20 << z), box.top, box.right, box.bottom + (20 << z)});
}

RECT TileDirtyRect(int row, int col, int zoom)
{
    const int16_t drawZoom = g_drawZoom;
    g_drawZoom = static_cast<int16_t>(zoom);
    const int x = g_viewOriginX + (row - col) * (4 << zoom);
    const int y = g_viewOriginY + (row + col) * (2 << zoom);
    TileDrawer drawer = DrawSurfaceTile;
    if (g_renderView && OverlayShown(*g_renderView))
        drawer = DrawOverlayTile;
    else if (g_layerFlags[LAYER_UNDERGROUND])
        drawer = DrawUndergroundTile;
    const RECT r = MeasureTilePictures(drawer, x, y, row, col);
    g_drawZoom = drawZoom;
    return r;
}

void InvalidateTile(int16_t row, int16_t col)
{
    CViewState* view = g_renderView;
    if (!view || !OnMap(row, col))
        return;
    const int z = std::clamp<int>(view->m_zoom, 0, 2);
    g_drawCornerBit = g_cornerBitByRotation[g_mapRotation & 3];
    const RECT r = TileDirtyRect(row, col, z);
    // A tile that draws nothing of its own (one its building's picture
    // covers) is placed by its ground diamond for the margin test.
    RECT place = r;
    if (IsEmpty(r)) {
        const int x = g_viewOriginX + (row - col) * (4 << z);
        const int base = g_viewOriginY + (row + col) * (2 << z) - (3 << z) * TileHeightForRect(row, col);
        place = RECT{x, base - (4 << z), x + (8 << z), base};
    }
    const RECT& client = view->m_clientRect;
    const int m = 8 << z;
    if (client.right - place.left < m || place.right - client.left < m || place.bottom < client.top ||
        place.top > client.bottom)
        return;
    if (!IsEmpty(r))
        AddDirtyRect(r);
    const int label = g_labelLayer[row][col];
    if (label >= LABEL_THING_FIRST && label <= LABEL_THING_LAST)
        InvalidateThing(label - LABEL_THING_FIRST);
    if (view->m_doubleSize)
        view->InvalidateView(nullptr, false);
}

void ToggleTileHighlight(int16_t row, int16_t col)
{
    CViewState* view = g_renderView;
    if (!view || !OnMap(row, col))
        return;
    const int z = std::clamp<int>(view->m_zoom, 0, 2);
    const int code = g_terrainLayer[row][col];
    const bool underground = g_layerFlags[LAYER_UNDERGROUND] != 0;
    const int g = code < 72 ? (underground ? g_undergroundTerrainSpriteIds[code] : g_terrainSpriteIds[code]) : 0;
    const int h = underground ? LandAltitude(g_altitudeLayer[row][col]) : TileHeightForRect(row, col);
    const int x = g_viewOriginX + (row - col) * (4 << z);
    const int base = g_viewOriginY + (row + col) * (2 << z) - (3 << z) * h;
    const int id = g + SPRITES_PER_ZOOM * z;
    const int hs = SpriteHeight(id);
    if (g > 0)
        DrawSprite(id, x, base - hs, false, true);
    // Down to the line the sprite's last row is drawn on.
    RECT r = {x, base - (hs + 1), x + 2 * (4 << z), base + 1};
    if (view->m_doubleSize)
        r = RECT{2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom};
    AddDirtyRect(r);
}

namespace {

// The surface walk: diagonals whose tiles' own pictures can reach the
// blitter's clip, each tile checked against what it draws; labels (moving
// things fly and signs stand high) are drawn from any diagonal.
WalkRange SurfaceRange(int zoom)
{
    const SurfaceReach reach = PrepareSurfaceReach();
    return DiagonalsBetween(zoom, g_blitClip.top - reach.down, g_blitClip.bottom - 1 + reach.up);
}

} // namespace

void PaintSurface(int zoom)
{
    WidenForSurface(zoom);
    Walk(zoom, DrawSurfaceTile, SurfaceRange(zoom), SurfaceTest, SurfaceLabelTest);
}

void PaintSurfaceFrom(int zoom, int16_t row, int16_t col)
{
    WidenForSurface(zoom);
    if (zoom == 0)
        Walk(zoom, DrawSurfaceTile, SurfaceRange(zoom), SurfaceTest, SurfaceLabelTest);
    else
        Walk(zoom, DrawSurfaceTile, SurfaceRange(zoom), SurfaceTest, SurfaceLabelTest, row, col);
}

// The underground and overlay drawers skip a tile, label and all, whose
// ground (land at 0-31 units above the line) lies outside the widened
// clip's rows; the walk leaves out the diagonals where every tile would,
// but for the highway blocks' drawing corners that draw their back tiles'
// labels (a diagonal further on).
constexpr auto UndergroundOutsideTest = [](int, int, int row, int col) { return HighwayCornerHasBackLabel(row, col); };

void PaintUnderground(int zoom)
{
    WidenForUnderground(zoom);
    Walk(zoom, DrawUndergroundTile,
         DiagonalsBetween(zoom, g_drawClip.top - (4 << zoom), g_drawClip.bottom + (3 << zoom) * 31), EveryTile,
         UndergroundOutsideTest);
}

void PaintOverlay(int zoom)
{
    WidenForOverlay(zoom);
    Walk(zoom, DrawOverlayTile, DiagonalsBetween(zoom, g_drawClip.top, g_drawClip.bottom + (3 << zoom) * 31),
         EveryTile, NoTile);
}
