#include "windows/newspaper_window.h"

// The page's eleven areas in page pixels (left, top, right, bottom); the
// three layouts differ only in the date line's width.
#define PAPER_LAYOUT(dateRight)                                                                                       \
    {                                                                                                                 \
        {0, 6, 215, 45}, {5, 28, dateRight, 40}, {102, 28, 210, 40}, {30, 63, 185, 163}, {0, 45, 215, 63},            \
            {107, 350, 215, 448}, {107, 458, 215, 557}, {0, 163, 215, 241}, {0, 241, 215, 320}, {0, 350, 107, 448},   \
            {0, 458, 107, 557},                                                                                       \
    }
const RECT g_paperRects[PAPER_LAYOUTS][PAPER_AREAS] = {PAPER_LAYOUT(148), PAPER_LAYOUT(76), PAPER_LAYOUT(76)};
#undef PAPER_LAYOUT

// Character height of each area's text (the picture has none).
const int16_t g_paperFontHeights[PAPER_AREAS] = {18, 10, 10, 0, 15, 12, 12, 10, 10, 10, 10};
// 0 left, 1 centred, 2 right.
const int16_t g_paperAlignments[PAPER_AREAS] = {1, 0, 2, 0, 1, 0, 0, 1, 1, 1, 1};

// The lead story's picture by its kind: 400-411, 0 = one drawn at random.
const int16_t g_storyPictures[68] = {
    0,   0,   404, 404, 405, 402, 406, 0,   0,   0,   // 0-9
    0,   404, 406, 408, 0,   0,   410, 401, 411, 0,   // 10-19
    0,   0,   408, 0,   408, 409, 400, 406, 408, 408, // 20-29
    408, 411, 411, 409, 403, 411, 410, 404, 402, 403, // 30-39
    407, 0,   0,   0,   0,   411, 403, 410, 408, 403, // 40-49
    403, 403, 411, 411, 403, 403, 403, 403, 411, 410, // 50-59
    401, 411, 404, 407, 407, 0,   0,   0,             // 60-67
};

// The five prices by era, the same in every price row: "One Cent" ... "Five Dollars".
const int16_t g_paperPriceIds[3][5] = {{377, 378, 379, 380, 381}, {377, 378, 379, 380, 381}, {377, 378, 379, 380, 381}};
// "Picayune", "Courier", "Herald", "Journal", "Times", "Chronicle".
const int16_t g_paperNameIds[6] = {360, 361, 362, 363, 364, 365};
// "Orrin's Opinion", "Editor's Corner", "Commentary", "Opinion Poll", "Survey", "MisTov's Advice".
const int16_t g_columnTitleIds[6] = {354, 355, 356, 357, 358, 359};
// "Weather Corner" ... "Weather Talk".
const int16_t g_weatherTitleIds[6] = {347, 348, 349, 350, 351, 352};
// "Traffic %d%%" ... "Health %d%%", by the poll's problem number.
const int16_t g_pollLineIds[7] = {367, 368, 369, 370, 371, 372, 373};
// The column's story: an opinion, two editorials, two polls, the advice.
const int16_t g_columnStoryKinds[6] = {42, 43, 43, 44, 44, 45};
// The music the paper plays while it is open.
const int16_t g_paperMusic[5] = {200, 196, 201, 202, 197};
