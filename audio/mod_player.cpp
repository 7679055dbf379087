// Module loading, the volume table, the effect channels and the wave-out
// stream of CModPlayer.
#include "audio/mod_player.h"

#include "platform/core/resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Format tags at offset 1080 with their channel counts; anything else is the
// old 15-sample, 4-channel format without a tag.
struct ModFormat {
    const char* tag;
    int channels;
};
constexpr ModFormat kFormats[] = {{"M.K.", 4}, {"FLT4", 4}, {"FLT8", 8}, {"6CHN", 6}, {"8CHN", 8}};

constexpr size_t TAG_OFFSET = 1080;
constexpr size_t SAMPLE_HEADER_SIZE = 30;
constexpr int MASTER_VOLUME_MODULE = 60;

// Reads the module's bytes at increasing offsets; past the end it reads 0,
// so that truncated pattern data is empty and truncated samples short.
class ModReader {
public:
    ModReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    uint8_t Byte() { return m_at < m_size ? m_bytes[m_at++] : (m_at++, 0); }
    // A big-endian word.
    int32_t Word()
    {
        int32_t high = Byte();
        return high << 8 | Byte();
    }
    // A length in words, as bytes.
    int32_t ReadModWord() { return Word() * 2; }
    std::string Text(size_t n)
    {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s.push_back(char(Byte()));
        return s.substr(0, s.find('\0'));
    }
    size_t Left() const { return m_at < m_size ? m_size - m_at : 0; }
    const uint8_t* Here() const { return m_bytes + std::min(m_at, m_size); }
    void Skip(size_t n) { m_at += n; }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

int32_t PeriodToNoteIndex(int32_t period)
{
    if (period <= 0 || period >= 914)
        return -1;
    // Rounded to the nearest eighth of a semitone: the standard periods are
    // rounded values, and truncation would take some of them an eighth flat.
    double index = 96.0 * std::log2(856.0 / double(period)) + 8.0;
    return std::max<int32_t>(0, int32_t(std::lround(index)));
}

CModPlayer::CModPlayer() : m_channels(4)
{
    m_samples.resize(1);
    SetMusicVolume(64);
}

CModPlayer::CModPlayer(int resourceId) : CModPlayer()
{
    if (resourceId != 0) {
        EnsureEmbeddedResources();
        ResourceData resource = FindResourceData("MOD", resourceId);
        if (resource)
            Parse(resource.data, resource.size);
    }
    SetMusicVolume(MASTER_VOLUME_MODULE);
}

CModPlayer::CModPlayer(const std::string& path) : CModPlayer()
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return;
    Parse(bytes.data(), bytes.size());
    SetMusicVolume(MASTER_VOLUME_MODULE);
}

CModPlayer::CModPlayer(const uint8_t* bytes, size_t size) : CModPlayer()
{
    Parse(bytes, size);
    SetMusicVolume(MASTER_VOLUME_MODULE);
}

CModPlayer::~CModPlayer()
{
    Stop();
}

void CModPlayer::Parse(const uint8_t* bytes, size_t size)
{
    int channels = 4;
    int sampleCount = 15;
    if (size >= TAG_OFFSET + 4) {
        for (const ModFormat& f : kFormats) {
            if (std::memcmp(bytes + TAG_OFFSET, f.tag, 4) == 0) {
                channels = f.channels;
                sampleCount = 31;
            }
        }
    }
    size_t headerSize = 20 + SAMPLE_HEADER_SIZE * size_t(sampleCount) + 2 + MOD_ORDERS + (sampleCount == 31 ? 4 : 0);
    if (size < headerSize) {
        m_loadResult = ModLoadResult::TooShort;
        return;
    }
    ModReader in(bytes, size);
    m_title = in.Text(20);
    m_sampleCount = sampleCount;
    m_samples.assign(size_t(sampleCount) + 1, ModSample());
    for (int s = 1; s <= sampleCount; ++s) {
        ModSample& sample = m_samples[size_t(s)];
        sample.name = in.Text(22);
        sample.length = in.ReadModWord();
        int finetune = in.Byte() & 15;
        sample.finetune = finetune > 7 ? finetune - 16 : finetune;
        sample.volume = std::min<int32_t>(in.Byte(), 64);
        sample.loopStart = in.ReadModWord();
        sample.loopLength = in.ReadModWord();
        sample.loopEnd = std::min(sample.loopStart + sample.loopLength, sample.length);
    }
    // Song lengths above 128 play the whole order list; 0 plays its first
    // entry.
    m_songLength = std::clamp<int32_t>(in.Byte(), 1, MOD_ORDERS);
    in.Skip(1); // restart position, not used
    int32_t patterns = 0;
    for (int32_t& order : m_orders) {
        order = in.Byte();
        patterns = std::max(patterns, order + 1);
    }
    if (sampleCount == 31)
        in.Skip(4);
    m_channelCount = channels;
    m_channels.assign(size_t(channels), ModChannelState());
    m_patterns.assign(size_t(patterns) * MOD_ROWS * size_t(channels), ModNote());
    for (ModNote& note : m_patterns) {
        uint8_t b0 = in.Byte(), b1 = in.Byte(), b2 = in.Byte(), b3 = in.Byte();
        int sample = (b0 & 0xF0) | (b2 >> 4);
        // A sample number the module does not have is no sample.
        note.sample = uint8_t(sample <= sampleCount ? sample : 0);
        note.note = int16_t(PeriodToNoteIndex((b0 & 0x0F) << 8 | b1));
        note.effect = uint8_t(b2 & 0x0F);
        note.param = b3;
    }
    for (int s = 1; s <= sampleCount; ++s) {
        ModSample& sample = m_samples[size_t(s)];
        size_t present = std::min<size_t>(size_t(sample.length), in.Left());
        const auto* from = reinterpret_cast<const int8_t*>(in.Here());
        sample.data.assign(from, from + present);
        in.Skip(size_t(sample.length));
        sample.length = int32_t(present);
        sample.loopEnd = std::min(sample.loopEnd, sample.length);
    }
    m_loaded = 1;
    m_loadResult = ModLoadResult::Loaded;
}

