// The generated bitmaps: every one the windows and tool bars load decodes
// as an 8-bit picture of its size in the game palette, and a contact sheet
// of all of them.
#include "bitmaps.h"

#include "graphics/bitmap_names.h"
#include "graphics/palette.h"
#include "platform/gdi/bmp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Id, width and height (0 where any size serves).
struct Expected {
    int id, width, height;
};
// A width of 0 drops only the size check: such a bitmap must still load, have 8 bits and carry the
// game palette.
const Expected kBitmaps[] = {
    {2, 865, 23},    {261, 865, 23},  {207, 544, 19},  {265, 544, 19},  {133, 240, 320}, {134, 240, 320},
    {211, 240, 320}, {150, 155, 100}, {151, 155, 100}, {152, 155, 100}, {153, 155, 100}, {154, 155, 100},
    {155, 155, 100}, {156, 155, 100}, {157, 155, 100}, {158, 155, 100}, {159, 155, 100}, {160, 155, 100},
    {161, 155, 100}, {206, 106, 53},  {162, 128, 448}, {163, 0, 0},     {178, 14, 154},  {247, 234, 20},
    {189, 0, 0},     {190, 0, 0},     {191, 0, 0},     {192, 0, 0},     {193, 0, 0},     {194, 0, 0},
    {195, 0, 0},     {197, 0, 0},     {198, 0, 0},     {199, 0, 0},     {200, 0, 0},     {201, 0, 0},
    {202, 0, 0},     {203, 0, 0},     {204, 0, 0},     {213, 0, 0},     {214, 0, 0},     {218, 0, 0},
    {219, 0, 0},
};

} // namespace

int ValidateBitmaps()
{
    int faults = 0;
    PALETTEENTRY game[256];
    // Without the palette there is nothing to compare with, so the run ends here as failed.
    if (!LoadGamePaletteColors(game)) {
        std::fprintf(stderr, "bitmaps: no game palette\n");
        return 1;
    }
    // Reports the first fault of a bitmap and leaves, so each bitmap adds at most one to the
    // count. The order matters: the colour table is read only once the bitmap is known to have
    // loaded and to be indexed.
    auto check = [&](const std::string& what, bool ok, const CBitmap& b, const std::string& error, int w, int h) {
        if (!ok) {
            std::fprintf(stderr, "bitmap %s: %s\n", what.c_str(), error.c_str());
            ++faults;
            return;
        }
        if (!b.IsIndexed() || (w && (b.GetWidth() != w || b.GetHeight() != h))) {
            std::fprintf(stderr, "bitmap %s: %d x %d, %d bits; expected %d x %d, 8 bits\n", what.c_str(), b.GetWidth(),
                         b.GetHeight(), b.GetBitsPerPixel(), w, h);
            ++faults;
            return;
        }
        const RGBQUAD* t = b.GetColorTable();
        // All 256 entries must match, even those no pixel uses, because the pixels are later shown
        // by index through the game palette and not through the bitmap's own table.
        for (int i = 0; i < 256; ++i)
            if (t[i].rgbRed != game[i].peRed || t[i].rgbGreen != game[i].peGreen || t[i].rgbBlue != game[i].peBlue) {
                std::fprintf(stderr, "bitmap %s: colour %d is not the game palette's\n", what.c_str(), i);
                ++faults;
                return;
            }
    };
    for (const Expected& e : kBitmaps) {
        CBitmap b;
        std::string error;
        const bool ok = LoadBitmapResource(e.id, &b, &error);
        check(std::to_string(e.id), ok, b, error, e.width, e.height);
    }
    // The names are registered before the loop that loads by name. BitmapSheet loads the same
    // entries by id and does without this.
    RegisterGameBitmapNames();
    for (const BitmapName& n : g_bitmapNames) {
        CBitmap b;
        std::string error;
        const bool ok = LoadBitmapResource(n.name, &b, &error);
        check(n.name, ok, b, error, 0, 0);
    }
    std::printf("%zu bitmaps checked, %d faults\n", std::size(kBitmaps) + std::size(g_bitmapNames), faults);
    return faults ? 1 : 0;
}

// Lays the bitmaps out in rows from left to right, in two passes: the first finds each one's place
// and the sheet's height, the second copies the pixels. One that does not load or is not 8-bit is
// left out without a message, since reporting is ValidateBitmaps' task.
std::vector<uint8_t> BitmapSheet(int* width, int* height)
{
    std::vector<const Expected*> shown;
    std::vector<CBitmap> pics;
    for (const Expected& e : kBitmaps) {
        // These two have the same sizes as 2 and 207, which are on the sheet.
        if (e.id == 261 || e.id == 265)
            continue;
        CBitmap b;
        if (LoadBitmapResource(e.id, &b) && b.IsIndexed())
            pics.push_back(std::move(b));
    }
    for (const BitmapName& n : g_bitmapNames) {
        CBitmap b;
        if (LoadBitmapResource(n.id, &b) && b.IsIndexed())
            pics.push_back(std::move(b));
    }
    const int w = 900;
    int x = 4, y = 4, rowH = 0;
    std::vector<std::pair<int, int>> at;
    for (const CBitmap& b : pics) {
        // Bitmap 2, 865 wide, starts at 4 and leaves x at 875. Bitmap 207 no longer fits, so it
        // goes to x 4 and y 4 + 23 + 6 = 33. A bitmap may be at most 892 wide to fit between the
        // margins.
        if (x + b.GetWidth() + 4 > w) {
            x = 4, y += rowH + 6, rowH = 0;
        }
        at.push_back({x, y});
        x += b.GetWidth() + 6;
        rowH = std::max(rowH, b.GetHeight());
    }
    // The last row is never closed by a wrap, so its height is added here.
    const int h = y + rowH + 4;
    std::vector<uint8_t> pic(static_cast<size_t>(w * h), 57);
    for (size_t i = 0; i < pics.size(); ++i) {
        CBitmap& b = pics[i];
        // Copied row by row, as the sheet's rows are 900 bytes long and the bitmap's are not. `at`
        // and `pics` run in step, so the same index serves both.
        for (int r = 0; r < b.GetHeight(); ++r)
            std::memcpy(&pic[static_cast<size_t>((at[i].second + r) * w + at[i].first)], b.Row(r), static_cast<size_t>(b.GetWidth()));
    }
    *width = w, *height = h;
    return pic;
}
