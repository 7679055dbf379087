// Device context state, colour matching, clipping and the shape primitives.
#include "platform/gdi/dc.h"

#include "platform/gdi/dc_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// What GetDeviceCaps reports, for every device context alike. The values are independent of the
// surface a context draws on.
struct ScreenCaps {
    int width = 240;
    int height = 320;
    int bitsPerPixel = 16;
};
ScreenCaps g_screenCaps;

// Dash patterns: pixels drawn, pixels left out.
constexpr int DASH_ON = 6, DASH_OFF = 2;
constexpr int DOT_ON = 1, DOT_OFF = 1;

}  // namespace

void SetScreenCaps(int width, int height, int bitsPerPixel)
{
    g_screenCaps = ScreenCaps{width, height, bitsPerPixel};
}

// The new picture is indexed, with a copy of the same colours passed on, only when the context
// holds a valid indexed surface. In every other case, including a context with no surface, it is
// RGB565.
bool CBitmap::CreateCompatibleBitmap(const CDC& dc, int width, int height)
{
    const CBitmap* model = dc.GetSurface();
    if (model && model->IsValid() && model->IsIndexed()) {
        return CreateIndexed(width, height, model->GetColorTable(), true);
    }
    return CreateRgb565(width, height);
}

// Leaves the context without a surface, so a bitmap has to be selected before drawing has an
// effect. The argument is not used, and the pen, brush and other attributes stay as they were.
bool CDC::CreateCompatibleDC(const CDC*)
{
    m_surface = nullptr;
    return true;
}

// ---- Objects ---------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* old = m_pen;
    m_pen = pen ? pen : GetStockPen(BLACK_PEN);
    return old;
}

// Null falls back to the stock white brush, for the same reason as with the pen.
CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_brush;
    m_brush = brush ? brush : GetStockBrush(WHITE_BRUSH);
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    // Null is stored as it is and means the stock font, which EffectiveFont puts in its place. The
    // caller still gets the stock font's pointer back, not null.
    CFont* old = m_font ? m_font : GetStockFont();
    m_font = font;
    return old;
}

// Null is accepted and detaches the surface; drawing then does nothing until another bitmap is
// selected.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* old = m_surface;
    m_surface = bitmap;
    return old;
}

// Picks the typed overload from the object's own type. Null changes nothing here, whereas the
// typed overloads take it as a request for their default.
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object) {
        return nullptr;
    }
    switch (object->GetObjectType()) {
    case GdiObjectType::Pen: return SelectObject(static_cast<CPen*>(object));
    case GdiObjectType::Brush: return SelectObject(static_cast<CBrush*>(object));
    case GdiObjectType::Font: return SelectObject(static_cast<CFont*>(object));
    case GdiObjectType::Bitmap: return SelectObject(static_cast<CBitmap*>(object));
    case GdiObjectType::Palette: return SelectPalette(static_cast<CPalette*>(object), false);
    }
    return nullptr;
}

CPalette* CDC::SelectPalette(CPalette* palette, bool)
{
    CPalette* old = m_palette;
    // A null or invalid palette is replaced by the default one, so later colour lookups have
    // entries to work with.
    m_palette = (palette && palette->IsValid()) ? palette : GetDefaultPalette();
    return old;
}

// No colours are mapped at this point, as ResolveColor consults the palette on each call. The
// result is just the number of entries.
int CDC::RealizePalette() { return m_palette ? m_palette->GetEntryCount() : 0; }

const CFont* CDC::EffectiveFont() const { return m_font ? m_font : GetStockFont(); }

