#pragma once
// Scenario files made in code: the chunks a scenario adds to a city file
// (each body a little-endian id, then the data), appended to a saved city
// or standing alone in a bare FORM (enough for the chooser's previews).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace scenario_maker {

struct Part {
    std::string name; // "SCEN", "TEXT", "PICT"
    uint32_t id;
    std::vector<uint8_t> data;
};

inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

inline void AppendParts(std::vector<uint8_t>& file, const std::vector<Part>& parts)
{
    for (const Part& p : parts) {
        file.insert(file.end(), p.name.begin(), p.name.end());
        PutBigEndian(file, uint32_t(p.data.size() + 4));
        for (int i = 0; i < 4; ++i)
            file.push_back(uint8_t(p.id >> (8 * i)));
        file.insert(file.end(), p.data.begin(), p.data.end());
    }
    // The FORM length counts everything after its own 8 bytes.
    const uint32_t length = uint32_t(file.size() - 8);
    for (int i = 0; i < 4; ++i)
        file[size_t(4 + i)] = uint8_t(length >> (24 - 8 * i));
}

// A file of the parts alone.
inline bool WriteBare(const std::string& path, const std::vector<Part>& parts)
{
    std::vector<uint8_t> file = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'T', 'R', 'V', 'D'};
    AppendParts(file, parts);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

// A saved city file made a scenario by the parts.
inline bool AppendToCity(const std::string& path, const std::vector<Part>& parts)
{
    std::vector<uint8_t> file;
    {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (file.size() < 12)
        return false;
    AppendParts(file, parts);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

inline std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Goals of a scenario without a disaster that runs for two years toward a
// population of 1,000.
inline std::vector<uint8_t> PlainGoals()
{
    std::vector<uint8_t> g(54, 0);
    g[5] = 24; // months
    g[10] = 0x03;
    g[11] = 0xE8; // population 1,000
    return g;
}

// A 66 x 65 picture: row r, column c holds colour (first + r / 8 + c / 8).
inline std::vector<uint8_t> Picture(uint8_t first)
{
    std::vector<uint8_t> p(66 * 65);
    for (int r = 0; r < 65; ++r)
        for (int c = 0; c < 66; ++c)
            p[size_t(r * 66 + c)] = uint8_t(first + r / 8 + c / 8);
    return p;
}

} // namespace scenario_maker
