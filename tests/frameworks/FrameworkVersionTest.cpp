/*
 * Checks that the three libraries report version 1.0 and a text with their own name, such as
 * "@(#)PROGRAM:QFBundle  PROJECT:QFBundle-1".
 */
#include "QFBundle/QFBundle.h"
#include "QFDeviceKit/QFDeviceKit.h"
#include "QFDeviceUtilityKit_macOS/QFDeviceUtilityKit_macOS.h"

#include <gtest/gtest.h>

TEST(FrameworkVersion, EachLibraryNamesItselfAtVersionOne)
{
    const std::tuple<double, const char *, const char *> cases[] = {
        {QFDeviceKitVersionNumber, QFDeviceKitVersionString, "QFDeviceKit"},
        {QFDeviceUtilityKit_macOSVersionNumber, QFDeviceUtilityKit_macOSVersionString, "QFDeviceUtilityKit_macOS"},
        {QFBundleVersionNumber, QFBundleVersionString, "QFBundle"},
    };
    for (const auto &[number, text, name] : cases) {
        EXPECT_DOUBLE_EQ(number, 1.0) << name;
        // A single arg() fills both places of %1, so the name has to be right in both.
        EXPECT_EQ(QString::fromLatin1(text),
                  QStringLiteral("@(#)PROGRAM:%1  PROJECT:%1-1").arg(QString::fromLatin1(name)));
    }
}
