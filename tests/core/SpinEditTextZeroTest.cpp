#include "SpinEditText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Found by the speed-field fuzzer: a typed "-0" reads as -0, and leaving the
// field wrote that as "-30.00", which then read as a speed of -30.
TEST(SpinEditTextZero, NegativeZeroWritesAsZero)
{
    const core::SpinEditText rules(U',');
    EXPECT_EQ(rules.Write(-0.0), U"0,00");
    for (const std::u32string typed : {U"-0", U"-0,0", U"-0e5", U" -0,00 ", U"-"}) {
        const std::u32string left = rules.Write(rules.Read(typed));
        EXPECT_EQ(left, U"0,00");
        EXPECT_EQ(rules.Write(rules.Read(left)), left); // leaving again changes nothing
    }
    EXPECT_EQ(rules.Step(U"-0", -core::SpinEditText::Increment), U"0,00");
    EXPECT_EQ(rules.Step(U"-0", core::SpinEditText::Increment), U"0,05");
}

} // namespace
