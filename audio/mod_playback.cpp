// Module playback: rows and ticks, the effects, and the mix of the music
// channels and the effect channels into 8-bit output.
#include "audio/mod_player.h"

#include <algorithm>

namespace {

constexpr float AMIGA_CLOCK = 3579545.25f;
constexpr int32_t LOWEST_SLIDE_PERIOD = 54;

float FrequencyOf(int32_t period)
{
    return AMIGA_CLOCK / float(period);
}

// Sets the frequency for a period; a period of 0 or less has none and
// leaves the frequency as it was.
void SetFrequency(ModChannelState& c, int32_t period)
{
    if (period > 0)
        c.frequency = FrequencyOf(period);
}

} // namespace

// The inner division truncates, so close tempos can share a length: at a rate of 22,050, tempos
// 125 and 126 both divide by 50 and give 441 samples.
int CModPlayer::SamplesPerTick() const
{
    return g_outputSampleRate / ((m_tempo * 2) / 5);
}

// Arpeggio offsets and negative finetunes can push the index past either end of the table; the
// clamp then gives the period at that end.
int32_t CModPlayer::LookUpPeriod(int32_t index) const
{
    return g_modPeriodTable[std::clamp<int32_t>(index, 0, MOD_PERIOD_COUNT - 1)];
}

int32_t CModPlayer::SampleFinetune(int32_t sample) const
{
    return sample > 0 && sample <= m_sampleCount ? m_samples[size_t(sample)].finetune : 0;
}

int CModPlayer::Render(uint8_t* out, int count)
{
    std::lock_guard lock(m_lock);
    return RenderLocked(out, count);
}

// The caller holds m_lock, which is not recursive. Music is summed first with 8 extra bits, then
// the effects are added for each output byte. When the music stops early, bytes beyond the
// returned count stay unwritten and the effects do not advance over them.
int CModPlayer::RenderLocked(uint8_t* out, int count)
{
    if (m_accumulator.size() < size_t(count))
        m_accumulator.resize(size_t(count));
    int32_t* accumulator = m_accumulator.data();
    std::fill(accumulator, accumulator + count, 0);
    int produced = count;
    if (m_loaded)
        produced = RenderMusic(accumulator, count);
    // Only the effect channels playing when the buffer begins are mixed.
    bool playing[EFFECT_CHANNELS];
    for (int i = 0; i < EFFECT_CHANNELS; ++i)
        playing[i] = m_effects[i].playing != 0;
    for (int n = 0; n < produced; ++n) {
        int32_t sum = 0;
        for (int i = 0; i < EFFECT_CHANNELS; ++i) {
            if (!playing[i])
                continue;
            EffectChannel& e = m_effects[i];
            if (!e.playing)
                continue;
            if (e.position < e.length) {
                sum += int32_t(e.data[e.position]) - 128;
                ++e.position;
            } else {
                // At its end a one-shot stops; a loop starts again with one
                // silent sample at the seam.
                if (!e.loop)
                    e.playing = 0;
                e.position = 0;
            }
        }
        // A table entry is at most 64 * 128 in size, so one channel gives -32 to 31 after the
        // shift. Four at full volume fill the 8-bit range; the clamp below catches anything beyond
        // it.
        sum += accumulator[n] >> 8;
        out[n] = uint8_t(std::clamp(sum + 128, 0, 255));
    }
    return produced;
}

// m_samplesLeftInTick outlives the call, so a tick can span two buffers. Rows and effects are
// handled just at tick starts, when that count is 0.
int CModPlayer::RenderMusic(int32_t* accumulator, int count)
{
    int done = 0;
    while (done < count) {
        if (m_samplesLeftInTick == 0) {
            if (m_tickCounter != 0) {
                ProcessTickEffects();
            } else {
                // Each (order, row) pair has its own bit: order 2, row 5 is bit 133. The test
                // comes before the song state changes, so a further call stops at the same row.
                size_t played = size_t(m_orderPosition) * MOD_ROWS + size_t(m_row);
                if (m_stopAtRepeat && m_played.test(played)) {
                    m_passEnded = true;
                    return done;
                }
                m_played.set(played);
                int32_t pattern = m_orders[m_orderPosition];
                m_currentRow = &m_patterns[(size_t(pattern) * MOD_ROWS + size_t(m_row)) * size_t(m_channelCount)];
                // The position moves on before the row is processed, so that the jumps of effects
                // 11 and 13 overwrite it. Moving it afterwards would step past their target.
                if (m_row++ == MOD_ROWS - 1) {
                    m_row = 0;
                    if (++m_orderPosition >= m_songLength)
                        m_orderPosition = 0;
                }
                ProcessRow();
            }
            // Counted after ProcessRow, so a new speed holds for its own row. At speed 6, tick 0
            // plays the row and ticks 1 to 5 run the effects.
            if (++m_tickCounter >= m_speed)
                m_tickCounter = 0;
            // The tick's length follows the tempo set on its row.
            m_samplesLeftInTick = SamplesPerTick();
        }
        int n = std::min(count - done, m_samplesLeftInTick);
        MixChannels(accumulator + done, n);
        done += n;
        m_samplesLeftInTick -= n;
    }
    return done;
}

