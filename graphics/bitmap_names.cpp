/*
 * Feeds the six fixed name and id pairs to the platform's bitmap loader, in table order.
 */
#include "graphics/bitmap_names.h"

#include "platform/gdi/bmp.h"

const BitmapName g_bitmapNames[6] = {{"BOOKU", 3001}, {"BOOKD", 3002}, {"BOOKF", 3003},
                                     {"ADVICEU", 3004}, {"ADVICED", 3005}, {"ADVICEF", 3006}};

void RegisterGameBitmapNames()
{
    for (const BitmapName& b : g_bitmapNames)
        RegisterBitmapName(b.name, b.id);
}
