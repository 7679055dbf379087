// tarvale-cli sound: renders modules, effects and WAVE files through the
// game's player into 8-bit mono 22,050 Hz WAVE files.
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The expected count for an effect is twice its stored length, because each source byte is written
// two times. A module runs for the seconds given, or for one pass when none are given.
TEST(SoundCli, RendersOnePassAFixedStretchOrAnEffectAsAWaveFile)
{
    TempFolder folder;
    std::string out = folder.path() + "/out.wav";
    const struct {
        std::string args;
        long samples; // -1: only more than 70 s
    } cases[] = {
        {"--module 197 --seconds 3", 3 * 22050},
        {"--effect 505", 2 * 2382},
        {"--effect 520", 2 * 27158},
        {"--module 198", -1},
    };
    // All rows write to the same file. The second result is shorter than the first, so its exact
    // count also shows that the old file was replaced and not just written over.
    for (const auto& c : cases) {
        CliResult r = RunCli("sound " + c.args + " --out " + out);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.out;
        std::vector<uint8_t> wave = ReadBytes(out);
        // The samples start after a 44-byte header. This has to be an ASSERT, because the header
        // bytes are indexed below and a shorter file would be read past its end.
        ASSERT_GE(wave.size(), 44u);
        long n = long(wave.size()) - 44;
        if (c.samples >= 0)
            EXPECT_EQ(n, c.samples) << c.args;
        else
            EXPECT_GT(n, 70L * 22050) << c.args;
        EXPECT_NE(r.out.find("\"samples\":" + std::to_string(n)), std::string::npos) << r.out;
        // 22,050 samples per second, 8 bits, mono.
        EXPECT_EQ(wave[24] | wave[25] << 8, 22050);
        // WAVE numbers are stored low byte first. Bytes 22 and 34 are the low bytes of the channel
        // count and of the bits per sample.
        EXPECT_EQ(wave[22], 1);
        EXPECT_EQ(wave[34], 8);
        // Something is heard.
        int loud = 0;
        // 8-bit WAVE samples are unsigned with silence at 128, so only values below 108 or above
        // 148 count as loud.
        for (size_t i = 44; i < wave.size(); ++i)
            loud += std::abs(int(wave[i]) - 128) > 20;
        EXPECT_GT(loud, 100) << c.args;
    }
    // A WAVE file read as the game reads its effects: each byte twice.
    std::string in = folder.path() + "/in.wav";
    {
        // The header describes 8-bit mono at 0x2B11 = 11,025 Hz, half the output rate, with three
        // data bytes: 200, 60 and 140.
        std::vector<uint8_t> image = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 3, 0,
                                      0, 0, 200, 60, 140};
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the command reads it.
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    CliResult r = RunCli("sound --wave " + in + " --out " + out);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> wave = ReadBytes(out);
    EXPECT_EQ(std::vector<uint8_t>(wave.begin() + 44, wave.end()), (std::vector<uint8_t>{200, 200, 60, 60, 140, 140}));
}

TEST(SoundCli, BadModulesAndWaveFilesGiveAClearMessage)
{
    TempFolder folder;
    std::string bad = folder.path() + "/bad.bin";
    // The text has 24 bytes, fewer than the 44 of a WAVE header, so the same file serves as a bad
    // module and as a bad wave.
    std::ofstream(bad, std::ios::binary) << "not a module, not a wave";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--module " + bad, "not a module"},
        {"--module 150", "no music module 150"},
        {"--module " + folder.path() + "/missing.mod", "cannot read"},
        {"--wave " + bad, "shorter than a WAVE header"},
        {"--effect 531", "500-530"},
        {"--module 196 --effect 500", "one of"},
        {"--module 196 --seconds 0", "--seconds"},
    };
    // Each row gets a usable output name, so the refusal has to come from the row's own arguments.
    for (const auto& c : cases) {
        CliResult r = RunCli("sound " + c.args + " --out " + folder.path() + "/o.wav");
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

} // namespace