// Turns a colour into the value stored in the surface's pixels: a table index for an indexed
// picture, an RGB565 word otherwise. The drawing methods call it once per shape and pass the value
// on. Without a valid surface it gives 0.
uint32_t CDC::ResolveColor(COLORREF color) const
{
    if (!m_surface || !m_surface->IsValid()) {
        return 0;
    }
    const CPalette* palette = m_palette ? m_palette : GetDefaultPalette();
    COLORREF rgb = color & 0x00FFFFFFu;
    int paletteIndex = -1;
    if (IsPaletteIndexColor(color)) {
        paletteIndex = int(color & 0xFFFF);
        // On an indexed picture the number is the pixel value itself, with no comparison of
        // colours. On a 16-bit one the palette supplies the colour, and a number beyond its
        // entries gives black.
        if (m_surface->IsIndexed() && paletteIndex < 256) {
            return uint32_t(paletteIndex);
        }
        rgb = paletteIndex < palette->GetEntryCount() ? ColorOf(palette->Entry(paletteIndex)) : RGB(0, 0, 0);
    } else if (IsPaletteRgbColor(color)) {
        // The colour is first snapped to the closest palette entry, so the result is a palette
        // colour even on a 16-bit surface.
        paletteIndex = palette->GetNearestPaletteIndex(rgb);
        rgb = ColorOf(palette->Entry(paletteIndex));
    }
    if (!m_surface->IsIndexed()) {
        return Rgb565(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }
    const RGBQUAD* table = m_surface->GetColorTable();
    // A palette entry whose colour the picture holds at the same index keeps
    // that index, so that colours shared by several entries stay apart.
    if (paletteIndex >= 0 && paletteIndex < 256 && ColorOf(table[paletteIndex]) == rgb) {
        return uint32_t(paletteIndex);
    }
    return uint32_t(FindNearestQuad(rgb, table, 256));
}

// Resolves the colour to a pixel value and translates that back, which shows the colour drawing
// would really leave in the picture.
COLORREF CDC::GetNearestColor(COLORREF color) const
{
    if (!m_surface || !m_surface->IsValid()) {
        return color & 0x00FFFFFFu;
    }
    uint32_t v = ResolveColor(color);
    return m_surface->IsIndexed() ? ColorOf(m_surface->GetColorTable()[v]) : Rgb565ToColor(uint16_t(v));
}

// ---- Attributes -------------------------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
// A mode other than TRANSPARENT is stored as OPAQUE, so code testing the mode has just two cases.
int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode == TRANSPARENT ? TRANSPARENT : OPAQUE); }
unsigned CDC::SetTextAlign(unsigned flags) { return std::exchange(m_textAlign, flags); }

// ---- Clipping ------------------------------------------------------------------------------------

void CDC::SetDeviceClip(const RECT* pictureRect)
{
    // This rectangle is in picture coordinates and is not shifted by the origin. It works
    // alongside the clip set by SelectClipRect and is not part of what SaveDC stores.
    m_hasDeviceClip = pictureRect != nullptr;
    if (pictureRect) {
        m_deviceClip = *pictureRect;
    }
}

// The area drawing may touch, in picture coordinates: the surface cut by the device clip and then
// by the logical clip. It is empty without a valid surface.
RECT CDC::DeviceBounds() const
{
    if (!m_surface || !m_surface->IsValid()) {
        return RECT{};
    }
    RECT r{0, 0, m_surface->GetWidth(), m_surface->GetHeight()};
    if (m_hasDeviceClip) {
        IntersectRect(&r, r, m_deviceClip);
    }
    if (m_hasClip) {
        // The clip is kept in logical coordinates and shifted on each use, so it follows the
        // origin. With the origin at (10, 20), a clip of 0, 0, 50, 50 becomes 10, 20, 60, 70.
        RECT clip = m_clip;
        OffsetRect(&clip, m_origin.x, m_origin.y);
        IntersectRect(&r, r, clip);
    }
    return r;
}

// Replaces the logical clip, or removes it for null. The device clip still applies, so the result
// can be NULLREGION even without a logical clip.
int CDC::SelectClipRect(const RECT* rect)
{
    m_hasClip = rect != nullptr;
    if (rect) {
        m_clip = *rect;
    }
    return IsRectEmpty(DeviceBounds()) ? NULLREGION : SIMPLEREGION;
}

