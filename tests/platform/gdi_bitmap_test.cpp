/*
 * Hand-builds small uncompressed bitmaps byte by byte and checks what the readers make of them:
 * sizes, indexes, colours and refusals. PackedDib supplies the bytes for DecodeBmp, for the
 * resource registry and for LoadBitmapFileByHeader; two further tests fill a CBitmap themselves
 * and send it through an encoder and back. Damaged input is made by overwriting header fields at
 * fixed offsets, so those tests depend on the field order PackedDib writes. Tests that need a file
 * put it in the test temp directory and remove it again.
 */
#include "platform/core/resources.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/png_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

// Appends the low 16 bits of v, low byte first; higher bits are dropped, so a caller may pass a
// wider value.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Low half first, which together with Put16 gives little-endian order: 0x01020304 is stored as 04
// 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A packed bitmap (info header, colours, pixels) with rows given top first;
// each row is padded to 4 bytes here.
std::vector<uint8_t> PackedDib(int width, int height, int bpp, uint32_t colorCount,
                               const std::vector<std::vector<uint8_t>>& rowsTopFirst, bool bottomUp = true)
{
    std::vector<uint8_t> out;
    // The header length comes first, at offset 0. The fields the tests later overwrite follow at 4
    // (width), 8 (height), 14 (depth), 16 (compression), 20 (image size) and 32 (colour count).
    Put32(out, 40);
    Put32(out, uint32_t(width));
    // A negative height marks rows stored top first. The cast keeps its two's complement bits, so
    // -1 is written as FF FF FF FF.
    Put32(out, uint32_t(bottomUp ? height : -height));
    Put16(out, 1);
    Put16(out, uint32_t(bpp));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, colorCount);
    Put32(out, 0);
    for (uint32_t i = 0; i < colorCount; ++i) {
        // Colour i: blue i, green 2i, red 3i.
        out.push_back(uint8_t(i));
        // Doubling and tripling wrap at 256: colour 200 gets green 400 - 256 = 144 and red 600 -
        // 512 = 88.
        out.push_back(uint8_t(2 * i));
        out.push_back(uint8_t(3 * i));
        out.push_back(0);
    }
    for (int r = 0; r < height; ++r) {
        // For a bottom-up picture the last row given is written first: with height 2, r = 0 takes
        // row 1 and r = 1 takes row 0.
        const auto& row = rowsTopFirst[size_t(bottomUp ? height - 1 - r : r)];
        out.insert(out.end(), row.begin(), row.end());
        // The outer modulo matters for rows that already fit: 3 bytes get 1 byte of padding, while
        // 4 bytes get 0 rather than 4.
        out.insert(out.end(), (4 - row.size() % 4) % 4, 0);
    }
    return out;
}

}  // namespace

TEST(GdiBitmaps, EightBitBottomUpRowsLoadTopDown)
{
    auto dib = PackedDib(3, 2, 8, 256, {{1, 2, 3}, {4, 5, 6}});
    CBitmap picture;
    std::string error;
    ASSERT_TRUE(DecodeBmp(dib.data(), dib.size(), &picture, &error)) << error;
    ASSERT_EQ(picture.GetWidth(), 3);
    ASSERT_EQ(picture.GetHeight(), 2);
    EXPECT_TRUE(picture.IsIndexed());
    EXPECT_EQ(picture.GetPixelValue(0, 0), 1u);
    EXPECT_EQ(picture.GetPixelValue(2, 1), 6u);
    // Pixel (1, 0) holds index 2, whose colour is blue 2, green 4, red 6. A reader that mixed up
    // the channel order would fail here.
    EXPECT_EQ(picture.GetPixelColor(1, 0), RGB(6, 4, 2));
    // Three one-byte pixels are rounded up to a 4-byte row.
    EXPECT_EQ(picture.GetPitch(), 4);
}

