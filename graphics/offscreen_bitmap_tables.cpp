#include "graphics/offscreen_bitmap.h"

// The sixteen colours of a low-colour screen, by their system index.
const StandardColor g_standardSixteenColors[16] = {
    {0, RGB(0, 0, 0)},         {1, RGB(128, 0, 0)},     {2, RGB(0, 128, 0)},     {3, RGB(128, 128, 0)},
    {4, RGB(0, 0, 128)},       {5, RGB(128, 0, 128)},   {6, RGB(0, 128, 128)},   {7, RGB(128, 128, 128)},
    {8, RGB(192, 192, 192)},   {9, RGB(255, 0, 0)},     {10, RGB(0, 255, 0)},    {11, RGB(255, 255, 0)},
    {12, RGB(0, 0, 255)},      {13, RGB(255, 0, 255)},  {14, RGB(0, 255, 255)},  {15, RGB(255, 255, 255)},
};
