/*
 * Checks the city view inside a started but paused game: tools applied by stylus, scrolling and
 * zooming up to their limits, keys that reach the view through the frame, painting, the cursor and
 * closing. Most tests call the view directly and compare its fields with the global origin and map
 * layers; key tests go through the scripted input and need RunFor before the result can be read.
 * The paint tests swap the colour table for one with distinct entries, so that a screen pixel can
 * be traced back to its buffer pixel.
 */
#include "tests/shell/shell_fixture.h"

#include "graphics/palette.h"
#include "shell/build_toolbar.h"
#include "shell/screen_tile.h"
#include "shell/tarvale_doc.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <algorithm>

namespace {

// The view pointer is borrowed from the running game and is valid only after StartGame; the
// fixture does not own it. The game is paused so that the city does not change by itself between
// two checks.
class View : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartGame();
        m_app->m_speed = SPEED_PAUSE;
        view = GetView();
    }
    // Flat, empty land everywhere.
    static void FlattenMap()
    {
        for (int r = 0; r < MAP_SIZE; ++r) {
            for (int c = 0; c < MAP_SIZE; ++c) {
                g_buildingLayer[r][c] = 0;
                g_altitudeLayer[r][c] = 0;
                g_terrainLayer[r][c] = 0;
                g_zoneLayer[r][c] = 0;
                g_labelLayer[r][c] = 0;
                g_tileFlagLayer[r][c] = 0;
                g_undergroundLayer[r][c] = 0;
            }
        }
    }
    static int CountParks()
    {
        int n = 0;
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                n += g_buildingLayer[r][c] == TILE_PARK;
        return n;
    }
    CTarvaleView* view = nullptr;
};

TEST_F(View, AToolActsAgainOnlyOnANewTileAfterAMoveOfTwoPixels)
{
    FlattenMap();
    // Ample funds, so that the cost of a park cannot be the reason why one is missing.
    g_cityFunds = 100000;
    g_currentToolGroup = TOOL_REC;
    g_toolItem[TOOL_REC] = 0; // a small park on every tile it is applied to
    CenterViewOnTile(64, 64);
    int16_t x, y;
    TileToScreen(64, 64, x, y);
    POINT p{x + 6, y - 3};
    // A tile is packed as row + 256 * column, here 64 + 16384 = 16448.
    int start = ScreenToTile(p.x, p.y);
    ASSERT_EQ(start, 64 + 256 * 64);
    // The last point of this tile going right, and the first of the next.
    while (ScreenToTile(p.x + 1, p.y) == start)
        ++p.x;
    POINT q{p.x + 1, p.y};
    // The point after q must still be on the same tile; otherwise the later move by one pixel
    // would reach a third tile and the test would no longer isolate the distance rule.
    ASSERT_EQ(ScreenToTile(q.x + 1, q.y), ScreenToTile(q.x, q.y));

    view->StylusDown(MK_LBUTTON, p);
    EXPECT_EQ(CountParks(), 1);
    // Back and forth inside the tile: nothing more.
    view->StylusMove(MK_LBUTTON, POINT{p.x - 3, p.y});
    // Returning to p also puts the stylus back where the tool was last applied, from which the
    // next moves are measured.
    view->StylusMove(MK_LBUTTON, p);
    EXPECT_EQ(CountParks(), 1);
    // One pixel onto the next tile: not yet.
    view->StylusMove(MK_LBUTTON, q);
    EXPECT_EQ(CountParks(), 1);
    // The tile is new, but q is just one pixel from p, so neither a park nor the moved flag may
    // appear.
    EXPECT_EQ(view->m_stylusMoved, 0);
    // Two pixels from the last application: applied.
    view->StylusMove(MK_LBUTTON, POINT{q.x + 1, q.y});
    // This point is p.x + 2, so both conditions hold at last: a new tile and two pixels of
    // distance.
    EXPECT_EQ(CountParks(), 2);
    EXPECT_EQ(view->m_stylusMoved, 1);
    view->StylusUp();
    EXPECT_EQ(view->m_stylusDown, 0);
    // Moves without the stylus down do nothing but remember the point.
    view->StylusMove(MK_LBUTTON, POINT{q.x + 40, q.y});
    EXPECT_EQ(CountParks(), 2);
    EXPECT_EQ(view->m_lastPoint.x, q.x + 40);
}

