#pragma once
// Newspaper data built in a test: entries written straight in the story
// language, packed into the six records and installed as the archive the
// loader reads. The game's own archive comes back when the object goes.

#include "platform/core/resources.h"
#include "simulation/world.h"
#include "tools/storyc/story_compiler.h"
#include "windows/news_data.h"

#include <cstring>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

class NewsFixture {
public:
    using Kinds = std::map<int, std::vector<std::string>>;

    ~NewsFixture() { UseGameData(); }

    // The records of the kinds' entries (laid out by kind number), priority
    // and decay 0 for every story kind.
    static StoryRecords Records(const Kinds& kinds)
    {
        StoryRecords r;
        r[1000].assign(500, 0);
        r[1001].assign(500, 0);
        r[1002].assign(10000, 0);
        r[1004].assign(160, 0);
        r[1005].assign(160, 0);
        int entry = 0;
        for (const auto& [kind, entries] : kinds) {
            Put16(r[1000], kind, entry);
            Put16(r[1001], kind, static_cast<int>(entries.size()));
            for (const std::string& e : entries) {
                uint32_t at = static_cast<uint32_t>(r[1003].size());
                for (int b = 0; b < 4; ++b)
                    r[1002][static_cast<size_t>(4 * entry + b)] = static_cast<uint8_t>(at >> (24 - 8 * b));
                r[1003].insert(r[1003].end(), e.begin(), e.end());
                r[1003].push_back(0);
                ++entry;
            }
        }
        if (r[1003].empty())
            r[1003].push_back(0);
        return r;
    }

    static void Put16(std::vector<uint8_t>& record, int i, int v)
    {
        record[static_cast<size_t>(2 * i)] = static_cast<uint8_t>(v >> 8);
        record[static_cast<size_t>(2 * i + 1)] = static_cast<uint8_t>(v);
    }

    // Installs the records as the archive and loads them; the loader's result.
    bool Install(const StoryRecords& records)
    {
        FreeNewspaperData();
        PackArchive(records, m_data, m_index);
        RegisterResource("DAT", 146, m_data.data(), m_data.size());
        RegisterResource("DAT", 147, m_index.data(), m_index.size());
        return LoadNewspaperData();
    }
    bool Install(const Kinds& kinds) { return Install(Records(kinds)); }

    // Back to the game's own archive, loaded.
    static bool UseGameData()
    {
        FreeNewspaperData();
        RegisterEmbeddedResources();
        return LoadNewspaperData();
    }

private:
    std::vector<uint8_t> m_data, m_index;
};

// Writes a label of the label table (the mayor's name, a team's name).
inline void SetLabel(int i, const std::u16string& text)
{
    std::memset(g_labelTable[i].text, 0, sizeof g_labelTable[i].text);
    std::memcpy(g_labelTable[i].text, text.data(), std::min(text.size(), size_t(LABEL_CHARS - 1)) * 2);
}
