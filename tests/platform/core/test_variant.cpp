#include "platform/core/Variant.h"

#include <gtest/gtest.h>

TEST(Variant, EmptyAndNullAreDistinct)
{
    EXPECT_TRUE(IsEmpty(Empty()));
    EXPECT_FALSE(IsNull(Empty()));
    EXPECT_TRUE(IsNull(Null()));
    EXPECT_FALSE(IsEmpty(Null()));
    EXPECT_FALSE(IsNull(Variant(0)));
}