TEST_F(View, ATapOffTheMapDoesNothingButKeepsTheStylus)
{
    view->ResetZoomAndOrigin();
    POINT sky{g_viewOriginX + 6, g_viewOriginY - 40};
    ASSERT_EQ(ScreenToTile(sky.x, sky.y), -1);
    int32_t funds = g_cityFunds;
    view->StylusDown(MK_LBUTTON, sky);
    // The press is not taken as a tool stroke, yet the view holds the capture. The two states are
    // separate.
    EXPECT_EQ(view->m_stylusDown, 0);
    EXPECT_EQ(CWnd::GetCapture(), view);
    EXPECT_EQ(g_cityFunds, funds);
    // The capture must be released here even though m_stylusDown was never set, or later input
    // would keep going to the view.
    view->StylusUp();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(View, ScrollingStopsAtTheLimitsOfEachZoomWithTheBarsAtTheirEnds)
{
    for (int16_t zoom = 0; zoom < 3; ++zoom) {
        view->m_zoom = zoom;
        const ZoomScroll& z = g_zoomScroll[zoom];
        // 20000 is meant to lie beyond the limits at each zoom, so the origin is clamped. The bars
        // run against the origin: its largest value is position 0 and its smallest is position
        // 100.
        view->ScrollBy(20000, 20000);
        EXPECT_EQ(g_viewOriginX - g_viewHalfWidth, z.xLimit) << zoom;
        // The vertical limit applies to the origin after yOffset is added, so the comparison has
        // to include it; the horizontal one has no such term.
        EXPECT_EQ(g_viewOriginY - g_viewHalfHeight + z.yOffset, z.yLimit) << zoom;
        EXPECT_EQ(view->m_hScrollPos, 0) << zoom;
        EXPECT_EQ(view->m_vScrollPos, 0) << zoom;
        view->ScrollBy(-20000, -20000);
        EXPECT_EQ(g_viewOriginX - g_viewHalfWidth, -z.xLimit) << zoom;
        EXPECT_EQ(g_viewOriginY - g_viewHalfHeight + z.yOffset, -z.yLimit) << zoom;
        EXPECT_EQ(view->m_hScrollPos, 100) << zoom;
        EXPECT_EQ(view->m_vScrollPos, 100) << zoom;
        // The bars' positions map back onto the same range (the horizontal
        // one up to the alignment of the origin).
        view->ScrollToBarPos(50, 50);
        EXPECT_EQ(view->m_vScrollPos, 50) << zoom;
        // The horizontal origin is kept on multiples of 4, 8 and 16 pixels for zooms 0, 1 and 2,
        // which is why position 50 is not checked for an exact horizontal return.
        EXPECT_EQ(g_viewOriginX % (4 << zoom), 0) << zoom;
        view->ScrollToBarPos(0, 100);
        EXPECT_EQ(g_viewOriginY - g_viewHalfHeight + z.yOffset, -z.yLimit) << zoom;
    }
}

TEST_F(View, ArrowKeysScrollByAQuarterOfTheViewThroughTheFrame)
{
    view->ResetZoomAndOrigin();
    int16_t x = g_viewOriginX, y = g_viewOriginY;
    // Half of the half width is a quarter of the view.
    int step = g_viewHalfWidth / 2;
    Script().Key(VK_LEFT);
    RunFor(50);
    // The mask clears the two lowest bits and so rounds down to a multiple of 4, for negative
    // origins too: 102 becomes 100. The vertical step below has no such rounding.
    EXPECT_EQ(g_viewOriginX, static_cast<int16_t>((x + step) & -4));
    Script().Key(VK_DOWN);
    RunFor(50);
    EXPECT_EQ(g_viewOriginY, y - g_viewHalfHeight / 2);
}

TEST_F(View, KeysStillMoveTheViewAfterATapOnGoOrOnTheToolBar)
{
    // A tap on a control of the frame leaves the keys with the view.
    auto keysWork = [&](const char* after) {
        // Each round starts from the same zoom and origin, so a view left at a limit by the
        // previous round cannot hide a working key.
        view->ResetZoomAndOrigin();
        const int16_t x = g_viewOriginX, y = g_viewOriginY;
        Script().Key(VK_RIGHT);
        Script().Key(VK_UP);
        RunFor(100);
        EXPECT_NE(g_viewOriginX, x) << "Right after " << after;
        EXPECT_NE(g_viewOriginY, y) << "Up after " << after;
        Script().Key(VK_HOME);
        RunFor(100);
        EXPECT_EQ(view->m_zoom, 1) << "Home after " << after;
    };
    // The test needs the Go button on the screen, and the disaster mode brings it up; the
    // assertion below confirms it before its rectangle is used.
    m_app->SetGameMode(GAME_MODE_DISASTER);
    RunFor(300);
    CButton& go = g_mainFrame->m_messageBar.m_goButton;
    ASSERT_TRUE(go.IsWindowVisible());
    RECT r;
    go.GetWindowRect(&r);
    TapScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    keysWork("Go!");
    m_app->SetGameMode(GAME_MODE_CITY);
    TapBarButton(GetBuildToolBar(), BuildButtonOfToolGroup(TOOL_ROADS));
    keysWork("a tool bar tap");
}

TEST_F(View, ZoomGoesIntoDoubleSizeBeyondTheClosestLevelAndKeepsTheCentre)
{
    CenterViewOnTile(64, 64);
    int centre = m_app->ViewCentreTile();
    struct Step {
        bool in;
        int16_t zoom;
        int32_t doubleSize;
    };
    // Double size acts as one more level after zoom 2. Going in stops there, going out leaves
    // double size first and then lowers the zoom, and a further step at either end changes
    // nothing.
    const Step steps[] = {{true, 1, 0}, {true, 2, 0}, {true, 2, 1}, {true, 2, 1}, {false, 2, 0}, {false, 1, 0},
                          {false, 0, 0}, {false, 0, 0}};
    for (const Step& s : steps) {
        if (s.in)
            ZoomViewIn(view);
        else
            ZoomViewOut(view);
        EXPECT_EQ(view->m_zoom, s.zoom);
        EXPECT_EQ(view->m_doubleSize, s.doubleSize);
        int now = m_app->ViewCentreTile();
        // The low byte is the row and the rest the column. Each step is compared with the starting
        // tile, not with the step before, so small shifts cannot add up unnoticed.
        EXPECT_LE(std::abs((now & 0xFF) - (centre & 0xFF)), 1) << s.zoom << " " << s.doubleSize;
        EXPECT_LE(std::abs((now >> 8) - (centre >> 8)), 1) << s.zoom << " " << s.doubleSize;
    }
    // Keys Home and End zoom through the frame.
    Script().Key(VK_HOME);
    RunFor(50);
    EXPECT_EQ(view->m_zoom, 1);
    Script().Key(VK_END);
    RunFor(50);
    EXPECT_EQ(view->m_zoom, 0);
}

// The paint: a view buffer of one known colour index per row band.
class ViewPaint : public View {
protected:
    void SetUp() override
    {
        View::SetUp();
        saved = std::vector<uint16_t>(g_rgb565Table, g_rgb565Table + 256);
        // The largest product is 255 * 251 = 64005, which fits in 16 bits, so all 256 entries
        // differ and a wrong index shows as a wrong colour.
        for (int i = 0; i < 256; ++i)
            g_rgb565Table[i] = static_cast<uint16_t>(i * 251);
        cyclingHeld = g_cyclingHeld;
    }
    void TearDown() override
    {
        // The table is global, so the real colours must come back before other tests paint with
        // it.
        std::copy(saved.begin(), saved.end(), g_rgb565Table);
        View::TearDown();
    }
    void FillBuffer()
    {
        // The pattern has blocks 3 pixels wide and 5 high with indices from 10 to 209. Rows
        // advance by the pitch, which may be larger than the width.
        for (int y = 0; y < view->m_bufferHeight; ++y)
            for (int x = 0; x < view->m_bufferWidth; ++x)
                view->m_bufferBits[y * view->m_viewBuffer->GetPitch() + x] = static_cast<uint8_t>(10 + (x / 3 + y / 5) % 200);
    }
    // This has to use the same formula as FillBuffer, since expected colours are derived from it
    // without reading the buffer.
    static uint8_t BufferPixel(int x, int y) { return static_cast<uint8_t>(10 + (x / 3 + y / 5) % 200); }
    void Paint()
    {
        view->InvalidateRect(nullptr, false);
        UpdateAllWindows();
    }
    uint16_t ScreenAt(int x, int y)
    {
        POINT p = ViewToScreen(x, y);
        const CBitmap& screen = GetScreenBitmap();
        // The pitch counts bytes, so it is halved to step through 16-bit pixels.
        return reinterpret_cast<const uint16_t*>(screen.GetBits())[p.y * screen.GetPitch() / 2 + p.x];
    }
    std::vector<uint16_t> saved;
    bool (*cyclingHeld)() = nullptr;
};

TEST_F(ViewPaint, CityModesDimTheTitleBandAndWriteTheTitleLine)
{
    FillBuffer();
    // Without a title, no text can cover the sampled points in the band.
    g_doc->m_titleLine.clear();
    Paint();
    struct Case {
        int x, y;
        bool dimmed;
    };
    // Rows 13 and 14 in the same column fix the lower edge of the band: 13 is the last dimmed row.
    const Case cases[] = {{0, 0, true}, {100, 13, true}, {100, 14, false}, {5, 100, false}, {200, 200, false}};
    for (const Case& c : cases) {
        uint16_t plain = g_rgb565Table[BufferPixel(c.x, c.y)];
        EXPECT_EQ(ScreenAt(c.x, c.y), c.dimmed ? DimPixel(plain) : plain) << c.x << " " << c.y;
    }
    // The band is a dark blue-grey: half of each colour plus (5, 13, 14).
    EXPECT_EQ(DimPixel(0x0000), 0x29AE);
    // White becomes 0xA59D. Its halved parts 15, 31 and 15 grow to 20, 44 and 29, so none of them
    // spills into its neighbour.
    EXPECT_EQ(DimPixel(0xFFFF), 0x7BEF + 0x29AE);

    // The title line is written in white over the band.
    g_doc->m_titleLine = u"Jan 1900 <Tarvale> $20,000";
    Paint();
    // White can come only from the text: the table ends at 64005, below 0xFFFF, and dimming cannot
    // give more than 0xA59D.
    int white = 0;
    for (int y = 0; y < TITLE_BAND_ROWS; ++y)
        for (int x = 0; x < 120; ++x)
            white += ScreenAt(x, y) == 0xFFFF;
    EXPECT_GT(white, 20);
}

TEST_F(ViewPaint, TheTerrainEditorShowsNeitherBandNorTitle)
{
    FillBuffer();
    g_doc->m_titleLine = u"Jan 1900 <Tarvale> $20,000";
    g_gameMode = GAME_MODE_TERRAIN;
    Paint();
    // These are the rows of the band and the columns where the city modes would write the title,
    // so a dimmed or written pixel at a sampled point fails the comparison.
    for (int y = 0; y < TITLE_BAND_ROWS; ++y)
        for (int x = 0; x < 120; x += 7)
            ASSERT_EQ(ScreenAt(x, y), g_rgb565Table[BufferPixel(x, y)]) << x << " " << y;
    g_gameMode = GAME_MODE_CITY;
}

TEST_F(ViewPaint, DoubleSizeStretchesTheTopLeftQuarterOfTheBuffer)
{
    // The three steps go from zoom 0 to 1, to 2 and then to double size.
    for (int i = 0; i < 3; ++i)
        ZoomViewIn(view);
    ASSERT_EQ(view->m_doubleSize, 1);
    // Doubled, the blocks measure 6 by 10 pixels. Screen point (20, 24) takes buffer pixel (10,
    // 12), whose index is 10 + 3 + 2 = 15.
    FillBuffer();
    // A title is set so that its absence means something; the sample at (2, 4) lies within the
    // rows of the band.
    g_doc->m_titleLine = u"Jan 1900 <Tarvale> $20,000";
    Paint();
    // The 8-bit picture itself is stretched (through the game palette's
    // colours, not the RGB565 table), without band or title.
    // Points in the middle of the pattern's blocks, away from where the
    // stretch's rounding decides.
    for (auto [x, y] : {std::pair{2, 4}, {20, 24}, {146, 64}, {200, 204}})
        EXPECT_EQ(ScreenAt(x, y), saved[BufferPixel(x / 2, y / 2)]) << x << " " << y;
}

TEST_F(ViewPaint, AViewLargerThanTheScreenAndItsBufferPaintsItsWholeMapArea)
{
    view->MoveWindow(0, 0, 1400, 1300);
    FillBuffer();
    Paint();
    RECT r;
    view->GetMapClientRect(&r);
    ASSERT_NE(view->GetScreenPicture(), nullptr);
    EXPECT_EQ(view->GetScreenPicture()->GetWidth(), r.right - r.left);
    EXPECT_EQ(view->GetScreenPicture()->GetHeight(), r.bottom - r.top);
    // Beyond the buffer the picture keeps what it held (black at first).
    const CBitmap* picture = view->GetScreenPicture();
    const uint16_t* px = reinterpret_cast<const uint16_t*>(picture->GetBits());
    int pitch = picture->GetPitch() / 2;
    int bx = view->m_bufferWidth, by = view->m_bufferHeight;
    // The checks below read pixels past the buffer's edge, so the map area must really be larger
    // than the buffer in both directions.
    ASSERT_LT(bx, r.right);
    ASSERT_LT(by, r.bottom);
    EXPECT_EQ(px[(by + 2) * pitch + 3], 0);
    EXPECT_EQ(px[3 * pitch + bx + 2], 0);
    // The last column of the buffer is still painted, and row 20 lies below the title band, so the
    // colour is not dimmed.
    EXPECT_EQ(px[20 * pitch + bx - 1], g_rgb565Table[BufferPixel(bx - 1, 20)]);
}

} // namespace

