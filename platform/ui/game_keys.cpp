/*
 * Hands out the virtual keys of the pad and the buttons, turned for landscape, and keeps one flag
 * for whether input is open.
 */
#include "platform/ui/game_keys.h"

#include "platform/ui/messages.h"

namespace {
bool g_inputOpen = false;
}

int GXOpenInput()
{
    g_inputOpen = true;
    return 1;
}

int GXCloseInput()
{
    // The result is 1 only when this call ends an open state; a second close gives 0.
    bool was = g_inputOpen;
    g_inputOpen = false;
    return was ? 1 : 0;
}

GXKeyList GXGetDefaultKeys(int options)
{
    GXKeyList keys{};
    bool landscape = options == GX_LANDSCAPEKEYS;
    // In landscape the pad turns with the screen.
    keys.vkUp = int16_t(landscape ? VK_RIGHT : VK_UP);
    keys.vkDown = int16_t(landscape ? VK_LEFT : VK_DOWN);
    keys.vkLeft = int16_t(landscape ? VK_UP : VK_LEFT);
    keys.vkRight = int16_t(landscape ? VK_DOWN : VK_RIGHT);
    keys.vkA = int16_t(VK_APP1);
    keys.vkB = int16_t(VK_APP2);
    keys.vkC = int16_t(VK_APP3);
    keys.vkStart = int16_t(VK_APP4);
    return keys;
}
