/*
 * Moves the nation, the neighbouring cities, the city's industries and its age groups forward by
 * one month. The national step may change the interest rate and economy state, which the neighbour
 * step then reads. The industry and age group steps start from the zone totals, population and
 * gain or loss set by TakeCensus in demand.cpp, so the census must have run before them. Industry
 * concentration flows back into the next census, and the education quotient into later industry
 * appeal and births.
 */
#include "simulation/demographics.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/ordinances.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

#include <algorithm>

namespace {

// Turns a yearly percentage into a monthly fraction: a rate of 2 on 1200000 people adds 2000 a
// month.
constexpr double ONE_TWELVE_HUNDREDTH = 1.0 / 1200.0;

// x / n, plus 1 when a draw below n falls under the remainder.
int64_t RandomlyRounded(int64_t x, int n)
{
    // Keeps small rates right on average where plain division would drop the remainder: x = 250
    // with n = 100 gives 2 or 3, equally often.
    int64_t q = x / n;
    if (Rand() % n < x - q * n)
        q++;
    return q;
}

// State 0-3 of an economy from its GNP per head.
int EconomyState(int64_t d)
{
    return d < 45 ? 0 : d < 60 ? 1 : d < 75 ? 2 : 3;
}

// Moves a value by d below its limit and against d above it.
int64_t GrowTowardLimit(int64_t value, int64_t d, int64_t limit)
{
    // The limit is not a hard stop. A value may step past it, is pulled back on the next call, and
    // so hovers around it.
    return value <= limit ? value + d : value - d;
}

uint32_t ClampToUnsigned(int64_t v)
{
    // Clamping first keeps a negative result from wrapping to a huge unsigned number.
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 0xFFFFFFFFLL));
}

} // namespace

void UpdateNationalEconomy()
{
    // The state indexes the growth table, so it is held to the four valid entries.
    int state = std::clamp<int>(g_economyState, 0, 3);
    int64_t p = g_nationalPopulation;
    int64_t d = static_cast<int64_t>(static_cast<double>(state) * static_cast<double>(p) * ONE_TWELVE_HUNDREDTH);
    g_nationalPopulation = ClampToUnsigned(GrowTowardLimit(p, d, 5000000));

    int64_t g = g_nationalGnp;
    d = static_cast<int64_t>(static_cast<double>(g_gnpGrowthByState[state]) * static_cast<double>(g) *
                             ONE_TWELVE_HUNDREDTH);
    g_nationalGnp = ClampToUnsigned(GrowTowardLimit(g, d, 3500000));

    // Growth happens on every call, but the interest rate and economy state are looked at in only
    // one call in ten.
    if (Rand() % 10 != 0)
        return;
    int64_t perHead = static_cast<int64_t>(static_cast<double>(g_nationalGnp) * 100.0 /
                                           (static_cast<double>(g_nationalPopulation) + 1.0));
    // The rate scales the divisor of the draws below, so it must be at least 1 or the remainder
    // would divide by zero.
    if (g_interestRate < 1)
        g_interestRate = 1;
    if (Rand() % 5 < 2) {
        // The higher the rate, the less likely a rise: with 50 per head, a rate of 2 always rises
        // and a rate of 4 rises half the time. The second test makes a new draw against the
        // updated rate, so both moves can happen in one call.
        if (Rand() % (25 * g_interestRate) < perHead) {
            g_interestRate++;
            PostNewsStory(STORY_RATE_UP, g_interestRate);
        }
        if (Rand() % (25 * g_interestRate) > perHead) {
            g_interestRate--;
            // A rate already at the floor stays at 1 and posts no story.
            if (g_interestRate <= 0)
                g_interestRate = 1;
            else
                PostNewsStory(STORY_RATE_DOWN, g_interestRate);
        }
    }
    if (Rand() % 3 == 0) {
        int s = EconomyState(perHead);
        if (s != g_economyState) {
            g_economyState = static_cast<int16_t>(s);
            PostNewsStory(STORY_ECONOMY, s);
        }
    }
}

