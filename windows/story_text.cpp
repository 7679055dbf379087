#include "windows/story_text.h"

#include "files/narrow_text.h"
#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/world.h"
#include "windows/news_data.h"

#include <cstring>

namespace {

// Deep enough for any list that calls on lists; a reference cycle in damaged
// data stops here instead of running the stack out.
constexpr int MAX_STORY_DEPTH = 16;
constexpr int STORY_LAST_CHAR = STORY_BUFFER_SIZE - 2; // the last index a character may take
constexpr int FIRST_TEAM_LABEL = 251;

CCrtRandGenerator g_storyGenerator;

int Draw()
{
    return StoryRandom() & 0x7FFF;
}

// A number 2..n drawn for '%' and '<' (0 when n < 2, without a draw).
int DrawNumber(int n)
{
    return n < 2 ? 0 : 2 + Draw() % (n - 1);
}

class Expander {
public:
    Expander(int pos, StoryRecord& story) : m_pos(pos), m_story(story) {}

    void Entry(int entry, int mode, int depth);
    int Position() const { return m_pos; }

private:
    void Put(uint8_t c)
    {
        if (m_pos <= STORY_LAST_CHAR)
            g_storyBuffer[m_pos++] = c;
    }
    void Put(const std::string& s)
    {
        for (char c : s)
            Put(static_cast<uint8_t>(c));
    }
    void Number(int v)
    {
        if (v > 99)
            Put(static_cast<uint8_t>('0' + (v / 100) % 10));
        if (v > 9)
            Put(static_cast<uint8_t>('0' + (v / 10) % 10));
        Put(static_cast<uint8_t>('0' + v % 10));
    }
    // Alternative a of kind k (nothing for a kind or alternative outside the data).
    void Alternative(int kind, int a, int mode, int depth)
    {
        if (kind < NEWS_TEXT_KINDS && a >= 0 && a < g_newsEntryCount[kind])
            Entry(g_newsFirstEntry[kind] + a, mode, depth);
    }
    // '^', '@' and '[': the kept alternative, drawn while none is kept.
    void Kept(int kind, uint8_t& choice, int mode, int depth)
    {
        int r = Draw();
        int count = kind < NEWS_TEXT_KINDS ? g_newsEntryCount[kind] : 0;
        if (count <= 0)
            return;
        if (choice >= count)
            choice = static_cast<uint8_t>(r % count);
        Alternative(kind, choice, mode, depth);
    }
    void TeamName();

