#pragma once
// The newspaper's story compiler: turns the readable story sources of
// res/news into the six records of the newspaper data archive, and refuses
// data that the story text generator could not expand safely.
//
// A source is a sequence of lines:
//     # a comment (column 0)
//     require A-B                 every kind A..B must be a story with entries
//     story N NAME [priority P] [decay D] [param A-B]
//     list NAME                   a sub-list; kinds are numbered from 67 on
//     - first line of an entry    (for a story: its headline)
//       more lines of the entry   (for a story: its body), joined by blanks;
//                                 an empty line inside an entry starts a new
//                                 paragraph
// Entry text is plain English with tokens in braces:
//     {city} {mayor} {team}       the city's, the mayor's, the team's name
//     {n}                         the story's parameter as a number
//     {p}                         a paragraph break
//     {rnd N} {keep N}            a number 2..N, drawn anew / kept for the story
//     {any L} {by L} {kept L} {kept2 L} {same L}
//                                 an alternative of list L: drawn anew, the
//                                 parameter's, kept for the story (two keeps),
//                                 the same throughout one story
// A hyphen is printed as it stands; the other characters of the story
// language ($ % & * ^ @ [ = ~ > < + \ { }) are written with a backslash.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct StorySource {
    std::string name; // for messages
    std::string text;
};

struct StoryCompileOptions {
    int bufferChars = 2047; // headline, " -\n" and body of a tapped story together
    int cityNameChars = 32; // the longest city name the new city dialog takes
    int labelChars = 24;    // the longest mayor's or team's name
};

constexpr int STORY_TEXT_KINDS = 250;
constexpr int STORY_TEXT_ENTRIES = 2500;
constexpr int STORY_KIND_COUNT = 80;
constexpr int STORY_FIRST_LIST_KIND = 67;

// Record key -> bytes (1000-1005, big-endian tables as the archive holds them).
using StoryRecords = std::map<int, std::vector<uint8_t>>;

// Compiles the sources; on failure returns false and sets error to
// "source:line: what is wrong".
bool CompileStories(const std::vector<StorySource>& sources, const StoryCompileOptions& options,
                    StoryRecords& records, std::string& error);

// The indexed archive of the records: the data (records one after another)
// and the index (little-endian {key, offset} pairs in key order).
void PackArchive(const StoryRecords& records, std::vector<uint8_t>& data, std::vector<uint8_t>& index);