// The order within a cell matters: the note's period needs the finetune of the sample just named,
// and the effect comes last so that it can override the volume or position they set.
void CModPlayer::ProcessRow()
{
    for (int ch = 0; ch < m_channelCount; ++ch) {
        const ModNote& cell = m_currentRow[ch];
        ModChannelState& c = m_channels[size_t(ch)];
        int s = cell.sample, n = cell.note, e = cell.effect, p = cell.param;
        int x = p >> 4, y = p & 15;
        bool toneSlide = e == 3 || e == 5;
        if (s > 0) {
            c.sample = s;
            c.volume = c.currentVolume = std::min<int32_t>(m_samples[size_t(s)].volume, 64);
            if (!toneSlide)
                c.position = 0;
        }
        if (n >= 0) {
            c.note = n;
            if (!toneSlide) {
                // Finetune and note are both in eighths of a semitone: note 104 with finetune -3
                // looks up entry 101.
                c.period = LookUpPeriod(SampleFinetune(c.sample) + n);
                // A new note restarts its sample, with or without a sample
                // number and whatever its effect.
                c.position = 0;
            }
            c.vibratoSpeed = c.vibratoDepth = c.tremoloSpeed = c.tremoloDepth = 0;
            c.wavePosition = c.waveSign = 0;
        }
        switch (e) {
        case 3:
        case 5:
            c.portaTarget = LookUpPeriod(SampleFinetune(c.sample) + c.note);
            // Effect 5 uses its parameter for the volume, so it slides on at the speed an earlier
            // effect 3 left.
            if (e == 3 && p > 0)
                c.portaSpeed = p;
            break;
        case 4:
            if (x > 0)
                c.vibratoSpeed = x;
            if (y > 0)
                c.vibratoDepth = y;
            break;
        case 7:
            if (x > 0)
                c.tremoloSpeed = x;
            if (y > 0)
                c.tremoloDepth = y;
            break;
        case 8:
            c.pan = p == 0xA4 ? 7 : std::max(0, p / 8 - 1);
            break;
        case 9:
            // The parameter counts steps of 256 bytes and replaces the restart set by a note: 3
            // starts at byte 768.
            c.position = p * 256 * 1024;
            break;
        case 11:
            m_orderPosition = p < m_songLength ? p : 0;
            m_row = 0;
            break;
        case 12:
            c.volume = c.currentVolume = std::min(p, 64);
            break;
        case 13:
            // The two hex digits are read as decimal ones: 0x25 is row 25, and a result above 63
            // becomes row 0.
            m_row = 10 * x + y;
            if (m_row > MOD_ROWS - 1)
                m_row = 0;
            if (++m_orderPosition >= m_songLength)
                m_orderPosition = 0;
            break;
        case 14:
            switch (x) {
            case 1:
                c.period -= y;
                break;
            case 2:
                c.period += y;
                break;
            case 5:
                // Stored in the shared sample, so it affects later notes on any channel; this
                // row's own note has already been looked up.
                if (s > 0)
                    m_samples[size_t(s)].finetune = y > 7 ? y - 16 : y;
                break;
            case 8:
                c.pan = y;
                break;
            case 10:
                c.volume = c.currentVolume = std::min(c.volume + y, 64);
                break;
            case 11:
                c.volume = c.currentVolume = std::max(c.volume - y, 0);
                break;
            default:
                break;
            }
            break;
        case 15:
            // The split at 32 keeps the tempo high enough that SamplesPerTick cannot divide by 0.
            // A speed of 0 acts like 1, since the tick counter then wraps after each tick.
            if (p < 32)
                m_speed = p;
            else
                m_tempo = p;
            break;
        default:
            break;
        }
        // This also clears the pitch offset that an arpeggio or vibrato left from the row before.
        SetFrequency(c, c.period);
    }
}

void CModPlayer::ProcessTickEffects()
{
    if (!m_currentRow)
        return;
    for (int ch = 0; ch < m_channelCount; ++ch) {
        const ModNote& cell = m_currentRow[ch];
        ModChannelState& c = m_channels[size_t(ch)];
        int e = cell.effect, p = cell.param;
        int x = p >> 4, y = p & 15;
        switch (e) {
        case 0:
            if (p > 0) {
                // Ticks cycle through x semitones up, y semitones up and the plain period, which
                // the row tick has already played. With 0x47 the lookups lie 32 and 56 entries
                // higher; c.period itself is kept.
                int phase = m_tickCounter % 3;
                int32_t base = c.note + SampleFinetune(c.sample);
                if (phase == 0)
                    SetFrequency(c, c.period);
                else
                    SetFrequency(c, LookUpPeriod(base + 8 * (phase == 1 ? x : y)));
            }
            break;
        case 1:
            c.period = std::max(c.period - p, LOWEST_SLIDE_PERIOD);
            SetFrequency(c, c.period);
            break;
        case 2:
            c.period += p;
            SetFrequency(c, c.period);
            break;
        case 3:
            DoTonePortamento(c);
            break;
        case 4:
            DoVibrato(c);
            break;
        case 5:
            DoTonePortamento(c);
            SlideVolume(c, x - y);
            break;
        case 6:
            DoVibrato(c);
            SlideVolume(c, x - y);
            break;
        case 7:
            DoTremolo(c);
            break;
        case 10:
            SlideVolume(c, x - y);
            break;
        case 14:
            // At speed 6, 0xC3 silences the channel on tick 3. A y of 0, or of the speed or more,
            // matches no tick.
            if (x == 12 && m_tickCounter == y)
                c.volume = c.currentVolume = 0;
            break;
        default:
            break;
        }
    }
}

