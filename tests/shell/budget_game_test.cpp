// The Budget window in the whole game: the year's end opens it, the player
// raises the taxes and cuts the police with its arrows, and the next year
// runs on those rates; the tool bar's button and the keys open the Budget
// and the Ordinances windows.

#include "tests/shell/shell_fixture.h"

#include "platform/gdi/sys_colors.h"
#include "shell/build_toolbar.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/placement.h"
#include "simulation/world.h"
#include "tests/support/later_action.h"
#include "tests/support/modal_probe.h"
#include "tests/support/world_fixture.h"
#include "tests/support/scripted_input.h"
#include "windows/budget_dialog.h"
#include "windows/ordinances_dialog.h"

#include <memory>
#include <string>
#include <vector>

namespace {

int32_t& Cell(int row, int index)
{
    return g_budget->row[row].v[index];
}

// Colours as the 16-bit screen shows them.
bool Near(COLORREF a, COLORREF b)
{
    auto close = [](int x, int y) { return (x > y ? x - y : y - x) <= 8; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

class BudgetInTheGame : public ShellTest {
protected:
    void Start()
    {
        StartGame();
        m_app->m_speed = SPEED_PAUSE;
        g_autoBudget = 0;
        m_probe = std::make_unique<ModalProbe>();
    }
    void TearDown() override
    {
        m_probe.reset();
        ShellTest::TearDown();
    }
    // The screen centre of a scroll bar's arrow.
    static POINT ArrowPoint(CWnd& dialog, UINT bar, bool down)
    {
        auto* scroll = dynamic_cast<CScrollBar*>(dialog.GetDlgItem(bar));
        RECT r = scroll ? scroll->GetArrowRect(down) : RECT{};
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (scroll)
            scroll->ClientToScreen(&p);
        return p;
    }
    static POINT TabPoint(CWnd& dialog, int tab)
    {
        auto* tabs = dynamic_cast<CTabCtrl*>(dialog.GetDlgItem(BUDGET_TAB_CONTROL));
        RECT r{};
        if (tabs)
            tabs->GetItemRect(tab, &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (tabs)
            tabs->ClientToScreen(&p);
        return p;
    }
    void TapLater(POINT p, uint32_t after) { QueueTapAfter(Script(), p, after); }
    // Ctrl with a letter, as the keyboard types it.
    void ControlKeyLater(UINT key, uint32_t after)
    {
        QueueKeyAfter(Script(), VK_CONTROL, after, true, false);
        QueueKeyAfter(Script(), key, after + 20);
        QueueKeyAfter(Script(), VK_CONTROL, after + 40, false, true);
    }

    std::unique_ptr<ModalProbe> m_probe;
};

TEST_F(BudgetInTheGame, TheYearsEndOpensTheBudgetAndItsNewRatesRunTheNextYear)
{
    Start();
    // Two police stations on flat open land: 18 tiles of the police line's
    // base.
    ClearLandFrom(58, 58);
    // Nothing else opens a window during the year: no extra papers, no
    // disasters.
    g_newsExtra = 0;
    g_noDisasters = 1;
    ASSERT_EQ(PlaceFootprint(60, 60, TILE_POLICE, 3), 1);
    ASSERT_EQ(PlaceFootprint(60, 70, TILE_POLICE, 3), 1);
    g_cityFunds = 20000;

    std::string shot;
    CString title;
    int32_t policeYear = 0;
    m_probe->Then([&](CDialog& budget) {
        title = budget.GetDlgItemText(101);
        policeYear = Cell(BUDGET_POLICE, BUDGET_YEAR_TO_DATE);
        shot = QueueScreenshot(GetTickCount() + 100, "year_end");
        // The property tax up twice, then the police tab and its funding
        // down once (its bar takes the same place), then OK.
        const POINT up = ArrowPoint(budget, 440, false);
        TapLater(up, 300);
        TapLater(up, 600);
        TapLater(TabPoint(budget, BUDGET_TAB_POLICE), 900);
        TapLater(ArrowPoint(budget, 440, true), 1200);
        TapLater(ControlCentre(budget, BUDGET_OK), 1500);
    });
    m_app->m_speed = SPEED_COMET;
    // The first year's 300 days, the window's own time and one day more.
    while (g_tickCount < 301)
        RunFor(100);
    m_app->m_speed = SPEED_PAUSE;
    ASSERT_TRUE(m_probe->Done()) << "the Budget window opened at the year's end";
    EXPECT_EQ(m_probe->m_seen, std::vector<UINT>{DIALOG_BUDGET});
    EXPECT_NE(title.find(u"1901 Budget"), CString::npos);
    EXPECT_EQ(m_app->m_speed, SPEED_PAUSE);

    // The player sees the window over the whole screen: its face, not the
    // city, and the white ground of its totals.
    const RgbImage image = ReadScreenshot(shot);
    EXPECT_TRUE(Near(image.At(120, 300), GetSysColor(COLOR_BTNFACE)));
    EXPECT_TRUE(Near(image.At(200, 215), RGB(255, 255, 255)));

    // January of the new year was recorded at the new rates.
    EXPECT_EQ(Cell(BUDGET_RES_TAX, BUDGET_MONTH_RATE + 0), 9);
    EXPECT_EQ(Cell(BUDGET_COMM_TAX, BUDGET_MONTH_RATE + 0), 9);
    EXPECT_EQ(Cell(BUDGET_IND_TAX, BUDGET_MONTH_RATE + 0), 9);
    EXPECT_EQ(Cell(BUDGET_POLICE, BUDGET_MONTH_RATE + 0), 95);
    EXPECT_EQ(Cell(BUDGET_POLICE, BUDGET_YEAR_TO_DATE), 2 * 95);
    // The year's end paid the stations' year at full funding: ten months
    // of 200 (their first base was recorded at February's start).
    EXPECT_EQ(policeYear, 10 * 200);
    EXPECT_EQ(g_cityFunds, 20000 - 2000 / 12);

    // Opened again, the window shows next year's figures at those rates:
    // the police cost (11 months left + January) x 190 / -12.
    CString property, policeRate, policeEstimate;
    m_probe->Then([&](CDialog& budget) {
        property = budget.GetDlgItemText(102);
        policeRate = budget.GetDlgItemText(104);
        policeEstimate = budget.GetDlgItemText(213);
        QueueKeyAfter(Script(), VK_RETURN, 200);
    });
    ControlKeyLater('B', 100);
    RunFor(1000);
    EXPECT_TRUE(m_probe->Done());
    EXPECT_EQ(property, u"9");
    EXPECT_EQ(policeRate, u"95");
    EXPECT_EQ(policeEstimate, u"-190");
}

TEST_F(BudgetInTheGame, TheToolBarButtonAndTheKeysOpenTheBudgetAndTheOrdinances)
{
    Start();
    m_app->m_speed = SPEED_HARE;
    for (int k = 0; k < 3; ++k)
        m_probe->Then([&](CDialog&) { QueueKeyAfter(Script(), VK_ESCAPE, 200); });
    // The tool bar's budget button on its page.
    CBuildToolBar* bar = GetBuildToolBar();
    ASSERT_NE(bar, nullptr);
    bar->SetPage(g_buildButtonPages[BUILD_BUTTON_BUDGET]);
    bar->Invalidate(true);
    RunFor(300);
    RECT button = bar->GetItemRect(BUILD_BUTTON_BUDGET);
    bar->ClientToScreen(&button);
    TapScreen(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2}, 1000);
    ControlKeyLater('B', 100);
    RunFor(1000);
    ControlKeyLater('O', 100);
    RunFor(1000);
    EXPECT_TRUE(m_probe->Done());
    EXPECT_EQ(m_probe->m_seen, (std::vector<UINT>{DIALOG_BUDGET, DIALOG_BUDGET, DIALOG_ORDINANCES}));
    // The game runs on at its speed.
    EXPECT_EQ(m_app->m_speed, SPEED_HARE);
    EXPECT_EQ(g_modalDepth, 0);
}

} // namespace