// Can only narrow an existing clip; when there is none, the rectangle becomes the clip.
int CDC::IntersectClipRect(const RECT& rect)
{
    if (m_hasClip) {
        IntersectRect(&m_clip, m_clip, rect);
    } else {
        m_clip = rect;
        m_hasClip = true;
    }
    return IsRectEmpty(DeviceBounds()) ? NULLREGION : SIMPLEREGION;
}

int CDC::GetClipBox(RECT* out) const
{
    RECT r = DeviceBounds();
    // Shifted back by the origin, so that the caller gets the box in the coordinates it draws
    // with.
    OffsetRect(&r, -m_origin.x, -m_origin.y);
    *out = IsRectEmpty(r) ? RECT{} : r;
    return IsRectEmpty(r) ? NULLREGION : SIMPLEREGION;
}

// Returns the new depth, which RestoreDC accepts as an absolute level. The surface, the origin and
// the device clip are left out, so restoring does not bring them back.
int CDC::SaveDC()
{
    m_saved.push_back(State{m_pen, m_brush, m_font, m_palette, m_textColor, m_bkColor, m_bkMode, m_textAlign,
                            m_position, m_hasClip, m_clip});
    return int(m_saved.size());
}

bool CDC::RestoreDC(int saved)
{
    int depth = int(m_saved.size());
    // Negative numbers count back from the newest state: at depth 3, -1 gives 3 and -2 gives 2.
    // Zero is refused, as is a level that does not exist.
    int target = saved < 0 ? depth + saved + 1 : saved;
    if (target < 1 || target > depth) {
        return false;
    }
    const State& s = m_saved[size_t(target - 1)];
    m_pen = s.pen;
    m_brush = s.brush;
    m_font = s.font;
    m_palette = s.palette;
    m_textColor = s.textColor;
    m_bkColor = s.bkColor;
    m_bkMode = s.bkMode;
    m_textAlign = s.textAlign;
    m_position = s.position;
    m_hasClip = s.hasClip;
    m_clip = s.clip;
    // Drops the restored state and those saved after it: restoring level 2 of 3 leaves one. It has
    // to come last, because s refers into this vector.
    m_saved.resize(size_t(target - 1));
    return true;
}

// ---- Pixels and lines ------------------------------------------------------------------------------

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    CRaster raster(*this);
    if (!raster) {
        return CLR_INVALID;
    }
    raster.Plot(x + m_origin.x, y + m_origin.y, ResolveColor(color));
    // The colour is computed from the table or the 565 form, not read back from the picture.
    return GetNearestColor(color);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_surface) {
        return CLR_INVALID;
    }
    POINT p{x + m_origin.x, y + m_origin.y};
    // A point outside the clip has no colour to report, even if the surface has a pixel there. An
    // invalid surface has empty bounds and so ends here too.
    if (!PtInRect(DeviceBounds(), p)) {
        return CLR_INVALID;
    }
    return m_surface->GetPixelColor(p.x, p.y);
}

POINT CDC::MoveTo(int x, int y)
{
    POINT old = m_position;
    m_position = POINT{x, y};
    return old;
}

namespace {

// Device coordinates reach 2^33 in size, so step products need 128 bits.
__extension__ typedef __int128 Wide;

// i x delta / steps rounded to the nearest integer, halves away from zero.
int64_t StepOffset(int64_t i, int64_t delta, int64_t steps)
{
    // Integer division cuts toward zero, so a negative product is negated, rounded and negated
    // back. With i = 1, delta = -3 and steps = 2, -1.5 becomes -((3 + 1) / 2) = -2, the mirror
    // image of +2.
    Wide n = Wide(i) * delta;
    Wide d = steps;
    return int64_t(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d));
}

