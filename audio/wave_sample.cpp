/*
 * Turns a WAVE image into samples the mixer can step through. LoadResource looks up the embedded
 * image and hands it to LoadFromMemory, which has ParseWaveImage locate the chunks and then
 * replaces the object's buffer with a widened copy. The parsed view only points into the caller's
 * image, while the widened buffer belongs to the object.
 */
#include "audio/wave_sample.h"

#include "platform/core/resources.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t WAVE_HEADER_SIZE = 44;

uint32_t ReadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

bool ParseWaveImage(const uint8_t* image, size_t size, WaveImageView* view, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return false;
    };
    if (!image || size < WAVE_HEADER_SIZE)
        return fail("shorter than a WAVE header (44 bytes)");
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    *view = WaveImageView();
    // Chunks follow the 12-byte RIFF header, each padded to an even length.
    size_t at = 12;
    // Requiring a whole 8-byte chunk header also keeps size - body below from wrapping around.
    while (at + 8 <= size) {
        uint32_t chunkSize = ReadLe32(image + at + 4);
        size_t body = at + 8;
        // A chunk that claims 1,000 bytes when 600 remain is cut to 600.
        size_t present = std::min<size_t>(chunkSize, size - body);
        if (std::memcmp(image + at, "fmt ", 4) == 0) {
            view->format = image + body;
            view->formatSize = uint32_t(present);
        } else if (std::memcmp(image + at, "data", 4) == 0) {
            view->samples = image + body;
            view->length = uint32_t(present);
            return true;
        }
        if (chunkSize > size - body)
            break;
        // The low bit adds the pad byte: a 5-byte chunk at 12 has its body at 20, so the next
        // starts at 26.
        at = body + chunkSize + (chunkSize & 1);
    }
    return fail("no data chunk");
}

WaveSample::~WaveSample()
{
    Clear();
}

void WaveSample::Clear()
{
    delete[] m_data;
    m_data = nullptr;
    m_length = 0;
}

int WaveSample::LoadResource(int id)
{
    EnsureEmbeddedResources();
    ResourceData resource = FindResourceData("WAVE", id);
    if (!resource)
        return 0;
    return LoadFromMemory(resource.data, resource.size);
}

int WaveSample::LoadFromMemory(const uint8_t* image, size_t size, int32_t outputRate)
{
    WaveImageView view;
    if (!ParseWaveImage(image, size, &view, nullptr))
        return 0;
    std::memset(m_format, 0, sizeof m_format);
    // This may read past a 16-byte format chunk into the next one, but stops at the image's end.
    if (view.format)
        std::memcpy(m_format, view.format, std::min<size_t>(sizeof m_format, size_t(image + size - view.format)));
    // Each source byte is repeated to reach the output rate (twice at
    // 22,050, four times at 44,100); at a rate that is no multiple of the
    // source rate the bytes are taken as they are.
    int32_t factor = outputRate % EFFECT_SOURCE_RATE == 0 ? outputRate / EFFECT_SOURCE_RATE : 1;
    // Cleared only after parsing succeeds, so a bad image leaves the old samples alone. Pointers
    // taken earlier from Data() dangle from here on.
    Clear();
    m_length = int32_t(view.length) * factor;
    // At least one byte is allocated, so Data() is not null even for an empty data chunk.
    m_data = new uint8_t[size_t(std::max(m_length, 1))];
    // With factor 2, source byte 3 fills output bytes 6 and 7.
    for (uint32_t i = 0; i < view.length; ++i)
        std::memset(m_data + size_t(i) * size_t(factor), view.samples[i], size_t(factor));
    return 1;
}
