#pragma once
// The settings of a new city, applied after the world was reset.

#include <string>

// Choices of the new city dialog: the start year 1900 + 50 x yearChoice
// (0-3), the difficulty difficultyChoice + 1 (0 easy, 1 medium, 2 hard).
void ApplyNewCitySettings(const std::u16string& name, int yearChoice, int difficultyChoice);
