#include "windows/budget_dialog.h"
#include "windows/budget_details.h"
#include "windows/ordinances_dialog.h"

#include "simulation/world.h"

// The Budget window's tabs: label, rate field, scroll bar, "%", to-date and
// estimate figures, BOOK and ADVICE.
const BudgetTabControls g_budgetTabControls[BUDGET_TABS] = {
    {110, 102, 440, 505, 200, 210, 134, 135}, {111, 0, 0, 0, 201, 211, 139, 141},
    {112, 0, 0, 0, 202, 212, 140, 142},       {113, 104, 441, 506, 203, 213, 136, 137},
    {114, 105, 442, 507, 204, 214, 138, 125}, {115, 106, 445, 508, 205, 215, 126, 127},
    {116, 107, 443, 509, 206, 216, 128, 129}, {117, 108, 444, 510, 207, 217, 130, 131},
};

// The detail windows' rates: field, scroll bar and budget row.
const BudgetRateControl g_taxRateControls[3] = {
    {202, 442, BUDGET_RES_TAX}, {103, 443, BUDGET_COMM_TAX}, {104, 444, BUDGET_IND_TAX}};
const BudgetRateControl g_educationRateControls[2] = {{214, 447, BUDGET_SCHOOLS}, {216, 446, BUDGET_COLLEGES}};
const BudgetRateControl g_transitRateControls[6] = {
    {206, 443, BUDGET_ROADS}, {204, 445, BUDGET_HIGHWAYS}, {104, 447, BUDGET_BRIDGES},
    {211, 444, BUDGET_RAIL},  {208, 446, BUDGET_SUBWAY},   {105, 448, BUDGET_TUNNELS}};

// The ordinances by bit: label, check box and amount field.
const OrdinanceControls g_ordinanceControls[ORDINANCES] = {
    {601, 148, 152}, {602, 151, 153}, {603, 149, 154}, {604, 150, 155}, {605, 156, 176},
    {606, 157, 177}, {607, 158, 178}, {608, 159, 179}, {609, 164, 160}, {610, 165, 161},
    {611, 166, 162}, {612, 167, 163}, {613, 172, 184}, {614, 173, 185}, {615, 174, 186},
    {616, 175, 187}, {617, 180, 168}, {618, 181, 169}, {619, 182, 170}, {620, 183, 171},
};
const UINT g_ordinanceGroupTotals[ORDINANCE_GROUPS] = {192, 193, 194, 195, 197};
