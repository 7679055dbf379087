// The information windows in the whole game, opened as the player opens
// them (the build tool bar's buttons, the frame's keys) over a city grown
// for twenty years with the player's tools.

#include "tests/shell/shell_fixture.h"

#include "files/city_file.h"
#include "graphics/view_redraw.h"
#include "platform/core/strings.h"
#include "shell/build_toolbar.h"
#include "shell/screen_tile.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/host.h"
#include "simulation/world.h"
#include "tests/simulation/zones_city.h"
#include "tests/support/modal_probe.h"
#include "tests/support/scripted_input.h"
#include "windows/city_map_window.h"
#include "windows/graph_window.h"
#include "windows/industry_window.h"
#include "windows/info_windows.h"
#include "windows/neighbours_window.h"
#include "windows/population_window.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// Button numbers on the build tool bar, used both to tap a button and to read back its state.
constexpr int kGraphsButton = 25, kCityMapButton = 22, kPopulationButton = 23, kIndustryButton = 26,
              kNeighboursButton = 24;

// Shares one grown city between the tests through a file in s_cities. A test calls StartGrownCity,
// then Open, which taps a button and hands the opened dialog to a callback. The callback only
// queues input and screenshots at later times; the checks run after Open has returned and the
// window is closed, so the callback must copy out whatever positions they need.
class InformationWindowsInTheGame : public ShellTest {
protected:
    // The folder belongs to the suite and not to a test, so the saved city outlives the test that
    // grew it.
    static void SetUpTestSuite() { s_cities = std::make_unique<TempFolder>(); }
    static void TearDownTestSuite() { s_cities.reset(); }
    // The game with the grown city: the first test grows it (without the
    // game's windows: a plain host answers) and saves it, the others load it.
    void StartGrownCity()
    {
        StartGame();
        m_app->m_speed = SPEED_PAUSE;
        std::u16string path = Utf8ToUtf16(s_cities->path() + "/riverton.trv");
        // The file itself tells whether the city is grown, so the tests can run in any order or
        // alone.
        if (!std::filesystem::exists(s_cities->path() + "/riverton.trv")) {
            CSimHost quiet;
            CSimHost* game = &Host();
            // The engine reports to the quiet host while the years run. The game's host must be
            // back before this block ends, because quiet lives on its stack.
            SetHost(&quiet);
            ResetWorld();
            ApplyNewCitySettings(u"Riverton", 0, 0);
            zones_city::Build(6);
            zones_city::AddServices();
            CEngine engine;
            for (int day = 0; day < 20 * DAYS_PER_YEAR; ++day)
                engine.Step();
            // Restored before the save is asserted, so a failed save cannot leave the host
            // pointing at the dead local.
            SetHost(game);
            ASSERT_TRUE(SaveCityFile(path));
        } else {
            ASSERT_TRUE(LoadCityFile(path));
        }
        CenterViewOnTile(40, 40);
        // The city was replaced behind the game's windows, so the view must be drawn again before
        // a test taps or photographs it.
        Host().RedrawCityView();
        RunFor(200);
        // Made last, so that m_seen starts with the first window the test itself opens.
        m_probe = std::make_unique<ModalProbe>();
    }
    void TearDown() override
    {
        // The probe goes before the fixture takes the game down. The globals below outlive a test
        // and would otherwise carry over into the next one.
        m_probe.reset();
        g_cityMapInView = 0; // the overlay a test left in the view
        g_viewOverlay = 0;
        g_windowBitmapsFailed = 0;
        ShellTest::TearDown();
    }
    // Taps a window's tool bar button; `inside` runs once the window is up
    // and queues what the player does there (it must close the window).
    template <class Window> void Open(int button, const std::function<void(Window&)>& inside)
    {
        // The handler has to be in place before the tap, since the dialog opens while RunFor runs.
        // Times queued by `inside` count from the moment the window is up.
        m_probe->Then([&](CDialog& d) {
            auto* window = dynamic_cast<Window*>(&d);
            ASSERT_NE(window, nullptr);
            inside(*window);
        });
        TapBarButton(GetBuildToolBar(), button);
        // Must outlast what `inside` queues; the latest close in these tests comes 800 ms after
        // opening.
        RunFor(2000);
        EXPECT_TRUE(m_probe->Done());
        EXPECT_EQ(m_app->m_modalDialogRunning, 0);
        EXPECT_EQ(GetBuildToolBar()->GetButtonState(button), 0) << "the button is plain again";
    }
    void CloseLater(uint32_t after) { QueueKeyAfter(Script(), VK_ESCAPE, after); }
    static POINT OnScreenPoint(CWnd& window, POINT p)
    {
        window.ClientToScreen(&p);
        return p;
    }
    static RECT OnScreenRect(CWnd& window, RECT r)
    {
        window.ClientToScreen(&r);
        return r;
    }
    // Counts the pixels of r that differ between two screenshots; the right and bottom edges are
    // excluded.
    static int Differ(const RgbImage& a, const RgbImage& b, const RECT& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += a.At(x, y) != b.At(x, y);
        return n;
    }
    std::unique_ptr<ModalProbe> m_probe;
    static std::unique_ptr<TempFolder> s_cities;
};
std::unique_ptr<TempFolder> InformationWindowsInTheGame::s_cities;

