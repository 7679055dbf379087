/*
 * Keeps the city's books, from building counts to yearly payments. Each line of g_budget has a
 * base and a rate; CloseBudgetMonth adds their product to the line's yearly total and pays the
 * totals out at the first close of the next year. ComputeBudgetBases refreshes the bases from the
 * counts, bonds and ordinances, but the three tax bases are only read here. g_bondRates,
 * g_bondRateSum and g_bondCount must change together, after which SetBondRow carries them into the
 * budget.
 */
#include "simulation/budget.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/facilities.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/tile_groups.h"

namespace {

constexpr int CURSOR_BUSY = 24;
// Music for the Budget window.
constexpr int kBudgetMusic[3] = {197, 198, 205};
// Strings of the budget.
constexpr int MSG_FISCAL_CRISIS = 292;
constexpr int MSG_ENOUGH_BONDS = 288;
constexpr int MSG_ISSUE_BOND = 289;
constexpr int MSG_NEED_CASH = 290;
constexpr int MSG_REPAY_BOND = 291;
constexpr int STR_EXPENSE_YEAR_END = 890;
constexpr int STR_EXPENSE_TO_DATE = 891;
constexpr int STR_ESTIMATE_NEXT_YEAR = 892;
constexpr int STR_ESTIMATE_YEAR_END = 893;
constexpr int STR_MONTH_NAMES = 33220;

int32_t Count(int id)
{
    return g_buildingCounts[id];
}

// The tiles of the transport pieces 29-111 that belong to a group.
int32_t CountGroup(bool (*inGroup)(int id))
{
    int32_t n = 0;
    for (int id = TILE_ROAD_BASE; id <= TILE_SUBWAY_RAIL_LAST; ++id)
        if (inGroup(id))
            n += g_buildingCounts[id];
    return n;
}

int32_t& Cell(int row, int index)
{
    return g_budget->row[row].v[index];
}

// The rate is the mean bond rate times BOND_VALUE, so base times rate gives the sum over all
// bonds, less any truncation. Bonds at 5 and 7 percent give base 2 and rate 12 * 10000 / 2 =
// 60000; twelve months make 1440000, and dividing by 12 * -100 gives -1200, the yearly interest on
// both.
void SetBondRow()
{
    Cell(BUDGET_BONDS, BUDGET_BASE) = g_bondCount;
    Cell(BUDGET_BONDS, BUDGET_RATE) = g_bondCount ? g_bondRateSum * BOND_VALUE / g_bondCount : 0;
}

} // namespace

// Positive amounts are income, negative ones costs. With c = 900 and a row rate of 1, the sales
// tax adds 10800 in a year, and 10800 / (12 * 75) pays 12. Fractions drop toward zero: r = 10
// gives -3 under r / -3.
int32_t GetOrdinanceAmount(int ordinance)
{
    const int32_t r = Cell(BUDGET_RES_TAX, BUDGET_BASE);
    const int32_t c = Cell(BUDGET_COMM_TAX, BUDGET_BASE);
    const int32_t i = Cell(BUDGET_IND_TAX, BUDGET_BASE);
    switch (ordinance) {
    case 0: return c;                  // 1% Sales Tax
    case 1: return r;                  // 1% Income Tax
    case 2: return 2 * c;              // Legalized Gambling
    case 3: return r / 2;              // Parking Fines
    case 4: return r / -3;             // Volunteer Fire Dept.
    case 5: return c / -6;             // Public Smoking Ban
    case 6: return -(r / 2);           // Free Clinics
    case 7: return -(r / 4);           // Junior Sports
    case 8: return r / -6;             // Pro-Reading Campaign
    case 9: return r / -5;             // Anti-Drug Campaign
    case 10: return r / -6;            // CPR Training
    case 11: return r / -3;            // Neighborhood Watch
    case 12: return -c;                // Tourist Advertising
    case 13: return -i;                // Business Advertising
    case 14: return -(r / 4);          // City Beautification
    case 15: return c / -3;            // Annual Carnival
    case 16: // Energy Conservation
        return SaturateToInt32(-(static_cast<int64_t>(g_arcologyPopulation) + g_population));
    case 17: return 0;                 // Nuclear Free Zone
    case 18: return -(r / 2);          // Homeless Shelter
    case 19: return -i;                // Pollution Controls
    default: return 0;
    }
}

