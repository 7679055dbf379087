// Checks the authored string tables as the game embeds them: every id is
// defined once, every line is well formed, and the texts the game relies on
// word for word are exact.

#include "platform/core/resources.h"
#include "platform/core/strings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Every embedded "STRINGS" table, by its resource id.
std::map<int, std::string_view> EmbeddedTables()
{
    EnsureEmbeddedResources();
    std::map<int, std::string_view> tables;
    for (int id = 1; id < 1000; ++id) {
        ResourceData data = FindResourceData("STRINGS", id);
        if (data)
            tables[id] = std::string_view(reinterpret_cast<const char*>(data.data), data.size);
    }
    return tables;
}

} // namespace

TEST(StringCatalogue, EveryIdIsDefinedOnceAcrossAllTables)
{
    auto tables = EmbeddedTables();
    ASSERT_FALSE(tables.empty());
    std::map<long, int> owner;
    for (const auto& [table, text] : tables) {
        std::istringstream lines{std::string(text)};
        std::string line;
        int lineNo = 0;
        while (std::getline(lines, line)) {
            ++lineNo;
            if (line.empty() || line[0] == '#')
                continue;
            // The loader skips a malformed line silently, so a typo would
            // lose a string without a trace: insist on digits, a tab, text.
            size_t tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << "table " << table << " line " << lineNo;
            ASSERT_GT(tab, 0u) << "table " << table << " line " << lineNo;
            for (size_t i = 0; i < tab; ++i)
                ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(line[i])))
                    << "table " << table << " line " << lineNo;
            EXPECT_LT(tab + 1, line.size()) << "empty text, table " << table << " line " << lineNo;
            long id = std::stol(line.substr(0, tab));
            auto [it, inserted] = owner.emplace(id, table);
            EXPECT_TRUE(inserted) << "id " << id << " in table " << table << " and table " << it->second;
        }
    }
}

TEST(StringCatalogue, KeyTextsAreExact)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {61, "Error allocating memory"},
        {285, "JOY! DIVINITY! You have completed all necessary objectives for this scenario. You are "
              "awarded the key to the city and are asked to continue in your role."},
        {55, "Unable To Load. Old File Version = \r\n"},
        {49, "Failed decompression while reading the city"},
        {542, "A sharing violation occurred, or a shared region was locked"},
        {831, "Hydro Power"},
        {888, "Talmo Dome"},
        {548, "Oak Creek"},
        {582, "Rimmer"},
        {584, "Howard Industries"},
        {594, "Rubble"},
        {988, "LAND USE\t\tACRES\t% of CITY"},
        {411, "The military is unable to find a suitable\nlocation for a base near your city.  You\nhave "
              "the thanks of the nation for your\npatriotic acquiesence.  SALUTE!!"},
        {33220, "January"},
        {33252, "Hurricane"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadStringUtf8(c.id), c.text) << "string " << c.id;
}

TEST(StringCatalogue, EveryNeighbourNameTheDrawCanReachExistsAndFitsItsSlot)
{
    // The neighbour draw picks 547 + n for n = 1..36; a neighbour's name is
    // kept in 32 UTF-16 units with the terminator.
    std::set<std::u16string> names;
    for (int id = 548; id <= 583; ++id) {
        std::u16string name = LoadString(id);
        EXPECT_FALSE(name.empty()) << "string " << id;
        EXPECT_LT(name.size(), 32u) << "string " << id;
        EXPECT_TRUE(names.insert(name).second) << "string " << id << " repeats a name";
    }
}

TEST(StringCatalogue, EverySpecialBuildingHasADefaultNameThatFitsItsLabel)
{
    // Tiles 198-255 are named by string id + 633; a label holds 24
    // characters and its terminator.
    for (int tile = 198; tile <= 255; ++tile) {
        std::u16string name = LoadString(tile + 633);
        EXPECT_FALSE(name.empty()) << "tile " << tile;
        EXPECT_LE(name.size(), 24u) << "tile " << tile;
    }
}
