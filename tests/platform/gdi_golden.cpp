/*
 * Compares a picture with a stored PNG as RGB pixels, so its depth and indexes don't matter, and
 * reports the first difference. In update mode it writes the PNG instead and succeeds without
 * comparing anything.
 */
#include "gdi_golden.h"

#include "platform/gdi/png_io.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

::testing::AssertionResult MatchesGolden(const CBitmap& picture, const char* name)
{
    // Built from this source file's path as the compiler was given it, so the pictures are found
    // beside the sources.
    fs::path golden = fs::path(__FILE__).parent_path() / "golden" / (std::string(name) + ".png");
    const char* update = std::getenv("TARVALE_UPDATE_GOLDEN");
    // Only the exact value 1 switches to updating.
    if (update && std::string(update) == "1") {
        std::string error;
        if (!WritePng(picture, golden.string(), &error)) {
            return ::testing::AssertionFailure() << "cannot write " << golden << ": " << error;
        }
        return ::testing::AssertionSuccess();
    }
    RgbImage expected;
    std::string error;
    if (!ReadPng(golden.string(), &expected, &error)) {
        return ::testing::AssertionFailure() << "cannot read " << golden << ": " << error;
    }
    RgbImage actual = ToRgbImage(picture);
    // Sizes must agree first, because the loop below uses the same coordinates in both pictures.
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                             << ", golden " << expected.width << "x" << expected.height;
    }
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) != expected.At(x, y)) {
                // Saves the picture under the test's name, so it can be viewed beside the golden.
                fs::path written = fs::temp_directory_path() / (std::string(name) + ".actual.png");
                WritePng(picture, written.string());
                return ::testing::AssertionFailure()
                       << name << ": first difference at (" << x << ", " << y << "): 0x" << std::hex
                       << actual.At(x, y) << " against 0x" << expected.At(x, y) << "; picture written to "
                       << written;
            }
        }
    }
    return ::testing::AssertionSuccess();
}