    int m_pos;
    StoryRecord& m_story;
};

// The text of label i, up to its terminator or the record's end.
std::u16string LabelText(int i)
{
    if (!g_labelTable || i < 0 || i >= LABEL_SLOTS)
        return {};
    const char16_t* text = g_labelTable[i].text;
    size_t n = 0;
    while (n < LABEL_CHARS && text[n])
        ++n;
    return std::u16string(text, n);
}

void Expander::TeamName()
{
    std::u16string name = LabelText(FIRST_TEAM_LABEL + m_story.parameter);
    // A team the player has not named is called by its city.
    Put(WideToNarrow(name.empty() ? g_cityName : name));
}

void Expander::Entry(int entry, int mode, int depth)
{
    if (depth >= MAX_STORY_DEPTH || entry < 0 || entry >= NEWS_TEXT_ENTRIES || !g_newsText)
        return;
    int32_t at = g_newsEntryOffsets[entry];
    const int32_t end = g_newsTextSize;
    if (at < 0 || at >= end)
        return;
    auto byteAt = [&](int32_t i) { return i < end ? g_newsText[i] : static_cast<uint8_t>(0); };
    auto tokenLength = [](uint8_t b) {
        return std::strchr("%<&*^@[\\", b) && b ? 2 : 1;
    };
    if (mode == STORY_MODE_BODY) {
        // The body starts after the headline's separator; the walk steps over
        // arguments and escaped bytes, which may hold a '+' themselves.
        while (at < end && g_newsText[at] && g_newsText[at] != '+')
            at += tokenLength(g_newsText[at]) == 2 && byteAt(at + 1) ? 2 : 1;
        if (at >= end || g_newsText[at] != '+')
            return;
        ++at;
        mode = STORY_MODE_BODY_PART;
    }
    const int inner = mode == STORY_MODE_HEADLINE ? STORY_MODE_HEADLINE : STORY_MODE_BODY_PART;
    while (at < end && g_newsText[at]) {
        uint8_t b = g_newsText[at++];
        if (b == '+' && mode == STORY_MODE_HEADLINE)
            return;
        // A token's argument byte goes with it; where the entry ends instead,
        // a number token prints 0 and the others print nothing.
        bool takesArgument = tokenLength(b) == 2;
        uint8_t arg = takesArgument ? byteAt(at) : 0;
        bool cut = takesArgument && arg == 0;
        if (takesArgument && !cut)
            ++at;
        if (cut && b != '%' && b != '<')
            break;
        switch (b) {
        case '$': Number(m_story.parameter); break;
        case '%': Number(DrawNumber(arg)); break;
        case '<': {
            int v = DrawNumber(arg);
            if (m_story.choices[2] == STORY_CHOICE_NONE)
                m_story.choices[2] = static_cast<uint8_t>(v);
            Number(m_story.choices[2]);
            break;
        }
        case '&': {
            int count = arg < NEWS_TEXT_KINDS ? g_newsEntryCount[arg] : 0;
            if (m_story.parameter >= count)
                m_story.parameter = 0;
            Alternative(arg, m_story.parameter, inner, depth + 1);
            break;
        }
        case '*': {
            int count = arg < NEWS_TEXT_KINDS ? g_newsEntryCount[arg] : 0;
            if (count > 0)
                Alternative(arg, Draw() % count, inner, depth + 1);
            break;
        }
        case '^': Kept(arg, m_story.choices[0], inner, depth + 1); break;
        case '@': Kept(arg, m_story.choices[1], inner, depth + 1); break;
        case '[':
            if (arg < NEWS_TEXT_KINDS)
                Kept(arg, g_storyChoiceMemory[arg], inner, depth + 1);
            else
                Draw();
            break;
        case '-': Put(10); Put("     "); break;
        case '=': Put(WideToNarrow(g_cityName)); break;
        case '~': Put(WideToNarrow(LabelText(0))); break;
        case '>': TeamName(); break;
        case '\\': Put(arg); break;
        default:
            if (g_storyPackTable[b])
                Entry(g_storyPackTable[b], inner, depth + 1);
            else
                Put(b);
            break;
        }
    }
}

StoryRecord* Story(int slot)
{
    return slot >= 0 && slot < NEWS_QUEUE_SLOTS ? &g_newsQueue[slot] : nullptr;
}

// The entry a story shows: its kind's alternative of the first draw.
int DrawStoryEntry(const StoryRecord& story)
{
    int r = Draw();
    if (!g_newsEntryCount || story.kind < 0 || story.kind >= NEWS_TEXT_KINDS)
        return -1;
    int count = g_newsEntryCount[story.kind];
    return count > 0 ? g_newsFirstEntry[story.kind] + r % count : -1;
}

// The headline or the body of the story in slot: the entry of the first
// draw, expanded.
void BuildStoryPart(int slot, int mode, std::u16string& out)
{
    out.clear();
    StoryRecord* story = Story(slot);
    int entry = story ? DrawStoryEntry(*story) : -1;
    if (entry >= 0)
        ExpandStoryText(out, entry, slot, mode);
}

bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

uint8_t g_storyBuffer[STORY_BUFFER_SIZE];
uint8_t g_storyChoiceMemory[250];
int16_t g_storyPackTable[256];

void SeedStoryRandom(uint32_t seed)
{
    g_storyGenerator.Seed(seed);
}

int StoryRandom()
{
    return g_storyGenerator.Next();
}

int ExpandStoryEntry(int pos, int entry, int slot, int mode)
{
    StoryRecord* story = Story(slot);
    if (!story || pos < 0 || !g_newsEntryOffsets)
        return pos - 1;
    Expander expander(pos, *story);
    expander.Entry(entry, mode, 0);
    return expander.Position() - 1;
}

int ExpandStoryText(std::u16string& out, int entry, int slot, int mode)
{
    int last = ExpandStoryEntry(0, entry, slot, mode);
    int length = last + 1;
    g_storyBuffer[length] = 0;
    out = NarrowToWide(std::string(reinterpret_cast<const char*>(g_storyBuffer), static_cast<size_t>(length)));
    return static_cast<int>(out.size());
}

void BuildStoryHeadline(int slot, std::u16string& out)
{
    std::memset(g_storyChoiceMemory, STORY_CHOICE_NONE, sizeof g_storyChoiceMemory);
    BuildStoryPart(slot, STORY_MODE_HEADLINE, out);
    ToTitleCase(out);
}

void BuildStoryBody(int slot, std::u16string& out)
{
    BuildStoryPart(slot, STORY_MODE_BODY, out);
    ToSentenceCase(out);
}

void ToTitleCase(std::u16string& text)
{
    bool inWord = false;
    for (char16_t& c : text) {
        if (!inWord && c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
            inWord = true;
        } else {
            inWord = IsLetter(c) || c == u'\'';
        }
    }
}

void ToSentenceCase(std::u16string& text)
{
    int counter = 0;
    for (char16_t& c : text) {
        if (counter >= 2 && c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
            counter = 0;
        } else if (c == u' ' || c == u'.' || c == u'!' || c == u'?' || c == u'"') {
            ++counter;
        } else if (c == u',') {
            counter = -1;
        } else {
            counter = 0;
        }
    }
}
