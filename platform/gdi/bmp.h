#pragma once
// Bitmaps in the device-independent bitmap format: resources (a packed DIB,
// the 40-byte info header, the colours and the pixels, or a whole file
// starting with "BM"), and bitmap files on disk. Indexed pictures of 1, 4 and
// 8 bits load into an 8-bit picture with their colour table (the rest of the
// 256 entries black); 16-, 24- and 32-bit ones into an RGB565 picture.
//
// Every count and size in a header is checked against the data that is
// really there: a colour count above 256 or beyond the data, an image size
// beyond the data or a picture larger than 4096 x 4096 is refused.

#include "platform/gdi/gdi_objects.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fields of a bitmap header as they were read.
struct BmpInfo {
    int32_t width = 0;
    int32_t height = 0;          // as stored: > 0 bottom-up, < 0 top-down
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t colorsUsed = 0;
    std::vector<RGBQUAD> colors;  // the colours read (at most 256)
    size_t pixelOffset = 0;       // from the start of the data
};

// Reads the headers and the colour table. False with a reason on anything
// damaged or unsupported (compressed pictures are unsupported).
bool ParseBmpHeader(const uint8_t* data, size_t size, BmpInfo* info, std::string* error = nullptr);

// Decodes a bitmap into a new top-down picture; false leaves the picture empty.
bool DecodeBmp(const uint8_t* data, size_t size, CBitmap* out, std::string* error = nullptr);
// Reads and decodes a bitmap file.
bool LoadBitmapFile(const std::string& path, CBitmap* out, std::string* error = nullptr);

// The About box's background reader: an 8-bit bitmap file read the way its
// header describes it. When the file does not start with "BM" it starts with
// the 40-byte info header; as many colours as the colour-count field gives
// are read (none for 0, at most the 256 the table holds, the rest black);
// the image-size field's worth of bytes is taken from the end of the file
// (none for 0, at most what the picture and the file hold) and the stored
// bottom-up rows are turned top-down. False with a reason for a file that is
// not an 8-bit bitmap of a sane size; the picture is then left empty.
bool LoadBitmapFileByHeader(const std::string& path, CBitmap* out, std::string* error = nullptr);

// Resources of type "BITMAP": by number, or by a name registered for a number
// (names compare without case).
bool LoadBitmapResource(int id, CBitmap* out, std::string* error = nullptr);
bool LoadBitmapResource(std::string_view name, CBitmap* out, std::string* error = nullptr);
void RegisterBitmapName(std::string_view name, int id);
// The number registered for a name, -1 when none.
int FindBitmapName(std::string_view name);

// A bitmap file (with the 14-byte file header) of an 8-bit picture: bottom-up
// rows and the full 256-colour table; the generators in tools/ use it.
std::vector<uint8_t> EncodeBmp8(const CBitmap& picture);
