#include <gtest/gtest.h>

// Keeps the test executable valid while the library grows.
TEST(Builds, shared) { SUCCEED(); }
