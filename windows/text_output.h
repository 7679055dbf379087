#pragma once
// The shared text operations of the game's windows: texts placed around a
// point, drawn at and advancing a current position, numbers and money,
// tab-separated columns, and names by category.

#include <string>
#include <string_view>

class CDC;
struct RECT;
struct SIZE;

// Placement flags: 0x01 right, 0x02 centre (wins over 0x01), 0x04 bottom,
// 0x08 five sixths of the height (wins over 0x04), 0x10 use and advance the
// current position, 0x20 stop doing so (wins over 0x10).
constexpr int PLACE_RIGHT = 0x01;
constexpr int PLACE_CENTER = 0x02;
constexpr int PLACE_BOTTOM = 0x04;
constexpr int PLACE_FIVE_SIXTHS = 0x08;
constexpr int PLACE_USE_POSITION = 0x10;
constexpr int PLACE_STOP_POSITION = 0x20;

extern int g_textPlaceHorizontal; // 0 left, 1 right, 2 centre
extern int g_textPlaceVertical;   // 0 top, 4 bottom, 8 five sixths
extern int g_textPlaceUsesPosition;

void SetTextPlacement(int flags);
void ResetTextPlacement();

// Draws a text placed around (x, y) with ExtTextOut's options, clip and
// spacing; in position mode the current position is added and then moved
// to the text's right end.
void DrawPlacedText(CDC& dc, int x, int y, unsigned options, const RECT* clip, std::u16string_view text,
                    const int* spacing = nullptr);
void DrawTextHere(CDC& dc, std::u16string_view text);
void DrawCharHere(CDC& dc, char16_t c);
void DrawLongHere(CDC& dc, long value);
void DrawUShortHere(CDC& dc, unsigned short value);
SIZE MeasureCString(CDC& dc, std::u16string_view text);
// Width of the value in decimal, plus 2.
int MeasureIntWidth(CDC& dc, long value);
// Width of the amount as money, plus 2.
int MeasureMoneyWidth(CDC& dc, long amount);
void DrawMoney(CDC& dc, long amount);
void DrawCostAmount(CDC& dc, long amount);
// The rectangle with the selected pen and brush.
void DrawRectangle(CDC& dc, const RECT& rect);

// Text split at tabs into columns at the given stops (plus origin); a piece
// that would overlap the previous one moves on to the next stop. Only the
// `tabCount` stops given are used: pieces past the last stop are not drawn.
void DrawTabbedText(CDC& dc, int x, int y, std::u16string_view text, int tabCount, const int* tabStops,
                    int origin);

// Names by category: 1000 city names, 1001 company names, 2000 tile
// categories, 2100 zone names, 2200 level words; empty otherwise.
std::u16string GetCategoryName(int category, int index);

// The language setting the money pictures follow.
std::string MoneyLanguage();
