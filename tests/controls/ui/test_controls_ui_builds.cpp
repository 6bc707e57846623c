#include <gtest/gtest.h>

// Keeps the test executable valid while the library grows.
TEST(Builds, controls_ui) { SUCCEED(); }
