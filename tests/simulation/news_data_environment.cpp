// The simulation's tests run with the game's newspaper data loaded, so
// stories queue with the priorities and decays the game uses.
#include "windows/news_data.h"

#include <gtest/gtest.h>

namespace {

class NewsDataEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(LoadNewspaperData()); }
    void TearDown() override { FreeNewspaperData(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new NewsDataEnvironment);

} // namespace