TEST(GdiBitmaps, SmallerDepthsAndTrueColourDecode)
{
    // 4 bits, top-down, 16 colours: pixels 1, 15, 7.
    auto four = PackedDib(3, 1, 4, 16, {{0x1F, 0x70}}, false);
    CBitmap picture;
    ASSERT_TRUE(DecodeBmp(four.data(), four.size(), &picture));
    // The high half of a byte is the left pixel: 0x1F gives 1 then 15, and the 7 of 0x70 is the
    // third pixel, its low half being unused.
    EXPECT_EQ(picture.GetPixelValue(0, 0), 1u);
    EXPECT_EQ(picture.GetPixelValue(1, 0), 15u);
    EXPECT_EQ(picture.GetPixelValue(2, 0), 7u);
    // Only 16 colours were supplied, so entries past them must read black rather than leftover
    // memory.
    EXPECT_EQ(ColorOf(picture.GetColorTable()[200]), RGB(0, 0, 0));
    // 1 bit, two colours.
    auto one = PackedDib(10, 1, 1, 2, {{0xA0, 0x40}});
    ASSERT_TRUE(DecodeBmp(one.data(), one.size(), &picture));
    // The highest bit is the leftmost pixel. 0xA0 is 1010 0000, so pixels 0 and 1 are 1 and 0;
    // pixel 9 is the second bit of 0x40, which is set.
    EXPECT_EQ(picture.GetPixelValue(0, 0), 1u);
    EXPECT_EQ(picture.GetPixelValue(1, 0), 0u);
    EXPECT_EQ(picture.GetPixelValue(9, 0), 1u);
    // 24 bits: blue, green, red.
    auto deep = PackedDib(2, 1, 24, 0, {{0, 0, 255, 255, 255, 255}});
    ASSERT_TRUE(DecodeBmp(deep.data(), deep.size(), &picture));
    // True colour is stored as 16-bit RGB565, so the test uses channel values of 0 and 255, which
    // come through that depth exactly.
    EXPECT_EQ(picture.GetBitsPerPixel(), 16);
    EXPECT_EQ(picture.GetPixelColor(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(picture.GetPixelColor(1, 0), RGB(255, 255, 255));
}

TEST(GdiBitmaps, DamagedHeadersAreRefusedAndLeaveNoPicture)
{
    // The good picture is 40 header bytes, 16 colour bytes and two 4-byte rows, 64 in total. A
    // colour count of 200 would need 800 bytes of table, and cutting off 3 bytes leaves only the
    // first pixel of the top row, which is stored last.
    auto good = PackedDib(3, 2, 8, 4, {{1, 2, 3}, {0, 1, 2}});
    struct Case {
        const char* what;
        size_t offset;   // byte to overwrite (32-bit little-endian), or truncate to when value is -1
        int64_t value;
    } cases[] = {
        {"colour count above 256", 32, 300},
        {"colour count beyond the data", 32, 200},
        {"width 0", 4, 0},
        {"width too large", 4, 5000},
        {"height 0", 8, 0},
        {"compressed", 16, 1},
        {"header size beyond the data", 0, 100000},
        {"pixels cut short", good.size() - 3, -1},
        {"header cut short", 20, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.value < 0) {
            bad.resize(c.offset);
        } else {
            for (int i = 0; i < 4; ++i) {
                // Writes the value low byte first over the four bytes of the field, matching
                // Put32.
                bad[c.offset + size_t(i)] = uint8_t(uint64_t(c.value) >> (8 * i));
            }
        }
        CBitmap picture;
        // The picture starts out valid, so the IsValid check below proves that a failed decode
        // empties it instead of leaving the old contents.
        picture.CreateIndexed(2, 2);
        std::string error;
        EXPECT_FALSE(DecodeBmp(bad.data(), bad.size(), &picture, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(picture.IsValid()) << c.what;
    }
    // A depth we do not read.
    std::vector<uint8_t> odd = good;
    // Offset 14 is the low byte of the depth field; its high byte is already 0, so the depth
    // becomes 7.
    odd[14] = 7;
    CBitmap picture;
    EXPECT_FALSE(DecodeBmp(odd.data(), odd.size(), &picture));
}

TEST(GdiBitmaps, WrittenFileLoadsBackWithItsColours)
{
    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i) {
        table[i] = RGBQUAD{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    }
    CBitmap original;
    original.CreateIndexed(5, 3, table);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The largest index is 4 * 40 + 2 = 162, so nothing wraps and the 15 pixels all
            // differ; a swapped row or column would show.
            original.SetPixelValue(x, y, uint32_t(x * 40 + y));
        }
    }
    std::vector<uint8_t> file = EncodeBmp8(original);
    std::string path = ::testing::TempDir() + "gdi_bitmap_test.bmp";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    CBitmap loaded;
    std::string error;
    ASSERT_TRUE(LoadBitmapFile(path, &loaded, &error)) << error;
    EXPECT_EQ(ToRgbImage(loaded), ToRgbImage(original));
    EXPECT_EQ(loaded.GetPixelValue(4, 2), 162u);
    std::remove(path.c_str());
    // With the file gone the load must fail and also empty the picture that the earlier load
    // filled.
    EXPECT_FALSE(LoadBitmapFile(path, &loaded, &error));
    EXPECT_FALSE(loaded.IsValid());
}

TEST(GdiBitmaps, ResourcesLoadByNumberAndByName)
{
    // Static storage keeps the pointer handed to RegisterResource valid after this function
    // returns.
    static const std::vector<uint8_t> dib = PackedDib(2, 2, 8, 256, {{9, 8}, {7, 6}});
    RegisterResource("BITMAP", 990001, dib.data(), dib.size());
    RegisterBitmapName("BookU", 990001);
    CBitmap picture;
    ASSERT_TRUE(LoadBitmapResource(990001, &picture));
    EXPECT_EQ(picture.GetPixelValue(0, 0), 9u);
    // The name was registered as BookU, so this lookup and the lower-case one below show that case
    // is ignored.
    ASSERT_TRUE(LoadBitmapResource("BOOKU", &picture));
    EXPECT_EQ(picture.GetPixelValue(1, 1), 6u);
    EXPECT_EQ(FindBitmapName("booku"), 990001);
    std::string error;
    EXPECT_FALSE(LoadBitmapResource("BOOKD", &picture, &error));
    EXPECT_FALSE(LoadBitmapResource(990002, &picture, &error));
    EXPECT_FALSE(error.empty());
    UnregisterResource("BITMAP", 990001);
}

TEST(GdiPng, PicturesOfBothDepthsRoundTrip)
{
    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i) {
        table[i] = RGBQUAD{uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), 0};
    }
    CBitmap indexed, screen;
    // The last argument asks for bottom-up rows, so the encoder has to turn them round; the 16-bit
    // picture covers the other depth.
    indexed.CreateIndexed(7, 3, table, false);
    screen.CreateRgb565(7, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            indexed.SetPixelValue(x, y, uint32_t(x * 30 + y * 5));
            // The largest value is 6 * 9000 + 2 * 77 = 54154, which still fits 16 bits.
            screen.SetPixelValue(x, y, uint32_t(x * 9000 + y * 77));
        }
    }
    for (const CBitmap* picture : {&indexed, &screen}) {
        std::vector<uint8_t> png = EncodePng(*picture);
        ASSERT_FALSE(png.empty());
        RgbImage decoded;
        std::string error;
        ASSERT_TRUE(DecodePng(png.data(), png.size(), &decoded, &error)) << error;
        // A decoded PNG carries colours and no indexes, so both sides are compared as RGB.
        EXPECT_EQ(decoded, ToRgbImage(*picture));
    }
    // Eight bytes is exactly the length of a PNG signature, so the refusal has to come from their
    // content and not just from a short buffer.
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    RgbImage out;
    EXPECT_FALSE(DecodePng(garbage, sizeof garbage, &out));
    EXPECT_TRUE(EncodePng(CBitmap()).empty());
}