namespace {

TEST_F(View, TheToolsCursorShowsOnlyOverTheMapAndIsKeptElsewhere)
{
    m_app->SetCursorId(7);
    const RECT corner = view->m_cornerRect;
    ASSERT_LT(corner.left, corner.right);
    CWnd* bar = view->m_hScrollBar.get();
    ASSERT_NE(bar, nullptr);
    const struct {
        CWnd* window;
        POINT last;
        int cursor;
        int overMap;
    } cases[] = {
        {view, {50, 50}, 7, 1},
        {view, {corner.left + 1, corner.top + 1}, 0, 0},
        {bar, {50, 50}, 0, 0},
        {view, {corner.left - 1, corner.top - 1}, 7, 1},
    };
    for (const auto& c : cases) {
        // WM_SETCURSOR carries no position, so the view has to judge by the last point it
        // remembered together with the window named in the message.
        view->m_lastPoint = c.last;
        EXPECT_EQ(view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(c.window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                  TRUE);
        EXPECT_EQ(GetCursor(), c.cursor) << c.last.x << "," << c.last.y;
        EXPECT_EQ(m_app->m_stylusOverMap, c.overMap) << c.last.x << "," << c.last.y;
        // Cursor 0 is shown over the corner and the scroll bar, but the tool's own id must survive
        // that; the last case goes back to the map and needs it again.
        EXPECT_EQ(m_app->m_cursorId, 7);
    }
}

TEST_F(View, AClosedViewStaysOpenWithANoticeAndTheGameGoesOn)
{
    // The answer has to be queued first, because the message box runs inside the SendMessage call
    // below.
    Script().QueueMessageBoxAnswer(IDOK);
    view->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    // A fatal check, since the next line reads the first entry of the log.
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_NE(Script().MessageBoxLog()[0].text.find(u"Exit"), std::u16string::npos);
    EXPECT_TRUE(view->IsWindow());
    EXPECT_EQ(GetView(), view);
    EXPECT_EQ(m_app->m_exiting, 0);
}

} // namespace