// Draws a pen line in device coordinates, leaving out the end point: one
// pixel per step along the longer axis, the other coordinate rounded from
// the exact line, so a line covers the same pixels whatever the clip (partial
// redraws meet without seams). Only the steps that can reach the clip are
// walked. The dash phase runs on across the segments of one polyline.
void DrawPenLine(CRaster& raster, const CPen& pen, uint32_t value, bool opaqueGaps, uint32_t gapValue, int64_t x0,
                 int64_t y0, int64_t x1, int64_t y1, int* dashPhase)
{
    int64_t dx = x1 - x0, dy = y1 - y0;
    // From (0, 0) to (4, 2) there are 4 steps, at x = 0 to 3 with y = 0, 1, 1, 2. The point (4, 2)
    // itself is left to the next segment.
    int64_t steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (steps == 0) {
        return;
    }
    int width = pen.GetWidth();
    // Even widths put their extra pixel below and to the right of the line.
    int offset = (width - 1) / 2;
    int on = pen.GetStyle() == PS_DASH ? DASH_ON : DOT_ON;
    int period = pen.GetStyle() == PS_DASH ? DASH_ON + DASH_OFF : DOT_ON + DOT_OFF;
    bool patterned = pen.GetStyle() == PS_DASH || pen.GetStyle() == PS_DOT;

    // The steps whose pixels can touch the clip, found on the exact line and
    // widened by a step on each side.
    const RECT& clip = raster.Bounds();
    // These bounds are step numbers, kept as doubles because a far-off clip can give values no
    // integer type should be asked to hold.
    double first = 0, last = double(steps);
    auto limit = [&](double start, double delta, double low, double high) {
        // A line parallel to this limit never crosses it, so it is either kept whole or dropped.
        // Setting last to -1 makes the end 0 and the loop empty.
        if (delta == 0) {
            if (start < low || start > high) {
                last = -1;
            }
            return;
        }
        // Converts the positions where the line enters and leaves into step numbers. A line from x
        // = -100 to 100 with width 1 and a clip of 0 to 50 gives 99 and 151, widened to 98 and
        // 152. The order is swapped for lines that run toward smaller coordinates.
        double t0 = (low - start) / delta * double(steps), t1 = (high - start) / delta * double(steps);
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        first = std::max(first, t0 - 1);
        last = std::min(last, t1 + 1);
    };
    limit(double(x0), double(dx), double(clip.left) - width, double(clip.right) + width);
    limit(double(y0), double(dy), double(clip.top) - width, double(clip.bottom) + width);
    // The comparison with the limits is done before the conversion, so out-of-range doubles are
    // never cast.
    int64_t begin = first <= 0 ? 0 : int64_t(first);
    int64_t end = last >= double(steps) ? steps : int64_t(last) + 1;
    // The phase moves on by the full length and not by the steps walked, so clipping cannot shift
    // the dashes of later segments. After 11 steps of a dashed line it is 11 % 8 = 3, half way
    // into a dash.
    int phase = *dashPhase;
    *dashPhase = int((phase + steps) % period);
    for (int64_t i = begin; i < end; ++i) {
        int x = int(x0 + StepOffset(i, dx, steps));
        int y = int(y0 + StepOffset(i, dy, steps));
        bool drawn = !patterned || ((phase + i) % period) < on;
        if (drawn) {
            if (width == 1) {
                raster.Plot(x, y, value);
            } else {
                raster.Fill(RECT{x - offset, y - offset, x - offset + width, y - offset + width}, value);
            }
        } else if (opaqueGaps) {
            // Gaps are painted in the background colour only in OPAQUE mode; otherwise the picture
            // shows through.
            raster.Plot(x, y, gapValue);
        }
    }
}

}  // namespace

