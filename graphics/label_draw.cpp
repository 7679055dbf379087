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

void DrawSign(int row, int col, int x, int y, int code)
{
    CViewState* view = g_drawView;
    if (!view || !view->m_viewBuffer || !g_layerFlags[LAYER_SIGNS])
        return;
    const int z = g_drawZoom;
    if (code == LABEL_NEIGHBOUR) {
        const std::u16string text = ConnectionLabelText(row, col);
        LabelRecord& record = g_labelTable[LABEL_NEIGHBOUR];
        const size_t n = std::min<size_t>(text.size(), LABEL_CHARS - 1);
        std::copy_n(text.begin(), n, record.text);
        record.text[n] = 0;
    }
    const char16_t* chars = g_labelTable[code].text;
    const std::u16string text(chars, std::find(chars, chars + LABEL_CHARS, u'\0'));
    CFont& font = LabelFont(z);

    CDC* dc = view->m_viewBuffer->GetDC();
    if (!dc)
        return;
    // Only the area being redrawn may change: tiles drawn later in the walk
    // are redrawn only inside it.
    const RECT clip = {g_spriteClipRect.left, g_spriteClipRect.top, g_spriteClipRect.right, g_spriteClipRect.bottom};
    dc->SelectClipRect(&clip);
    CFont* oldFont = dc->SelectObject(&font);
    const int width = dc->GetTextExtent(text).cx;
    const SignLayout l = LayoutSign(x, y, z, width, g_labelFontHeights[z]);
    DrawRaisedBox(*dc, RECT{l.boxLeft, l.boxTop, l.boxRight, l.boxBottom}, SIGN_BOX_COLOR);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(SIGN_TEXT_COLOR);
    dc->TextOut(l.textX, l.textY, text);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    DrawRaisedBox(*dc, RECT{l.postLeft, l.postTop, l.postRight, l.postBottom}, SIGN_POST_COLOR);
    dc->SelectObject(oldFont);
    dc->SelectClipRect(nullptr);
    view->m_viewBuffer->ReleaseDC(dc);
}

} // namespace

CFont& LabelFont(int zoom)
{
    zoom = std::clamp(zoom, 0, 2);
    CFont& font = g_labelFonts[zoom];
    if (!font.IsValid())
        font.CreateFont(g_labelFontHeights[zoom], LABEL_WEIGHT, false, LABEL_FACE);
    return font;
}

void DrawTileLabel(int row, int col, int x, int y)
{
    const int code = g_labelLayer[row][col];
    if ((code >= LABEL_SIGN_FIRST && code <= LABEL_SIGN_LAST) || code == LABEL_NEIGHBOUR)
        DrawSign(row, col, x, y, code);
    else if (code >= LABEL_THING_FIRST && code <= LABEL_THING_LAST)
        DrawThingAtTile(row, col, code - LABEL_THING_FIRST);
    else if (code >= LABEL_TOXIC)
        DrawDisasterMark(row, col, code);
}

void DrawDisasterMark(int row, int col, int code)
{
    const bool water = (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
    if (water && code != LABEL_TOXIC && code != LABEL_FLOOD)
        return;
    const int z = g_drawZoom;
    const uint16_t word = g_altitudeLayer[row][col];
    const int a = water ? WaterLevel(word) : LandAltitude(word);
    int sprite = 0;
    switch (code) {
    case LABEL_TOXIC: sprite = SPRITE_MARK_TOXIC; break;
    case LABEL_FLOOD: sprite = SPRITE_MARK_FLOOD; break;
    case LABEL_RIOT_1:
    case LABEL_RIOT_2: sprite = SPRITE_MARK_RIOT + DrawRandom(2); break;
    case LABEL_FIRE: sprite = SPRITE_MARK_FIRE + DrawRandom(4); break;
    default: return;
    }
    const int id = sprite + SPRITES_PER_ZOOM * z;
    const int w = SpriteWidth(id), h = SpriteHeight(id);
    const int x = g_viewOriginX + (row - col) * (4 << z) + (4 << z) - w / 2;
    const int y = g_viewOriginY + (row + col) * (2 << z) - a * (3 << z) - h;
    DrawSprite(id, x, y, DrawRandom(2) != 0, false);
    AddDirtyRect(RECT{x, y + 1, x + w, y + h + 1});
}
