#pragma once
// The budget: the monthly and yearly bookkeeping, bonds, taxes and
// ordinances.

#include "simulation/ordinances.h"
#include "simulation/world.h"

#include <cstdint>

// Per budget line: the yearly divisor (income when positive, cost when
// negative) and the rate a new city starts with.
extern const int16_t g_budgetRowDivisors[BUDGET_ROWS];
extern const int16_t g_budgetDefaultRates[BUDGET_ROWS];

constexpr int32_t BOND_VALUE = 10000;

// Monthly amount of an ordinance (0-19) from the current tax bases.
int32_t GetOrdinanceAmount(int ordinance);
// The monthly amount of every enacted ordinance together.
int32_t EnactedOrdinanceAmount();
// Asks and issues one bond at `rate` percent.
void IssueBond(int rate);
// Asks and repays the oldest bond.
void RepayOldestBond();
// Moves all 11 industry tax rates by delta (kept in 0-20) and sets the
// industrial tax rate to their rounded mean.
void AdjustTaxRates(int delta);
// The current bases of every line from the building counts, bonds and
// ordinances.
void ComputeBudgetBases();
