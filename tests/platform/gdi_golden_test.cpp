// Pictures whose exact look is the point, compared with golden PNGs
// (gdi_golden.h says how to regenerate them).
#include "gdi_golden.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"

#include <gtest/gtest.h>

namespace {

// A colour table holding the colours the scenes use, then a grey ramp.
void SceneTable(RGBQUAD* table)
{
    // The scenes' own colours are exact entries, so drawing with them involves no rounding to a
    // near match.
    const COLORREF first[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(227, 227, 227), RGB(87, 87, 87),
                              RGB(131, 131, 131), RGB(192, 192, 192), RGB(0, 0, 128),     RGB(255, 255, 0)};
    for (int i = 0; i < 256; ++i) {
        // From index 8 on blue and green rise while red falls: index 100 is blue 100, green 50,
        // red 155.
        table[i] = i < 8 ? QuadOf(first[i]) : RGBQUAD{uint8_t(i), uint8_t(i / 2), uint8_t(255 - i), 0};
    }
}

}  // namespace

TEST(GdiGolden, RaisedBoxWithALabel)
{
    RGBQUAD table[256];
    SceneTable(table);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateIndexed(48, 20, table));
    CDC dc(&picture);
    dc.FillSolidRect(RECT{0, 0, 48, 20}, RGB(0, 0, 128));
    // A grey box with a two-pixel light top-left edge, a two-pixel dark
    // bottom-right edge and middle grey where the two meet.
    RECT box{4, 3, 44, 17};
    dc.FillSolidRect(box, RGB(192, 192, 192));
    CPen light(PS_SOLID, 2, RGB(227, 227, 227)), dark(PS_SOLID, 2, RGB(87, 87, 87)), middle(PS_SOLID, 1, RGB(131, 131, 131));
    // The pen selected at the start is kept so that it can be put back after the three edge pens.
    CPen* old = dc.SelectObject(&light);
    // The light edge is one path from the top right through the top-left corner down to the bottom
    // left. It stops two pixels short at both ends, leaving room for the dark edge.
    dc.MoveTo(box.right - 2, box.top);
    dc.LineTo(box.left, box.top);
    dc.LineTo(box.left, box.bottom - 2);
    dc.SelectObject(&dark);
    dc.MoveTo(box.left + 1, box.bottom - 2);
    dc.LineTo(box.right - 2, box.bottom - 2);
    dc.LineTo(box.right - 2, box.top + 1);
    // One-pixel diagonals mark the two corners where light and dark meet. They are drawn last so
    // that they lie on top of both edges.
    dc.SelectObject(&middle);
    dc.MoveTo(box.left, box.bottom - 1);
    dc.LineTo(box.left + 1, box.bottom - 2);
    dc.MoveTo(box.right - 1, box.top);
    dc.LineTo(box.right - 2, box.top + 1);
    dc.SelectObject(old);
    CFont font;
    ASSERT_TRUE(font.CreateFont(10, 500, false, u"System"));
    dc.SelectObject(&font);
    // Keeps the grey box visible between the letters instead of filling a background behind them.
    dc.SetBkMode(TRANSPARENT);
    RECT text = box;
    dc.DrawText(u"Oak", &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_TRUE(MatchesGolden(picture, "raised_box"));
}

TEST(GdiGolden, ButtonFaceOnTheScreen)
{
    CBitmap screen;
    ASSERT_TRUE(screen.CreateRgb565(56, 24));
    CDC dc(&screen);
    RECT face{0, 0, 56, 24};
    // The golden was drawn with the default system colours, so a test that changes them must reset
    // them before this one runs.
    dc.FillRect(face, GetSysColorBrush(COLOR_BTNFACE));
    dc.Draw3dRect(face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    RECT inner = face;
    // Moves the second edge one pixel inward, to 1..55 by 1..23, so the two edges form nested
    // rings.
    InflateRect(&inner, -1, -1);
    dc.Draw3dRect(inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
    CFont font;
    ASSERT_TRUE(font.CreateFont(13, FW_BOLD, false, u"Tahoma"));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // In DrawText an ampersand marks the next letter as the underlined shortcut key and isn't
    // drawn itself.
    dc.DrawText(u"&Cancel", &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT focus = face;
    InflateRect(&focus, -4, -4);
    // Drawn after the face and the label, so the focus frame lies over them.
    dc.DrawFocusRect(focus);
    EXPECT_TRUE(MatchesGolden(screen, "button_face"));
}

TEST(GdiGolden, FilledTriangle)
{
    CBitmap screen;
    ASSERT_TRUE(screen.CreateRgb565(32, 24));
    CDC dc(&screen);
    dc.FillSolidRect(RECT{0, 0, 32, 24}, RGB(255, 255, 255));
    CBrush fill(RGB(0, 160, 0));
    CPen edge(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&fill);
    dc.SelectObject(&edge);
    POINT triangle[3] = {{3, 20}, {16, 2}, {29, 14}};
    // The outline closes itself from the last point back to the first, so three points are enough.
    dc.Polygon(triangle, 3);
    // Without a pen the second triangle is fill alone, which pins down the fill's own edge pixels;
    // the first triangle's outline covers them.
    dc.SelectObject(GetStockPen(NULL_PEN));
    CBrush red(RGB(220, 0, 0));
    dc.SelectObject(&red);
    POINT small[3] = {{20, 22}, {30, 22}, {25, 16}};
    dc.Polygon(small, 3);
    EXPECT_TRUE(MatchesGolden(screen, "filled_triangle"));
}

TEST(GdiGolden, ClippedText)
{
    RGBQUAD table[256];
    SceneTable(table);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateIndexed(64, 32, table));
    CDC dc(&picture);
    dc.FillSolidRect(RECT{0, 0, 64, 32}, RGB(255, 255, 255));
    CFont font;
    ASSERT_TRUE(font.CreateFont(14, FW_NORMAL, false, u"Times New Roman"));
    dc.SelectObject(&font);
    // Opaque output clipped to its own rectangle.
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 0));
    RECT first{6, 1, 50, 14};
    // The text starts at (2, 0), left of and above the rectangle, so clipping has to cut into the
    // first letter. The yellow fills the whole rectangle, not just the area behind the text.
    dc.ExtTextOut(2, 0, ETO_OPAQUE | ETO_CLIPPED, &first, u"Riverside");
    // Transparent output cut by the context's clip rectangle.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 128));
    // The clip applies to later output as well, so it is set only after the first text, whose rows
    // 1 to 13 lie outside it. The second text starts on row 15, one above the clip, so its top is
    // cut too.
    dc.IntersectClipRect(RECT{0, 16, 40, 28});
    dc.TextOut(1, 15, u"Harbour City");
    EXPECT_TRUE(MatchesGolden(picture, "clipped_text"));
}
