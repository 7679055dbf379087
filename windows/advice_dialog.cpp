/*
 * Picks one sentence for a budget department from the current state of the city and shows it with
 * the advisor's picture. ChooseAdvice hands the department to one function, which tests its
 * conditions in order and returns at the first that holds, so moving a test changes the advice.
 * The dialog turns the resulting index into a string once, when it opens. The choice reads the
 * simulation's globals, and the health advice can also advance the random sequence.
 */
#include "windows/advice_dialog.h"

#include "graphics/offscreen_bitmap.h"
#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/ordinances.h"
#include "simulation/random.h"
#include "simulation/world.h"
#include "windows/bond_dialogs.h"
#include "windows/budget_common.h"

namespace {

constexpr int SOUND_TAXES_ADVISOR = 512;
constexpr int DEMAND_LIMIT = 666;
constexpr int SERIES_POLLUTION = 5;
constexpr int SERIES_CRIME = 7;
constexpr POINT kPictureAt{10, 10};

// The advice texts by index.
enum Advice {
    // The values are offsets from ADVICE_FIRST_STRING, so they must keep the order of the strings:
    // LOWER_TAXES, 11, loads string 305.
    NO_ADVICE = 0,
    FLOAT_A_BOND = 1,
    RATES_ARE_GOOD = 2,
    BONDS_ARE_KILLING_US = 3,
    CUT_SERVICES_FOR_DEFICIT = 4,
    CRIME_AT_A_LOW = 5,
    CRIME_AVERAGE = 6,
    CRIME_OUT_OF_CONTROL = 7,
    FIRE_EXCELLENT = 8,
    FIRE_ADEQUATE = 9,
    MORE_FIREMEN = 10,
    LOWER_TAXES = 11,
    RAISE_TAXES = 12,
    CUT_SERVICES_UNTIL_FUNDS = 13,
    POLLUTION_ORDINANCE = 14,
    ENERGY_CONSERVATION = 15,
    NEIGHBORHOOD_WATCH = 16,
    ANTI_DRUG = 17,
    GAMBLING_UNPLEASANT = 18,
    DROP_INCOME_TAX = 19,
    DROP_SALES_TAX = 20,
    HOSPITALS_TRIM = 21,
    MORE_HOSPITALS = 22,
    SMOKING_BAN = 23,
    CPR_TRAINING = 24,
    FREE_CLINICS = 25,
    HEALTH_ADEQUATE = 26,
    EDUCATION_ADEQUATE = 27,
    MORE_SCHOOLS = 28,
    MORE_COLLEGES = 29,
    CANT_CUT_FUNDING = 30,
    TRANSIT_INADEQUATE = 31,
    TOO_MANY_ROADS = 32,
};

int32_t Rate(int row)
{
    return BudgetCell(row, BUDGET_RATE);
}

int32_t History(int series)
{
    return g_graphHistory[series * GRAPH_SAMPLES];
}

int64_t Count(int tile)
{
    return g_buildingCounts[tile];
}

// Weak demand comes before poor funds: demands of -300, -300 and -100 add up to -700 and give
// LOWER_TAXES even with an empty treasury. Funds count as poor when they are below the population
// figure.
int TaxAdvice()
{
    const int sum = g_demand[0] + g_demand[1] + g_demand[2];
    if (sum < -DEMAND_LIMIT)
        return LOWER_TAXES;
    if (g_cityFunds < g_population)
        return sum > DEMAND_LIMIT ? RAISE_TAXES : CUT_SERVICES_UNTIL_FUNDS;
    return NO_ADVICE;
}

// After the pollution and energy tests, crime decides which group is looked at: below 31 the two
// taxes, from 31 on the crime ordinances. High crime therefore hides advice to drop a tax.
int OrdinanceAdvice()
{
    const int32_t crime = History(SERIES_CRIME);
    if (!Enacted(ORDINANCE_POLLUTION_CONTROLS) && History(SERIES_POLLUTION) > 30)
        return POLLUTION_ORDINANCE;
    if (!Enacted(ORDINANCE_ENERGY_CONSERVATION) && g_powerPercent > 98)
        return ENERGY_CONSERVATION;
    if (crime < 31) {
        if (Enacted(ORDINANCE_INCOME_TAX) && g_demand[0] < -DEMAND_LIMIT)
            return DROP_INCOME_TAX;
        if (Enacted(ORDINANCE_SALES_TAX) && g_demand[1] < -DEMAND_LIMIT)
            return DROP_SALES_TAX;
    } else {
        if (!Enacted(ORDINANCE_NEIGHBORHOOD_WATCH))
            return NEIGHBORHOOD_WATCH;
        if (!Enacted(ORDINANCE_ANTI_DRUG))
            return ANTI_DRUG;
        if (Enacted(ORDINANCE_LEGALIZED_GAMBLING))
            return GAMBLING_UNPLEASANT;
    }
    return NO_ADVICE;
}

int BondAdvice()
{
    // Funds below -1000 ask for a bond and a smaller debt for cuts; exactly -1000 still falls
    // under the cuts.
    if (g_cityFunds < -1000)
        return FLOAT_A_BOND;
    if (g_cityFunds < 0)
        return CUT_SERVICES_FOR_DEFICIT;
    if (int64_t(LoanRatingIndex()) + g_interestRate < 3)
        return RATES_ARE_GOOD;
    const int64_t taxes = int64_t(BudgetCell(BUDGET_RES_TAX, BUDGET_ESTIMATE)) +
                          BudgetCell(BUDGET_COMM_TAX, BUDGET_ESTIMATE) + BudgetCell(BUDGET_IND_TAX, BUDGET_ESTIMATE);
    if (taxes < BudgetCell(BUDGET_BONDS, BUDGET_ESTIMATE))
        return BONDS_ARE_KILLING_US;
    return NO_ADVICE;
}

// Below 31 the level alone decides. From 31 to 40 Neighborhood Watch is proposed or, once it is
// enacted, crime is called average.
int PoliceAdvice()
{
    const int32_t crime = History(SERIES_CRIME);
    if (crime > 40)
        return CRIME_OUT_OF_CONTROL;
    if (crime < 31 || Enacted(ORDINANCE_NEIGHBORHOOD_WATCH))
        return crime < 20 ? CRIME_AT_A_LOW : CRIME_AVERAGE;
    return NEIGHBORHOOD_WATCH;
}

// What the stations can serve: station tiles x per tile / 9 at the funding.
int64_t Capacity(int tile, int64_t perTile, int row)
{
    // 18 fire station tiles at 150 and a rate of 100 give 18 * 150 / 9 * 100 = 30000. The division
    // comes before the rate, so its fraction is dropped first.
    return Count(tile) * perTile / 9 * Rate(row);
}

// Stations that serve fewer than the population (-1), more than half as
// many again (1), or about as many (0).
int Coverage(int64_t capacity)
{
    if (capacity < g_population)
        return -1;
    // A capacity of 30000 gives 1 below 20000 people, 0 from 20000 to 30000 and -1 above. With no
    // people and no capacity the answer is 0.
    return g_population < 2 * capacity / 3 ? 1 : 0;
}

int FireAdvice()
{
    switch (Coverage(Capacity(TILE_FIRE_STATION, 150, BUDGET_FIRE))) {
    case -1: return MORE_FIREMEN;
    case 1: return FIRE_EXCELLENT;
    default: return FIRE_ADEQUATE;
    }
}

int HealthAdvice()
{
    const int coverage = Coverage(Capacity(TILE_HOSPITAL, 250, BUDGET_HEALTH));
    if (coverage < 0)
        return MORE_HOSPITALS;
    if (coverage > 0)
        return HOSPITALS_TRIM;
    // One of three suggestions, unless it is enacted already.
    struct Suggestion {
        int advice;
        int ordinance;
    };
    static const Suggestion kSuggestions[3] = {
        {SMOKING_BAN, ORDINANCE_SMOKING_BAN}, {CPR_TRAINING, ORDINANCE_CPR}, {FREE_CLINICS, ORDINANCE_FREE_CLINICS}};
    // The draw comes before the ordinance is checked, so an enacted suggestion gives
    // HEALTH_ADEQUATE even while the other two are still open.
    const Suggestion& s = kSuggestions[Rand() % 3];
    return Enacted(s.ordinance) ? HEALTH_ADEQUATE : s.advice;
}

int EducationAdvice()
{
    // At a rate of 100, 9 school tiles serve 1500 of age groups 1 and 2, and 16 college tiles
    // serve 5000 of group 3. Schools are tested first, so a shortage of both asks for schools.
    const int64_t schools = Count(TILE_SCHOOL) * 15 / 9;
    if (schools * Rate(BUDGET_SCHOOLS) < int64_t(g_ageGroupPopulation[1]) + g_ageGroupPopulation[2])
        return MORE_SCHOOLS;
    if (Rate(BUDGET_COLLEGES) * (Count(TILE_COLLEGE) * 50 / 16) < int64_t(g_ageGroupPopulation[3]))
        return MORE_COLLEGES;
    return EDUCATION_ADEQUATE;
}

int TransitAdvice()
{
    int64_t rates = 0, bases = 0;
    for (int b = BUDGET_ROADS; b <= BUDGET_TUNNELS; ++b) {
        rates += Rate(b);
        bases += BudgetCell(b, BUDGET_BASE);
    }
    if (rates < 600)
        return CANT_CUT_FUNDING;
    // With 20000 people a base sum below 200 is too little and one above 2000 too much; the limits
    // themselves give no advice.
    if (bases < g_population / 100)
        return TRANSIT_INADEQUATE;
    if (bases > g_population / 10)
        return TOO_MANY_ROADS;
    return NO_ADVICE;
}

} // namespace

