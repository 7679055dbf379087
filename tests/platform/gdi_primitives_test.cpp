/*
 * Draws with CDC on small in-memory CBitmap pictures and compares the resulting pixels with
 * expected values, mostly as text masks with one character per pixel. GreyTable supplies the
 * palette for the 8-bit pictures, so a grey level and its palette index are the same number, and
 * GreyCanvas joins picture, context, white pen and white brush for the later tests. A test selects
 * its objects, draws, then reads the picture through GetPixelValue or Mask. The cases pin down
 * which edge pixels belong to a shape, how clips and saved states combine, and how very large
 * coordinates behave.
 */
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A grey ramp colour table: index i shows (i, i, i).
void GreyTable(RGBQUAD* table)
{
    // RGB(n, n, n) has an exact match at entry n, which lets the tests write colours as grey
    // levels and read them back as indices.
    for (int i = 0; i < 256; ++i) {
        table[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    }
}

// One character per pixel of an 8-bit picture: '.' for index 0, '#' for any other.
std::string Mask(const CBitmap& picture)
{
    std::string out;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            out += picture.GetPixelValue(x, y) ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(GdiPicture, PitchIsTheRowRoundedUpToFourBytes)
{
    // Indexed rows take one byte per pixel, so 10 pixels pad from 10 to 12 bytes. RGB565 rows take
    // two, so 3 pixels need 6 bytes and pad to 8, while 240 pixels give 480 with no padding.
    struct Case {
        int width;
        bool indexed;
        int pitch;
    } cases[] = {{10, true, 12}, {12, true, 12}, {1, true, 4}, {240, true, 240}, {3, false, 8}, {240, false, 480}};
    for (const Case& c : cases) {
        CBitmap picture;
        ASSERT_TRUE(c.indexed ? picture.CreateIndexed(c.width, 2) : picture.CreateRgb565(c.width, 2));
        EXPECT_EQ(picture.GetPitch(), c.pitch) << c.width;
    }
}

TEST(GdiPicture, BottomUpPictureKeepsItsTopRowLastInMemory)
{
    CBitmap picture;
    // The last argument, false, asks for bottom-up storage.
    ASSERT_TRUE(picture.CreateIndexed(4, 3, nullptr, false));
    picture.SetPixelValue(0, 0, 7);
    // The pitch is 4 and there are 3 rows, so the top row is the third in memory and starts at
    // byte 2 * 4 = 8.
    EXPECT_EQ(picture.GetBits()[2 * 4], 7);
    EXPECT_EQ(picture.Row(0), picture.GetBits() + 8);
}

TEST(GdiPicture, LockCountsAndEmptyPictureGivesNoPixels)
{
    CBitmap picture;
    EXPECT_EQ(picture.Lock(), nullptr);
    EXPECT_FALSE(picture.CreateIndexed(0, 5));
    ASSERT_TRUE(picture.CreateIndexed(8, 8));
    EXPECT_NE(picture.Lock(), nullptr);
    picture.Lock();
    picture.Unlock();
    // Two locks less one unlock leave 1; the Lock call on the empty picture has added nothing to
    // the count.
    EXPECT_EQ(picture.GetLockCount(), 1);
}

TEST(GdiLines, LineLeavesOutItsEndPointAndMovesThePosition)
{
    RGBQUAD table[256];
    GreyTable(table);
    CBitmap picture;
    picture.CreateIndexed(6, 3, table);
    CDC dc(&picture);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 1);
    // From x = 0 to x = 5 the pixels 0 to 4 are drawn. The position still moves to 5, so a
    // following LineTo would start on the pixel left out here.
    dc.LineTo(5, 1);
    EXPECT_EQ(Mask(picture), "......\n#####.\n......\n");
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{5, 1}));
}

TEST(GdiAreas, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    RGBQUAD table[256];
    GreyTable(table);
    CBitmap picture;
    picture.CreateIndexed(6, 5, table);
    CDC dc(&picture);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    CBrush brush(RGB(100, 100, 100));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // The right and bottom coordinates are exclusive: the outline runs over columns 1 to 4 and
    // rows 1 to 3. That makes (4, 3) its last corner, (2, 2) part of the fill, and (5, 4)
    // untouched.
    dc.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(picture.GetPixelValue(1, 1), 200u);
    EXPECT_EQ(picture.GetPixelValue(4, 3), 200u);
    EXPECT_EQ(picture.GetPixelValue(2, 2), 100u);
    EXPECT_EQ(picture.GetPixelValue(5, 4), 0u);
    EXPECT_EQ(picture.GetPixelValue(0, 0), 0u);
}

