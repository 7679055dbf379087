#include "simulation/facilities.h"

// Facility class of each special building id 198-255.
const uint8_t g_facilityClassById[58] = {
    21, 21,                   // 198, 199 hydro power (shared record 5)
    20,                       // 200 wind power (shared record 4)
    1, 1, 1, 1, 1, 1, 1,      // 201-207 power plants
    2,                        // 208 City Hall
    3,                        // 209 hospital
    4,                        // 210 police station
    5,                        // 211 fire station
    23,                       // 212 museum (shared record 7)
    22,                       // 213 big park (shared record 6)
    6,                        // 214 school
    7,                        // 215 stadium
    8,                        // 216 prison
    9,                        // 217 college
    10,                       // 218 zoo
    11,                       // 219 statue
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 220-232
    19,                       // 233 subway station (shared record 3)
    0, 0,                     // 234, 235
    17,                       // 236 bus depot (shared record 1)
    18,                       // 237 rail depot (shared record 2)
    0, 0, 0, 0, 0,            // 238-242
    12,                       // 243 Mayor's House
    13,                       // 244 water treatment
    24,                       // 245 library (shared record 8)
    0, 0,                     // 246, 247
    25,                       // 248 marina (shared record 9)
    0,                        // 249
    14,                       // 250 desalinization
    15, 15, 15, 15,           // 251-254 arcologies
    16,                       // 255 the dome
};

// The five info lines of each class: string id - 900, -1 for no line.
const int16_t g_facilityTextIds[26][5] = {
    {-1, -1, -1, -1, -1},  // 0: no record
    {60, 72, 16, -1, -1},  // 1 power plants
    {45, 29, -1, -1, -1},  // 2 City Hall
    {25, 65, 43, 52, 20},  // 3 hospital
    {62, 41, 22, -1, 19},  // 4 police
    {51, 50, 70, -1, 19},  // 5 fire station
    {35, 74, 76, 52, 20},  // 6 school
    {36, 24, 58, 10, 82},  // 7 stadium
    {34, 56, 53, 48, 11},  // 8 prison
    {38, 24, 76, 52, 20},  // 9 college
    {66, 18, 17, 63, -1},  // 10 zoo
    {54, 59, 28, 67, -1},  // 11 statue
    {21, 28, 47, 44, -1},  // 12 Mayor's House
    {37, -1, 78, 77, -1},  // 13 water treatment
    {71, 73, 46, -1, -1},  // 14 desalinization
    {42, 69, 30, -1, 40},  // 15 arcologies
    {80, 79, 57, 39, 31},  // 16 dome
    {32, 33, 64, 12, 1},   // 17 buses
    {68, 64, -1, 12, 3},   // 18 rail
    {75, 64, -1, 12, 4},   // 19 subway
    {81, 61, -1, 13, 9},   // 20 wind
    {55, 61, -1, 13, 8},   // 21 hydro
    {23, 15, 47, 12, 2},   // 22 parks
    {23, 49, -1, 14, 7},   // 23 museums
    {24, 27, 52, 14, 5},   // 24 libraries
    {26, -1, -1, 14, 6},   // 25 marinas
};

// Capacity in MW of power plants 201-207: gas, oil, nuclear, solar,
// microwave, fusion, coal.
const int16_t g_plantCapacity[7] = {50, 220, 500, 50, 1600, 2500, 200};

// The power tool's item of plants 201-207, whose price renews a worn-out one.
const int16_t g_plantToolItem[7] = {5, 4, 6, 8, 9, 10, 2};

// Design capacity in thousands of arcologies 251-254: Harbour, Forest, Mesa,
// Launch.
const int16_t g_arcologyCapacity[4] = {55, 30, 45, 65};
