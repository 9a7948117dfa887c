/*
 * Checks that sizes are written as text in braces and read back leniently, with a number that is
 * not there counting as zero.
 */
#include "platform/foundation/GeometryStrings.h"

#include <gtest/gtest.h>

using platform::sizeFromString;
using platform::stringFromSize;

TEST(GeometryStringsTest, SizesAreWrittenInBraces)
{
    EXPECT_EQ(stringFromSize({ 1440, 900 }), QStringLiteral("{1440, 900}"));
    // Small values are written out in full: 1e-3 becomes 0.001, not an exponent.
    EXPECT_EQ(stringFromSize({ 0.5, 1e-3 }), QStringLiteral("{0.5, 0.001}"));
    EXPECT_EQ(stringFromSize({ 0, 0 }), QStringLiteral("{0, 0}"));
}

struct SizeTextCase
{
    const char *text;
    QSizeF size;
};

class SizeFromStringTest : public ::testing::TestWithParam<SizeTextCase>
{
};

TEST_P(SizeFromStringTest, ReadsTheFirstTwoNumbers)
{
    EXPECT_EQ(sizeFromString(QString::fromUtf8(GetParam().text)), GetParam().size);
}

// "{640}" has no second number, so its height is 0; "{1e3, .25}" gives 1000 by 0.25.
INSTANTIATE_TEST_SUITE_P(Texts, SizeFromStringTest,
    ::testing::Values(SizeTextCase { "{1440, 900}", { 1440, 900 } }, SizeTextCase { "{1440,900}", { 1440, 900 } },
        SizeTextCase { "{12.5, -3}", { 12.5, -3 } }, SizeTextCase { "{1e3, .25}", { 1000, 0.25 } },
        SizeTextCase { "{640}", { 640, 0 } }, SizeTextCase { "", { 0, 0 } }, SizeTextCase { "width", { 0, 0 } }));
