/*
 * Turns story sources into numbered binary records in three steps that must run in order: parse,
 * check, emit. Parsing gathers stories and lists as kinds, whose entries hold characters and
 * tokens. A list reference stays a name until all sources are read, so a list may be declared
 * after its use or in another source. Checking resolves the names and refuses cycles; the length
 * computation and the emission rely on both. The emitter lays the entries out by kind number in
 * one text block with tables beside it. Source errors travel as a thrown CompileError, which
 * CompileStories turns into a string.
 */
#include "tools/storyc/story_compiler.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <sstream>

namespace {

// One piece of an entry: a character, or a token with its argument.
struct Item {
    // ESCAPED is a character that Emit writes with a backslash in front, so that it is not read as
    // a token. TOKEN is written as its bare byte, followed by one argument byte if it takes a
    // number or a list.
    enum Type { CHAR, ESCAPED, TOKEN } type;
    uint8_t byte;     // the character, or the token's byte
    int number = 0;   // argument of {rnd N} and {keep N}
    std::string list; // argument of the list tokens
};

// A place in the sources for error messages. Entries and kinds keep a copy, since many errors
// surface in Check, long after the line was read.
struct Where {
    std::string source;
    int line = 0;
};

// One alternative text of a kind. A list entry leaves the headline empty, so code that walks both
// vectors handles stories and lists alike.
struct Entry {
    Where where;
    std::vector<Item> headline; // stories only
    std::vector<Item> body;     // a story's body, or a list entry's text
};

// A story or a list; both share one number space, with stories below STORY_FIRST_LIST_KIND and
// lists from there on. Lists accept no settings, so their priority, decay and paramMax stay 0.
struct Kind {
    std::string name;
    int number = -1;
    bool story = false;
    int priority = 0;
    int decay = 0;
    // Highest parameter the story is posted with. CheckParameters compares it with the size of the
    // lists that {by} draws on.
    int paramMax = 0;
    Where where;
    std::vector<Entry> entries;
};

// Carries the finished message from Fail up to CompileStories, so the functions between need no
// error returns.
struct CompileError {
    std::string text;
};

// Builds "source:line: message" and throws. Being noreturn, it lets callers go on after a failed
// test as if the condition held.
[[noreturn]] void Fail(const Where& w, const std::string& what)
{
    throw CompileError{w.source + ":" + std::to_string(w.line) + ": " + what};
}

// The characters that are tokens of the story language when they stand bare.
bool IsTokenChar(char c)
{
    // The hyphen is not in this set although it is a token byte too: ParseText accepts a bare one
    // and escapes it itself.
    return std::string_view("$%&*^@[=~><+\\{}").find(c) != std::string_view::npos;
}

// These tokens take the name of a list as argument; Emit replaces the name with the list's kind
// number.
bool IsListToken(const std::string& name)
{
    return name == "any" || name == "by" || name == "kept" || name == "kept2" || name == "same";
}

// Maps the name in braces to the byte that stands for it in the compiled text. 0 means unknown,
// which works because no token has that byte.
uint8_t TokenByte(const std::string& name)
{
    static const std::map<std::string, char> bytes = {
        {"city", '='}, {"mayor", '~'}, {"team", '>'}, {"n", '$'},   {"p", '-'},    {"rnd", '%'},
        {"keep", '<'}, {"any", '*'},   {"by", '&'},   {"kept", '^'}, {"kept2", '@'}, {"same", '['},
    };
    auto it = bytes.find(name);
    return it == bytes.end() ? 0 : static_cast<uint8_t>(it->second);
}

// Accepts the text only if all of it is a number within low to high, both included. For "12x" stol
// stops after 2 of 3 characters, so the text is refused.
int ParseNumber(const Where& w, const std::string& text, int low, int high, const std::string& what)
{
    size_t used = 0;
    long v = 0;
    try {
        // stol throws on text without a number, the empty string included, and on a value too big
        // for long. Both end as "not a number" through used = 0.
        v = std::stol(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        Fail(w, what + " is not a number: " + text);
    if (v < low || v > high)
        Fail(w, what + " " + text + " is out of range " + std::to_string(low) + "-" + std::to_string(high));
    return static_cast<int>(v);
}

// Reads "3-7" as a = 3, b = 7 and a single "5" as a = b = 5. The first hyphen is taken as the
// separator, so "-3" has an empty start and fails.
void ParseRange(const Where& w, const std::string& text, int low, int high, int& a, int& b)
{
    size_t dash = text.find('-');
    if (dash == std::string::npos) {
        a = b = ParseNumber(w, text, low, high, "range");
        return;
    }
    a = ParseNumber(w, text.substr(0, dash), low, high, "range start");
    b = ParseNumber(w, text.substr(dash + 1), low, high, "range end");
    if (b < a)
        Fail(w, "range " + text + " runs backwards");
}

// Appends the characters and tokens of one line of entry text.
void ParseText(const Where& w, const std::string& text, std::vector<Item>& out)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{') {
            size_t close = text.find('}', i);
            if (close == std::string::npos)
                Fail(w, "a token is not closed: " + text.substr(i));
            // Splits the inside of the braces at white space: {any greetings} gives the name "any"
            // and the argument "greetings". A third word lands in extra and is refused below.
            std::istringstream in(text.substr(i + 1, close - i - 1));
            std::string name, argument, extra;
            in >> name >> argument >> extra;
            uint8_t byte = TokenByte(name);
            if (!byte)
                Fail(w, "unknown token {" + name + "}");
            Item item{Item::TOKEN, byte};
            bool wantsNumber = name == "rnd" || name == "keep";
            bool wantsList = IsListToken(name);
            // The equality is true in both wrong cases: an argument is wanted but missing, as in
            // {rnd}, or present but not wanted, as in {city x}.
            if ((wantsNumber || wantsList) == argument.empty() || !extra.empty())
                Fail(w, "token {" + text.substr(i + 1, close - i - 1) + "} has the wrong arguments");
            if (wantsNumber)
                // A kept number of 255 could not be told from "not kept yet".
                item.number = ParseNumber(w, argument, 2, name == "keep" ? 254 : 255, "the number of {" + name + "}");
            if (wantsList)
                item.list = argument;
            out.push_back(item);
            // Continues at the closing brace, which the loop's increment then steps over.
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= text.size())
                Fail(w, "a backslash ends the line");
            // Steps onto the escaped character, so the loop does not look at it again as a
            // possible token.
            char next = text[++i];
            if (static_cast<uint8_t>(next) < 32 || static_cast<uint8_t>(next) > 126)
                Fail(w, "a backslash must stand before a plain character");
            out.push_back({Item::ESCAPED, static_cast<uint8_t>(next)});
        } else if (c == '-') {
            out.push_back({Item::ESCAPED, '-'}); // a hyphen, not a paragraph break
        } else if (IsTokenChar(c)) {
            Fail(w, std::string("unescaped token '") + c + "' (write \\" + c + " for the character)");
        } else if (static_cast<uint8_t>(c) >= 0x80) {
            // UTF-8: characters up to U+00FF are kept in the 8-bit text.
            uint8_t lead = static_cast<uint8_t>(c);
            if ((lead & 0xE0) != 0xC0 || i + 1 >= text.size())
                Fail(w, "only characters of the Western code page up to U+00FF may stand in a story");
            uint8_t trail = static_cast<uint8_t>(text[++i]);
            int code = ((lead & 0x1F) << 6) | (trail & 0x3F);
            if ((trail & 0xC0) != 0x80 || code < 0xA0)
                Fail(w, "only characters of the Western code page up to U+00FF may stand in a story");
            out.push_back({Item::CHAR, static_cast<uint8_t>(code)});
        } else if (static_cast<uint8_t>(c) < 32) {
            Fail(w, "a control character stands in the text");
        } else {
            out.push_back({Item::CHAR, static_cast<uint8_t>(c)});
        }
    }
}

bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// Strips spaces and tabs at both ends. Indentation and trailing blanks thus never reach the text,
// where AddLine puts exactly one space between joined lines.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Holds everything gathered from the sources of one run. Call Parse once per source, then Check,
// then Emit: Check needs all kinds to be known, and Emit looks names up and fills fixed-size
// tables without testing them again.
class Compiler {
public:
    explicit Compiler(const StoryCompileOptions& options) : m_options(options) {}

    void Parse(const StorySource& source);
    void Check();
    StoryRecords Emit() const;

private:
    void StartKind(const Where& w, std::istringstream& words, bool story);
    void AddLine(const Where& w, const std::string& line, bool first);
    void EndEntry();
    const Kind& Resolve(const Where& w, const std::string& name) const;
    int MaxLength(const Kind& kind) const;
    int MaxLength(const std::vector<Item>& items) const;
    void CheckCycles() const;
    void CheckParameters() const;

    // A reference, so the options must outlive the compiler.
    const StoryCompileOptions& m_options;
    std::deque<Kind> m_kinds;                  // in declaration order (addresses stay put)
    std::map<std::string, size_t> m_byName;    // name -> index in m_kinds
    std::map<int, size_t> m_byNumber;          // kind number -> index
    // Ranges of kind numbers from require lines, each with its place so that Check can point at
    // the line that asked.
    std::vector<std::pair<Where, std::pair<int, int>>> m_required;
    // Number for the next list. It runs on from source to source, so the order of sources and of
    // lists within them decides the numbers.
    int m_nextList = STORY_FIRST_LIST_KIND;
    Kind* m_current = nullptr; // the kind whose entries follow (reset with every kind)
    // While this is true, m_current is set and its last entry is the open one; AddLine and
    // EndEntry depend on that.
    bool m_inEntry = false;
    // A blank line was met inside the entry. The break is written only when more text follows, so
    // blank lines at the end of an entry add nothing.
    bool m_pendingParagraph = false;
    // Longest expansion of a kind by its number, filled by the const MaxLength. A value holds only
    // as long as no entries are added, so it must not be asked for before parsing is done.
    mutable std::map<int, int> m_lengths;
};

