#include "shell/main_frame.h"

// The typed code words. Each row: the letters as stored, then for every
// typed position the index of the stored letter expected there (-1 after
// the last letter of a word shorter than 9). Rows 2-6 keep their first
// letter in front and the rest reversed.
const CodeWord g_codeWords[CODE_WORDS] = {
    {"vorp", {0, 1, 2, 3, -1, -1, -1, -1, -1}},      // a bond at 25 % interest
    {"bilt", {0, 1, 2, 3, -1, -1, -1, -1, -1}},      // 250 dollars (and rarely a fire storm)
    {"pstneser", {0, 7, 6, 5, 4, 3, 2, 1, -1}},      // typed "presents": every reward building
    {"nhao", {0, 3, 2, 1, -1, -1, -1, -1, -1}},      // typed "noah": a major flood
    {"heriflle", {0, 7, 6, 5, 4, 3, 2, 1, -1}},      // typed "hellfire": a fire storm
    {"dunemgube", {0, 8, 7, 6, 5, 4, 3, 2, 1}},      // typed "debugmenu": the Debug menu
    {"gsnosirra", {0, 8, 7, 6, 5, 4, 3, 2, 1}},      // typed "garrisons": the military base offer
    {"tumz", {0, 1, 2, 3, -1, -1, -1, -1, -1}},      // the credits
};

const InfoWindowEntry g_infoWindows[INFO_WINDOWS] = {
    {128, 23, 32786}, // Population
    {152, 25, 32788}, // Graphs
    {157, 24, 32789}, // Neighbours
    {160, 26, 32787}, // Industry
    {246, 22, 32783}, // City Map
};