int ChooseAdvice(int department)
{
    switch (department) {
    case 0: return TaxAdvice();
    case 1: return OrdinanceAdvice();
    case 2: return BondAdvice();
    case 3: return PoliceAdvice();
    case 4: return FireAdvice();
    case 5: return HealthAdvice();
    case 6: return EducationAdvice();
    case 7: return TransitAdvice();
    default: return NO_ADVICE;
    }
}

BEGIN_MESSAGE_MAP(CAdviceDialog, CGameDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAdviceDialog::CAdviceDialog(CWnd* parent, int department)
    : CGameDialog(DIALOG_ADVICE, parent), m_department(department)
{
}

CAdviceDialog::~CAdviceDialog() = default;

void CAdviceDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, ADVICE_TEXT, m_advice);
}

BOOL CAdviceDialog::OnInitDialog()
{
    m_picture = std::make_unique<OffscreenBitmap>();
    // A picture that does not load is dropped, and OnPaint then draws none.
    if (!m_picture->LoadResource(ADVISOR_FIRST_BITMAP + m_department))
        m_picture.reset();
    m_bFullScreen = FALSE;
    if (m_department == 0)
        Host().PlaySoundEffect(SOUND_TAXES_ADVISOR);
    // Must be set before the base class's OnInitDialog, which copies m_advice into the control
    // through DoDataExchange.
    m_advice = LoadString(ADVICE_FIRST_STRING + ChooseAdvice(m_department));
    CGameDialog::OnInitDialog();
    CenterDialog();
    return TRUE;
}

void CAdviceDialog::OnPaint()
{
    CPaintDC dc(this);
    if (m_picture) {
        m_picture->SetColorTableFromAppPalette();
        m_picture->DrawAt(dc, kPictureAt.x, kPictureAt.y);
    }
}

void CAdviceDialog::OnDestroyDialog()
{
    CGameDialog::OnDestroyDialog();
    m_picture.reset();
}