// Sorts lines by how they begin: "#" is a comment, an indent continues the entry, "- " opens an
// entry, and anything else must be a keyword line.
void Compiler::Parse(const StorySource& source)
{
    std::istringstream in(source.text);
    std::string line;
    Where w{source.name, 0};
    // Without this reset, entries at the top of a source would join the last kind of the source
    // before it.
    m_current = nullptr;
    m_inEntry = false;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so that reported numbers match the source.
        ++w.line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Tested before the blank line check, so a comment neither ends an entry nor makes a
        // paragraph break. An indented "#" is not a comment but text.
        if (!line.empty() && line[0] == '#')
            continue;
        if (IsBlank(line)) {
            if (m_inEntry)
                m_pendingParagraph = true;
            continue;
        }
        if (line[0] == ' ' || line[0] == '\t') {
            if (!m_inEntry)
                Fail(w, "an indented line stands outside an entry");
            AddLine(w, Trim(line), false);
            continue;
        }
        if (line.rfind("- ", 0) == 0) {
            if (!m_current)
                Fail(w, "an entry stands before any story or list");
            // Closes and checks the previous entry first, because EndEntry looks at the last entry
            // of the current kind.
            EndEntry();
            m_current->entries.push_back(Entry{w, {}, {}});
            m_inEntry = true;
            m_pendingParagraph = false;
            AddLine(w, Trim(line.substr(2)), true);
            continue;
        }
        // Must come before StartKind, which moves m_current away from the kind that owns the open
        // entry.
        EndEntry();
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "story" || keyword == "list") {
            StartKind(w, words, keyword == "story");
        } else if (keyword == "require") {
            std::string range;
            words >> range;
            int a, b;
            ParseRange(w, range, 0, STORY_KIND_COUNT - 1, a, b);
            // Only noted here, since the kinds may be declared later. m_current is left alone, so
            // entries after this line still go to the same kind.
            m_required.push_back({w, {a, b}});
        } else {
            Fail(w, "unexpected line: " + line);
        }
    }
    // The last entry has no following line to close it.
    EndEntry();
}

