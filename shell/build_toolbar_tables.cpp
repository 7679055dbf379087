#include "shell/build_toolbar.h"

const int32_t g_buildButtonImageSizes[BUILD_BUTTONS][2] = {
    {23, 23}, {23, 23}, {23, 23}, {23, 23}, {23, 23}, {23, 23}, // page 0: bulldozer .. rewards
    {23, 23}, {23, 23}, {23, 23}, {23, 23}, {23, 23}, {23, 23}, // page 1: roads .. industrial
    {23, 23}, {23, 23}, {23, 23}, {29, 22}, {29, 22},           // page 2: services, sign, query
    {29, 21}, {29, 21}, {23, 23}, {23, 23}, {23, 23},           // page 3: rotation, zoom, centre
    {23, 19}, {23, 19}, {23, 19}, {23, 19}, {23, 19}, {23, 19}, // page 4: windows, budget
    {33, 14}, {33, 14}, {33, 14}, {33, 14}, {43, 14}, {22, 14}, // page 5: layers
};

const RECT g_buildButtonRects[BUILD_BUTTONS] = {
    {1, 1, 30, 30},         {30, 1, 59, 30},     {59, 1, 88, 30},     {93, 1, 122, 30},
    {122, 1, 151, 30},      {151, 1, 180, 30},   {201, 1, 230, 30},   {230, 1, 259, 30},
    {259, 1, 288, 30},      {293, 1, 322, 30},   {322, 1, 351, 30},   {351, 1, 380, 30},
    {401, 1, 430, 30},      {430, 1, 459, 30},   {459, 1, 488, 30},   {510, 1, 544, 29},
    {544, 1, 578, 29},      {580, 2, 614, 29},   {614, 2, 648, 29},   {652, 1, 681, 30},
    {681, 1, 710, 30},      {710, 1, 739, 30},   {762, 3, 791, 28},   {792, 3, 821, 28},
    {822, 3, 851, 28},      {852, 3, 881, 28},   {881, 3, 910, 28},   {911, 3, 940, 28},
    {956, 6, 988, 25},      {988, 6, 1020, 25},  {1020, 6, 1052, 25}, {1052, 6, 1084, 25},
    {1088, 4, 1136, 27},    {61123, 1, 61151, 21},
};

const int32_t g_buildButtonPages[BUILD_BUTTONS] = {
    0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5,
};

const int32_t g_buildPageFirstButtons[BUILD_PAGES] = {0, 6, 12, 17, 22, 28};

// Bulldozer and power lines always take item 0, the zones their dense item,
// the rewards group its remembered item; the others the group's current item.
const int8_t g_buildQuickTapItems[15] = {0, -1, -1, 0, -1, -2, -1, -1, -1, 1, 1, 1, -1, -1, -1};

const int32_t g_buildInfoWindowIds[5] = {246, 128, 157, 152, 160};

const int16_t g_toolCursorIds[18] = {2, 3, 28, 8, 19, 24, 21, 22, 25, 4, 5, 6, 7, 20, 26, 27, 23, 11};
const int16_t g_terrainCursorIds[10] = {0, 12, 13, 14, 15, 16, 17, 3, 18, 11};