const ModNote& CModPlayer::Note(int pattern, int row, int channel) const
{
    return m_patterns[(size_t(pattern) * MOD_ROWS + size_t(row)) * size_t(m_channelCount) + size_t(channel)];
}

void CModPlayer::SetMusicVolume(int master)
{
    master = std::clamp(master, 0, 64);
    std::lock_guard lock(m_lock);
    m_masterVolume = master;
    for (int v = 0; v <= 64; ++v)
        for (int b = 0; b < 256; ++b)
            m_volumeTable[v][b] = v * int32_t(int8_t(uint8_t(b))) * master / 64;
}

// ---- Effect channels ----------------------------------------------------------------

int CModPlayer::SetChannelSample(const WaveSample& sample, int channel)
{
    if (channel < 0 || channel >= EFFECT_CHANNELS)
        return 0;
    std::lock_guard lock(m_lock);
    EffectChannel& c = m_effects[channel];
    c.playing = 0;
    if (!sample.Data())
        return 0;
    c.position = 0;
    c.data = sample.Data();
    c.length = sample.Length();
    return 1;
}

int CModPlayer::PlayChannel(int channel, int loop, int32_t position)
{
    if (channel < 0 || channel >= EFFECT_CHANNELS)
        return 0;
    std::lock_guard lock(m_lock);
    EffectChannel& c = m_effects[channel];
    if (!c.data)
        return 0;
    c.position = std::clamp(position, 0, c.length);
    c.loop = uint8_t(loop ? 1 : 0);
    c.playing = 1;
    return 1;
}

int CModPlayer::StopChannel(int channel)
{
    if (channel < 0 || channel >= EFFECT_CHANNELS)
        return 0;
    std::lock_guard lock(m_lock);
    EffectChannel& c = m_effects[channel];
    if (!c.data)
        return 0;
    c.playing = 0;
    c.position = 0;
    return 1;
}

// ---- The stream -------------------------------------------------------------------------

namespace {

// One queued buffer: the device header, its owner and its samples, in one
// allocation freed when the device returns it.
struct StreamBuffer {
    WAVEHDR header;
    CModPlayer* player;
    uint8_t samples[MOD_BUFFER_SAMPLES];
};

} // namespace

int CModPlayer::Start()
{
    if (m_playing.load())
        return 1;
    if (m_device)
        Stop();
    WAVEFORMATEX format;
    if (waveOutOpen(&m_device, WAVE_MAPPER, &format, reinterpret_cast<uintptr_t>(&CModPlayer::WaveOutCallback),
                    reinterpret_cast<uintptr_t>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        return 0;
    }
    {
        std::lock_guard lock(m_lock);
        ResetSong();
    }
    // Playing is set before the first buffer is queued, so that a device
    // that finishes it at once finds the stream running.
    m_playing.store(1);
    if (RenderBuffer() && RenderBuffer())
        return 1;
    Stop();
    return 0;
}

void CModPlayer::ResetSong()
{
    std::fill(m_channels.begin(), m_channels.end(), ModChannelState());
    m_speed = 6;
    m_tempo = 125;
    m_orderPosition = 0;
    m_row = 0;
    m_samplesLeftInTick = 0;
    m_tickCounter = 0;
    m_currentRow = nullptr;
    m_played.reset();
    m_passEnded = false;
}

void CModPlayer::Stop()
{
    m_playing.store(0);
    if (!m_device)
        return;
    // Reset returns every queued buffer and waits for the callbacks that run;
    // none renders again since playing is clear.
    waveOutReset(m_device);
    waveOutClose(m_device);
    m_device = nullptr;
}

int CModPlayer::RenderBuffer()
{
    auto* buffer = new StreamBuffer;
    buffer->player = this;
    Render(buffer->samples, MOD_BUFFER_SAMPLES);
    buffer->header = WAVEHDR();
    buffer->header.lpData = reinterpret_cast<char*>(buffer->samples);
    buffer->header.dwBufferLength = MOD_BUFFER_SAMPLES;
    buffer->header.dwUser = reinterpret_cast<uintptr_t>(buffer);
    if (waveOutPrepareHeader(m_device, &buffer->header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR &&
        waveOutWrite(m_device, &buffer->header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR)
        return 1;
    waveOutUnprepareHeader(m_device, &buffer->header, sizeof(WAVEHDR));
    delete buffer;
    return 0;
}

void CModPlayer::WaveOutCallback(HWAVEOUT device, uint32_t message, uintptr_t, uintptr_t header, uintptr_t)
{
    if (message != WOM_DONE)
        return;
    auto* h = reinterpret_cast<WAVEHDR*>(header);
    auto* buffer = reinterpret_cast<StreamBuffer*>(h->dwUser);
    CModPlayer* player = buffer->player;
    waveOutUnprepareHeader(device, h, sizeof(WAVEHDR));
    delete buffer;
    // A refused buffer ends the stream.
    if (player->m_playing.load() && !player->RenderBuffer())
        player->m_playing.store(0);
}
