// The newspaper's story compiler on small sources written here.
#include "tools/storyc/story_compiler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads value i of a table of big-endian 16-bit numbers. The index counts values, not bytes, and
// the cast restores the sign, so the bytes FF FF read as -1 and not 65535.
int Be16(const std::vector<uint8_t>& r, int i)
{
    return static_cast<int16_t>((r[2 * i] << 8) | r[2 * i + 1]);
}

int Be32(const std::vector<uint8_t>& r, int i)
{
    return (r[4 * i] << 24) | (r[4 * i + 1] << 16) | (r[4 * i + 2] << 8) | r[4 * i + 3];
}

// Passes the text as a single source called fixture.txt, the name that every error message is then
// expected to begin with.
bool Compile(const std::string& text, StoryRecords& records, std::string& error, int buffer = 2047)
{
    StoryCompileOptions options;
    options.bufferChars = buffer;
    return CompileStories({{"fixture.txt", text}}, options, records, error);
}

// Entry e of the packed text, up to its terminator.
std::string EntryText(const StoryRecords& r, int e)
{
    // Record 1002 holds a 32-bit offset for each entry into the packed text of record 1003. The
    // record map is const here, so at() is needed, and a record that was not made throws instead
    // of reading as empty.
    const std::vector<uint8_t>& text = r.at(1003);
    std::string s;
    // A text without a final terminator ends at the end of the record.
    for (size_t i = static_cast<size_t>(Be32(r.at(1002), e)); i < text.size() && text[i]; ++i)
        s += static_cast<char>(text[i]);
    return s;
}

// Story 2 stands before story 1 and the lists lie around them, so the packed order can only come
// out right if the compiler sorts by kind number. Being a raw string, it hands its backslashes to
// the compiler as they stand.
const char* const kFixture = R"(# a comment
require 1-2
list colour
- red
- sky-blue
story 2 welcome priority 1000 decay 500 param 0-1
- welcome to {city}
  a {by colour} town, run by {mayor}.

  costs \$5 and {rnd 9} cents, or {keep 20}.
story 1 routine
- all quiet
  nothing happened in {any colour} {n}.
list unused
- {kept colour} {kept2 colour} {same colour} {team} caf\u00e9
)";

TEST(StoryCompiler, PacksKindsEntriesTokensAndTables)
{
    StoryRecords r;
    std::string error;
    std::string source = kFixture;
    source.replace(source.find("\\u00e9"), 6, "\xC3\xA9"); // é in UTF-8
    ASSERT_TRUE(Compile(source, r, error)) << error;
    ASSERT_EQ(r.size(), 6u);
    // The tables have a fixed size however few entries there are: 250 16-bit values in 1000 and
    // 1001, 2500 offsets in 1002 and 80 16-bit values in 1004 and 1005.
    EXPECT_EQ(r[1000].size(), 500u);
    EXPECT_EQ(r[1001].size(), 500u);
    EXPECT_EQ(r[1002].size(), 10000u);
    EXPECT_EQ(r[1004].size(), 160u);
    EXPECT_EQ(r[1005].size(), 160u);

    // Kinds are laid out by number: stories 1 and 2, then the lists from 67.
    EXPECT_EQ(Be16(r[1000], 1), 0);
    // Record 1000 gives a kind's first entry and 1001 its number of entries, so each start is the
    // sum of the counts before it: 0, then 0 + 1 = 1, 1 + 1 = 2 and 2 + 2 = 4.
    EXPECT_EQ(Be16(r[1001], 1), 1);
    EXPECT_EQ(Be16(r[1000], 2), 1);
    EXPECT_EQ(Be16(r[1001], 2), 1);
    EXPECT_EQ(Be16(r[1000], 67), 2);
    EXPECT_EQ(Be16(r[1001], 67), 2);
    EXPECT_EQ(Be16(r[1000], 68), 4);
    EXPECT_EQ(Be16(r[1001], 68), 1);
    // A kind that the source leaves out has a count of 0.
    EXPECT_EQ(Be16(r[1001], 0), 0);
    EXPECT_EQ(Be16(r[1004], 2), 1000);
    EXPECT_EQ(Be16(r[1005], 2), 500);
    EXPECT_EQ(Be16(r[1004], 1), 0);

    // A reference to a list is packed as a token character followed by the list's kind number in
    // one byte.
    const std::string k67(1, static_cast<char>(67));
    EXPECT_EQ(EntryText(r, 0), "all quiet+nothing happened in *" + k67 + " $.");
    // A '+' ends the headline, a wrapped line joins on with one blank and the empty line becomes
    // '-'. The numbers 9 and 20 follow their tokens as the bytes 09 and 14, and the escaped dollar
    // keeps its backslash.
    EXPECT_EQ(EntryText(r, 1), "welcome to =+a &" + k67 + " town, run by ~.-costs \\$5 and %\x09 cents, or <\x14.");
    EXPECT_EQ(EntryText(r, 2), "red");
    EXPECT_EQ(EntryText(r, 3), "sky\\-blue"); // a hyphen is not a paragraph break
    EXPECT_EQ(EntryText(r, 4), "^" + k67 + " @" + k67 + " [" + k67 + " > caf\xE9");
}

