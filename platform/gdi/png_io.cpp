// PNG encoding and decoding through libpng's simplified and memory interfaces.
#include "platform/gdi/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Lets callers pass null for error when they don't want the reason.
void SetError(std::string* error, const std::string& text)
{
    if (error) {
        *error = text;
    }
}

// libpng calls this with each finished piece of the stream, so the PNG grows in the vector that
// EncodePng registers as the io pointer. The vector must outlive the write struct.
void WriteToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

}  // namespace

// Takes each colour from GetPixelColor, so indexed and direct-colour pictures come out in the same
// form and can be compared with a decoded PNG.
RgbImage ToRgbImage(const CBitmap& picture)
{
    RgbImage image;
    image.width = picture.GetWidth();
    image.height = picture.GetHeight();
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = picture.GetPixelColor(x, y);
        }
    }
    return image;
}

std::vector<uint8_t> EncodePng(const CBitmap& picture, std::string* error)
{
    std::vector<uint8_t> out;
    if (!picture.IsValid()) {
        SetError(error, "no picture");
        return out;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures: info stays null when png itself could not be made, and libpng's
    // destroy call accepts a null struct.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(error, "out of memory");
        return out;
    }
    int width = picture.GetWidth(), height = picture.GetHeight();
    std::vector<uint8_t> row(size_t(width) * 3);
    // With no error handler given, libpng reports a failure by jumping back here, so this must
    // come before the calls that write. Both vectors are built above it so that the jump skips no
    // destructor. The empty result drops bytes already collected, since WritePng takes empty to
    // mean failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SetError(error, "PNG encoding failed");
        return {};
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    bool indexed = picture.IsIndexed();
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        // All 256 entries are copied whatever the picture uses, so the colour table must hold that
        // many and every 8-bit index has a palette entry.
        png_color colors[256];
        const RGBQUAD* table = picture.GetColorTable();
        for (int i = 0; i < 256; ++i) {
            colors[i] = png_color{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue};
        }
        png_set_PLTE(png, info, colors, 256);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        if (indexed) {
            // Indices go out unchanged, one byte per pixel, so the palette order above must match
            // the picture's table.
            png_write_row(png, const_cast<png_bytep>(picture.Row(y)));
        } else {
            for (int x = 0; x < width; ++x) {
                COLORREF c = picture.GetPixelColor(x, y);
                row[size_t(3 * x)] = GetRValue(c);
                row[size_t(3 * x + 1)] = GetGValue(c);
                row[size_t(3 * x + 2)] = GetBValue(c);
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WritePng(const CBitmap& picture, const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes = EncodePng(picture, error);
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // One test covers both steps: a file that failed to open also leaves the stream failed after
    // the write.
    if (!file) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, RgbImage* out, std::string* error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        SetError(error, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    // Only the header has been read so far, so the limit applies before the pixel buffer is
    // allocated. At 4096 x 4096 that buffer takes 4096 * 4096 * 3 = 50331648 bytes.
    if (image.width > 4096 || image.height > 4096) {
        png_image_free(&image);
        SetError(error, "picture too large");
        return false;
    }
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
    // Row stride 0 means tightly packed rows from the top. With no background given, libpng blends
    // transparent pixels over what the buffer holds, here zeros, so they turn black.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        SetError(error, image.message);
        png_image_free(&image);
        return false;
    }
    // out is first touched here, so a failed decode leaves the caller's image as it was.
    out->width = int(image.width);
    out->height = int(image.height);
    out->pixels.resize(size_t(out->width) * size_t(out->height));
    for (size_t i = 0; i < out->pixels.size(); ++i) {
        out->pixels[i] = RGB(buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]);
    }
    return true;
}

bool ReadPng(const std::string& path, RgbImage* out, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SetError(error, "cannot open " + path);
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodePng(bytes.data(), bytes.size(), out, error);
}
