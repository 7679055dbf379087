#pragma once
// Bitmap resources that the windows load by name: the budget window's
// BOOK and ADVICE button pictures (up, down, focused).

struct BitmapName {
    const char* name;
    int id;
};
extern const BitmapName g_bitmapNames[6];

// Registers every name with the platform's bitmap loader
// (`LoadBitmapResource` by name); called once at start-up.
void RegisterGameBitmapNames();
