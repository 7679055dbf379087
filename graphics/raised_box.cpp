/*
 * Paints the box in layers: the fill first, then the light, dark and corner strokes over it.
 */
#include "graphics/raised_box.h"

void DrawRaisedBox(CDC& dc, const RECT& r, COLORREF fill)
{
    CBrush brush(fill);
    CPen light(PS_SOLID, 2, RGB(227, 227, 227));
    CPen dark(PS_SOLID, 2, RGB(87, 87, 87));
    CPen middle(PS_SOLID, 1, RGB(131, 131, 131));
    dc.FillRect(r, &brush);
    CPen* old = dc.SelectObject(&light);
    dc.MoveTo(r.right - 2, r.top);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.left, r.bottom - 2);
    dc.SelectObject(&dark);
    dc.MoveTo(r.left + 1, r.bottom - 2);
    dc.LineTo(r.right - 2, r.bottom - 2);
    dc.LineTo(r.right - 2, r.top + 1);
    // The two corners where the light and dark edges meet.
    dc.SelectObject(&middle);
    // LineTo leaves out its end point, so each stroke sets one pixel: for a box 0, 0, 100, 20
    // these are (0, 19) and (99, 0).
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.left + 1, r.bottom - 2);
    dc.MoveTo(r.right - 1, r.top);
    dc.LineTo(r.right - 2, r.top + 1);
    dc.SelectObject(old);
}
