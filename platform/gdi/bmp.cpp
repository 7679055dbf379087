// Device-independent bitmaps: parsing with every size checked, decoding into
// pictures, resources by number and name, and the 8-bit writer.
#include "platform/gdi/bmp.h"

#include "platform/core/resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr int MAX_BMP_SIDE = 4096;
constexpr uint32_t BI_RGB = 0;

// Bytes are put together low byte first, so the result depends on neither the host's byte order
// nor the pointer's alignment. No bounds are checked here; callers compare the size first.
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void Put16(std::vector<uint8_t>& out, uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); }
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

// Returns false so that a failing check can report and leave in one statement. A null error
// pointer only drops the text.
bool Fail(std::string* error, const char* text)
{
    if (error) {
        *error = text;
    }
    return false;
}

std::string Upper(std::string_view name)
{
    std::string out(name);
    // The cast matters because toupper is undefined for the negative values a plain char can hold.
    for (char& c : out) {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The map is built on the first call, so a name can be registered even while other globals are
// still being initialised.
std::map<std::string, int>& BitmapNames()
{
    static std::map<std::string, int> names;
    return names;
}

}  // namespace

// Works from the front of the data to the back: each size check covers the bytes that the next
// reads need, and the subtractions in later checks rely on the earlier ones having passed. A
// failure part way leaves the fields read so far in info.
bool ParseBmpHeader(const uint8_t* data, size_t size, BmpInfo* info, std::string* error)
{
    *info = BmpInfo{};
    size_t infoStart = 0;
    size_t fileOffset = 0;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (size < 14) {
            return Fail(error, "bitmap file header is cut short");
        }
        // A packed bitmap has no file header, so its fileOffset stays 0 and the pixel position is
        // worked out from the colour table further down.
        fileOffset = Read32(data + 10);
        infoStart = 14;
    }
    if (size < infoStart + 40) {
        return Fail(error, "bitmap info header is cut short");
    }
    const uint8_t* h = data + infoStart;
    uint32_t headerSize = Read32(h);
    // The subtraction cannot wrap, because the check above has shown that at least 40 bytes follow
    // infoStart. Longer headers pass, and the colours are then looked for after their full length.
    if (headerSize < 40 || headerSize > size - infoStart) {
        return Fail(error, "bitmap info header has a bad size");
    }
    info->width = int32_t(Read32(h + 4));
    info->height = int32_t(Read32(h + 8));
    info->bitsPerPixel = Read16(h + 14);
    info->compression = Read32(h + 16);
    info->imageSize = Read32(h + 20);
    info->colorsUsed = Read32(h + 32);
    // Zero and out-of-range heights stop here. This also keeps out the lowest 32-bit value, which
    // std::abs could not negate below.
    if (info->width < 1 || info->width > MAX_BMP_SIDE || info->height == 0 || info->height < -MAX_BMP_SIDE ||
        info->height > MAX_BMP_SIDE) {
        return Fail(error, "bitmap size is out of range");
    }
    uint16_t bpp = info->bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return Fail(error, "bitmap depth is not supported");
    }
    if (info->compression != BI_RGB) {
        return Fail(error, "compressed bitmaps are not supported");
    }
    // A count of 0 stands for the full table at depths up to 8: 4 bits give 1 << 4 = 16 colours.
    // At 16 bits and above it means no table.
    uint32_t colorCount = info->colorsUsed;
    if (colorCount == 0 && bpp <= 8) {
        colorCount = 1u << bpp;
    }
    // Must come before the table size is computed: with at most 256 colours, colorCount * 4 cannot
    // overflow its 32 bits.
    if (colorCount > 256 || (bpp <= 8 && colorCount > (1u << bpp))) {
        return Fail(error, "bitmap colour count is out of range");
    }
    size_t colorStart = infoStart + headerSize;
    if (colorCount * 4 > size - colorStart) {
        return Fail(error, "bitmap colour table is cut short");
    }
    for (uint32_t i = 0; i < colorCount; ++i) {
        const uint8_t* q = data + colorStart + 4 * i;
        info->colors.push_back(RGBQUAD{q[0], q[1], q[2], 0});
    }
    size_t afterColors = colorStart + colorCount * 4;
    // The stored offset is used only when it points past the colour table and inside the data.
    // Otherwise the pixels are taken to follow the table directly.
    info->pixelOffset = (fileOffset >= afterColors && fileOffset < size) ? fileOffset : afterColors;
    // Rows are padded to whole 32-bit words. A 5-pixel row at 4 bits has 20 bits, (20 + 31) / 32 =
    // 1 word, so 4 bytes.
    size_t rowBytes = ((size_t(info->width) * bpp + 31) / 32) * 4;
    size_t need = rowBytes * size_t(std::abs(info->height));
    if (info->pixelOffset > size || need > size - info->pixelOffset) {
        return Fail(error, "bitmap pixels are cut short");
    }
    return true;
}