void UpdateNeighbourCities()
{
    int state = std::clamp<int>(g_economyState, 0, 3);
    for (int j = 0; j < 4; ++j) {
        // An entry with no population is skipped, so it never starts to grow.
        if (g_neighbourPopulation[j] == 0)
            continue;
        int64_t n = static_cast<uint32_t>(g_neighbourPopulation[j]);
        int64_t d = static_cast<int64_t>(static_cast<double>(Rand() % 3 + state) * static_cast<double>(n) *
                                         ONE_TWELVE_HUNDREDTH);
        n = GrowTowardLimit(n, d, 5000000);
        // Growth of a small city truncates to zero: 300 people at a factor of 2 give 0.5. The
        // random 0 or 1 keeps it from standing still.
        if (d == 0)
            n += Rand() & 1;
        g_neighbourPopulation[j] = SaturateToInt32(n);

        int64_t v = static_cast<uint32_t>(g_neighbourGnp[j]);
        int64_t perHead = n > 0 ? static_cast<int64_t>(static_cast<double>(v) * 100.0 / static_cast<double>(n)) : 0;
        // High interest or an already rich city can make the factor negative, and GNP below the
        // limit then shrinks. The floor of zero on storing guards the result.
        int f = Rand() % 5 + g_gnpGrowthByState[state] - g_interestRate - EconomyState(perHead);
        d = static_cast<int64_t>(static_cast<double>(f) * static_cast<double>(v) * ONE_TWELVE_HUNDREDTH);
        g_neighbourGnp[j] = SaturateToInt32(std::max<int64_t>(0, GrowTowardLimit(v, d, 3500000)));
    }
    // Once in 64 calls one random neighbour suffers a setback: 800 people become 600 and a GNP of
    // 400 becomes 200.
    if ((Rand() & 63) == 0) {
        int k = Rand() & 3;
        g_neighbourPopulation[k] = static_cast<int32_t>(g_neighbourPopulation[k] * 0.75);
        g_neighbourGnp[k] = static_cast<int32_t>(g_neighbourGnp[k] * 0.5);
    }
}

namespace {

// Multiplies in double precision and truncates.
int64_t Scale(int64_t v, double factor)
{
    return static_cast<int64_t>(static_cast<double>(v) * factor);
}

} // namespace