TEST(GdiBitmaps, HeaderDrivenReaderStaysInsideItsBuffers)
{
    std::string path = ::testing::TempDir() + "gdi_about_test.bmp";
    // Opening the stream truncates the file, so each call replaces the previous case completely.
    auto write = [&](const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    auto setField = [](std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
        }
    };
    // 3 x 2, four colours, stored bottom-up, image-size field 8.
    std::vector<uint8_t> dib = PackedDib(3, 2, 8, 4, {{1, 2, 3}, {0, 1, 2}});
    // PackedDib leaves the image size at 0, which this reader takes to mean that there are no
    // pixels; 8 is two rows of 4 bytes.
    setField(dib, 20, 8);
    CBitmap picture;
    std::string error;
    write(dib);
    ASSERT_TRUE(LoadBitmapFileByHeader(path, &picture, &error)) << error;
    EXPECT_EQ(picture.GetPixelValue(0, 0), 1u);
    EXPECT_EQ(picture.GetPixelValue(2, 1), 2u);
    EXPECT_EQ(picture.GetPixelColor(3 - 1, 0), RGB(9, 6, 3));

    // Unlike DecodeBmp, this reader accepts odd counts: the load succeeds in these cases, and the
    // fields only decide how much of the table and pixels is filled. What isn't filled reads as
    // black or index 0.
    struct Case {
        const char* what;
        uint32_t colors, imageSize;
        COLORREF colorOfThree;
        uint32_t topLeft;
    } cases[] = {
        {"no colours", 0, 8, RGB(0, 0, 0), 1},
        {"no pixels", 4, 0, RGB(9, 6, 3), 0},
        {"colour count beyond the table and the file", 100000, 8, RGB(9, 6, 3), 1},
        {"image size beyond the picture and the file", 4, 0x7FFFFFFF, RGB(9, 6, 3), 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = dib;
        setField(bytes, 32, c.colors);
        setField(bytes, 20, c.imageSize);
        write(bytes);
        ASSERT_TRUE(LoadBitmapFileByHeader(path, &picture, &error)) << c.what << ": " << error;
        EXPECT_EQ(ColorOf(picture.GetColorTable()[3]), c.colorOfThree) << c.what;
        EXPECT_EQ(picture.GetPixelValue(0, 0), c.topLeft) << c.what;
    }
    std::vector<uint8_t> deep = dib;
    // Changes the depth to 24. The picture still holds the last case above, so the refusal must
    // also clear it.
    deep[14] = 24;
    write(deep);
    EXPECT_FALSE(LoadBitmapFileByHeader(path, &picture, &error));
    EXPECT_FALSE(picture.IsValid());
    std::remove(path.c_str());
}
