#pragma once
// A test fixture with an allocated world reset to a new city, a FakeHost
// installed, and the random generators seeded; scripted C library draws can
// be queued with ScriptRand.

#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues values the C library's random function returns next; when the
    // queue runs dry the seeded generator takes over again.
    void ScriptRand(std::initializer_list<int> values);

    FakeHost host;
    std::deque<int> scriptedRand;
    uint32_t fallbackState = 1;
};

// Allocates the world once per test program and resets it to an empty new
// city (flat land, no buildings), without the fixture.
void ResetTestWorld();
// Makes the land flat and empty from a tile to the map's far corner (behind
// it, where a hill could cover the tile's point on the screen).
void ClearLandFrom(int row, int col);
