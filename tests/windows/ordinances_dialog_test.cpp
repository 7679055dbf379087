// The Ordinances window tapped as the player taps it: a check box enacts and
// repeals its ordinance with its cost, the groups' and the year's totals;
// the tabs; what closing it recomputes; a tap on its surface is only a tap.
#include "windows/ordinances_dialog.h"

#include "simulation/tool_availability.h"
#include "tests/windows/budget_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OrdinancesWindow : public BudgetTest {
protected:
    // May, with residential, commercial and industrial tax bases.
    void SetUp() override
    {
        BudgetTest::SetUp();
        SetBudget(4, false, {{BUDGET_RES_TAX, 30000, 7}, {BUDGET_COMM_TAX, 18000, 7}, {BUDGET_IND_TAX, 9000, 7}});
        g_ordinanceFlags = 0;
    }
    // Runs the window; `step` queues input once it is up, Enter closes it
    // after `closeAfter` ms. `look` runs `lookAt` ms after opening.
    void Run(const std::function<void(COrdinancesDialog&)>& step, uint32_t closeAfter,
             const std::function<void(COrdinancesDialog&)>& look = {}, uint32_t lookAt = 0)
    {
        Scripted<COrdinancesDialog> dialog(nullptr);
        dialog.onInit = [&](COrdinancesDialog& d) {
            if (step)
                step(d);
            KeyLater(VK_RETURN, closeAfter);
        };
        LaterAction later(lookAt ? lookAt : 1, [&] {
            if (look)
                look(dialog);
        });
        dialog.DoModal();
    }
};

TEST_F(OrdinancesWindow, ACheckBoxEnactsItsOrdinanceWithItsCostAndRepealsIt)
{
    struct Seen {
        int32_t flags, base, estimate;
        CString amount, group, estimated;
    };
    std::vector<Seen> seen;
    auto note = [&](COrdinancesDialog& d) {
        seen.push_back({g_ordinanceFlags, BudgetCell(BUDGET_ORDINANCES, BUDGET_BASE),
                        BudgetCell(BUDGET_ORDINANCES, BUDGET_ESTIMATE), d.GetDlgItemText(152), d.GetDlgItemText(192),
                        d.GetDlgItemText(ORDINANCES_ESTIMATE)});
    };
    Scripted<COrdinancesDialog> dialog(nullptr);
    dialog.onInit = [&](COrdinancesDialog& d) {
        TapControlLater(d, 148, 100); // 1% Sales Tax
        TapControlLater(d, 148, 500);
        KeyLater(VK_RETURN, 900);
    };
    LaterAction first(300, [&] { note(dialog); });
    LaterAction second(700, [&] { note(dialog); });
    dialog.DoModal();
    ASSERT_EQ(seen.size(), 2u);
    // Enacted: the commercial base a month, 18,000 / 75 = 240 a year; the
    // estimate is what is left of the year: (11 - 4) x 18,000, over 900.
    EXPECT_EQ(seen[0].flags, 1 << ORDINANCE_SALES_TAX);
    EXPECT_EQ(seen[0].base, 18000);
    EXPECT_EQ(seen[0].estimate, 7 * 18000);
    EXPECT_EQ(seen[0].amount, u"240");
    EXPECT_EQ(seen[0].group, u"240");
    EXPECT_EQ(seen[0].estimated, u"140");
    // Repealed: "0", not an empty field.
    EXPECT_EQ(seen[1].flags, 0);
    EXPECT_EQ(seen[1].base, 0);
    EXPECT_EQ(seen[1].estimate, 0);
    EXPECT_EQ(seen[1].amount, u"0");
    EXPECT_EQ(seen[1].group, u"0");
}