void UpdateIndustries()
{
    int32_t weights[11];
    IndustryEraWeights(weights);
    int64_t before = 0;
    for (int i = 0; i < INDUSTRIES; ++i)
        before += g_industryRatios[i];

    int64_t appeal[11];
    int64_t total = 0;
    for (int i = 0; i < INDUSTRIES; ++i) {
        int n = RandomBits7() + RandomBits7() + RandomBits7() + RandomBits7();
        // Three parts old demand to one part new keeps industries from jumping about: an old value
        // of 100 and a new one of 60 give 90.
        g_industryDemand[i] = static_cast<int16_t>((3 * g_industryDemand[i] + n * weights[i] / 256) / 4);
        // The factors below act on this copy only, so ordinances and education do not build up in
        // the stored demand.
        int64_t a = g_industryDemand[i];
        bool heavy = i == 0 || i == 1 || i == 2 || i == 5;
        if (heavy && Enacted(ORDINANCE_POLLUTION_CONTROLS))
            a = Scale(a, 0.9);
        if (i == 4 && g_populationGain > 0)
            a = Scale(a, 1.1);
        // The bands exclude each other, and a quotient from 60 to 100 changes nothing. Above 130
        // only industries 6 and 9 gain, so the other four favoured from 101 to 130 lose their
        // bonus.
        uint32_t eq = g_educationQuotient;
        if (eq > 130) {
            if (i == 6 || i == 9)
                a = Scale(a, 1.2);
        } else if (eq > 100) {
            if (i == 2 || i == 5 || i == 6 || i == 7 || i == 8 || i == 9)
                a = Scale(a, 1.1);
        } else if (eq < 60) {
            if (i == 6 || i == 9)
                a = Scale(a, 0.8);
        }
        // Tax comes straight off the appeal. An industry pushed to zero gains no share of growth,
        // and total sums only what is left above zero.
        a -= g_industryTaxRates[i];
        appeal[i] = a > 0 ? a : 0;
        total += appeal[i];
    }

    int64_t units = g_zoneTotals[2];
    // g_industryRatios holds amounts whose sum follows the industrial zone total. Shrinkage is
    // shared by present size, growth by appeal. Units are not negative here in normal use, so
    // before is above zero when it is the divisor.
    if (before > units) {
        for (int i = 0; i < INDUSTRIES; ++i) {
            // Worked in hundredths so the fraction can be settled by a draw: 50 out of 200 with 10
            // to lose gives 250, a loss of 2 or 3. Each industry rounds separately, so the sum can
            // miss the target slightly, and the next call works from the new sum.
            int64_t x = static_cast<int64_t>(g_industryRatios[i]) * (before - units) * 100 / before;
            int64_t loss = x / 100 + (Rand() % 100 < x % 100 ? 1 : 0);
            g_industryRatios[i] = SaturateToInt32(std::max<int64_t>(0, g_industryRatios[i] - loss));
        }
    } else if (total > 0) {
        for (int i = 0; i < INDUSTRIES; ++i) {
            if (appeal[i] <= 0)
                continue;
            int64_t x = appeal[i] * (units - before) * 100 / total;
            int64_t gain = x / 100 + (Rand() % 100 < x % 100 ? 1 : 0);
            g_industryRatios[i] = SaturateToInt32(g_industryRatios[i] + gain);
        }
    }

    int64_t heavyShare = (static_cast<int64_t>(g_industryRatios[0]) + g_industryRatios[1] + g_industryRatios[2] +
                          g_industryRatios[5]) * 100 / (units + 1);
    // A heavy share below 20 percent gives -1, 20 to 49 gives 0, 50 to 79 gives 1.
    g_heavyIndustryLevel = static_cast<int16_t>(heavyShare < 20 ? -1 : (heavyShare - 20) / 30);
    int64_t largest = 0;
    for (int i = 0; i < INDUSTRIES; ++i)
        largest = std::max<int64_t>(largest, g_industryRatios[i]);
    int64_t m = largest * 100 / (units + 1);
    // A largest industry at 60 percent gives 8, which adds 0.08 to the industrial factor in the
    // next census.
    g_industryConcentration = static_cast<int16_t>(m < 20 ? 0 : std::min<int64_t>(16, (m - 20) / 5));
}

namespace {

// The age groups as signed 64-bit working values.
struct Groups {
    int64_t people[AGE_GROUPS];
    // Health and education are totals over the group, not averages, so they must move together
    // with the people they belong to.
    int64_t health[AGE_GROUPS];
    int64_t education[AGE_GROUPS];

    void Load()
    {
        for (int k = 0; k < AGE_GROUPS; ++k) {
            people[k] = g_ageGroupPopulation[k];
            health[k] = g_ageGroupHealth[k];
            education[k] = g_ageGroupEducation[k];
        }
    }
    // Health and education never go below zero.
    void Store() const
    {
        for (int k = 0; k < AGE_GROUPS; ++k) {
            g_ageGroupPopulation[k] = ClampToUnsigned(people[k]);
            g_ageGroupHealth[k] = ClampToUnsigned(health[k]);
            g_ageGroupEducation[k] = ClampToUnsigned(education[k]);
        }
    }
};

} // namespace

