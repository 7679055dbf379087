// Constant tables of the thing drawers.
#include "graphics/thing_draw.h"

// Zoom-0 sprite id by thing type: airplane, helicopter, ship, 4, the
// monster's body, explosion, police, fire, boat, four train types, military
// unit, tornado, military aircraft.
const int16_t g_thingSpriteBase[17] = {0,   359, 364, 369, 390, 490, 387, 382, 383,
                                       380, 374, 374, 374, 374, 384, 497, 495};

// Five pictures cover eight headings.
const uint8_t g_headingFrame[8] = {1, 2, 3, 4, 3, 2, 1, 0};
const uint8_t g_headingMirrored[8] = {0, 0, 0, 0, 1, 1, 1, 0};
const uint8_t g_directionFrame[4] = {0, 1, 1, 0};
const uint8_t g_directionMirrored[4] = {0, 0, 1, 1};

const int16_t g_thingVerticalDivisor[3] = {8, 4, 2};
const int16_t g_thingHorizontalDivisor[3] = {4, 2, 1};

// Pose by rail piece index 0-24.
constexpr uint8_t D = TRAIN_POSE_BY_DIRECTION;
const uint8_t g_trainPose[25] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, D, D, D, D, D, 10, 11, 12, 13, 1, 0, 0, 1, 1, 0};
// Pose by drawing direction 0-7 on the pieces that follow the direction.
const uint8_t g_trainPoseByDirection[8] = {0, 17, 1, 16, 0, 17, 1, 16};
// Per pose 0-17.
const uint8_t g_trainFrame[18] = {0, 0, 3, 3, 4, 4, 2, 1, 2, 1, 3, 3, 4, 4, 0, 0, 2, 1};
const uint8_t g_trainMirrored[18] = {0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0};
const int16_t g_trainOffsetX[18] = {0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0};
const int16_t g_trainOffsetY[18] = {0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 8, 8, 6, 6, 0, 0, 0, 6};

const int16_t g_monsterT1[2] = {-15, -3};
const int16_t g_monsterT2[2] = {-24, 14};
const int16_t g_monsterT3[2] = {6, 52};
const int16_t g_monsterT4[2] = {43, 33};
const int16_t g_monsterT5[2] = {-15, 2};
const int16_t g_monsterT6[2] = {-20, 18};
const int16_t g_monsterT7[2] = {6, 32};
const int16_t g_monsterT8[2] = {49, 46};
