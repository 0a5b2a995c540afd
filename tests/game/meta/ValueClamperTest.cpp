/*
 * Checks how a number is shortened to a few leading characters and a letter for its group of
 * thousands.
 */
#include "game/meta/ValueClamper.h"

#include <gtest/gtest.h>

#include <string>

using Vantor::ChallengeSystem::ValueClamper;

// Leading characters are cut, not rounded: 999999 gives 999K. A dot left at the end goes too, so
// 12345 becomes 12K.
TEST(ValueClamperTest, AbbreviatesByGroupsOfThreeDigits) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {100, "100"},     {2.5f, "2.5"},     {0.125f, "0.12"},  {100.5f, "100"},
        {1000, "1K"},     {1500, "1.5K"},    {12345, "12K"},    {999999, "999K"},
        {1000000, "1M"},  {0, "0"},          {2500000, "2.5M"}, {1e9f, "1T"},
        {999.99f, "999"}, {1499.5f, "1.5K"}, {100500, "100K"},  {20000000, "20M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueClamper::ClamValue(c.value, 3), c.expected) << "value " << c.value;
}

// The dot counts as a character: with 4, 12.345 is cut to 12.3.
TEST(ValueClamperTest, NumberCountLimitsTheLeadingCharactersAndTheLargestFloatsKeepTheirGroup) {
    EXPECT_EQ(ValueClamper::ClamValue(12345, 4), "12.3K");
    EXPECT_EQ(ValueClamper::ClamValue(12345, 1), "1K");
    EXPECT_EQ(ValueClamper::ClamValue(2500.5f, 5), "2.5K") << "a half rounds to the even whole number";
    EXPECT_EQ(ValueClamper::ClamValue(3.0e38f, 3), "300L") << "twelve groups of three digits";
}