// Reads "story NUMBER NAME [KEY VALUE]..." or "list NAME". Stories bring their own number, while
// lists get the next free one.
void Compiler::StartKind(const Where& w, std::istringstream& words, bool story)
{
    Kind kind;
    kind.story = story;
    kind.where = w;
    if (story) {
        std::string number;
        words >> number;
        kind.number = ParseNumber(w, number, 0, STORY_FIRST_LIST_KIND - 1, "story kind");
    } else {
        if (m_nextList >= STORY_TEXT_KINDS)
            Fail(w, "too many lists: text kinds end at " + std::to_string(STORY_TEXT_KINDS - 1));
        kind.number = m_nextList++;
    }
    words >> kind.name;
    if (kind.name.empty())
        Fail(w, "a story or list needs a name");
    std::string key, value;
    while (words >> key) {
        // A list fails at the first word after its name; a story fails if a setting has no value.
        if (!story || !(words >> value))
            Fail(w, "unexpected words after the name");
        if (key == "priority")
            kind.priority = ParseNumber(w, value, 0, 32767, "priority");
        else if (key == "decay")
            kind.decay = ParseNumber(w, value, 0, 65535, "decay");
        else if (key == "param") {
            // Only the upper end is kept: "param 0-3" sets paramMax to 3. The lower end still has
            // to be a valid number.
            int low;
            ParseRange(w, value, 0, 255, low, kind.paramMax);
        } else
            Fail(w, "unknown setting " + key);
    }
    // Stories and lists share one set of names, since a token refers to its list by name alone.
    if (m_byName.count(kind.name))
        Fail(w, "the name " + kind.name + " is given twice");
    if (m_byNumber.count(kind.number))
        Fail(w, "story kind " + std::to_string(kind.number) + " is given twice");
    // The size before the push is the index the new kind will have.
    m_byName[kind.name] = m_kinds.size();
    m_byNumber[kind.number] = m_kinds.size();
    m_kinds.push_back(kind);
    // Adding to the end of a deque does not move its elements, so this pointer stays valid while
    // further kinds are added.
    m_current = &m_kinds.back();
}

// Adds one source line to the open entry. A story's first line is its headline and all later ones
// are body; a list entry has only a body.
void Compiler::AddLine(const Where& w, const std::string& line, bool first)
{
    Entry& entry = m_current->entries.back();
    if (m_current->story && first) {
        ParseText(w, line, entry.headline);
        return;
    }
    std::vector<Item>& out = entry.body;
    // Nothing is put before the first text of a body. Later, "one" and "two" on successive lines
    // become "one two"; with a blank line between them, a paragraph token takes the place of the
    // space.
    if (!out.empty()) {
        if (m_pendingParagraph)
            out.push_back({Item::TOKEN, '-'});
        else
            out.push_back({Item::CHAR, ' '});
    }
    // Cleared even if no break was written, so that a blank line between headline and body does
    // not turn up later as a break inside the body.
    m_pendingParagraph = false;
    ParseText(w, line, out);
}

