#pragma once
// The millisecond tick count. The real clock counts from the first call; the
// virtual clock (headless runs and tests) moves only when it is advanced.

#include <cstdint>

uint32_t GetTickCount();

// Switches between the real clock and a virtual one starting at `start` ms.
void UseVirtualClock(bool on, uint32_t start = 0);
bool IsVirtualClock();
// Moves the virtual clock forward.
void AdvanceVirtualClock(uint32_t ms);