bool CDC::Polyline(const POINT* points, int count)
{
    if (count < 2) {
        return false;
    }
    CRaster raster(*this);
    // Nothing to draw on and a null pen both count as success; only a list of fewer than two
    // points fails.
    if (!raster || m_pen->GetStyle() == PS_NULL) {
        return true;
    }
    uint32_t value = ResolveColor(m_pen->GetColor());
    uint32_t gap = ResolveColor(m_bkColor);
    // Shared by the segments below, so a dash pattern runs round the corners. It starts afresh
    // with each Polyline call.
    int phase = 0;
    for (int i = 1; i < count; ++i) {
        // The origin is added in 64 bits, where the sum of two large coordinates cannot overflow.
        DrawPenLine(raster, *m_pen, value, m_bkMode == OPAQUE, gap, int64_t(points[i - 1].x) + m_origin.x,
                    int64_t(points[i - 1].y) + m_origin.y, int64_t(points[i].x) + m_origin.x,
                    int64_t(points[i].y) + m_origin.y, &phase);
    }
    return true;
}

bool CDC::LineTo(int x, int y)
{
    POINT line[2] = {m_position, POINT{x, y}};
    // The position moves before drawing and whatever the result, so a chain of calls stays on
    // course even with a null pen. Each end point is left unpainted until the next line starts
    // from it.
    m_position = line[1];
    return Polyline(line, 2);
}

// ---- Areas ------------------------------------------------------------------------------------

bool CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    CRaster raster(*this);
    if (!raster) {
        return true;
    }
    bool outlined = m_pen->GetStyle() != PS_NULL;
    if (!m_brush->IsHollow()) {
        // The right and bottom edges are exclusive. For 0 to 10 with an outline, the frame takes 0
        // and 9 and the fill 1 to 8. Without one the fill covers 0 to 8, a pixel short at the
        // right and bottom as in GDI.
        RECT inside = outlined ? RECT{left + 1, top + 1, right - 1, bottom - 1} : RECT{left, top, right - 1, bottom - 1};
        OffsetRect(&inside, m_origin.x, m_origin.y);
        raster.Fill(inside, ResolveColor(m_brush->GetColor()));
    }
    if (outlined && right > left && bottom > top) {
        // The path returns to its first point, so the end that each side leaves out is drawn as
        // the start of the next.
        POINT frame[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
        if (right - left == 1 || bottom - top == 1) {
            // A one-pixel-wide outline would close on itself and leave its
            // last pixel out; fill the line instead.
            RECT r{left + m_origin.x, top + m_origin.y, right + m_origin.x, bottom + m_origin.y};
            raster.Fill(r, ResolveColor(m_pen->GetColor()));
        } else {
            Polyline(frame, 5);
        }
    }
    return true;
}