// Checks the open entry once all its lines are in, and does nothing if none is open, so it can be
// called before every new entry or keyword line.
void Compiler::EndEntry()
{
    if (!m_inEntry)
        return;
    const Entry& entry = m_current->entries.back();
    if (m_current->story) {
        if (entry.headline.empty())
            Fail(entry.where, "a story entry needs a headline");
        if (entry.body.empty())
            Fail(entry.where, "a story entry needs a body below its headline");
        // Catches an explicit {p}. A typed hyphen has the same byte but is ESCAPED, so it passes.
        for (const Item& item : entry.headline)
            if (item.type == Item::TOKEN && item.byte == '-')
                Fail(entry.where, "a headline cannot hold a paragraph break");
    } else if (entry.body.empty()) {
        Fail(entry.where, "an empty list entry");
    }
    m_inEntry = false;
    m_pendingParagraph = false;
}

// Finds the list a token names, failing at the place of use. An empty list is an error only when
// something draws from it.
const Kind& Compiler::Resolve(const Where& w, const std::string& name) const
{
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        Fail(w, "no list is named " + name);
    const Kind& kind = m_kinds[it->second];
    if (kind.story)
        Fail(w, name + " is a story, not a list");
    if (kind.entries.empty())
        Fail(w, "list " + name + " is drawn from but has no entry");
    return kind;
}

void Compiler::CheckCycles() const
{
    // Depth-first walk over the lists; a list met again while it is still
    // being walked closes a cycle.
    std::map<std::string, int> state; // 1 walking, 2 done
    std::vector<std::string> path;
    // The function refers to itself by name, which is why it is a std::function and not a plain
    // lambda.
    std::function<void(const Kind&)> walk = [&](const Kind& kind) {
        state[kind.name] = 1;
        path.push_back(kind.name);
        for (const Entry& e : kind.entries)
            for (const auto* items : {&e.headline, &e.body})
                for (const Item& item : *items) {
                    if (item.list.empty())
                        continue;
                    const Kind& next = Resolve(e.where, item.list);
                    if (state[next.name] == 1) {
                        std::string cycle;
                        // The path may begin before the cycle. With the path s, a, b and a
                        // reference from b to a, the message starts at a and reads "a -> b -> a".
                        auto from = std::find(path.begin(), path.end(), next.name);
                        for (auto p = from; p != path.end(); ++p)
                            cycle += *p + " -> ";
                        Fail(e.where, "a reference cycle: " + cycle + next.name);
                    }
                    // A finished list is not walked again, so lists shared by many entries cost
                    // one walk each.
                    if (state[next.name] == 0)
                        walk(next);
                }
        path.pop_back();
        state[kind.name] = 2;
    };
    for (const Kind& kind : m_kinds)
        if (state[kind.name] == 0)
            walk(kind);
}

// Counts characters after expansion, not stored bytes: an escaped character counts as 1 though it
// is stored as two. "Hi {rnd 12}" gives 3 for the text and 2 for the digits of 12, together 5.
int Compiler::MaxLength(const std::vector<Item>& items) const
{
    int n = 0;
    for (const Item& item : items) {
        if (item.type != Item::TOKEN) {
            ++n;
            continue;
        }
        switch (item.byte) {
        case '=': n += m_options.cityNameChars; break;
        case '~': n += m_options.labelChars; break;
        case '>': n += std::max(m_options.labelChars, m_options.cityNameChars); break; // unnamed: the city's name
        case '$': n += 3; break;
        case '-': n += 6; break;
        case '%':
        case '<': n += static_cast<int>(std::to_string(item.number).size()); break;
        // The remaining tokens name a list and count as its longest entry. The two overloads call
        // each other here, which ends only because CheckCycles has run before.
        default: n += MaxLength(m_kinds[m_byName.at(item.list)]); break;
        }
    }
    return n;
}

// Length of the longest entry, worked out once per kind. Only bodies are measured, as this is
// called for lists, which have no headlines.
int Compiler::MaxLength(const Kind& kind) const
{
    auto known = m_lengths.find(kind.number);
    if (known != m_lengths.end())
        return known->second;
    int longest = 0;
    for (const Entry& e : kind.entries)
        longest = std::max(longest, MaxLength(e.body));
    m_lengths[kind.number] = longest;
    return longest;
}

