/*
 * Draws a tile's label according to its code, and works out the area that label may cover. Signs
 * and neighbour labels are measured in the zoom's font, laid out by LayoutSign and drawn through
 * the view buffer's DC; disaster marks are sprites placed by MarkRect. TileLabelRect uses the same
 * text, layout and mark helpers as the drawing code, so a change to one side's geometry must reach
 * the other. Drawing takes its zoom from g_drawZoom, the rectangle from the render view.
 */
#include "graphics/label_draw.h"

#include "graphics/blitter.h"
#include "graphics/raised_box.h"
#include "graphics/thing_draw.h"
#include "graphics/tile_draw.h"
#include "graphics/view_redraw.h"
#include "simulation/signs.h"
#include "simulation/world.h"

#include <algorithm>
#include <string>

CFont g_labelFonts[3];

namespace {

constexpr char16_t LABEL_FACE[] = u"Ariel";
constexpr int LABEL_WEIGHT = 600;

bool IsSignLabel(int code) { return (code >= LABEL_SIGN_FIRST && code <= LABEL_SIGN_LAST) || code == LABEL_NEIGHBOUR; }

// The text of a sign, or of the neighbour label the tile's connection shows.
std::u16string SignText(int row, int col, int code)
{
    // Cut to one less than the record's size, which leaves room for the closing zero that DrawSign
    // writes.
    if (code == LABEL_NEIGHBOUR)
        return ConnectionLabelText(row, col).substr(0, LABEL_CHARS - 1);
    const char16_t* chars = g_labelTable[code].text;
    // The search stops at LABEL_CHARS, so a text that fills the whole array needs no closing zero.
    return std::u16string(chars, std::find(chars, chars + LABEL_CHARS, u'\0'));
}

void DrawSign(int row, int col, int x, int y, int code)
{
    CViewState* view = g_drawView;
    if (!view || !view->m_viewBuffer || !g_layerFlags[LAYER_SIGNS])
        return;
    const int z = g_drawZoom;
    const std::u16string text = SignText(row, col, code);
    if (code == LABEL_NEIGHBOUR) {
        // All neighbour labels share this one record, so it holds the text of the one drawn last.
        LabelRecord& record = g_labelTable[LABEL_NEIGHBOUR];
        std::copy(text.begin(), text.end(), record.text);
        record.text[text.size()] = 0;
    }
    CFont& font = LabelFont(z);

    CDC* dc = view->m_viewBuffer->GetDC();
    if (!dc)
        return;
    // Only the area being redrawn may change: tiles drawn later in the walk
    // are redrawn only inside it.
    const RECT clip = {g_spriteClipRect.left, g_spriteClipRect.top, g_spriteClipRect.right, g_spriteClipRect.bottom};
    dc->SelectClipRect(&clip);
    CFont* oldFont = dc->SelectObject(&font);
    // The width depends on the selected font, so the font has to be in the DC before the text is
    // measured and the box laid out.
    const int width = dc->GetTextExtent(text).cx;
    const SignLayout l = LayoutSign(x, y, z, width, g_labelFontHeights[z]);
    DrawRaisedBox(*dc, RECT{l.boxLeft, l.boxTop, l.boxRight, l.boxBottom}, SIGN_BOX_COLOR);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(SIGN_TEXT_COLOR);
    dc->TextOut(l.textX, l.textY, text);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    // The post comes after the box and its text, so it covers them where they overlap.
    DrawRaisedBox(*dc, RECT{l.postLeft, l.postTop, l.postRight, l.postBottom}, SIGN_POST_COLOR);
    // The font leaves the DC and the clip is lifted before release, so later users of the DC
    // inherit neither.
    dc->SelectObject(oldFont);
    dc->SelectClipRect(nullptr);
    view->m_viewBuffer->ReleaseDC(dc);
}

} // namespace

CFont& LabelFont(int zoom)
{
    // Keeps the index within the three fonts: zoom -1 uses font 0, zoom 5 uses font 2.
    zoom = std::clamp(zoom, 0, 2);
    CFont& font = g_labelFonts[zoom];
    if (!font.IsValid())
        font.CreateFont(g_labelFontHeights[zoom], LABEL_WEIGHT, false, LABEL_FACE);
    return font;
}

void DrawTileLabel(int row, int col, int x, int y)
{
    // Signs are tested first, then things, then marks. A code in none of these ranges draws
    // nothing, and a thing's index is its code less LABEL_THING_FIRST.
    const int code = g_labelLayer[row][col];
    if (IsSignLabel(code))
        DrawSign(row, col, x, y, code);
    else if (code >= LABEL_THING_FIRST && code <= LABEL_THING_LAST)
        DrawThingAtTile(row, col, code - LABEL_THING_FIRST);
    else if (code >= LABEL_TOXIC)
        DrawDisasterMark(row, col, code);
}

