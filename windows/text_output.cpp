/*
 * Draws and measures text, numbers and money on a device context, and looks up names by category.
 * The placement set through SetTextPlacement lives in three globals that DrawPlacedText reads, so
 * it affects each later draw until it is changed or reset. The short drawing helpers format their
 * value and go through DrawTextHere to DrawPlacedText, while DrawTabbedText works from its own
 * coordinates and ignores the placement.
 */
#include "windows/text_output.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"
#include "windows/number_format.h"
#include "simulation/host.h"

int g_textPlaceHorizontal;
int g_textPlaceVertical;
int g_textPlaceUsesPosition;

// Horizontal and vertical placement are replaced on each call, but position mode keeps its value
// when neither of its flags is given. Flags 0x12 set centre and position mode; a following 0x04
// sets left and bottom with position mode still on.
void SetTextPlacement(int flags)
{
    g_textPlaceHorizontal = 0;
    g_textPlaceVertical = 0;
    if (flags & PLACE_CENTER)
        g_textPlaceHorizontal = 2;
    else if (flags & PLACE_RIGHT)
        g_textPlaceHorizontal = 1;
    if (flags & PLACE_FIVE_SIXTHS)
        g_textPlaceVertical = 8;
    else if (flags & PLACE_BOTTOM)
        g_textPlaceVertical = 4;
    if (flags & PLACE_STOP_POSITION)
        g_textPlaceUsesPosition = 0;
    else if (flags & PLACE_USE_POSITION)
        g_textPlaceUsesPosition = 1;
}

void ResetTextPlacement()
{
    g_textPlaceHorizontal = 0;
    g_textPlaceVertical = 0;
    g_textPlaceUsesPosition = 0;
}

SIZE MeasureCString(CDC& dc, std::u16string_view text)
{
    return dc.GetTextExtent(text);
}

void DrawPlacedText(CDC& dc, int x, int y, unsigned options, const RECT* clip, std::u16string_view text,
                    const int* spacing)
{
    SIZE size = dc.GetTextExtent(text);
    if (g_textPlaceUsesPosition) {
        POINT at = dc.GetCurrentPosition();
        x += at.x;
        y += at.y;
    }
    // The offsets turn the reference point into a top left corner. For a text of 40 by 12 at (100,
    // 50), centre gives left 80 and five sixths gives top 50 - 60 / 6 = 40.
    int left = x;
    if (g_textPlaceHorizontal == 1)
        left -= size.cx;
    else if (g_textPlaceHorizontal == 2)
        left -= size.cx / 2;
    int top = y;
    if (g_textPlaceVertical == 4)
        top -= size.cy;
    else if (g_textPlaceVertical == 8)
        top -= 5 * size.cy / 6;
    // The corner is already worked out, so the context's own alignment must not shift it again;
    // the caller's setting is put back after drawing.
    unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.ExtTextOut(left, top, options, clip, text, spacing);
    dc.SetTextAlign(align);
    if (g_textPlaceUsesPosition)
        dc.MoveTo(left + size.cx, y);
}

// Passes (0, 0), which in position mode means the current position itself and otherwise the origin
// of the context.
void DrawTextHere(CDC& dc, std::u16string_view text)
{
    DrawPlacedText(dc, 0, 0, 0, nullptr, text);
}

void DrawCharHere(CDC& dc, char16_t c)
{
    DrawTextHere(dc, std::u16string_view(&c, 1));
}

void DrawLongHere(CDC& dc, long value)
{
    DrawTextHere(dc, FormatInt(value));
}

void DrawUShortHere(CDC& dc, unsigned short value)
{
    DrawTextHere(dc, FormatInt(value));
}

int MeasureIntWidth(CDC& dc, long value)
{
    return dc.GetTextExtent(FormatInt(value)).cx + 2;
}

std::string MoneyLanguage()
{
    return Host().Language();
}

// Uses the same format and language as DrawMoney, so the width matches what that will draw.
int MeasureMoneyWidth(CDC& dc, long amount)
{
    return dc.GetTextExtent(FormatMoney(static_cast<double>(amount), MoneyLanguage())).cx + 2;
}

void DrawMoney(CDC& dc, long amount)
{
    DrawTextHere(dc, FormatMoney(static_cast<double>(amount), MoneyLanguage()));
}

void DrawCostAmount(CDC& dc, long amount)
{
    DrawMoney(dc, amount);
}

void DrawRectangle(CDC& dc, const RECT& rect)
{
    dc.Rectangle(rect);
}

void DrawTabbedText(CDC& dc, int x, int y, std::u16string_view text, int tabCount, const int* tabStops,
                    int origin)
{
    // Without stops nothing is drawn, not even the first piece.
    if (tabCount <= 0 || !tabStops)
        return;
    unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    size_t pos = 0;
    int stop = 0;
    bool first = true;
    int previousStop = 0;
    bool usedStop = false;
    // A position equal to the size is still valid: it yields the empty piece of an empty text or
    // after a final tab.
    while (pos <= text.size()) {
        size_t tab = text.find(u'\t', pos);
        std::u16string_view piece = text.substr(pos, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - pos);
        if (first) {
            first = false;
            if (!text.empty() && text[0] == u'\t') {
                // The text starts at the first stop; the piece before the tab
                // is empty.
                pos = 1;
                continue;
            }
            dc.TextOut(x, y, piece);
        } else {
            int width = dc.GetTextExtent(piece).cx;
            if (usedStop && stop < tabCount && tabStops[stop] + origin < previousStop + width + origin)
                ++stop;
            // Stops are bounded by the number given.
            if (stop >= tabCount)
                break;
            // With stops 50 and 100, origin 10 and narrow pieces, the second piece is drawn at 60
            // and the third at 110; the first stays at x.
            dc.TextOut(tabStops[stop] + origin, y, piece);
            previousStop = tabStops[stop];
            usedStop = true;
            ++stop;
        }
        if (tab == std::u16string_view::npos)
            break;
        pos = tab + 1;
    }
    dc.SetTextAlign(align);
}

// Indexes start at 1, so category 1000 with index 1 loads string 548. An index below 1 or an
// unknown category gives an empty string.
std::u16string GetCategoryName(int category, int index)
{
    switch (category) {
    case 1000: return index >= 1 ? LoadString(547 + index) : std::u16string();
    case 1001: return index >= 1 ? LoadString(583 + index) : std::u16string();
    case 2000: return index >= 1 ? LoadString(593 + index) : std::u16string();
    case 2100:
        if (index == 1 || index == 2) return LoadString(769);
        if (index == 3 || index == 4) return LoadString(770);
        if (index == 5 || index == 6) return LoadString(771);
        if (index == 7) return LoadString(772);
        if (index == 8 || index == 11) return LoadString(773);
        if (index == 9 || index == 10) return LoadString(774);
        // Odd indexes 17, 19 and 21 share string 775, even ones 18, 20 and 22 share 776; 12 to 16
        // have no name.
        if (index >= 17 && index <= 22) return LoadString(index % 2 ? 775 : 776);
        return std::u16string();
    case 2200: return index >= 1 && index <= 5 ? LoadString(776 + index) : std::u16string();
    default: return std::u16string();
    }
}
