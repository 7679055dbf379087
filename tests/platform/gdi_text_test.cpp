/*
 * Checks fonts and text output: how face names and LOGFONT values turn into font files and
 * metrics, and where text drawn through CDC puts its pixels. Most drawing tests use TextCanvas, a
 * white 8-bit picture with black text, and find the drawn pixels with its Ink method. Expected
 * positions come from the context's own GetTextExtent and GetTextMetrics, so few numbers depend on
 * the exact glyph shapes. The font tests need fontconfig and the Liberation families on the
 * machine.
 */
#include "platform/gdi/dc.h"
#include "platform/core/strings.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(GdiFonts, MapsTheGameFaceNamesOntoFreeFamilies)
{
    // Case is ignored, the spelling "Ariel" is taken like Arial, and an empty name gives the sans
    // family.
    struct Case {
        const char16_t* face;
        const char* family;
    } cases[] = {
        {u"Tahoma", "Liberation Sans"},          {u"System", "Liberation Sans"},
        {u"Arial", "Liberation Sans"},           {u"Ariel", "Liberation Sans"},
        {u"Times New Roman", "Liberation Serif"}, {u"times new roman", "Liberation Serif"},
        {u"Courier New", "Liberation Mono"},     {u"", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapFaceName(c.face), c.family);
    }
}

TEST(GdiFonts, FindsTheFontFilesThroughFontconfig)
{
    // Semibold and heavy both lead to a bold file, since the expected files come only in regular
    // and bold weights.
    struct Case {
        const char16_t* face;
        int weight;
        bool italic;
        const char* file;
    } cases[] = {
        {u"Tahoma", FW_NORMAL, false, "LiberationSans-Regular"},
        {u"Arial", FW_SEMIBOLD, false, "LiberationSans-Bold"},
        {u"Times New Roman", FW_HEAVY, true, "LiberationSerif-BoldItalic"},
        {u"Courier New", FW_NORMAL, false, "LiberationMono-Regular"},
    };
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreateFont(12, c.weight, c.italic, c.face));
        // Only part of the path is compared, because the folder depends on where the machine keeps
        // its fonts.
        EXPECT_NE(font.GetFilePath().find(c.file), std::string::npos) << font.GetFilePath();
    }
}

TEST(GdiFonts, PositiveHeightIsTheCellHeight)
{
    for (int height : {10, 12, 14, 16, 18, 22, 24}) {
        CFont font;
        ASSERT_TRUE(font.CreateFont(height, FW_NORMAL, false, u"Arial"));
        TEXTMETRIC tm = font.GetTextMetrics();
        // The height asked for covers ascent plus descent. Scaling to whole pixels may miss it by
        // one, but the reported height must equal its two parts exactly.
        EXPECT_NEAR(tm.tmHeight, height, 1) << height;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    }
}

TEST(GdiFonts, AWidthNarrowsTheCharactersAndKeepsTheirHeight)
{
    for (int height : {10, 16}) {
        LOGFONT lf;
        lf.lfHeight = height;
        std::u16string_view face = u"Arial";
        // This copies the five letters and no terminator, so the zero after them has to be in the
        // field already.
        face.copy(lf.lfFaceName, face.size());
        CFont plain, narrow;
        ASSERT_TRUE(plain.CreateFontIndirect(lf));
        // Integer division gives a width of 4 for height 10 and 6 for height 16, narrower than the
        // font's natural average.
        lf.lfWidth = height * 2 / 5;
        ASSERT_TRUE(narrow.CreateFontIndirect(lf));
        const TEXTMETRIC a = plain.GetTextMetrics(), b = narrow.GetTextMetrics();
        EXPECT_EQ(b.tmHeight, a.tmHeight) << height;
        EXPECT_EQ(b.tmAscent, a.tmAscent) << height;
        EXPECT_NEAR(b.tmAveCharWidth, lf.lfWidth, 1) << height;
        EXPECT_LT(narrow.MeasureWidth(u"PAUSED Clear"), plain.MeasureWidth(u"PAUSED Clear")) << height;
        // A capital, a letter with a descender and a tall thin letter must keep their row count
        // and top, which shows that only the horizontal scale changes.
        for (char32_t ch : {U'P', U'g', U'l'}) {
            EXPECT_EQ(narrow.GetGlyph(ch)->rows, plain.GetGlyph(ch)->rows) << height << " " << char(ch);
            EXPECT_EQ(narrow.GetGlyph(ch)->top, plain.GetGlyph(ch)->top) << height << " " << char(ch);
        }
    }
}

