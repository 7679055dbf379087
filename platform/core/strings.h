#pragma once
// String resources by numeric id, and the conversions between the game's
// UTF-16 text and UTF-8.
//
// The string tables are authored in res/strings/*.txt, one string a line:
// the id, a tab, then the text, with \n, \r, \t and \\ as escapes. Lines
// starting with # are comments. They are embedded as resources of type
// "STRINGS" and parsed on first use; a later table may redefine an id.

#include <string>
#include <string_view>

// Returns the string with this id, or an empty string when there is none.
std::u16string LoadString(int id);
// The same, as UTF-8.
std::string LoadStringUtf8(int id);
// True when a string with this id exists.
bool HasString(int id);
// Parses one table and adds its strings (tests use this for their own).
void AddStringTable(std::string_view text);
// Forgets every string so the next LoadString parses the resources again.
void ResetStringTables();

// printf-style formatting of a string resource (or of a text); %s takes a
// UTF-8 const char*.
std::u16string FormatString(int id, ...);
std::u16string FormatText(const char* format, ...);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
