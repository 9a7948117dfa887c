/*
 * Checks prefix and suffix tests that ignore case, a duration text without padding, and the MD5
 * digest of a string written in lowercase hexadecimal.
 */
#include "shared/utilities/NSStringUtilityMethods.h"
#include "shared/utilities/NSStringMD5Encode.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTests, PrefixAndSuffixIgnoreCase)
{
    EXPECT_TRUE(NSStringUtilityMethods::doesEndsWith(QStringLiteral("Shot.PNG"), QStringLiteral(".png")));
    EXPECT_TRUE(NSStringUtilityMethods::doesBeginsWith(QStringLiteral("Pixmosa Shot"), QStringLiteral("pIXMOSA")));
    EXPECT_FALSE(NSStringUtilityMethods::doesEndsWith(QStringLiteral("png"), QStringLiteral(".png")));
    // A prefix longer than the text never matches, while an empty prefix does.
    EXPECT_FALSE(NSStringUtilityMethods::doesBeginsWith(QStringLiteral("ab"), QStringLiteral("abc")));
    EXPECT_TRUE(NSStringUtilityMethods::doesBeginsWith(QStringLiteral("ab"), QString()));
}

TEST(StringTests, PlainDuration)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5. No part gets a leading zero, and the seconds carry two
    // decimals.
    EXPECT_EQ(NSStringUtilityMethods::timeFormatFromTimeDuration(3725), QStringLiteral("1:2:5.00"));
    EXPECT_EQ(NSStringUtilityMethods::timeFormatFromTimeDuration(0), QStringLiteral("0:0:0.00"));
    EXPECT_EQ(NSStringUtilityMethods::timeFormatFromTimeDuration(-10), QStringLiteral("0:0:0.00"));
}

TEST(StringTests, Md5OfUtf8UpToFirstZero)
{
    EXPECT_EQ(NSStringMD5Encode::MD5String(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(NSStringMD5Encode::MD5String(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    const QString withZero = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    // Hashing ends at the zero character, so "def" has no influence and strings that differ only
    // after it share a digest.
    EXPECT_EQ(NSStringMD5Encode::MD5String(withZero), NSStringMD5Encode::MD5String(QStringLiteral("abc")));
}

} // namespace
