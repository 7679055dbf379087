#pragma once
// The city view's redraw: the back-to-front walk of the 128 x 128 map into
// the view's 8-bit picture, fully or inside the dirty rectangle that changed
// tiles leave, with the choice between the surface at three zoom levels, the
// underground view and the City Map overlay.
//
// The view state the renderer reads (zoom, scroll origin, map area, layer
// switches, overlay) is kept here in CViewState and a few globals; the shell's
// view owns one CViewState and registers it with SetRenderView.

#include "graphics/offscreen_bitmap.h"
#include "platform/gdi/gdi_types.h"
#include "simulation/host.h"

#include <cstdint>
#include <memory>

// ---- Layer switches ---------------------------------------------------------
constexpr int LAYER_UNDERGROUND = 0;
constexpr int LAYER_ZONES = 1;
constexpr int LAYER_INFRASTRUCTURE = 2;
constexpr int LAYER_SIGNS = 3;
constexpr int LAYER_BUILDINGS = 4;
constexpr int LAYER_COUNT = 5;
extern int32_t g_layerFlags[LAYER_COUNT]; // 0, 1, 1, 1, 1 at start

// The City Map window's Show City In Window box and the overlay kind (0-11,
// 0 = none) of the page it shows.
extern int32_t g_cityMapInView;
extern int16_t g_viewOverlay;

// ---- Scroll state -------------------------------------------------------------
// Screen point of tile (0, 0) at height 0, and half the map area.
extern int16_t g_viewOriginX;
extern int16_t g_viewOriginY;
extern int16_t g_viewHalfWidth;
extern int16_t g_viewHalfHeight;

// Background colours of the two views (palette-relative).
extern const COLORREF g_surfaceBackColor;
extern const COLORREF g_undergroundBackColor;

// ---- The view as the renderer sees it -------------------------------------------
class CViewState {
public:
    virtual ~CViewState() = default;

    // Invalidates part of the view window (null: all of it) for the next
    // paint; the shell's view forwards it to its window.
    virtual void InvalidateView(const RECT* rect, bool erase) { (void)rect, (void)erase; }
    // Shows a message box (the view buffer's out-of-memory message).
    virtual void ShowMessageBox(int textId, int captionId) { (void)textId, (void)captionId; }

    std::unique_ptr<OffscreenBitmap> m_viewBuffer;
    uint8_t* m_bufferBits = nullptr;
    int32_t m_bufferWidth = 0;
    int32_t m_bufferHeight = 0;
    RECT m_clientRect = {0, 0, 0, 0}; // the map area, the renderer's clip
    int16_t m_zoom = 0;
    int32_t m_doubleSize = 0;
    // The view window is enabled (the overlay is drawn only then).
    int32_t m_windowEnabled = 1;
    // Size a new view buffer is made at (the frame's buffer size).
    int32_t m_newBufferWidth = 0;
    int32_t m_newBufferHeight = 0;
};

// The view InvalidateTile and ToggleTileHighlight work on (null: none).
void SetRenderView(CViewState* view);
CViewState* GetRenderView();

// ---- Redraw state -----------------------------------------------------------------
constexpr int32_t DIRTY_EMPTY = -1000;
extern RECT g_dirtyRect;        // empty while its top is DIRTY_EMPTY
extern RECT g_drawClip;         // area being redrawn, widened by the painters
extern uint8_t* g_drawBits;     // the locked buffer during a redraw
extern CDC* g_drawDC;           // the buffer's context during the background fill
extern int16_t g_drawCornerBit; // footprint corner bit of the drawing corner
extern int16_t g_footprintShown;
extern int32_t g_viewBufferErrorShown;
// The view and zoom level of the walk in progress (read by the drawers).
extern CViewState* g_drawView;
extern int16_t g_drawZoom;

constexpr int STRING_VIEW_BUFFER_TEXT = 4006;
constexpr int STRING_VIEW_BUFFER_CAPTION = 4007;

// ---- Entry points ---------------------------------------------------------------------
void RedrawCityView(CViewState& view);
// Redraws without clearing, the surface from tile (row, col) of the walk on.
void RedrawCityViewFrom(CViewState& view, int16_t row, int16_t col);
// Redraws the dirty rectangle and empties it; nothing when it is empty.
void RedrawDirtyRect(CViewState& view);
// Adds a tile's screen rectangle to the dirty rectangle (the render view's).
void InvalidateTile(int16_t row, int16_t col);
// Inverts a tile's ground sprite in the buffer (a second call restores it);
// the caller brackets it with BeginSpriteDrawing and EndSpriteDrawing.
void ToggleTileHighlight(int16_t row, int16_t col);
// Makes sure the view buffer exists and is locked; 1 or 0.
int CreateViewBuffer(CViewState& view);
// Unions a rectangle into the dirty rectangle (copied when it is empty).
void AddDirtyRect(const RECT& rect);
// Grows r to cover other; an empty other changes nothing, an empty r
// becomes other.
void UniteRect(RECT& r, const RECT& other);
void EmptyDirtyRect();

// What the simulation's host answers for the render view: its zoom,
// origin and map area (the moving things' redraw boxes need them). A host
// forwards its ViewGeometry here and its AddDirtyRect to AddThingDirtyRect.
CityViewGeometry RenderViewGeometry();
// Unions a moving thing's redraw box into the dirty rectangle, with room
// for the pictures that reach past the box to the left and below (the
// tornado's funnel, the helicopter's rotor): 20 << zoom of the render view.
void AddThingDirtyRect(const RECT& box);

// The screen rectangle InvalidateTile computes for a tile at the view's
// zoom and origin, before the map-area test: the union of the pictures the
// tile drawer of the render view's painter draws for the tile, its label's
// included (a moving thing's box is InvalidateThing's).
RECT TileDirtyRect(int row, int col, int zoom);

// ---- Painters (with the sprite target set) -----------------------------------------------
void PaintSurface(int zoom);
void PaintSurfaceFrom(int zoom, int16_t row, int16_t col);
void PaintUnderground(int zoom);
void PaintOverlay(int zoom);