void UpdateAgeGroups()
{
    Groups g;
    g.Load();

    // Places come from whole buildings and funding: a count of 18 at a rate of 100 gives 2 * 100 *
    // 15 / 100 = 30. A remainder below 9 adds nothing.
    int64_t schools = (g_buildingCounts[TILE_SCHOOL] / 9) * static_cast<int64_t>(g_budget->row[BUDGET_SCHOOLS].v[BUDGET_RATE]) * 15 / 100;
    int64_t colleges = (g_buildingCounts[TILE_COLLEGE] / 16) * static_cast<int64_t>(g_budget->row[BUDGET_COLLEGES].v[BUDGET_RATE]) * 50 / 100;
    int64_t hospitals = (g_buildingCounts[TILE_HOSPITAL] / 9) * static_cast<int64_t>(g_budget->row[BUDGET_HEALTH].v[BUDGET_RATE]) * 25 / 100;
    if (Enacted(ORDINANCE_FREE_CLINICS))
        hospitals += g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE] / 400;
    // Ranges from 85 to 100 with the ordinances below, and reaches only newborns covered by
    // hospital places.
    int64_t newbornLife = Enacted(ORDINANCE_ANTI_DRUG) ? 90 : 85;
    if (Enacted(ORDINANCE_CPR))
        newbornLife += 5;
    if (Enacted(ORDINANCE_SMOKING_BAN))
        newbornLife += 5;

    // Deaths: a group whose mean life expectancy is below its lowest age.
    for (int k = 1; k < AGE_GROUPS; ++k) {
        int64_t p = g.people[k];
        if (p <= 0)
            continue;
        // Group k starts at age 5 * k; the loop skips group 0, which would divide by zero. In
        // group 11 a mean of 44 against 55 gives 80 percent, so of 1200 people 20 * 1200 / 24 =
        // 1000 hundredths, or 10, die.
        int64_t lifePercent = (g.health[k] / p) * 100 / (5 * k);
        if (lifePercent >= 100)
            continue;
        int64_t dying = (100 - lifePercent) * p / 24;
        int64_t n = std::min(RandomlyRounded(dying, 100), p);
        if (n <= 0)
            continue;
        // The dead take their share of both totals with them, which leaves the group's averages
        // about the same.
        g.education[k] -= std::min(g.education[k], g.education[k] * n / p);
        g.health[k] -= g.health[k] * n / p;
        g.people[k] -= n;
        // The census has already fixed the population, so each death opens a place that migration
        // has to fill.
        g_populationGain = SaturateToInt32(static_cast<int64_t>(g_populationGain) + n);
    }

    // Ageing, oldest first so that nobody moves two groups in a month.
    int64_t pollution = g_pollutionTotal / (10 * static_cast<int64_t>(g_monthlyTotals[7]) + g_population + 1);
    pollution = std::min<int64_t>(pollution, 3);
    for (int k = AGE_GROUPS - 1; k >= 1; --k) {
        int64_t p = g.people[k - 1];
        if (p <= 0)
            continue;
        // A group spans five years, so about one in 60 moves up each month. The oldest group has
        // no next one and empties only through death or migration.
        int64_t m = std::min(RandomlyRounded(p, 60), p);
        if (m <= 0)
            continue;
        int64_t e = g.education[k - 1] * m / p;
        g.education[k - 1] -= e;
        // Each mover with a school place gains 35 points. The same places serve both school groups
        // in full, so they are not used up by the first.
        if (k == 1 || k == 2)
            e += std::min(schools, m) * 35;
        else if (k == 3)
            e += (e * std::min(colleges, m) / m) / 2;
        if (!Enacted(ORDINANCE_PRO_READING))
            e -= m;
        g.education[k] = std::max<int64_t>(0, g.education[k] + e);
        int64_t h = g.health[k - 1] * m / p;
        g.health[k - 1] -= h;
        g.health[k] = std::max<int64_t>(0, g.health[k] - pollution + h);
        g.people[k - 1] -= m;
        g.people[k] += m;
    }

    // Births to the groups of ages 20-44.
    int64_t parents = 0;
    for (int k = 4; k <= 8; ++k)
        parents += g.people[k];
    int64_t births = RandomlyRounded(parents, 300);
    if (births > 0) {
        // With 20 births, 15 hospital places and a newborn value of 85, the group gains 15 * 85 +
        // 5 * 35 = 1450.
        int64_t covered = std::min(hospitals, births);
        g.health[0] += newbornLife * covered + 35 * (births - covered);
        g.education[0] += static_cast<int64_t>(g_educationQuotient) * births / 5;
        g.people[0] += births;
        g_populationLoss = SaturateToInt32(static_cast<int64_t>(g_populationLoss) + births);
    }

    // Migration balances the month's births and deaths against the census.
    int64_t gain = g_populationGain;
    int64_t loss = g_populationLoss;
    // A census gain of 100 with 10 deaths and 20 births leaves 110 - 20 = 90 people to move in, so
    // the groups together grow by 100.
    if (gain > loss) {
        int64_t left = gain - loss;
        g_populationGain = static_cast<int32_t>(left);
        // The added 1 makes sixteen portions more than enough: 90 gives portions of 6, used up in
        // 15 steps. Groups 4 to 7 are listed twice, so young adults get the most newcomers.
        int64_t portion = left / 16 + 1;
        static const int kOrder[16] = {4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        for (int k : kOrder) {
            if (left <= 0)
                break;
            int64_t a = std::min(portion, left);
            g.people[k] += a;
            g.health[k] += a * (65 - k);
            int64_t schooling = k == 0 ? 17 : k == 1 ? 52 : k == 2 ? 87 : 90 - k;
            g.education[k] += a * schooling;
            left -= a;
            g_populationGain = static_cast<int32_t>(left);
        }
    } else if (loss > gain) {
        int64_t remaining = loss - gain;
        g_populationLoss = static_cast<int32_t>(remaining);
        while (remaining > 0) {
            int64_t atStart = remaining;
            bool anyone = false;
            for (int k = 0; k < AGE_GROUPS && remaining > 0; ++k) {
                int64_t p = g.people[k];
                if (p <= 0)
                    continue;
                anyone = true;
                // Departures follow group size: 100 leaving with a census population of 900 takes
                // 20 from a group of 200.
                int64_t x = static_cast<int64_t>(static_cast<double>(atStart) * static_cast<double>(p) /
                                                 static_cast<double>(remaining + g_population));
                // Without this chance of 1, groups too small for a whole share would never lose
                // anyone and the outer loop might not end.
                if (x == 0) {
                    if ((Rand() & 3) != 0)
                        continue;
                    x = 1;
                }
                x = std::min({x, p, remaining});
                g.health[k] -= static_cast<int64_t>(static_cast<double>(g.health[k]) * x / p);
                g.education[k] -= static_cast<int64_t>(static_cast<double>(g.education[k]) * x / p);
                g.people[k] -= x;
                remaining -= x;
                g_populationLoss = static_cast<int32_t>(remaining);
            }
            // Nobody left to move away: the pass stops.
            if (!anyone)
                break;
        }
    }

    int64_t workers = 0, health = 0, education = 0;
    // The city's averages come from groups 4 to 10 only, so children and older people do not count
    // in them.
    for (int k = 4; k <= 10; ++k) {
        workers += g.people[k];
        health += g.health[k];
        education += g.education[k];
    }
    // Everything above works on the local copy, so leaving before this point would lose the
    // month's changes.
    g.Store();
    if (workers > 0) {
        g_lifeExpectancy = ClampToUnsigned(health / workers);
        g_educationQuotient = ClampToUnsigned(education / workers);
        g_workForcePercent = SaturateToInt32(workers * 100 / (static_cast<int64_t>(g_population) + 1));
    } else {
        g_lifeExpectancy = ClampToUnsigned(health);
        g_educationQuotient = ClampToUnsigned(education);
        g_workForcePercent = 0;
    }
}