bool CDC::Polygon(const POINT* points, int count)
{
    if (count < 2) {
        return false;
    }
    CRaster raster(*this);
    if (!raster) {
        return true;
    }
    // The area is filled before the outline is drawn, so that the pen stays on top where they
    // share pixels.
    if (!m_brush->IsHollow() && count >= 3) {
        uint32_t value = ResolveColor(m_brush->GetColor());
        int minY = points[0].y, maxY = points[0].y;
        for (int i = 1; i < count; ++i) {
            minY = std::min(minY, points[i].y);
            maxY = std::max(maxY, points[i].y);
        }
        std::vector<double> crossings;
        // Only the rows the clip lets through are walked.
        minY = std::max(minY, raster.FirstRow() - m_origin.y);
        maxY = std::min(maxY, raster.EndRow() - m_origin.y);
        for (int y = minY; y < maxY; ++y) {
            // Pixels are sampled at their own coordinates, the points the
            // outline's lines pass through, so fill and outline meet
            // without gaps; an edge covers the rows [top, bottom).
            double yc = y;
            crossings.clear();
            for (int i = 0; i < count; ++i) {
                POINT a = points[i], b = points[(i + 1) % count];
                // The modulo joins the last point to the first. Level edges are skipped, as the
                // edges beside them already mark where the row starts and ends.
                if (a.y == b.y) {
                    continue;
                }
                // Putting the upper end first makes the half-open row test work for both
                // directions. A corner where one edge ends and the next goes on downward is then
                // counted once, which keeps the number of crossings even.
                if (a.y > b.y) {
                    std::swap(a, b);
                }
                if (yc >= a.y && yc < b.y) {
                    crossings.push_back(a.x + (yc - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings are taken in pairs, so parts of a self-crossing shape that are
            // enclosed twice stay unfilled.
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                // Pixels whose point lies in [from, to).
                // Kept just outside the visible columns before narrowing.
                double lo = double(raster.Bounds().left) - m_origin.x - 1;
                double hi = double(raster.Bounds().right) - m_origin.x + 1;
                // Crossings at 2.5 and 7 round up to 3 and 7, which fills columns 3 to 6. A
                // neighbouring shape that starts at 7 takes up there without overlap.
                int x0 = int(std::clamp(std::ceil(crossings[k]), lo, hi));
                int x1 = int(std::clamp(std::ceil(crossings[k + 1]), lo, hi));
                raster.Fill(RECT{x0 + m_origin.x, y + m_origin.y, x1 + m_origin.x, y + 1 + m_origin.y}, value);
            }
        }
    }
    if (m_pen->GetStyle() != PS_NULL) {
        // Polyline leaves out its end point and does not close a shape, so the first point is
        // added again in a copy.
        std::vector<POINT> closed(points, points + count);
        closed.push_back(points[0]);
        Polyline(closed.data(), int(closed.size()));
    }
    return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom)
{
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    CRaster raster(*this);
    if (!raster || right == left || bottom == top) {
        return true;
    }
    // The centre lies between pixel positions when the size is even: a box from 0 to 10 has its
    // centre at 4.5 and a radius of 5.
    double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    double rx = std::max((right - left) / 2.0, 0.5), ry = std::max((bottom - top) / 2.0, 0.5);
    auto inside = [&](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom) {
            return false;
        }
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
    bool outlined = m_pen->GetStyle() != PS_NULL;
    uint32_t ink = ResolveColor(m_pen->GetColor());
    uint32_t fill = ResolveColor(m_brush->GetColor());
    RECT visible = raster.Bounds();
    OffsetRect(&visible, -m_origin.x, -m_origin.y);
    int y0 = std::max(top, visible.top), y1 = std::min(bottom, visible.bottom);
    int x0 = std::max(left, visible.left), x1 = std::min(right, visible.right);
    // Each visible pixel of the box is tested on its own, so a partial redraw gives the same
    // pixels as a full one.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            // A pixel belongs to the rim when one of its four neighbours is outside. The rim
            // follows from the shape alone, and the pen's width plays no part.
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge && outlined) {
                raster.Plot(x + m_origin.x, y + m_origin.y, ink);
            } else if (!m_brush->IsHollow()) {
                raster.Plot(x + m_origin.x, y + m_origin.y, fill);
            }
        }
    }
    return true;
}

void CDC::FillRect(const RECT& rect, CBrush* brush)
{
    CRaster raster(*this);
    // A null or hollow brush paints nothing, which the framing methods built on this one inherit.
    if (!raster || !brush || brush->IsHollow()) {
        return;
    }
    RECT r = rect;
    OffsetRect(&r, m_origin.x, m_origin.y);
    raster.Fill(r, ResolveColor(brush->GetColor()));
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    // The brush lives only for this call and is never selected, so the context's own brush is
    // untouched.
    CBrush brush(color);
    FillRect(rect, &brush);
}

