#pragma once
// The story text generator: turns a queued story into its headline and its
// body from the entries of the newspaper data (windows/news_data.h).
//
// The story language, one byte after another:
//   $     the story's parameter          %n  a number 2..n (0 when n < 2)
//   <n    a number 2..n kept in the story (choice 2)
//   &k    alternative "parameter" of kind k (the parameter becomes 0 when
//         the kind has no such alternative)
//   *k    a random alternative of kind k  ^k @k  one kept in the story
//         (choices 0 and 1)              [k  one kept for this story's text
//   -     a paragraph break              =  the city   ~  the mayor
//   >     the team of sport "parameter" (the city's name while it has none)
//   \c    the byte c itself              +  ends a headline
// Any other byte stands for itself, or for the entry g_storyPackTable names.
// Every random draw comes from the generator's own sequence (StoryRandom),
// so building a story never moves the simulation's random numbers.

#include <cstdint>
#include <string>

constexpr int STORY_BUFFER_SIZE = 8000; // 7,999 characters and a terminator
constexpr int STORY_MODE_HEADLINE = 0;
constexpr int STORY_MODE_BODY = 1;      // a story's body, from its separator on
constexpr int STORY_MODE_BODY_PART = 2; // an entry expanded inside a body

extern uint8_t g_storyBuffer[STORY_BUFFER_SIZE];
// The alternative each text kind's '[' token chose for the story being built.
extern uint8_t g_storyChoiceMemory[250];
// Byte value -> entry expanded in its place (0: the byte stands for itself).
extern int16_t g_storyPackTable[256];

// The story texts' random numbers: the C library's generator, kept apart.
void SeedStoryRandom(uint32_t seed);
// The next value, 0-32767.
int StoryRandom();

// Expands entry into g_storyBuffer from position pos for the story in queue
// slot (0-8); returns the index of the last byte written (-1: none).
int ExpandStoryEntry(int pos, int entry, int slot, int mode);
// Expands entry from the buffer's start, ends the text there and converts it
// to UTF-16 into out; returns its length.
int ExpandStoryText(std::u16string& out, int entry, int slot, int mode);
// The headline of the story in slot, in title case; the caller seeds first.
void BuildStoryHeadline(int slot, std::u16string& out);
// The body of the same story (seeded as for its headline), in sentence case.
void BuildStoryBody(int slot, std::u16string& out);

// The case rules of headlines and bodies.
void ToTitleCase(std::u16string& text);
void ToSentenceCase(std::u16string& text);