void IndustryEraWeights(int32_t weights[11])
{
    // A start year before 1900 (from a file) counts as 1900.
    int era = std::max(0, (g_startYear - 1900) / 50) + std::max<int>(0, g_year) / 50;
    // A start in 1950 with 75 years played gives era 2 and r = 25, an even blend of rows 2 and 3.
    // Row 4 is used unblended because no later row is read.
    int r = std::max<int>(0, g_year) % 50;
    for (int i = 0; i < INDUSTRIES; ++i) {
        if (era >= 4)
            weights[i] = g_industryEraWeights[4][i];
        else
            weights[i] = (g_industryEraWeights[era][i] * (50 - r) + g_industryEraWeights[era + 1][i] * r) / 50;
    }
}

void UpdateDemographics()
{
    UpdateNationalEconomy();
    UpdateNeighbourCities();
    // Must run before UpdateAgeGroups, which counts down the population gain that this step reads.
    UpdateIndustries();
    // An empty city clears its groups so no old residents return later. Life expectancy, education
    // and work force keep their last values.
    if (g_population == 0) {
        for (int k = 0; k < AGE_GROUPS; ++k) {
            g_ageGroupPopulation[k] = 0;
            g_ageGroupHealth[k] = 0;
            g_ageGroupEducation[k] = 0;
        }
        return;
    }
    UpdateAgeGroups();
}
