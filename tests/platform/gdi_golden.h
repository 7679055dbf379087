#pragma once
// Golden pictures: a test's picture is compared, pixel by pixel, with a PNG
// under tests/platform/golden/. To regenerate them after an intended change:
//   TARVALE_UPDATE_GOLDEN=1 build/bin/tarvale_tests_platform --gtest_filter='*Golden*'

#include "platform/gdi/gdi_objects.h"

#include <gtest/gtest.h>

// Passes when the picture shows exactly the golden's colours.
::testing::AssertionResult MatchesGolden(const CBitmap& picture, const char* name);
