#include "windows/analyze_dialog.h"

// {upper bound, category}: 1 transportation, 2 power, 3 water, 4 residential,
// 5 commercial, 6 industrial, 7 ports and airports, 8 education, 9 health
// and safety, 10 recreation, 11 arcologies, 0 not counted.
const LandUseRow g_landUseTable[LAND_USE_ROWS] = {
    {14, 10},  {29, 2},   {112, 1},  {124, 4},  {132, 5},  {136, 6},  {140, 0},  {148, 4},
    {158, 5},  {166, 6},  {174, 0},  {178, 4},  {188, 5},  {194, 6},  {198, 0},  {208, 2},
    {212, 9},  {213, 8},  {214, 10}, {215, 8},  {216, 10}, {217, 9},  {218, 8},  {220, 10},
    {221, 3},  {233, 7},  {235, 1},  {236, 3},  {238, 1},  {243, 7},  {244, 0},  {245, 3},
    {246, 8},  {247, 7},  {248, 4},  {249, 10}, {250, 7},  {251, 3},  {255, 11}, {0, 10},
};