TEST_F(InformationWindowsInTheGame, TheGraphsShowTheGrownCitysHistoryAndTheFramesKeyOpensThemToo)
{
    StartGrownCity();
    // A city that failed to grow would have no history worth drawing, so the test stops here.
    ASSERT_GT(g_population, 5000);
    std::string shot;
    RECT curves{};
    Open<CGraphDialog>(kGraphsButton, [&](CGraphDialog& d) {
        curves = OnScreenRect(d, d.m_curveRect);
        // The picture is taken at 300 ms and Escape follows at 500, so the window is still up in
        // it. The file can be read only after Open has run past that time.
        shot = QueueScreenshot(GetTickCount() + 300, "graphs");
        CloseLater(500);
    });
    const RgbImage image = ReadScreenshot(shot);
    // The four series shown at first: each curve crosses the area and ends
    // in its label.
    for (int s = 0; s < 4; ++s)
        EXPECT_GT(CountPixels(image, curves, OnScreen(g_graphSeriesColors[s])), (curves.right - curves.left) * 3 / 4)
            << "series " << s;
    // Ctrl+G opens them from the keyboard.
    m_probe->Then([&](CDialog&) { CloseLater(200); });
    // Control goes down at 0 ms and up at 60, so the G at 20 falls while it is held.
    QueueKeyAfter(Script(), VK_CONTROL, 0, true, false);
    QueueKeyAfter(Script(), 'G', 20);
    QueueKeyAfter(Script(), VK_CONTROL, 60, false, true);
    RunFor(1000);
    // One window from the button and one from the keys.
    ASSERT_EQ(m_probe->m_seen.size(), 2u);
    EXPECT_EQ(m_probe->m_seen[1], UINT(DIALOG_GRAPHS));
}

TEST_F(InformationWindowsInTheGame, TheCityMapShowsTheRoadsAndATapOnItMovesTheView)
{
    StartGrownCity();
    std::string shot;
    RECT picture{};
    const int targetRow = 100, targetCol = 30; // the services below the grid
    Open<CCityMapDialog>(kCityMapButton, [&](CCityMapDialog& d) {
        picture = OnScreenRect(d, d.m_mapRect);
        RECT tab{};
        d.m_tabs.GetItemRect(1, &tab); // roads, rail and traffic
        d.m_tabs.ClientToScreen(&tab);
        QueueTapAfter(Script(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}, 100);
        shot = QueueScreenshot(GetTickCount() + 400, "map");
        const int w = d.m_mapRect.right - d.m_mapRect.left, h = d.m_mapRect.bottom - d.m_mapRect.top;
        // Rows run across the map and columns down it. A tile is w / 128 wide, and w / 256 more
        // reaches its middle: with w = 256, row 100 gives 200 + 1 = 201. The tap comes after the
        // screenshot at 400 ms, so the picture shows the map before the view moves.
        QueueTapAfter(Script(),
                      OnScreenPoint(d, POINT{d.m_mapRect.left + targetRow * w / 128 + w / 256,
                                             d.m_mapRect.top + targetCol * h / 128 + h / 256}),
                      500);
        CloseLater(800);
    });
    // Every road tile of the grid is white in the roads overlay; the zones
    // between them are not.
    const RgbImage image = ReadScreenshot(shot);
    const COLORREF white = OnScreen(RGB(255, 255, 255));
    // Reads one pixel per tile, with the row as x and the column as y.
    auto at = [&](int row, int col) { return image.At(picture.left + row, picture.top + col); };
    int roads = 0, white_roads = 0;
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c)
            if (g_buildingLayer[r][c] >= 29 && g_buildingLayer[r][c] <= 43) {
                ++roads;
                white_roads += at(r, c) == white;
            }
    // Keeps the comparison below from passing on a map with hardly any roads.
    EXPECT_GT(roads, 300);
    EXPECT_GE(white_roads, roads - 60) << "all but those under the view's outline";
    EXPECT_NE(at(zones_city::FIRST + 3, zones_city::FIRST + 3), white);
    // The view now shows the tapped tile in its middle.
    const int centre = ScreenToTile(g_viewHalfWidth, g_viewHalfHeight);
    // ScreenToTile packs row + 256 * column: row 100, column 30 is 7780, whose low byte is 100 and
    // whose high part is 30. Two tiles of slack allow for the centring.
    EXPECT_NEAR(centre & 0xFF, targetRow, 2);
    EXPECT_NEAR(centre >> 8, targetCol, 2);
}

