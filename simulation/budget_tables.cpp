#include "simulation/budget.h"

// Per budget line: the yearly divisor (income when positive, cost when
// negative) and the rate a new city starts with.
const int16_t g_budgetRowDivisors[BUDGET_ROWS] = {
    75,    // residential tax
    75,    // commercial tax
    75,    // industrial tax
    75,    // ordinances
    -100,  // bonds
    -1,    // police
    -1,    // fire
    -2,    // health
    -4,    // schools
    -1,    // colleges
    -1000, // roads
    -500,  // highways
    -400,  // bridges
    -250,  // rail
    -250,  // subway
    -250,  // tunnels
};

const int16_t g_budgetDefaultRates[BUDGET_ROWS] = {
    7, 7, 7, // taxes
    1,       // ordinances
    0,       // bonds
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, // services and transport: full funding
};