void Compiler::CheckParameters() const
{
    // An alternative chosen by the parameter must exist for every value the
    // story is posted with, in the story and in every list it calls on.
    for (const Kind& story : m_kinds) {
        if (!story.story)
            continue;
        // Kept per story, because each story has its own highest parameter to hold the lists
        // against.
        std::map<std::string, bool> seen;
        std::function<void(const Where&, const std::vector<Item>&)> visit = [&](const Where& w,
                                                                                const std::vector<Item>& items) {
            for (const Item& item : items) {
                if (item.list.empty())
                    continue;
                const Kind& list = m_kinds[m_byName.at(item.list)];
                // Parameters count from 0, so with paramMax 3 the list needs at least 4 entries.
                // This stands before the seen test because a list first reached through another
                // token must still be tested when {by} names it.
                if (item.byte == '&' && static_cast<int>(list.entries.size()) <= story.paramMax)
                    Fail(w, "list " + list.name + " has " + std::to_string(list.entries.size()) +
                                " entries, but story " + story.name + " is posted with parameters up to " +
                                std::to_string(story.paramMax));
                if (!seen[list.name]) {
                    seen[list.name] = true;
                    for (const Entry& e : list.entries)
                        visit(e.where, e.body);
                }
            }
        };
        for (const Entry& e : story.entries) {
            visit(e.where, e.headline);
            visit(e.where, e.body);
        }
    }
}

// Runs the cheap lookups first, as the later steps build on them: CheckParameters and MaxLength
// take every name as known, and MaxLength also needs the lists to be free of cycles.
void Compiler::Check()
{
    for (const auto& [where, range] : m_required)
        for (int k = range.first; k <= range.second; ++k) {
            auto it = m_byNumber.find(k);
            if (it == m_byNumber.end() || m_kinds[it->second].entries.empty())
                Fail(where, "story kind " + std::to_string(k) + " is drawn from but has no entry");
        }
    for (const Kind& kind : m_kinds) {
        // A list without entries passes here; Resolve or a require line refuses it if it is
        // needed.
        if (kind.entries.empty() && kind.story)
            Fail(kind.where, "story " + kind.name + " has no entry");
        for (const Entry& e : kind.entries)
            for (const auto* items : {&e.headline, &e.body})
                for (const Item& item : *items)
                    if (!item.list.empty())
                        Resolve(e.where, item.list);
    }
    CheckCycles();
    CheckParameters();
    size_t total = 0;
    for (const Kind& kind : m_kinds)
        total += kind.entries.size();
    // Emit writes into an offset table of exactly this many slots. A total above the limit means
    // that there is a kind, so back() is valid.
    if (total > STORY_TEXT_ENTRIES)
        Fail(m_kinds.back().where, "too many entries: " + std::to_string(total) + " of at most " +
                                       std::to_string(STORY_TEXT_ENTRIES));
    for (const Kind& kind : m_kinds) {
        if (!kind.story)
            continue;
        for (const Entry& e : kind.entries) {
            // Worst case for the whole story. A headline of 20 and a body of 400 give 20 + 3 + 400
            // = 423; a length equal to bufferChars still passes.
            int length = MaxLength(e.headline) + 3 + MaxLength(e.body);
            if (length > m_options.bufferChars)
                Fail(e.where, "this story can grow to " + std::to_string(length) + " characters, more than the " +
                                  std::to_string(m_options.bufferChars) + " the story window holds");
        }
    }
}