TEST_F(InformationWindowsInTheGame, AnOverlayShownInTheViewStaysAfterOkAndGoesWithTheCloseBox)
{
    StartGrownCity();
    CTarvaleView* view = GetView();
    RECT viewRect;
    view->GetWindowRect(&viewRect);
    viewRect.top += 20; // below the title line
    const std::string plain = QueueScreenshot(GetTickCount() + 10, "plain");
    RunFor(100);
    // The close box goes first, because the OK pass leaves the overlay in the view and the next
    // pass would not start from the plain city.
    for (const bool closeBox : {true, false}) {
        Open<CCityMapDialog>(kCityMapButton, [&](CCityMapDialog& d) {
            RECT tab{};
            d.m_tabs.GetItemRect(6, &tab); // pollution
            d.m_tabs.ClientToScreen(&tab);
            QueueTapAfter(Script(), POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}, 100);
            QueueTapAfter(Script(), ControlCentre(d, CITY_MAP_SHOW_IN_VIEW), 300);
            if (closeBox) {
                RECT r;
                d.GetWindowRect(&r);
                // A point just inside the window's top right corner, where the close box is.
                QueueTapAfter(Script(), POINT{r.right - 8, r.top + 10}, 500);
            } else {
                QueueTapAfter(Script(), ControlCentre(d, IDOK), 500);
            }
        });
        const std::string after = QueueScreenshot(GetTickCount() + 100, closeBox ? "closed" : "kept");
        RunFor(300);
        const int changed = Differ(ReadScreenshot(plain), ReadScreenshot(after), viewRect);
        const int area = (viewRect.right - viewRect.left) * (viewRect.bottom - viewRect.top);
        if (closeBox) {
            EXPECT_EQ(g_cityMapInView, 0);
            EXPECT_LT(changed, area / 100) << "the city itself again (a few things have moved)";
        } else {
            EXPECT_EQ(g_cityMapInView, 1);
            // The same number as the tab tapped above.
            EXPECT_EQ(g_viewOverlay, 6);
            EXPECT_GT(changed, area / 3) << "the pollution overlay in place of the buildings";
        }
    }
}

TEST_F(InformationWindowsInTheGame, ThePopulationWindowShowsTheAgeGroupsAndTheWorkForce)
{
    StartGrownCity();
    std::string shot;
    RECT chart{};
    std::vector<POINT> label;
    POINT origin{0, 0};
    Open<CPopulationDialog>(kPopulationButton, [&](CPopulationDialog& d) {
        chart = OnScreenRect(d, d.m_chartRect);
        d.ClientToScreen(&origin);
        // The expected label is drawn with the dialog's own font, so this has to happen while the
        // dialog exists.
        label = TextInk(d.m_labelFont, PopulationLabel(POPULATION_SHARE));
        shot = QueueScreenshot(GetTickCount() + 300, "population");
        CloseLater(500);
    });
    const RgbImage image = ReadScreenshot(shot);
    // Bars in most of the twenty groups of a grown city.
    const auto values = PopulationBarValues(POPULATION_SHARE);
    int bars = 0;
    for (uint32_t v : values)
        bars += v > 1;
    EXPECT_GE(bars, 12);
    EXPECT_GT(CountPixels(image, chart, OnScreen(RGB(0, 255, 0))), 200);
    // The strip between the top of the client area and the chart, where the label stands.
    RECT above{chart.left, origin.y, chart.right + 6, chart.top};
    // Compares the inked points themselves, so the wording and the font must both match.
    EXPECT_EQ(InkOf(image, above, OnScreen(PALETTERGB(0, 0, 64))), label);
}