TEST(StoryCompiler, RefusesDataTheGeneratorCannotExpandSafely)
{
    struct Case {
        const char* what;
        std::string source;
        std::string message;
        // The default lets a case leave the buffer out; just the last one sets its own.
        int buffer = 2047;
    };
    // Ends after the indent of a body line, so whatever a case appends becomes the story's body.
    const std::string story = "story 3 s\n- headline\n  ";
    // Each source breaks one rule. In the last case the story can reach 8 for the headline, 3 for
    // the separator, 32 for the city, 1 blank and 10 from the list: 54, one more than its buffer
    // of 53.
    const Case cases[] = {
        {"a list drawn from without entries", "list empty\n" + story + "{any empty}\n", "has no entry"},
        {"a story kind the game draws from without entries", "require 2-3\n" + story + "body\n",
         "story kind 2 is drawn from but has no entry"},
        {"an unknown list", story + "{any nothing}\n", "no list is named nothing"},
        {"a story used as a list", story + "{any s}\n", "s is a story, not a list"},
        {"a story kind out of range", "story 80 big\n- a\n  b\n", "out of range 0-66"},
        {"a number out of range", story + "{rnd 300}\n", "out of range 2-255"},
        {"a kept number that could not be told from none", story + "{keep 255}\n", "out of range 2-254"},
        {"a parameter beyond its list", "list two\n- a\n- b\nstory 3 s param 0-2\n- h\n  {by two}\n",
         "list two has 2 entries, but story s is posted with parameters up to 2"},
        {"a parameter beyond a nested list", "list two\n- a\n- b\nlist outer\n- x {by two}\nstory 3 s param 0-5\n- h\n  {any outer}\n",
         "list two has 2 entries"},
        {"a reference cycle", "list a\n- {any b}\nlist b\n- x\n- {same a}\n" + story + "{any a}\n",
         "a reference cycle: a -> b -> a"},
        {"a list that calls on itself", "list a\n- x {any a}\n" + story + "{any a}\n", "a reference cycle: a -> a"},
        {"an unescaped token", story + "costs $5\n", "unescaped token '$'"},
        {"an unescaped separator", "story 3 s\n- one + two\n  body\n", "unescaped token '+'"},
        {"an unknown token", story + "{town}\n", "unknown token {town}"},
        {"a token without its list", story + "{any}\n", "has the wrong arguments"},
        {"an unclosed token", story + "{city\n", "a token is not closed"},
        {"a story without a body", "story 3 s\n- only a headline\n", "needs a body"},
        {"a paragraph in a headline", "story 3 s\n- one{p}two\n  body\n", "cannot hold a paragraph break"},
        {"a kind given twice", "story 3 s\n- a\n  b\nstory 3 t\n- a\n  b\n", "story kind 3 is given twice"},
        {"a character beyond the code page", story + "\xE2\x82\xAC 5\n", "Western code page"},
        {"a story longer than the window's buffer", "list long\n- 0123456789\n" + story + "{city} {any long}\n",
         "can grow to 54 characters, more than the 53", 53},
    };
    for (const Case& c : cases) {
        StoryRecords r;
        std::string error;
        EXPECT_FALSE(Compile(c.source, r, error, c.buffer)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must open with the file name.
        EXPECT_EQ(error.rfind("fixture.txt:", 0), 0u) << c.what << ": " << error;
    }
}

// The other side of the limit: a story whose longest form equals the buffer is accepted.
TEST(StoryCompiler, ALongestStoryThatFitsIsTaken)
{
    // Headline 1, " -\n" 3, the city 32 and a blank, then ten characters.
    StoryRecords r;
    std::string error;
    EXPECT_TRUE(Compile("list long\n- 0123456789\nstory 3 s\n- h\n  {city} {any long}\n", r, error, 47)) << error;
}

TEST(StoryCompiler, ArchiveIndexesEachRecordByItsKey)
{
    StoryRecords records = {{1000, {1, 2}}, {1003, {3, 4, 5}}};
    std::vector<uint8_t> data, index;
    PackArchive(records, data, index);
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    // Each record takes eight index bytes, its key and its offset, both little-endian unlike the
    // values inside the story records. Key 1000 is E8 03 at offset 0; key 1003 is EB 03 at offset
    // 2, after the two bytes of the first record.
    EXPECT_EQ(index, (std::vector<uint8_t>{0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0xEB, 0x03, 0, 0, 2, 0, 0, 0}));
}

} // namespace
