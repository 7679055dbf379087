/*
 * Ties each build menu command id to the tool group and item it selects, with the element count
 * kept beside it for code that sees just the extern declaration. It is constant data with no order
 * of calls to respect.
 */
#include "shell/menu_commands.h"

#include "simulation/city_state.h"

// The ids 32831 to 32883 each occur once but not in rising order: 32850 to 32852 stand before
// 32838. A lookup has to compare ids, not use id - 32831 as an index. The two negative items open
// a chooser and must not index a tool table.
const BuildMenuCommand g_buildMenuCommands[] = {
    {32831, TOOL_BULLDOZE, 0}, {32832, TOOL_BULLDOZE, 1}, {32833, TOOL_BULLDOZE, 2}, {32834, TOOL_BULLDOZE, 3},
    {32835, TOOL_BULLDOZE, 4}, {32836, TOOL_STREAM, 0},   {32837, TOOL_STREAM, 1},   {32850, TOOL_REDALERT, 0},
    {32851, TOOL_REDALERT, 1}, {32852, TOOL_REDALERT, 2}, {32838, TOOL_POWER, 0},
    {32839, TOOL_POWER, BUILD_ITEM_POWER_PLANT_CHOOSER},  {32840, TOOL_WATER, 0},    {32841, TOOL_WATER, 1},
    {32842, TOOL_WATER, 2},    {32843, TOOL_WATER, 3},    {32844, TOOL_WATER, 4},    {32845, TOOL_BUILDINGS, 0},
    {32846, TOOL_BUILDINGS, 1}, {32847, TOOL_BUILDINGS, 2}, {32848, TOOL_BUILDINGS, 3},
    {32849, TOOL_BUILDINGS, BUILD_ITEM_ARCOLOGY_CHOOSER}, {32853, TOOL_ROADS, 0},    {32854, TOOL_ROADS, 1},
    {32855, TOOL_ROADS, 2},    {32856, TOOL_ROADS, 3},    {32857, TOOL_ROADS, 4},    {32858, TOOL_RR, 0},
    {32859, TOOL_RR, 1},       {32860, TOOL_RR, 2},       {32861, TOOL_RR, 3},       {32862, TOOL_RR, 4},
    {32863, TOOL_PORT, 0},     {32864, TOOL_PORT, 1},     {32865, TOOL_RES, 0},      {32866, TOOL_RES, 1},
    {32867, TOOL_COMM, 0},     {32868, TOOL_COMM, 1},     {32869, TOOL_IND, 0},      {32870, TOOL_IND, 1},
    {32871, TOOL_EDU, 0},      {32872, TOOL_EDU, 1},      {32873, TOOL_EDU, 2},      {32874, TOOL_EDU, 3},
    {32875, TOOL_EM, 0},       {32876, TOOL_EM, 1},       {32877, TOOL_EM, 2},       {32878, TOOL_EM, 3},
    {32879, TOOL_REC, 0},      {32880, TOOL_REC, 1},      {32881, TOOL_REC, 2},      {32882, TOOL_REC, 3},
    {32883, TOOL_REC, 4},
};
// Counted here, where the array's size is known.
const int g_buildMenuCommandCount = int(sizeof(g_buildMenuCommands) / sizeof(g_buildMenuCommands[0]));