TEST_F(InformationWindowsInTheGame, TheIndustryWindowsTaxRatesAreSetByDraggingABar)
{
    StartGrownCity();
    const int16_t before = g_industryTaxRates[4];
    // From a rate of zero the drag would prove nothing.
    ASSERT_GT(before, 0);
    Open<CIndustryDialog>(kIndustryButton, [&](CIndustryDialog& d) {
        QueueTapAfter(Script(), ControlCentre(d, INDUSTRY_VIEW_FIRST + INDUSTRY_TAX_RATES), 100);
        const RECT& chart = g_industryChartRect;
        // Half a row past four whole rows is the middle of the bar with index 4: with rows 10
        // high, 45 below the chart's top.
        const int y = chart.top + static_cast<int>(4.5f * g_industryRowHeight);
        InputEvent e;
        const POINT from = OnScreenPoint(d, POINT{chart.left + 40, y});
        // Ends 20 pixels left of the chart, so the rate must stop at 0 and not go negative.
        const POINT to = OnScreenPoint(d, POINT{chart.left - 20, y});
        e.kind = InputKind::StylusDown, e.x = from.x, e.y = from.y;
        Script().QueueInput(e, GetTickCount() + 200);
        e.kind = InputKind::StylusMove, e.x = to.x, e.y = to.y;
        Script().QueueInput(e, GetTickCount() + 250);
        // The release keeps the position of the last move, as e still holds it.
        e.kind = InputKind::StylusUp;
        Script().QueueInput(e, GetTickCount() + 300);
        CloseLater(500);
    });
    EXPECT_EQ(g_industryTaxRates[4], 0) << "dragged to the chart's left edge";
    int sum = 0;
    for (int i = 0; i < INDUSTRIES; ++i)
        sum += g_industryTaxRates[i];
    // The budget's single rate follows the separate ones: their sum plus 6, divided as integers,
    // so the drag has to reach the budget too.
    EXPECT_EQ(g_budget->row[BUDGET_IND_TAX].v[BUDGET_RATE], (sum + 6) / INDUSTRIES);
}

TEST_F(InformationWindowsInTheGame, TheNeighboursWindowPutsTheCityAmongItsNeighbours)
{
    StartGrownCity();
    std::string shot;
    RECT client{};
    Open<CNeighborsDialog>(kNeighboursButton, [&](CNeighborsDialog& d) {
        client = OnScreenRect(d, RECT{0, 0, 201, 157});
        shot = QueueScreenshot(GetTickCount() + 300, "neighbours");
        CloseLater(500);
    });
    const RgbImage image = ReadScreenshot(shot);
    // The city's name and population in white over black in the middle,
    // the picture around it.
    const int x = client.left + 201 * 100 / 204, y = client.top + 157 * 75 / 160;
    // The label's place is given on a 204 by 160 picture and scaled to the 201 by 157 client area:
    // 100 becomes 98 and 75 becomes 73. The box reaches 40 pixels to either side and 30 down.
    const RECT label{x - 40, y, x + 40, y + 30};
    EXPECT_GT(CountPixels(image, label, OnScreen(RGB(255, 255, 255))), 60);
    EXPECT_GT(CountPixels(image, label, OnScreen(RGB(0, 0, 0))), 60);
    std::set<COLORREF> colours;
    // Every third pixel both ways gives 67 * 53 = 3551 samples, enough to tell pictures from a
    // plain background.
    for (int yy = client.top; yy < client.bottom; yy += 3)
        for (int xx = client.left; xx < client.right; xx += 3)
            colours.insert(image.At(xx, yy));
    EXPECT_GT(colours.size(), 20u) << "the towns' pictures";
}

} // namespace
