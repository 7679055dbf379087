#pragma once
// The narrow character set of the texts inside city files (the city name and
// the labels): the Western code page, one byte a character.

#include <cstdint>
#include <string>

// Characters the code page cannot hold become '?'.
std::string WideToNarrow(const std::u16string& text);
std::u16string NarrowToWide(const std::string& text);