// The counts are in tiles, so they are divided by the tiles of one building: 18 police tiles make
// 2 stations. A bus depot weighs as much as 250 road tiles, which is 25 a year at full funding.
void ComputeBudgetBases()
{
    Cell(BUDGET_BONDS, BUDGET_BASE) = g_bondCount;
    Cell(BUDGET_POLICE, BUDGET_BASE) = Count(TILE_POLICE) / 9;
    Cell(BUDGET_FIRE, BUDGET_BASE) = Count(TILE_FIRE_STATION) / 9;
    Cell(BUDGET_HEALTH, BUDGET_BASE) = Count(TILE_HOSPITAL) / 9;
    Cell(BUDGET_SCHOOLS, BUDGET_BASE) = Count(TILE_SCHOOL) / 9;
    Cell(BUDGET_COLLEGES, BUDGET_BASE) = Count(TILE_COLLEGE) / 16;

    // Some pieces count for two lines: portals are roads and tunnels,
    // road-rail crossings roads and rail, highways over a road or rail
    // highways and that line, highway bridges highways and bridges.
    Cell(BUDGET_ROADS, BUDGET_BASE) = CountGroup(IsRoadTile) + (Count(TILE_BUS_DEPOT) / 4) * 250;
    Cell(BUDGET_HIGHWAYS, BUDGET_BASE) = CountGroup(IsHighwayTile);
    Cell(BUDGET_BRIDGES, BUDGET_BASE) = CountGroup(IsBridgeTile);
    Cell(BUDGET_RAIL, BUDGET_BASE) = CountGroup(IsRailTile) + Count(TILE_RAIL_DEPOT);
    Cell(BUDGET_SUBWAY, BUDGET_BASE) = Count(TILE_SUBWAY_STATION) + g_subwayTileCount;
    Cell(BUDGET_TUNNELS, BUDGET_BASE) = CountGroup(IsTunnelPortal);

    Cell(BUDGET_ORDINANCES, BUDGET_BASE) = EnactedOrdinanceAmount();
}

int32_t EnactedOrdinanceAmount()
{
    int64_t ordinances = 0;
    for (int k = 0; k < ORDINANCES; ++k)
        if (Enacted(k))
            ordinances += GetOrdinanceAmount(k);
    return SaturateToInt32(ordinances);
}

// The old year is settled before the new month is added, so that month 0 never lands in the year
// being paid. Closing month 11 sets g_yearEndPending, and the next close at month 0 pays.
void CloseBudgetMonth()
{
    if (g_yearEndPending && g_month == 0) {
        for (int b = 0; b < BUDGET_ROWS; ++b) {
            // Residential tax with base 3000 at rate 7 adds 21000 a month and 252000 a year, and
            // 252000 / (12 * 75) pays in 280. Two police stations at rate 100 total 2400, and 2400
            // / (12 * -1) takes 200.
            AddToFunds(Cell(b, BUDGET_YEAR_TO_DATE) / (12 * g_budgetRowDivisors[b]));
            Cell(b, BUDGET_YEAR_TO_DATE) = 0;
        }
        g_yearEndPending = 0;
        Host().UpdateTitleLine();
        UpdateFacilities();
        if (g_cityFunds < 0 && g_autoBudget) {
            g_autoBudget = 0;
            Host().AutoBudgetSwitchedOff();
            Host().UpdateAllViews(2);
            ShowMessageById(MSG_FISCAL_CRISIS);
        }
    }

    // Store the month that has just ended and add it to the year.
    int month = g_month;
    for (int b = 0; b < BUDGET_ROWS; ++b) {
        Cell(b, BUDGET_MONTH_BASE + month) = Cell(b, BUDGET_BASE);
        Cell(b, BUDGET_MONTH_RATE + month) = Cell(b, BUDGET_RATE);
        // A large tax base at a high rate passes 32 bits within a year.
        int64_t amount = static_cast<int64_t>(Cell(b, BUDGET_BASE)) * Cell(b, BUDGET_RATE);
        Cell(b, BUDGET_YEAR_TO_DATE) = SaturateToInt32(Cell(b, BUDGET_YEAR_TO_DATE) + amount);
    }
    if (month == 11)
        g_yearEndPending = 1;

    // Done after the month is stored, so that month keeps the bases it ran on.
    ComputeBudgetBases();

    if (!g_noDisasters && (Rand() & 7) == 0) {
        // Funds of 50000 or less never qualify, and more money makes the event likelier. The
        // ordinance base was computed just above, so a newly enacted ordinance enters it at the
        // next recomputation.
        if (50000 + (Rand() & 0xFFFF) < g_cityFunds) {
            int ordinance = Rand() % ORDINANCES;
            g_ordinanceFlags |= OrdinanceBit(ordinance);
            PostNewsStory(STORY_RANDOM_ORDINANCE, ordinance);
            // The nuclear-free zone takes the nuclear plant off the tools, as
            // it does when enacted in the Ordinances window.
            if (ordinance == ORDINANCE_NUCLEAR_FREE)
                UpdateToolAvailability();
        }
    }
}