namespace {

// An 8-bit picture with the grey table, and a context drawing white on it.
struct GreyCanvas {
    RGBQUAD table[256];
    CBitmap picture;
    CDC dc;
    CPen pen{PS_SOLID, 1, RGB(255, 255, 255)};
    CBrush brush{RGB(255, 255, 255)};
    // The body runs after the members are built, so the pen and brush exist before they are
    // selected. The context starts without a picture and gets it through SelectObject.
    GreyCanvas(int width, int height)
    {
        GreyTable(table);
        picture.CreateIndexed(width, height, table);
        dc.SelectObject(&picture);
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
    }
};

}  // namespace

TEST(GdiAreas, PolygonFillsThePixelsWhosePointsAreInside)
{
    GreyCanvas c(8, 8);
    // Without a pen only the fill reaches the picture, so the mask shows the fill rule alone.
    c.dc.SelectObject(GetStockPen(NULL_PEN));
    POINT triangle[3] = {{1, 1}, {7, 1}, {1, 7}};
    c.dc.Polygon(triangle, 3);
    // The slanted edge is the line x + y = 8. Points on the left and top edges count as inside and
    // points on the slanted edge do not: row 1 fills x = 1 to 6, row 6 only x = 1, and row 7
    // nothing.
    EXPECT_EQ(Mask(c.picture),
              "........\n"
              ".######.\n"
              ".#####..\n"
              ".####...\n"
              ".###....\n"
              ".##.....\n"
              ".#......\n"
              "........\n");
}

TEST(GdiAreas, PolygonOutlineClosesOnTheFirstPoint)
{
    GreyCanvas c(6, 6);
    c.dc.SelectObject(GetStockBrush(NULL_BRUSH));
    // The first point is not repeated at the end. Column 1 of the mask appears only if Polygon
    // itself draws the edge from (1, 4) back to (1, 1).
    POINT square[4] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    c.dc.Polygon(square, 4);
    EXPECT_EQ(Mask(c.picture), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
}

TEST(GdiAreas, NullPenRectangleLeavesOutTheRightAndBottomEdges)
{
    GreyCanvas c(5, 4);
    c.dc.SelectObject(GetStockPen(NULL_PEN));
    // With a pen the outline would take column 3 and row 2. With the null pen these stay empty, so
    // the fill covers just 3 by 2 pixels.
    c.dc.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(Mask(c.picture), "###..\n###..\n.....\n.....\n");
}

TEST(GdiLines, PenStylesAndWidths)
{
    // A dash is 6 pixels on and 2 off, a dot 1 on and 1 off. The two-pixel pen also covers its end
    // column: from x = 2 to 6 it marks 5 columns, where a thin line would mark 4. The slanted case
    // runs right to left and still leaves out its end point (0, 0).
    struct Case {
        int style;
        int width;
        POINT from, to;
        const char* mask;
    } cases[] = {
        {PS_DASH, 1, {0, 0}, {20, 0}, "######..######..####\n....................\n"},
        {PS_DOT, 1, {0, 1}, {7, 1}, "....................\n#.#.#.#.............\n"},
        {PS_SOLID, 2, {2, 0}, {6, 0}, "..#####.............\n..#####.............\n"},
        {PS_SOLID, 1, {4, 1}, {0, 0}, ".##.................\n...##...............\n"},
        {PS_NULL, 1, {0, 0}, {20, 0}, "....................\n....................\n"},
    };
    for (const Case& k : cases) {
        GreyCanvas c(20, 2);
        // Gaps must keep index 0 to show as '.' in the mask; opaque mode would paint them in the
        // background colour.
        c.dc.SetBkMode(TRANSPARENT);
        CPen pen(k.style, k.width, RGB(255, 255, 255));
        c.dc.SelectObject(&pen);
        c.dc.MoveTo(k.from.x, k.from.y);
        c.dc.LineTo(k.to.x, k.to.y);
        EXPECT_EQ(Mask(c.picture), k.mask) << k.style << " " << k.width;
    }
}

TEST(GdiLines, DashGapsTakeTheBackgroundColourInOpaqueMode)
{
    GreyCanvas c(10, 1);
    CPen pen(PS_DASH, 1, RGB(200, 200, 200));
    c.dc.SelectObject(&pen);
    c.dc.SetBkColor(RGB(50, 50, 50));
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(10, 0);
    // Pixel 5 ends the first dash, pixel 6 lies in the two-pixel gap, and pixel 8 begins the next
    // dash.
    EXPECT_EQ(c.picture.GetPixelValue(5, 0), 200u);
    EXPECT_EQ(c.picture.GetPixelValue(6, 0), 50u);
    EXPECT_EQ(c.picture.GetPixelValue(8, 0), 200u);
}

TEST(GdiAreas, InvertAndFocusRectangleUndoThemselves)
{
    GreyCanvas c(7, 5);
    c.dc.FillSolidRect(RECT{0, 0, 7, 5}, RGB(10, 10, 10));
    c.dc.InvertRect(RECT{1, 1, 3, 3});
    // Inverting turns 10 into 255 - 10 = 245. The rectangle ends before column 3 and row 3, so (3,
    // 3) keeps its value.
    EXPECT_EQ(c.picture.GetPixelValue(1, 1), 245u);
    EXPECT_EQ(c.picture.GetPixelValue(3, 3), 10u);
    c.dc.InvertRect(RECT{1, 1, 3, 3});
    c.dc.DrawFocusRect(RECT{0, 0, 7, 5});
    EXPECT_EQ(Mask(c.picture), "#######\n#######\n#######\n#######\n#######\n");
    // Indices 10 and 245 both show as '#' in a mask, so the changed pixels are counted by index.
    int changed = 0;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            changed += c.picture.GetPixelValue(x, y) != 10u;
        }
    }
    EXPECT_EQ(changed, 10);   // every other pixel of the 20-pixel frame
    EXPECT_EQ(c.picture.GetPixelValue(0, 0), 245u);
    EXPECT_EQ(c.picture.GetPixelValue(1, 0), 10u);
    // Drawing the same frame again inverts the same pixels a second time, which must bring back
    // the value 10 everywhere.
    c.dc.DrawFocusRect(RECT{0, 0, 7, 5});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(c.picture.GetPixelValue(x, y), 10u);
        }
    }
}