TEST_F(OrdinancesWindow, EachTabShowsItsFourOrdinancesAndTheirBoxesWork)
{
    // The fifth tab: Energy Conservation costs the whole population.
    g_population = 1500;
    g_arcologyPopulation = 0;
    std::vector<UINT> shown;
    Run(
        [&](COrdinancesDialog& d) {
            auto* tabs = dynamic_cast<CTabCtrl*>(d.GetDlgItem(ORDINANCES_TAB_CONTROL));
            ASSERT_NE(tabs, nullptr);
            ASSERT_EQ(tabs->GetItemCount(), ORDINANCE_GROUPS);
            RECT other;
            ASSERT_TRUE(tabs->GetItemRect(4, &other));
            POINT p{(other.left + other.right) / 2, (other.top + other.bottom) / 2};
            tabs->ClientToScreen(&p);
            TapLater(p, 100);
        },
        900,
        [&](COrdinancesDialog& d) {
            for (const OrdinanceControls& c : g_ordinanceControls)
                if (d.GetDlgItem(c.checkBox)->IsWindowVisible())
                    shown.push_back(c.checkBox);
            TapControlLater(d, 180, 50);
        },
        400);
    EXPECT_EQ(shown, (std::vector<UINT>{180, 181, 182, 183}));
    EXPECT_EQ(g_ordinanceFlags, 1 << ORDINANCE_ENERGY_CONSERVATION);
    EXPECT_EQ(BudgetCell(BUDGET_ORDINANCES, BUDGET_BASE), -1500);
}

TEST_F(OrdinancesWindow, LargeAmountsShowInThousands)
{
    struct Case {
        int32_t commercialBase;
        const char16_t* shown;
    } cases[] = {{750000, u"10k"}, {749850, u"9998"}, {900000000, u"12m"}, {0, u"0"}};
    for (const Case& c : cases) {
        BudgetCell(BUDGET_COMM_TAX, BUDGET_BASE) = c.commercialBase;
        g_ordinanceFlags = 1 << ORDINANCE_SALES_TAX;
        CString shown;
        Run({}, 300, [&](COrdinancesDialog& d) { shown = d.GetDlgItemText(152); }, 100);
        EXPECT_EQ(shown, c.shown) << c.commercialBase;
    }
}

TEST_F(OrdinancesWindow, ClosingRecomputesTheLineAndTheToolsEvenWithoutAChange)
{
    // The Nuclear Free Zone enacted elsewhere while the nuclear plant is still
    // offered; the line's base out of date.
    g_ordinanceFlags = (1 << ORDINANCE_NUCLEAR_FREE) | (1 << ORDINANCE_INCOME_TAX);
    g_inventionYears[1] = 0;
    g_powerPlantAvailable = 0x1FF;
    BudgetCell(BUDGET_ORDINANCES, BUDGET_BASE) = 12345;
    BudgetCell(BUDGET_ORDINANCES, BUDGET_YEAR_TO_DATE) = 5 * 30000;
    BudgetCell(BUDGET_ORDINANCES, BUDGET_ESTIMATE) = 0;
    CString yearToDate, estimated;
    Run({}, 300, [&](COrdinancesDialog& d) {
        yearToDate = d.GetDlgItemText(ORDINANCES_YEAR_TO_DATE);
        estimated = d.GetDlgItemText(ORDINANCES_ESTIMATE);
    }, 100);
    // The income tax: the residential base a month.
    EXPECT_EQ(BudgetCell(BUDGET_ORDINANCES, BUDGET_BASE), 30000);
    EXPECT_EQ(BudgetCell(BUDGET_ORDINANCES, BUDGET_ESTIMATE), 7 * 30000 + 5 * 30000);
    EXPECT_EQ(yearToDate, u"166");
    EXPECT_EQ(estimated, u"400");
    EXPECT_EQ(g_powerPlantAvailable & (1 << 4), 0) << "no nuclear plant in a nuclear-free zone";
}

TEST_F(OrdinancesWindow, ATapOnTheWindowItselfShowsNoMessage)
{
    Run(
        [&](COrdinancesDialog& d) {
            RECT r;
            d.GetWindowRect(&r);
            TapLater(POINT{r.left + 120, r.bottom - 8}, 100);
        },
        500);
    EXPECT_TRUE(Script().MessageBoxLog().empty());
    EXPECT_TRUE(host.texts.empty());
}

} // namespace
