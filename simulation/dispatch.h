#pragma once
// Emergency dispatch during disasters.

#include <cstdint>

void DispatchPolice(int16_t row, int16_t col);
void DispatchFirefighters(int16_t row, int16_t col);
void DispatchMilitary(int16_t row, int16_t col);
