#pragma once
// PNG files of pictures (libpng): an 8-bit picture is written with its colour
// table as the PNG palette, an RGB565 one as 8-bit RGB with each channel
// widened. Reading gives plain RGB pixels, for golden comparisons.

#include "platform/gdi/gdi_objects.h"

#include <cstdint>
#include <string>
#include <vector>

// Pixels as COLORREF values (0x00BBGGRR), row by row from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

// The colours a picture shows.
RgbImage ToRgbImage(const CBitmap& picture);

// Empty on failure (no picture), with the reason in error when given.
std::vector<uint8_t> EncodePng(const CBitmap& picture, std::string* error = nullptr);
bool WritePng(const CBitmap& picture, const std::string& path, std::string* error = nullptr);
// Pictures larger than 4096 x 4096 are refused.
bool DecodePng(const uint8_t* data, size_t size, RgbImage* out, std::string* error = nullptr);
bool ReadPng(const std::string& path, RgbImage* out, std::string* error = nullptr);
