#pragma once
// The budget's constant tables.

#include "simulation/world.h"

extern const int16_t g_budgetRowDivisors[BUDGET_ROWS];
extern const int16_t g_budgetDefaultRates[BUDGET_ROWS];
