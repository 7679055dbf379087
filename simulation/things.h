#pragma once
// Moving things.

// Zeroes the per-type counters of moving things.
void ResetThingCounters();
