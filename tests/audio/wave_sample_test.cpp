// WAVE images: the chunks are walked for the data, the data is widened to
// the output rate, and damaged images are refused.
#include "audio/wave_sample.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A WAVE image with the given chunks after the RIFF header.
std::vector<uint8_t> Image(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks, int dataLengthOverride = -1)
{
    // The RIFF length in bytes 4 to 7 stays zero, so the images that load below also show that the
    // parser does not depend on it.
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& [id, body] : chunks) {
        out.insert(out.end(), id.begin(), id.end());
        // The override changes only the length written for the data chunk, not its body, which
        // makes a chunk that claims more or less than it holds. A negative value means no
        // override.
        uint32_t n = id == "data" && dataLengthOverride >= 0 ? uint32_t(dataLengthOverride) : uint32_t(body.size());
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(n >> (8 * i)));
        out.insert(out.end(), body.begin(), body.end());
        // RIFF chunks start on even offsets. The pad byte is not counted in the chunk's length, so
        // a reader has to skip it by itself.
        if (body.size() % 2)
            out.push_back(0);
    }
    return out;
}

// PCM, one channel, 11025 samples and bytes a second, one byte per frame, 8 bits.
const std::vector<uint8_t> kFormat = {1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0};

TEST(WaveSample, DataIsWidenedToTheOutputRate)
{
    std::vector<uint8_t> data(5380);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7);
    std::vector<uint8_t> image = Image({{"fmt ", kFormat}, {"data", data}});
    // The factor is the output rate over 11025: 22050 gives 2 and 44100 gives 4. 32000 is no whole
    // multiple, and the data is then taken over unwidened.
    const struct {
        int rate;
        int factor;
    } cases[] = {{22050, 2}, {44100, 4}, {32000, 1}};
    for (const auto& c : cases) {
        WaveSample s;
        ASSERT_TRUE(s.LoadFromMemory(image.data(), image.size(), c.rate));
        EXPECT_EQ(s.Length(), 5380 * c.factor) << c.rate;
        // Each source sample is repeated factor times with no blending. At factor 4, sample 999
        // fills positions 3996 to 3999. Index 5379 is the last sample and so checks the end of the
        // buffer.
        for (int i : {0, 1, 999, 5379})
            for (int k = 0; k < c.factor; ++k)
                ASSERT_EQ(s.Data()[i * c.factor + k], data[size_t(i)]) << c.rate << " " << i;
    }
    WaveSample s;
    // Without a rate the factor is 2, as for 22050.
    ASSERT_TRUE(s.LoadFromMemory(image.data(), image.size()));
    EXPECT_EQ(s.Length(), 10760);
    EXPECT_EQ(std::memcmp(s.m_format, kFormat.data(), 16), 0);
}

TEST(WaveSample, TheDataChunkIsFoundPastOtherChunksAndReadNoFurtherThanTheImage)
{
    std::vector<uint8_t> list = {'I', 'N', 'F', 'O', 'x'}; // odd: padded
    std::vector<uint8_t> image = Image({{"fmt ", kFormat}, {"LIST", list}, {"data", {10, 20, 30}}});
    WaveSample s;
    ASSERT_TRUE(s.LoadFromMemory(image.data(), image.size()));
    EXPECT_EQ(s.Length(), 6);
    // Three samples doubled give six, and index 4 is the first copy of the third. Had the pad byte
    // after LIST not been skipped, the data chunk would not have been found.
    EXPECT_EQ(s.Data()[4], 30);
    // A data chunk that claims more than the image holds gives what is there.
    std::vector<uint8_t> claims = Image({{"fmt ", kFormat}, {"data", std::vector<uint8_t>(40, 9)}}, 100000);
    ASSERT_TRUE(s.LoadFromMemory(claims.data(), claims.size()));
    // The 40 bytes present, doubled, and not the 100000 claimed.
    EXPECT_EQ(s.Length(), 80);
}

TEST(WaveSample, DamagedImagesAreRefusedAndKeepThePreviousSamples)
{
    std::vector<uint8_t> good = Image({{"fmt ", kFormat}, {"data", {1, 2, 3, 4}}});
    // The good image is 44 bytes of headers and 4 of data; 43 bytes end just inside the headers.
    std::vector<uint8_t> shortImage(good.begin(), good.begin() + 43);
    std::vector<uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<uint8_t> noData = Image({{"fmt ", kFormat}, {"LIST", std::vector<uint8_t>(30, 0)}});
    const struct {
        const char* what;
        const std::vector<uint8_t>* image;
        const char* reason;
    } cases[] = {{"short", &shortImage, "shorter than a WAVE header (44 bytes)"},
                 {"not RIFF", &notRiff, "not a RIFF WAVE file"},
                 {"no data", &noData, "no data chunk"}};
    WaveSample s;
    ASSERT_TRUE(s.LoadFromMemory(good.data(), good.size()));
    // One sample object is used for all the cases, so its length of 8 (four samples doubled) has
    // to survive each refusal in turn.
    for (const auto& c : cases) {
        WaveImageView view;
        std::string why;
        EXPECT_FALSE(ParseWaveImage(c.image->data(), c.image->size(), &view, &why)) << c.what;
        EXPECT_EQ(why, c.reason) << c.what;
        EXPECT_EQ(s.LoadFromMemory(c.image->data(), c.image->size()), 0) << c.what;
        EXPECT_EQ(s.Length(), 8) << c.what;
    }
    EXPECT_EQ(s.LoadFromMemory(nullptr, 100), 0);
    EXPECT_EQ(s.LoadResource(9999), 0);
}

} // namespace