bool DecodeBmp(const uint8_t* data, size_t size, CBitmap* out, std::string* error)
{
    out->DeleteObject();
    BmpInfo info;
    if (!ParseBmpHeader(data, size, &info, error)) {
        return false;
    }
    int width = info.width, height = std::abs(info.height);
    bool bottomUp = info.height > 0;
    int bpp = info.bitsPerPixel;
    size_t rowBytes = ((size_t(width) * size_t(bpp) + 31) / 32) * 4;
    const uint8_t* pixels = data + info.pixelOffset;
    if (bpp <= 8) {
        // Entries past the stored colours stay black, so a pixel value above the colour count
        // still finds an entry.
        RGBQUAD table[256] = {};
        std::copy(info.colors.begin(), info.colors.end(), table);
        if (!out->CreateIndexed(width, height, table, true)) {
            return Fail(error, "out of memory");
        }
        for (int y = 0; y < height; ++y) {
            // The picture is filled from the top, so a bottom-up source is read from its last row:
            // with height 3, y = 0 reads stored row 2.
            const uint8_t* src = pixels + rowBytes * size_t(bottomUp ? height - 1 - y : y);
            uint8_t* dst = out->Row(y);
            for (int x = 0; x < width; ++x) {
                int bit = x * bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit 12: byte
                // 1, shift 8 - 4 - 4 = 0, the low half. At 8 bits the shift is 0 and the mask
                // keeps the whole byte.
                int value = (src[bit >> 3] >> (8 - bpp - (bit & 7))) & ((1 << bpp) - 1);
                dst[x] = uint8_t(value);
            }
        }
        return true;
    }
    if (!out->CreateRgb565(width, height)) {
        return Fail(error, "out of memory");
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = pixels + rowBytes * size_t(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            uint8_t r, g, b;
            if (bpp == 16) {
                // 5 bits each of red, green and blue.
                uint16_t v = Read16(src + 2 * x);
                uint8_t r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
                // The top bits are repeated in the low ones so that the full range is reached: 31
                // becomes 248 | 7 = 255, and 0 stays 0.
                r = uint8_t((r5 << 3) | (r5 >> 2));
                g = uint8_t((g5 << 3) | (g5 >> 2));
                b = uint8_t((b5 << 3) | (b5 >> 2));
            } else {
                // The step is 3 or 4 bytes, stored blue first; the fourth byte of a 32-bit pixel
                // is ignored.
                const uint8_t* p = src + x * (bpp / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            out->SetPixelValue(x, y, Rgb565(r, g, b));
        }
    }
    return true;
}

bool LoadBitmapFile(const std::string& path, CBitmap* out, std::string* error)
{
    out->DeleteObject();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(error, "cannot open the bitmap file");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodeBmp(bytes.data(), bytes.size(), out, error);
}

// Reads the header fields itself instead of calling ParseBmpHeader, since here a colour count of 0
// means no colours and the pixels are located from the end of the file, not by an offset.
bool LoadBitmapFileByHeader(const std::string& path, CBitmap* out, std::string* error)
{
    out->DeleteObject();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(error, "cannot open the bitmap file");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t infoStart = (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') ? 14 : 0;
    if (bytes.size() < infoStart + 40) {
        return Fail(error, "bitmap header is cut short");
    }
    const uint8_t* h = bytes.data() + infoStart;
    int32_t width = int32_t(Read32(h + 4));
    int32_t height = int32_t(Read32(h + 8));
    uint16_t bpp = Read16(h + 14);
    uint32_t imageSize = Read32(h + 20);
    uint32_t colorCount = Read32(h + 32);
    if (bpp != 8 || width < 1 || width > MAX_BMP_SIDE || height == 0 || height < -MAX_BMP_SIDE ||
        height > MAX_BMP_SIDE) {
        return Fail(error, "not an 8-bit bitmap of a usable size");
    }
    // The colours follow the 40-byte header, bounded by the 256-entry table
    // and by the file.
    size_t colorStart = infoStart + 40;
    // The smallest of the three limits wins: a count of 300 in a file with room for 280 entries
    // reads 256.
    size_t colors = std::min<size_t>({colorCount, 256, (bytes.size() - colorStart) / 4});
    RGBQUAD table[256] = {};
    for (size_t i = 0; i < colors; ++i) {
        const uint8_t* q = bytes.data() + colorStart + 4 * i;
        table[i] = RGBQUAD{q[0], q[1], q[2], 0};
    }
    int rows = std::abs(height);
    if (!out->CreateIndexed(width, rows, table, true)) {
        return Fail(error, "out of memory");
    }
    // The pixels are the last image-size bytes of the file, bounded by the
    // picture's buffer and by what follows the header.
    size_t count = std::min<size_t>({imageSize, out->GetImageSize(), bytes.size() - colorStart});
    uint8_t* pixels = out->GetBits();
    // The bytes go in as one run in stored order, which relies on the picture's row pitch being
    // equal to the file's padded row length.
    std::copy(bytes.end() - std::ptrdiff_t(count), bytes.end(), pixels);
    // Bottom-up rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3
    // change places, and the middle one stays.
    if (height > 0) {
        std::vector<uint8_t> row(size_t(out->GetPitch()));
        for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
            std::copy_n(out->Row(top), row.size(), row.data());
            std::copy_n(out->Row(bottom), row.size(), out->Row(top));
            std::copy_n(row.data(), row.size(), out->Row(bottom));
        }
    }
    return true;
}

bool LoadBitmapResource(int id, CBitmap* out, std::string* error)
{
    out->DeleteObject();
    // The embedded resources have to be registered before the lookup can find them.
    EnsureEmbeddedResources();
    ResourceData res = FindResourceData("BITMAP", id);
    if (!res) {
        return Fail(error, "no such bitmap resource");
    }
    return DecodeBmp(res.data, res.size, out, error);
}

bool LoadBitmapResource(std::string_view name, CBitmap* out, std::string* error)
{
    int id = FindBitmapName(name);
    if (id < 0) {
        // The overload by number clears the picture itself, but an unknown name never gets that
        // far, so it is cleared here.
        out->DeleteObject();
        return Fail(error, "no bitmap resource of that name");
    }
    return LoadBitmapResource(id, out, error);
}

// Registering a name again, in whatever case, replaces its earlier number.
void RegisterBitmapName(std::string_view name, int id) { BitmapNames()[Upper(name)] = id; }

int FindBitmapName(std::string_view name)
{
    auto it = BitmapNames().find(Upper(name));
    return it == BitmapNames().end() ? -1 : it->second;
}

// Gives an empty vector for a picture that is not indexed.
std::vector<uint8_t> EncodeBmp8(const CBitmap& picture)
{
    std::vector<uint8_t> out;
    if (!picture.IsIndexed()) {
        return out;
    }
    int width = picture.GetWidth(), height = picture.GetHeight();
    // Rounds the row up to a multiple of 4 bytes: a width of 5 gives 8.
    uint32_t rowBytes = uint32_t((width + 3) & ~3);
    uint32_t imageSize = rowBytes * uint32_t(height);
    // The full table is written every time, so the pixels start at 14 + 40 + 1024 = 1078.
    uint32_t offset = 14 + 40 + 256 * 4;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    // A positive height declares bottom-up rows, which the pixel loop below has to match by
    // starting at the last row.
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, BI_RGB);
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 256);
    Put32(out, 0);
    const RGBQUAD* table = picture.GetColorTable();
    for (int i = 0; i < 256; ++i) {
        out.push_back(table[i].rgbBlue);
        out.push_back(table[i].rgbGreen);
        out.push_back(table[i].rgbRed);
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = picture.Row(y);
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), rowBytes - uint32_t(width), 0);
    }
    return out;
}