TEST(GdiClipping, DrawingStaysInsideTheClipAndTheDeviceClip)
{
    GreyCanvas c(8, 4);
    // Logical x = 0 now falls on picture column 2, while the device clip below is given in picture
    // columns.
    c.dc.SetDeviceOrigin(POINT{2, 0});
    RECT device{0, 0, 6, 4};
    c.dc.SetDeviceClip(&device);
    c.dc.IntersectClipRect(RECT{-5, 1, 3, 3});
    RECT box;
    EXPECT_EQ(c.dc.GetClipBox(&box), SIMPLEREGION);
    // The device clip, columns 0 to 6, is -2 to 4 in logical units. Cut with -5 to 3 it leaves -2
    // to 3, which is picture columns 0 to 4 in the mask.
    EXPECT_EQ(box, (RECT{-2, 1, 3, 3}));
    c.dc.FillSolidRect(RECT{-10, -10, 10, 10}, RGB(255, 255, 255));
    EXPECT_EQ(Mask(c.picture), "........\n#####...\n#####...\n........\n");
    EXPECT_EQ(c.dc.IntersectClipRect(RECT{5, 0, 6, 1}), NULLREGION);
}

TEST(GdiClipping, RestoreDcBringsBackObjectsColoursAndClip)
{
    GreyCanvas c(4, 4);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    int saved = c.dc.SaveDC();
    c.dc.SelectObject(&red);
    c.dc.SetTextColor(RGB(1, 2, 3));
    c.dc.IntersectClipRect(RECT{0, 0, 1, 1});
    c.dc.MoveTo(3, 3);
    // This second save lies above the saved level. Restoring the lower level discards it too, so
    // the RestoreDC(-1) at the end finds nothing to restore.
    c.dc.SaveDC();
    ASSERT_TRUE(c.dc.RestoreDC(saved));
    EXPECT_EQ(c.dc.GetCurrentPen(), &c.pen);
    EXPECT_EQ(c.dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(c.dc.GetCurrentPosition(), (POINT{0, 0}));
    RECT box;
    c.dc.GetClipBox(&box);
    EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
    EXPECT_FALSE(c.dc.RestoreDC(-1));
}

TEST(GdiObjects, SelectReturnsThePreviousObject)
{
    GreyCanvas c(2, 2);
    CBrush other(RGB(1, 1, 1));
    EXPECT_EQ(c.dc.SelectObject(&other), &c.brush);
    // The cast picks the overload for the base class, which must still put the brush in the
    // brush's place and return the old brush.
    EXPECT_EQ(c.dc.SelectObject(static_cast<CGdiObject*>(&c.brush)), &other);
    CBitmap second;
    second.CreateRgb565(2, 2);
    EXPECT_EQ(c.dc.SelectObject(&second), &c.picture);
    CDC memory;
    memory.CreateCompatibleDC(&c.dc);
    // A new memory context has no picture selected, hence the null result; its colour depth then
    // follows the RGB565 picture.
    EXPECT_EQ(memory.SelectObject(&second), nullptr);
    EXPECT_EQ(memory.GetDeviceCaps(BITSPIXEL), 16);
}

TEST(GdiPicture, CompatiblePictureTakesTheContextsFormat)
{
    GreyCanvas c(2, 2);
    CBitmap same, screen;
    ASSERT_TRUE(same.CreateCompatibleBitmap(c.dc, 5, 3));
    EXPECT_TRUE(same.IsIndexed());
    EXPECT_EQ(ColorOf(same.GetColorTable()[77]), RGB(77, 77, 77));
    CDC memory;
    memory.CreateCompatibleDC(&c.dc);
    // With no picture selected in the memory context, the compatible format is the 16-bit one.
    ASSERT_TRUE(screen.CreateCompatibleBitmap(memory, 5, 3));
    EXPECT_EQ(screen.GetBitsPerPixel(), 16);
}

TEST(GdiAreas, FarAwayPolygonPointsOnlyCostTheVisibleRows)
{
    GreyCanvas c(4, 4);
    c.dc.SelectObject(GetStockPen(NULL_PEN));
    // The points lie up to 4,000,000,000 apart, more than a signed 32-bit difference can hold. The
    // picture lies well inside the triangle, so its 16 pixels are filled.
    POINT huge[3] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    c.dc.Polygon(huge, 3);
    EXPECT_EQ(Mask(c.picture), "####\n####\n####\n####\n");
}

TEST(GdiLines, LineCoversTheSamePixelsWhateverTheClip)
{
    GreyCanvas whole(40, 30), pieces(40, 30);
    CPen dashed(PS_DASH, 1, RGB(255, 255, 255));
    whole.dc.SelectObject(&dashed);
    pieces.dc.SelectObject(&dashed);
    whole.dc.SetBkMode(TRANSPARENT);
    pieces.dc.SetBkMode(TRANSPARENT);
    // The first line starts far outside the picture, so its dash pattern is already well under way
    // where it enters.
    POINT path[3] = {{-300, -7}, {37, 29}, {2, 5}};
    whole.dc.Polyline(path, 3);
    for (int top = 0; top < 30; top += 7) {
        // IntersectClipRect can only shrink the clip, so the last band must be removed before the
        // next one is set.
        pieces.dc.SelectClipRect(nullptr);
        pieces.dc.IntersectClipRect(RECT{0, top, 40, top + 7});
        pieces.dc.Polyline(path, 3);
    }
    // The bands match the whole only if dash phase and pixel rounding are counted from the start
    // of each line, not from where it enters the clip.
    EXPECT_EQ(Mask(pieces.picture), Mask(whole.picture));
    // Points far outside the picture neither overflow nor take long.
    GreyCanvas far(4, 4);
    far.dc.MoveTo(-2000000000, 2);
    far.dc.LineTo(2000000000, 2);
    EXPECT_EQ(Mask(far.picture), "....\n....\n####\n....\n");
    GreyCanvas diagonal(4, 4);
    diagonal.dc.MoveTo(-2000000000, -2000000000);
    diagonal.dc.LineTo(2000000000, 2000000000);
    EXPECT_EQ(Mask(diagonal.picture), "#...\n.#..\n..#.\n...#\n");
}

TEST(GdiAreas, EllipseFillsInsideItsOutlineAndStaysInItsRectangle)
{
    GreyCanvas c(9, 9);
    CBrush grey(RGB(100, 100, 100));
    c.dc.SelectObject(&grey);
    c.dc.Ellipse(1, 1, 8, 8);
    std::string rows;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Outline (255) and fill (100) need different marks here, which Mask does not give.
            uint32_t v = c.picture.GetPixelValue(x, y);
            rows += v == 255 ? '#' : v == 100 ? '+' : '.';
        }
        rows += '\n';
    }
    // The bounds 1 to 8 are exclusive at the right and bottom, so the ellipse touches columns and
    // rows 1 and 7.
    EXPECT_EQ(rows,
              ".........\n"
              "...###...\n"
              "..#+++#..\n"
              ".#+++++#.\n"
              ".#+++++#.\n"
              ".#+++++#.\n"
              "..#+++#..\n"
              "...###...\n"
              ".........\n");
}