void CDC::FrameRect(const RECT& rect, CBrush* brush)
{
    if (IsRectEmpty(rect)) {
        return;
    }
    // The top and bottom strips own the corners, and the side strips run between them. For 0 to 10
    // these are rows 0 and 9, with the sides covering rows 1 to 8.
    FillRect(RECT{rect.left, rect.top, rect.right, rect.top + 1}, brush);
    FillRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, brush);
    FillRect(RECT{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, brush);
    FillRect(RECT{rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, brush);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (IsRectEmpty(rect)) {
        return;
    }
    // The first two strips stop one pixel short, so the top right and bottom left corners go to
    // the bottomRight colour.
    FillSolidRect(RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillSolidRect(RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    FillSolidRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void CDC::InvertRect(const RECT& rect)
{
    CRaster raster(*this);
    if (!raster) {
        return;
    }
    RECT r = rect;
    OffsetRect(&r, m_origin.x, m_origin.y);
    // Flipping all the bits is its own reverse, so a second call with the same rectangle restores
    // the picture.
    raster.Xor(r, raster.AllBits());
}

void CDC::DrawFocusRect(const RECT& rect)
{
    CRaster raster(*this);
    if (!raster || IsRectEmpty(rect)) {
        return;
    }
    // Every other pixel of the frame, by the parity of x + y, each once.
    uint32_t bits = raster.AllBits();
    auto flip = [&](int x, int y) {
        // The parity uses logical coordinates, before the origin is added, so the dot pattern
        // moves with the origin. A repeated call at the same place removes the frame.
        if (((x + y) & 1) == 0) {
            raster.XorPixel(x + m_origin.x, y + m_origin.y, bits);
        }
    };
    for (int x = rect.left; x < rect.right; ++x) {
        flip(x, rect.top);
        // In a frame one row high the top and bottom are the same pixels, and flipping them twice
        // would cancel out. The test on the columns below guards a one-column frame likewise.
        if (rect.bottom - 1 > rect.top) {
            flip(x, rect.bottom - 1);
        }
    }
    // The corner rows were handled above, so the sides leave them out.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        flip(rect.left, y);
        if (rect.right - 1 > rect.left) {
            flip(rect.right - 1, y);
        }
    }
}

bool CDC::PatBlt(int x, int y, int width, int height, uint32_t rop)
{
    CRaster raster(*this);
    if (!raster) {
        return false;
    }
    RECT r{x + m_origin.x, y + m_origin.y, x + width + m_origin.x, y + height + m_origin.y};
    // The result tells whether the operation is supported, not whether pixels changed: a hollow
    // brush still gives true, and an operation not listed gives false.
    switch (rop) {
    case PATCOPY:
        if (!m_brush->IsHollow()) {
            raster.Fill(r, ResolveColor(m_brush->GetColor()));
        }
        return true;
    case PATINVERT:
        if (!m_brush->IsHollow()) {
            // The exclusive-or works on stored pixel values, so on an indexed picture it combines
            // table indexes and not colours.
            raster.Xor(r, ResolveColor(m_brush->GetColor()));
        }
        return true;
    case DSTINVERT: raster.Xor(r, raster.AllBits()); return true;
    case BLACKNESS: raster.Fill(r, ResolveColor(RGB(0, 0, 0))); return true;
    case WHITENESS: raster.Fill(r, ResolveColor(RGB(255, 255, 255))); return true;
    default: return false;
    }
}

int CDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case HORZRES: return g_screenCaps.width;
    case VERTRES: return g_screenCaps.height;
    case BITSPIXEL: return g_screenCaps.bitsPerPixel;
    case PLANES: return 1;
    // A screen of up to 8 bits has a countable number of colours, 1 << 8 = 256 at most. Deeper
    // ones report -1 here and no palette below.
    case NUMCOLORS: return g_screenCaps.bitsPerPixel <= 8 ? (1 << g_screenCaps.bitsPerPixel) : -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | (g_screenCaps.bitsPerPixel <= 8 ? RC_PALETTE : 0);
    case SIZEPALETTE: return g_screenCaps.bitsPerPixel <= 8 ? (1 << g_screenCaps.bitsPerPixel) : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    // An index not handled above reads as 0.
    default: return 0;
    }
}
