// Feeds any bytes to the bitmap and PNG readers: they must refuse or decode,
// never read or write outside their buffers. Run:
//   build-fuzz/bin/tarvale_fuzz_gdi_pictures -max_total_time=60
#include "platform/gdi/bmp.h"
#include "platform/gdi/png_io.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBitmap picture;
    if (DecodeBmp(data, size, &picture)) {
        // Touch every pixel of what was decoded.
        volatile uint32_t sum = 0;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                sum = sum + picture.GetPixelColor(x, y);
            }
        }
    }
    RgbImage image;
    DecodePng(data, size, &image);
    return 0;
}
