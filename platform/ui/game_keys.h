#pragma once
// The game input library's key list: the virtual keys of the handheld's
// navigation pad and its four application buttons. On the desktop the
// arrow keys are the pad and F1, F2, F3 and F4 are the buttons A, B, C and
// Start.

#include "platform/gdi/gdi_types.h"

#include <cstdint>

struct GXKeyList {
    int16_t vkUp;
    POINT ptUp;
    int16_t vkDown;
    POINT ptDown;
    int16_t vkLeft;
    POINT ptLeft;
    int16_t vkRight;
    POINT ptRight;
    int16_t vkA;
    POINT ptA;
    int16_t vkB;
    POINT ptB;
    int16_t vkC;
    POINT ptC;
    int16_t vkStart;
    POINT ptStart;
};
static_assert(sizeof(GXKeyList) == 96, "the key list is 96 bytes");

constexpr int GX_NORMALKEYS = 0x02;
constexpr int GX_LANDSCAPEKEYS = 0x03;

int GXOpenInput();
int GXCloseInput();
GXKeyList GXGetDefaultKeys(int options);
