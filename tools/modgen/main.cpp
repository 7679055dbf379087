// tarvale-modgen DIR: composes the game's ten music modules and writes them
// as DIR/mod_<id>.mod (ids 196-205): 31 samples, restart position 0, the
// channel count of each track's format tag.
#include "audio/mod_player.h"
#include "tools/modgen/modgen.h"

#include <cstdio>
#include <string>

// Serialises a composed module by appending fields in strict file order: title, sample headers,
// order list, tag, patterns, sample data. Nothing is patched afterwards, so moving an append
// shifts all that follows. The entry point composes each track, serialises it and writes one file
// per id, stopping at the first failure.
std::vector<uint8_t> Module::Bytes() const
{
    std::vector<uint8_t> out;
    auto text = [&](const std::string& s, size_t n) {
        for (size_t i = 0; i < n; ++i)
            out.push_back(i < s.size() ? uint8_t(s[i]) : 0);
    };
    // Big-endian, high byte first, whatever the host's byte order.
    auto word = [&](int v) {
        out.push_back(uint8_t(v >> 8));
        out.push_back(uint8_t(v));
    };
    text(title, 20);
    // Empty slots still get a full 30-byte header, keeping later offsets fixed.
    for (int s = 0; s < 31; ++s) {
        const Instrument* ins = s < int(instruments.size()) ? &instruments[size_t(s)] : nullptr;
        text(ins ? ins->name : "", 22);
        word(ins ? int(ins->data.size() / 2) : 0);
        out.push_back(0); // finetune
        out.push_back(uint8_t(ins ? ins->volume : 0));
        bool loops = ins && ins->loopLength > 0;
        word(loops ? ins->loopStart / 2 : 0);
        // Lengths count two-byte words; a loop length of 1 marks an unlooped sample.
        word(loops ? ins->loopLength / 2 : 1);
    }
    out.push_back(uint8_t(orders.size()));
    out.push_back(0); // restart position
    for (int i = 0; i < 128; ++i)
        out.push_back(uint8_t(i < int(orders.size()) ? orders[size_t(i)] : 0));
    text(tag, 4);
    for (const auto& pattern : patterns) {
        for (const Cell& c : pattern) {
            int period = c.note >= 0 ? g_modPeriodTable[8 + 8 * c.note] : 0;
            // The sample number is split across two bytes: 17 (0x11) puts 0x10 here and 0x10 in
            // the third byte, above the effect.
            out.push_back(uint8_t((c.sample & 0xF0) | (period >> 8)));
            out.push_back(uint8_t(period));
            out.push_back(uint8_t((c.sample & 0x0F) << 4 | (c.effect & 0x0F)));
            out.push_back(uint8_t(c.param));
        }
    }
    // An odd last byte is dropped to match the header's halved length: 7 bytes give 3 words, so 6
    // are written.
    for (const Instrument& ins : instruments)
        for (size_t i = 0; i < ins.data.size() / 2 * 2; ++i)
            out.push_back(uint8_t(ins.data[i]));
    return out;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvale-modgen DIR\n");
        return 1;
    }
    for (int id = 196; id <= 205; ++id) {
        std::vector<uint8_t> bytes = ComposeTrack(id).Bytes();
        std::string path = std::string(argv[1]) + "/mod_" + std::to_string(id) + ".mod";
        FILE* f = std::fopen(path.c_str(), "wb");
        // Closing is checked too, since buffered data may fail to reach the disk only then.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "tarvale-modgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