void IssueBond(int rate)
{
    if (g_bondCount >= MAX_BONDS) {
        ShowMessageById(MSG_ENOUGH_BONDS);
        return;
    }
    if (Host().MessageBoxText(FormatString(MSG_ISSUE_BOND, rate), QUESTION_YES_NO) != ANSWER_YES)
        return;
    g_cityFunds += BOND_VALUE;
    Host().UpdateTitleLine();
    g_bondRateSum += rate;
    g_bondRates[g_bondCount] = static_cast<int16_t>(rate);
    g_bondCount++;
    SetBondRow();
}

// The oldest bond is entry 0, because IssueBond appends at the end. The others move down one place
// after the payment, so the entries below g_bondCount stay in order of issue.
void RepayOldestBond()
{
    if (g_bondCount <= 0)
        return;
    if (g_cityFunds < BOND_VALUE) {
        ShowMessageById(MSG_NEED_CASH);
        return;
    }
    int rate = g_bondRates[0];
    if (Host().MessageBoxText(FormatString(MSG_REPAY_BOND, rate), QUESTION_YES_NO) != ANSWER_YES)
        return;
    g_cityFunds -= BOND_VALUE;
    Host().UpdateTitleLine();
    g_bondRateSum -= rate;
    g_bondCount--;
    for (int i = 0; i < g_bondCount; ++i)
        g_bondRates[i] = g_bondRates[i + 1];
    g_bondRates[g_bondCount] = 0;
    SetBondRow();
}

// Each rate is clamped on its own, so meeting a limit loses the differences between industries: 19
// and 20 moved by +2 both become 20, and moved back by -2 both become 18.
void AdjustTaxRates(int delta)
{
    int sum = 0;
    for (int j = 0; j < INDUSTRIES; ++j) {
        int r = g_industryTaxRates[j] + delta;
        r = r < 0 ? 0 : r > 20 ? 20 : r;
        g_industryTaxRates[j] = static_cast<int16_t>(r);
        sum += r;
    }
    // A remainder of 5 or more over the 11 industries rounds up: a sum of 81 gives 7, 82 gives 8.
    Cell(BUDGET_IND_TAX, BUDGET_RATE) = (sum + 6) / INDUSTRIES;
}

void RunBudgetWindow(int noParent)
{
    if (g_autoBudget)
        return;
    Host().SetCursorId(CURSOR_BUSY);
    Host().StopSoundEffects();
    Host().PlayMusic(kBudgetMusic[Random(3)]);

    int year = g_tickCount / DAYS_PER_YEAR + g_startYear;
    std::string city = Utf16ToUtf8(g_cityName);
    std::string monthName = LoadStringUtf8(STR_MONTH_NAMES + (g_month >= 0 && g_month < 12 ? g_month : 0));
    BudgetWindowTexts texts;
    texts.title = FormatText("%s\r\n%4d Budget\r\n%s %4d", city.c_str(), year, monthName.c_str(), year);
    // While g_yearEndPending is set, twelve months are complete but not yet paid, so the estimate
    // is for the year after.
    texts.expenseHeading = g_yearEndPending ? FormatString(STR_EXPENSE_YEAR_END, year)
                                            : FormatString(STR_EXPENSE_TO_DATE, year);
    texts.estimateHeading = g_yearEndPending ? FormatString(STR_ESTIMATE_NEXT_YEAR, year + 1)
                                             : FormatString(STR_ESTIMATE_YEAR_END, year);
    texts.noParent = noParent != 0;
    Host().RunBudgetWindow(texts);
    Host().SetCursorId(0);
}