// Appends the low bytes of v, highest first: 0x0102 in 2 bytes becomes 01 02.
void PutBe(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

StoryRecords Compiler::Emit() const
{
    // Kinds that were not declared keep first 0 and count 0.
    std::vector<int> first(STORY_TEXT_KINDS, 0), count(STORY_TEXT_KINDS, 0);
    std::vector<int32_t> offsets(STORY_TEXT_ENTRIES, 0);
    std::vector<uint8_t> text;
    auto emit = [&](const std::vector<Item>& items) {
        for (const Item& item : items) {
            if (item.type == Item::ESCAPED)
                text.push_back('\\');
            text.push_back(item.byte);
            if (item.type != Item::TOKEN)
                continue;
            // A number token is followed by its value in one byte; ParseText has limited it to
            // 255.
            if (item.byte == '%' || item.byte == '<')
                text.push_back(static_cast<uint8_t>(item.number));
            else if (!item.list.empty())
                text.push_back(static_cast<uint8_t>(m_kinds[m_byName.at(item.list)].number));
        }
    };
    int entry = 0;
    // The map runs by rising kind number, so a kind's entries lie together whatever the source
    // order. If kind 0 has 2 entries and kind 3 is next with 1, kind 3 gets first 2 and count 1.
    for (const auto& [number, index] : m_byNumber) {
        const Kind& kind = m_kinds[index];
        first[number] = entry;
        count[number] = static_cast<int>(kind.entries.size());
        for (const Entry& e : kind.entries) {
            offsets[entry++] = static_cast<int32_t>(text.size());
            if (kind.story) {
                emit(e.headline);
                // A bare plus divides headline from body; one meant as a character carries a
                // backslash.
                text.push_back('+');
            }
            emit(e.body);
            text.push_back(0);
        }
    }
    StoryRecords records;
    // Records 1000 and 1001 give each text kind its first entry and its entry count, 1002 holds
    // the offset of every entry slot within the text, and 1003 is the text itself.
    for (int k = 0; k < STORY_TEXT_KINDS; ++k) {
        PutBe(records[1000], static_cast<uint32_t>(first[k]), 2);
        PutBe(records[1001], static_cast<uint32_t>(count[k]), 2);
    }
    for (int32_t offset : offsets)
        PutBe(records[1002], static_cast<uint32_t>(offset), 4);
    records[1003] = text;
    // Records 1004 and 1005 hold priority and decay, with 0 for a number that no source declares.
    for (int k = 0; k < STORY_KIND_COUNT; ++k) {
        auto it = m_byNumber.find(k);
        const Kind* kind = it == m_byNumber.end() ? nullptr : &m_kinds[it->second];
        PutBe(records[1004], kind ? static_cast<uint32_t>(kind->priority) : 0, 2);
        PutBe(records[1005], kind ? static_cast<uint32_t>(kind->decay) : 0, 2);
    }
    return records;
}

// Lowest byte first, unlike the tables inside the records: 1004 is 0x3EC and becomes EC 03 00 00.
void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

// Stops at the first error, which is put in error while records stays untouched. Only CompileError
// is caught; other exceptions, such as running out of memory, pass on to the caller.
bool CompileStories(const std::vector<StorySource>& sources, const StoryCompileOptions& options,
                    StoryRecords& records, std::string& error)
{
    try {
        Compiler compiler(options);
        for (const StorySource& source : sources)
            compiler.Parse(source);
        // Waits for the last source, since entries may refer to lists in any of them.
        compiler.Check();
        records = compiler.Emit();
        return true;
    } catch (const CompileError& e) {
        error = e.text;
        return false;
    }
}

// Joins the records without gaps and replaces whatever the two buffers held. The index has 8 bytes
// per record, its key and its start; no length is stored, so a record ends where the next begins
// or where the data ends.
void PackArchive(const StoryRecords& records, std::vector<uint8_t>& data, std::vector<uint8_t>& index)
{
    data.clear();
    index.clear();
    for (const auto& [key, bytes] : records) {
        PutLe32(index, static_cast<uint32_t>(key));
        // Taken before the bytes are appended, when the size of the data is still the record's
        // start.
        PutLe32(index, static_cast<uint32_t>(data.size()));
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
}
