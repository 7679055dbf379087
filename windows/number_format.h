#pragma once
// Numbers and money as the game shows them: a picture formatter whose money
// picture depends on the language setting, and a compact form of counts.

#include <string>

// The money picture of a language ("fre", "ger", anything else).
const char16_t* MoneyPicture(const std::string& language);

// The value formatted by a picture (up to three sections "positive;negative;
// zero"; '#' an optional digit, '0' a written digit, ',' a group separator,
// '.' the decimal point, anything else literal), right-aligned in `width`
// characters. With "ger" the picture's and the result's '.' and ',' swap.
std::u16string FormatNumberByPicture(const std::u16string& picture, int width, double value,
                                     const std::string& language);
// Removes the leading blanks (strings shorter than 2 characters stay).
void TrimLeadingSpaces(std::u16string& text);
// An amount of money as the language shows it, without leading blanks.
std::u16string FormatMoney(double amount, const std::string& language);
// Large counts with a "k" or "m" suffix: 9998, 10k, 12k, 10m, -11k.
std::u16string FormatCompactAmount(long value);
// The value in decimal.
std::u16string FormatInt(long value);