namespace {

// A white 8-bit picture with a grey table; text drawn in black.
struct TextCanvas {
    RGBQUAD table[256];
    CBitmap picture;
    CDC dc;
    CFont font;
    // The white fill has to come before any text: a new picture holds index 0, which is also the
    // index of the black text that Ink looks for.
    TextCanvas(int width, int height)
    {
        for (int i = 0; i < 256; ++i) {
            table[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
        }
        picture.CreateIndexed(width, height, table);
        dc.SelectObject(&picture);
        dc.FillSolidRect(RECT{0, 0, width, height}, RGB(255, 255, 255));
        font.CreateFont(14, FW_NORMAL, false, u"Tahoma");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    // The smallest rectangle around pixels of the given index (empty if none).
    RECT Ink(uint32_t index = 0) const
    {
        // The start values lie beyond the size of these pictures, so the first match replaces
        // them, and a right edge still at -1 means nothing matched. Right and bottom are
        // exclusive: a single pixel at (3, 2) gives {3, 2, 4, 3}.
        RECT r{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                if (picture.GetPixelValue(x, y) == index) {
                    r = RECT{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
                }
            }
        }
        return r.right < 0 ? RECT{} : r;
    }
};

}  // namespace

TEST(GdiText, ExtentIsTheSumOfTheAdvancesAndTheCellHeight)
{
    TextCanvas c(10, 10);
    SIZE one = c.dc.GetTextExtent(u"Oak");
    SIZE two = c.dc.GetTextExtent(u"Oak Creek");
    // Widths add up across the cut, so no kerning may apply between "k" and the blank.
    EXPECT_EQ(two.cx, one.cx + c.dc.GetTextExtent(u" Creek").cx);
    EXPECT_EQ(one.cy, c.dc.GetTextMetrics().tmHeight);
    EXPECT_EQ(c.dc.GetTextExtent(u"").cx, 0);
    EXPECT_GT(one.cx, 10);
}

TEST(GdiText, AlignmentPlacesTheTextAroundItsPoint)
{
    struct Case {
        unsigned align;
        bool inkLeftOfX, inkAboveY;
    } cases[] = {
        {TA_LEFT | TA_TOP, false, false},
        {TA_RIGHT | TA_TOP, true, false},
        {TA_LEFT | TA_BOTTOM, false, true},
        {TA_RIGHT | TA_BASELINE, true, true},
    };
    // The text point is (60, 30). Right-aligned ink must end by column 60 and left-aligned ink
    // must pass it. The limit of 31 leaves one row of slack for letters standing on the baseline.
    for (const Case& k : cases) {
        TextCanvas c(120, 60);
        c.dc.SetTextAlign(k.align);
        c.dc.TextOut(60, 30, u"Hello");
        RECT ink = c.Ink();
        ASSERT_FALSE(IsRectEmpty(ink));
        EXPECT_EQ(ink.right <= 60, k.inkLeftOfX) << k.align;
        EXPECT_EQ(ink.bottom <= 31, k.inkAboveY) << k.align;
    }
    TextCanvas centred(120, 60);
    centred.dc.SetTextAlign(TA_CENTER);
    centred.dc.TextOut(60, 10, u"HHHH");
    RECT ink = centred.Ink();
    // Centring uses the advances, while the ink leaves out the space beside the outer letters; the
    // tolerance covers that difference.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 60.0, 2.0);
}

TEST(GdiText, UpdatePositionDrawsTextsOneAfterTheOther)
{
    TextCanvas c(100, 30);
    c.dc.SetTextAlign(TA_UPDATECP);
    c.dc.MoveTo(5, 3);
    // With TA_UPDATECP the coordinates (0, 0) are ignored. Text starts at the current position (5,
    // 3), which then moves right by the advance and keeps its y.
    c.dc.TextOut(0, 0, u"Ab");
    EXPECT_EQ(c.dc.GetCurrentPosition(), (POINT{5 + c.dc.GetTextExtent(u"Ab").cx, 3}));
}

TEST(GdiText, OpaqueModeFillsTheCellAndTransparentLeavesIt)
{
    TextCanvas c(60, 30);
    c.dc.SetTextColor(RGB(0, 0, 0));
    c.dc.SetBkColor(RGB(100, 100, 100));
    c.dc.TextOut(2, 2, u"Ab");
    EXPECT_TRUE(IsRectEmpty(c.Ink(100)));
    c.dc.SetBkMode(OPAQUE);
    c.dc.TextOut(2, 2, u"Ab");
    SIZE extent = c.dc.GetTextExtent(u"Ab");
    RECT cell = c.Ink(100);
    RECT all;
    // Letters cover part of the background, so only background and ink together show the whole
    // cell, which must match the text extent exactly.
    UnionRect(&all, cell, c.Ink(0));
    EXPECT_EQ(all, (RECT{2, 2, 2 + extent.cx, 2 + extent.cy}));
}

TEST(GdiText, ClippedOutputStaysInsideItsRectangle)
{
    TextCanvas c(80, 30);
    RECT clip{10, 5, 30, 12};
    // The text starts left of and above the rectangle and runs past it, so the clip has something
    // to cut on several sides.
    c.dc.ExtTextOut(4, 2, ETO_CLIPPED | ETO_OPAQUE, &clip, u"Wide text");
    c.dc.SetBkColor(RGB(0, 0, 0));
    RECT ink = c.Ink(0);
    EXPECT_GE(ink.left, clip.left);
    EXPECT_GE(ink.top, clip.top);
    EXPECT_LE(ink.right, clip.right);
    EXPECT_LE(ink.bottom, clip.bottom);
}

TEST(GdiText, DrawTextCentresMeasuresAndBreaksLines)
{
    TextCanvas c(100, 60);
    RECT box{0, 0, 100, 40};
    c.dc.DrawText(u"Go", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT ink = c.Ink();
    // Ink is centred less exactly than the cell, above all vertically, where ascent and descent
    // are unequal; hence the wider tolerance for y.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50.0, 2.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 20.0, 3.0);

    int line = c.dc.GetTextMetrics().tmHeight;
    // The limit holds either pair of words but not three words, which the next check confirms. The
    // break must therefore fall after "two" and give two lines.
    int limit = std::max(c.dc.GetTextExtent(u"one two").cx, c.dc.GetTextExtent(u"three four").cx);
    ASSERT_GT(c.dc.GetTextExtent(u"one two three").cx, limit);
    RECT measure{0, 0, limit, 0};
    // DT_CALCRECT draws nothing: it returns the height and sets the right edge to the widest line.
    EXPECT_EQ(c.dc.DrawText(u"one two three four", &measure, DT_WORDBREAK | DT_CALCRECT), line * 2);
    EXPECT_EQ(measure.right, c.dc.GetTextExtent(u"three four").cx);
    RECT narrow{0, 0, 3, 0};
    // A word wider than the rectangle breaks between its characters, and a line takes at least one
    // of them, so "ab" needs two lines.
    EXPECT_EQ(c.dc.DrawText(u"ab", &narrow, DT_WORDBREAK | DT_CALCRECT), line * 2);
    RECT two{0, 0, 100, 0};
    // The pair \r\n counts as one line break, and it works without DT_WORDBREAK.
    EXPECT_EQ(c.dc.DrawText(u"first\r\nsecond", &two, DT_CALCRECT), line * 2);
    EXPECT_EQ(two.right, c.dc.GetTextExtent(u"second").cx);
}

TEST(GdiText, TextWrappedAtItsMeasuredWidthKeepsItsLines)
{
    // A box is made as wide as the measured text; drawn there, the text must
    // break into the same lines (a line ending just before a blank too).
    TextCanvas c(10, 10);
    // The last text has a blank just before its line break, the case where counting or dropping
    // that blank changes the measured width.
    const char16_t* texts[] = {
        u"The City Council believes that 50 outstanding bonds are enough.",
        u"A neighborhood watch program would take a bite out of crime.",
        u"one two three four five six seven eight nine ten",
        u"Do You Want To Save Your City: \nA rather long name for a city b",
    };
    for (const char16_t* text : texts)
        for (int width = 30; width <= 230; width += 7) {
            RECT first{0, 0, width, 0};
            const int height = c.dc.DrawText(text, &first, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            // The second pass gets exactly the width the first one reported, with no spare pixel.
            // A blank counted in one pass but not in the other would move a word to the next line.
            RECT again{0, 0, first.right, 0};
            EXPECT_EQ(c.dc.DrawText(text, &again, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX), height)
                << Utf16ToUtf8(text) << " at " << width;
            EXPECT_EQ(again.right, first.right);
        }
}

TEST(GdiText, ShortcutMarkIsHiddenAndUnderlinesItsCharacter)
{
    TextCanvas plain(80, 30), marked(80, 30);
    RECT box{0, 0, 80, 30};
    plain.dc.DrawText(u"File", &box, DT_SINGLELINE | DT_NOPREFIX);
    marked.dc.DrawText(u"&File", &box, DT_SINGLELINE);
    RECT a = plain.Ink(), b = marked.Ink();
    EXPECT_EQ(a.top, b.top);
    // The underline starts at the origin of the "F", at or left of its first inked column.
    EXPECT_LE(b.left, a.left);
    EXPECT_GT(b.bottom, a.bottom);   // the underline lies below the letters
    int underlined = 0;
    for (int x = 0; x < 80; ++x) {
        // The lowest inked row holds only the underline, so its black pixels give the underline's
        // length: the full advance of "F", not just its ink.
        underlined += marked.picture.GetPixelValue(x, b.bottom - 1) == 0;
    }
    EXPECT_EQ(underlined, marked.dc.GetTextExtent(u"F").cx);
    RECT width = box;
    marked.dc.DrawText(u"&File", &width, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(width.right, plain.dc.GetTextExtent(u"File").cx);
    RECT escaped = box;
    EXPECT_EQ(plain.dc.DrawText(u"A&&B", &escaped, DT_CALCRECT | DT_SINGLELINE), plain.dc.GetTextMetrics().tmHeight);
    // In DrawText the doubled mark stands for one '&'. GetTextExtent gives '&' no special meaning,
    // so it measures the plain "A&B".
    EXPECT_EQ(escaped.right, plain.dc.GetTextExtent(u"A&B").cx);
}

TEST(GdiText, TextOnTheScreenPictureUsesTheTextColour)
{
    CBitmap screen;
    screen.CreateRgb565(40, 20);
    CDC dc(&screen);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(1, 1, u"M");
    int red = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint32_t v = screen.GetPixelValue(x, y);
            // 0xF800 is full red in RGB565. Allowing only this and the background 0 means glyph
            // edges are not blended.
            EXPECT_TRUE(v == 0 || v == 0xF800);
            red += v == 0xF800;
        }
    }
    EXPECT_GT(red, 10);
}

TEST(GdiText, SpacingArrayGivesEachCharacterItsAdvance)
{
    TextCanvas c(120, 30);
    const int dx[4] = {20, 20, 20, 20};
    c.dc.SetTextAlign(TA_UPDATECP);
    c.dc.MoveTo(0, 0);
    c.dc.ExtTextOut(0, 0, 0, nullptr, u"iiii", dx);
    // The four given advances of 20 replace the font's own and add up to 80.
    EXPECT_EQ(c.dc.GetCurrentPosition().x, 80);
    RECT ink = c.Ink();
    // The first and last "i" start 3 * 20 = 60 pixels apart, so the ink spans at least that much.
    EXPECT_GE(ink.right - ink.left, 60);
}

TEST(GdiText, RightAndBottomFormatsHugTheRectangle)
{
    TextCanvas c(100, 50);
    RECT box{10, 5, 90, 45};
    c.dc.DrawText(u"Tax", &box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    RECT ink = c.Ink();
    EXPECT_LE(ink.right, 90);
    // The last letter may leave a few empty columns inside its advance, and below the baseline the
    // descent stays empty; both lower limits allow for this.
    EXPECT_GE(ink.right, 90 - 3);
    EXPECT_LE(ink.bottom, 45);
    EXPECT_GE(ink.bottom, 45 - c.dc.GetTextMetrics().tmDescent - 1);
}

TEST(GdiFonts, NegativeHeightIsTheEmAndUnderlineDrawsALine)
{
    CFont cell, em;
    ASSERT_TRUE(cell.CreateFont(16, FW_NORMAL, false, u"Arial"));
    // A negative height sets the em size. Ascent and descent together exceed the em in this font,
    // so the cell comes out taller than 16.
    ASSERT_TRUE(em.CreateFont(-16, FW_NORMAL, false, u"Arial"));
    EXPECT_GT(em.GetTextMetrics().tmHeight, cell.GetTextMetrics().tmHeight);

    LOGFONT lf;
    lf.lfHeight = 14;
    lf.lfUnderline = 1;
    std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    CFont underlined;
    ASSERT_TRUE(underlined.CreateFontIndirect(lf));
    TextCanvas plain(60, 30), lined(60, 30);
    lined.dc.SelectObject(&underlined);
    plain.dc.TextOut(0, 0, u"ab");
    lined.dc.TextOut(0, 0, u"ab");
    int baseline = underlined.GetTextMetrics().tmAscent;
    int run = 0;
    // Text drawn at y = 0 has its baseline at tmAscent. Neither "a" nor "b" reaches the row below
    // it, so black pixels there belong to the underline, which must span both advances.
    for (int x = 0; x < 60; ++x) {
        run += lined.picture.GetPixelValue(x, baseline + 1) == 0;
    }
    EXPECT_EQ(run, lined.dc.GetTextExtent(u"ab").cx);
}

TEST(GdiText, TextOnAnEightBitPictureTakesTheNearestEntryOfThePalette)
{
    TextCanvas c(40, 20);
    // The text colour (30, 50, 30) differs from grey 40 by 10 in each channel and from white by
    // over 200. It becomes (40, 40, 40), which is index 40 in the picture's table.
    PALETTEENTRY entries[2] = {EntryOf(RGB(255, 255, 255)), EntryOf(RGB(40, 40, 40))};
    CPalette palette;
    palette.CreatePalette(entries, 2);
    c.dc.SelectPalette(&palette, false);
    c.dc.SetTextColor(PALETTERGB(30, 50, 30));
    c.dc.TextOut(1, 1, u"W");
    EXPECT_FALSE(IsRectEmpty(c.Ink(40)));
    EXPECT_TRUE(IsRectEmpty(c.Ink(0)));
}

TEST(GdiText, PositionMovesEvenWhenTheTextIsClippedAway)
{
    TextCanvas c(40, 20);
    // An empty clip keeps the text from being drawn, yet the position must still advance so that
    // later text lands in the right place.
    c.dc.IntersectClipRect(RECT{0, 0, 0, 0});
    c.dc.SetTextAlign(TA_UPDATECP);
    c.dc.MoveTo(3, 2);
    c.dc.TextOut(0, 0, u"Tax");
    EXPECT_EQ(c.dc.GetCurrentPosition().x, 3 + c.dc.GetTextExtent(u"Tax").cx);
}

TEST(GdiFonts, FaceNameFillingTheWholeFieldIsReadWithinIt)
{
    LOGFONT lf;
    lf.lfHeight = 12;
    // The field is left without a terminator, so reading the name has to stop at the field's end.
    // The unknown name then falls back to the sans family.
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'x');
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(lf));
    EXPECT_NE(font.GetFilePath().find("LiberationSans"), std::string::npos);
}