void CModPlayer::SlideVolume(ModChannelState& c, int delta)
{
    c.volume = std::clamp(c.volume + delta, 0, 64);
    c.currentVolume = c.volume;
}

// Lands exactly on the target: from 428 to 404 at speed 10, the ticks give 418, 408 and 404.
void CModPlayer::DoTonePortamento(ModChannelState& c)
{
    if (c.period < c.portaTarget)
        c.period = std::min(c.period + c.portaSpeed, c.portaTarget);
    else if (c.period > c.portaTarget)
        c.period = std::max(c.period - c.portaSpeed, c.portaTarget);
    SetFrequency(c, c.period);
}

// Keeps wavePosition inside the 32-entry sine table: 28 with speed 7 becomes 3, and the sign flips
// between 0 and -1 to give the other half of the wave.
void CModPlayer::AdvanceWave(ModChannelState& c, int speed)
{
    c.wavePosition += speed;
    while (c.wavePosition >= 32) {
        c.wavePosition -= 32;
        c.waveSign = ~c.waveSign;
    }
}

// The offset goes into the frequency but not into c.period, so the pitch swings around the period.
// It cannot exceed 15 * 255 >> 7, which is 29.
void CModPlayer::DoVibrato(ModChannelState& c)
{
    int32_t delta = c.vibratoDepth * g_modSineTable[c.wavePosition] >> 7;
    SetFrequency(c, c.waveSign ? c.period - delta : c.period + delta);
    AdvanceWave(c, c.vibratoSpeed);
}

// Changes currentVolume alone, so the swing stays around c.volume. The wave position and sign are
// shared with vibrato.
void CModPlayer::DoTremolo(ModChannelState& c)
{
    int32_t delta = g_modSineTable[c.wavePosition] * c.tremoloDepth >> 6;
    c.currentVolume = c.waveSign ? std::max(c.volume - delta, 0) : std::min(c.volume + delta, 64);
    AdvanceWave(c, c.tremoloSpeed);
}

void CModPlayer::MixChannels(int32_t* accumulator, int count)
{
    for (ModChannelState& c : m_channels) {
        if (c.sample <= 0 || c.sample > m_sampleCount)
            continue;
        const ModSample& sample = m_samples[size_t(c.sample)];
        if (sample.data.empty())
            continue;
        // At 8,363 Hz and an output rate of 22,050 the step is 388, about 0.38 of a byte. A
        // channel that has had no note has frequency 0 and is skipped, which also keeps the
        // divisions below from dividing by 0.
        int32_t step = int32_t(c.frequency * 1024.0f / float(g_outputSampleRate));
        if (step <= 0)
            continue;
        const int32_t* volume = m_volumeTable[std::clamp(c.currentVolume, 0, 64)];
        const int8_t* bytes = sample.data.data();
        int32_t position = c.position;
        // The loop is the part of it that lies inside the sample, so the
        // position never drops below the loop start.
        int32_t loopLength = sample.loopEnd - sample.loopStart;
        if (sample.loopEnd >= 3 && loopLength > 0) {
            int32_t end = sample.loopEnd * 1024;
            int left = count;
            int32_t* to = accumulator;
            while (left > 0) {
                // Subtracting whole loops keeps the fraction, so no time is lost at the seam. It
                // repeats because a large step or a sample offset can overshoot by several loops.
                while (position >= end)
                    position -= loopLength * 1024;
                // The reads that fit before the end, rounded up: with 1,000 units left and step
                // 388, 999 / 388 + 1 gives 3, at 0, 388 and 776. The inner loop then needs no end
                // check.
                int k = std::min(left, (end - position - 1) / step + 1);
                for (int i = 0; i < k; ++i) {
                    to[i] += volume[uint8_t(bytes[position >> 10])];
                    position += step;
                }
                to += k;
                left -= k;
            }
        } else {
            int32_t end = sample.length * 1024;
            if (position < end) {
                int k = std::min(count, (end - position - 1) / step + 1);
                for (int i = 0; i < k; ++i) {
                    accumulator[i] += volume[uint8_t(bytes[position >> 10])];
                    position += step;
                }
            }
        }
        // This may lie past the end: a loop wraps it on the next call, while a one-shot stays
        // silent until its position is set back.
        c.position = position;
    }
}
