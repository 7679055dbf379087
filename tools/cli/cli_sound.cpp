// `sound`: renders music or an effect through the game's own module player
// and mixer, without a device, into an 8-bit mono 22,050 Hz WAVE file, and
// prints the number of samples written.
//   sound --module ID|FILE [--seconds N] --out FILE.wav
//   sound --effect ID --out FILE.wav
//   sound --wave FILE.wav --out OUT.wav
// Without --seconds a module plays one pass: until a row would play an
// (order, row) already played, or the song ends.
#include "tools/cli/cli.h"

#include "audio/mod_player.h"
#include "audio/sound_ids.h"
#include "audio/wave_image.h"
#include "audio/wave_sample.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr long MAX_SECONDS = 3600;

void WriteWave(const std::string& path, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out = MakeWaveImage(samples, uint32_t(g_outputSampleRate));
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok)
        throw CliError{"cannot write " + path};
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CliError{"cannot read " + path};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A module by resource id (196-205) or file.
std::unique_ptr<CModPlayer> OpenModule(const std::string& what)
{
    char* end = nullptr;
    long id = std::strtol(what.c_str(), &end, 10);
    std::unique_ptr<CModPlayer> player;
    if (!what.empty() && *end == '\0') {
        player = std::make_unique<CModPlayer>(int(id));
        if (!player->IsLoaded())
            throw CliError{"no music module " + what + " (the game's are 196-205)"};
        return player;
    }
    std::vector<uint8_t> bytes = ReadFile(what);
    player = std::make_unique<CModPlayer>(bytes.data(), bytes.size());
    if (!player->IsLoaded())
        throw CliError{what + ": not a module (shorter than a module header)"};
    return player;
}

// Music: one pass, or a number of seconds (the song looping).
std::vector<uint8_t> RenderModule(CModPlayer& player, std::optional<long> seconds)
{
    std::vector<uint8_t> out;
    player.ResetSong();
    player.SetStopAtRepeat(!seconds);
    size_t wanted = seconds ? size_t(*seconds) * size_t(g_outputSampleRate) : SIZE_MAX;
    uint8_t block[MOD_BUFFER_SAMPLES];
    while (out.size() < wanted && !player.PassEnded()) {
        int n = int(std::min<size_t>(MOD_BUFFER_SAMPLES, wanted - out.size()));
        int made = player.Render(block, n);
        out.insert(out.end(), block, block + made);
        if (!seconds && out.size() > size_t(MAX_SECONDS) * size_t(g_outputSampleRate))
            throw CliError{"the song plays for more than an hour without repeating"};
    }
    return out;
}

// An effect on effect channel 0 of a player without music, to its end.
std::vector<uint8_t> RenderEffect(const WaveSample& sample)
{
    CModPlayer player;
    player.SetChannelSample(sample, 0);
    player.PlayChannel(0, 0);
    std::vector<uint8_t> out(size_t(sample.Length()));
    player.Render(out.data(), int(out.size()));
    return out;
}

int SoundCommand(CliArgs& args)
{
    std::optional<std::string> module = args.Get("--module");
    std::optional<std::string> effect = args.Get("--effect");
    std::optional<std::string> wave = args.Get("--wave");
    std::optional<std::string> outPath = args.Get("--out");
    std::optional<long> seconds = args.GetInt("--seconds", 1, MAX_SECONDS);
    if (!outPath)
        throw CliError{"sound needs --out FILE.wav"};
    if (int(bool(module)) + int(bool(effect)) + int(bool(wave)) != 1)
        throw CliError{"sound needs one of --module, --effect and --wave"};

    std::vector<uint8_t> samples;
    if (module) {
        std::unique_ptr<CModPlayer> player = OpenModule(*module);
        samples = RenderModule(*player, seconds);
    } else {
        WaveSample sample;
        if (effect) {
            long id = args.GetInt("--effect", LONG_MIN, LONG_MAX).value_or(0);
            if (id < SOUND_ID_FIRST || id >= SOUND_ID_FIRST + SOUND_ID_COUNT)
                throw CliError{"--effect must be a sound id 500-530"};
            if (!sample.LoadResource(g_soundResourceIds[id - SOUND_ID_FIRST]))
                throw CliError{"sound " + *effect + " is missing or damaged"};
        } else {
            std::vector<uint8_t> bytes = ReadFile(*wave);
            WaveImageView view;
            std::string why;
            if (!ParseWaveImage(bytes.data(), bytes.size(), &view, &why))
                throw CliError{*wave + ": " + why};
            sample.LoadFromMemory(bytes.data(), bytes.size());
        }
        samples = RenderEffect(sample);
    }
    WriteWave(*outPath, samples);
    Json out = Json::Object();
    out.Set("samples", Json(int64_t(samples.size())));
    out.Set("sampleRate", Json(int(g_outputSampleRate)));
    PrintJson(out);
    return 0;
}

CliRegistrar g_soundCommand("sound", "sound --module ID|FILE [--seconds N] | --effect ID | --wave FILE, --out FILE.wav",
                            CliSyntax{{{"--module", "--effect", "--wave", "--seconds", "--out"}, {}}}, SoundCommand);

} // namespace