namespace {

// The pictures of a disaster mark (zoom 0 ids, first and count), or none on
// water for the marks that are not drawn there.
bool MarkSprites(int row, int col, int code, int& first, int& count)
{
    const bool water = (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
    if (water && code != LABEL_TOXIC && code != LABEL_FLOOD)
        return false;
    switch (code) {
    case LABEL_TOXIC: first = SPRITE_MARK_TOXIC, count = 1; return true;
    case LABEL_FLOOD: first = SPRITE_MARK_FLOOD, count = 1; return true;
    case LABEL_RIOT_1:
    case LABEL_RIOT_2: first = SPRITE_MARK_RIOT, count = 2; return true;
    case LABEL_FIRE: first = SPRITE_MARK_FIRE, count = 4; return true;
    default: return false;
    }
}

// Where a mark's picture (id with the zoom's 500s) stands on its tile: the
// point DrawSprite is given and the rectangle of the lines it draws.
RECT MarkRect(int row, int col, int id, int z, int& x, int& y)
{
    const bool water = (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
    const uint16_t word = g_altitudeLayer[row][col];
    // On water the mark stands on the surface rather than on the land altitude below it.
    const int a = water ? WaterLevel(word) : LandAltitude(word);
    const int w = SpriteWidth(id), h = SpriteHeight(id);
    // The picture is centred on the tile and its foot is raised by the altitude. At zoom 1, row 5,
    // col 3, altitude 2 and a 16 by 20 picture, x is the origin + 16 + 8 - 8 = +16, and y is the
    // origin + 32 - 12 - 20 = +0.
    x = g_viewOriginX + (row - col) * (4 << z) + (4 << z) - w / 2;
    y = g_viewOriginY + (row + col) * (2 << z) - a * (3 << z) - h;
    // DrawSprite's y is the line above the picture, so the 20 lines of that example are 1 to 20
    // and the exclusive bottom is 21.
    return RECT{x, y + 1, x + w, y + h + 1};
}

} // namespace

void DrawDisasterMark(int row, int col, int code)
{
    int first = 0, count = 0;
    if (!MarkSprites(row, col, code, first, count))
        return;
    const int z = g_drawZoom;
    // A mark with several pictures gets a random one at each drawing, which makes it flicker: fire
    // takes 396 to 399. A mark with one picture draws no random number here.
    const int sprite = first + (count > 1 ? DrawRandom(count) : 0);
    int x = 0, y = 0;
    const RECT r = MarkRect(row, col, sprite + SPRITES_PER_ZOOM * z, z, x, y);
    DrawSprite(sprite + SPRITES_PER_ZOOM * z, x, y, DrawRandom(2) != 0, false);
    AddDirtyRect(r);
}

RECT TileLabelRect(int row, int col, int x, int y)
{
    RECT r = {0, 0, 0, 0};
    CViewState* view = GetRenderView();
    if (!view)
        return r;
    // Limited to 0-2 because it also indexes g_labelFontHeights directly.
    const int z = std::clamp<int>(view->m_zoom, 0, 2);
    const int code = g_labelLayer[row][col];
    if (IsSignLabel(code)) {
        if (!view->m_viewBuffer || !g_layerFlags[LAYER_SIGNS])
            return r;
        CDC* dc = view->m_viewBuffer->GetDC();
        if (!dc)
            return r;
        CFont* oldFont = dc->SelectObject(&LabelFont(z));
        const int width = dc->GetTextExtent(SignText(row, col, code)).cx;
        dc->SelectObject(oldFont);
        view->m_viewBuffer->ReleaseDC(dc);
        const SignLayout l = LayoutSign(x, y, z, width, g_labelFontHeights[z]);
        // The raised edges' two-pixel pens may reach a pixel past the box.
        UniteRect(r, RECT{l.boxLeft - 2, l.boxTop - 2, l.boxRight + 2, l.boxBottom + 2});
        UniteRect(r, RECT{l.postLeft - 2, l.postTop - 2, l.postRight + 2, l.postBottom + 2});
        return r;
    }
    // A moving thing's code has no mark pictures, so it leaves here with the empty rectangle.
    int first = 0, count = 0;
    if (!MarkSprites(row, col, code, first, count))
        return r;
    // The picture to be drawn is chosen at random later, so the result has to cover every one of
    // them.
    for (int k = 0; k < count; ++k) {
        int mx = 0, my = 0;
        UniteRect(r, MarkRect(row, col, first + k + SPRITES_PER_ZOOM * z, z, mx, my));
    }
    return r;
}
