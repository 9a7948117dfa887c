/*
 * Checks how NSBundleServices places a file name in the user's documents folder and what it
 * reports as the program that launched this one.
 */
#include "shared/utilities/NSBundleServices.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(BundleServices, DocumentsFilePath)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(NSBundleServices::filePath(QStringLiteral("notes.txt")), documents + QStringLiteral("/notes.txt"));
    EXPECT_EQ(NSBundleServices::filePath(QString()), std::nullopt);
    // A name that climbs out of the documents folder gives no path at all, and neither does a bare
    // "..".
    EXPECT_EQ(NSBundleServices::filePath(QStringLiteral("../escape")), std::nullopt);
    EXPECT_EQ(NSBundleServices::filePath(QStringLiteral("..")), std::nullopt);
}

TEST(BundleServices, LauncherIsTheParentProgram)
{
    const auto parent = NSBundleServices::parentAppBundleId();
    ASSERT_TRUE(parent);
    EXPECT_FALSE(parent->isEmpty());
    EXPECT_FALSE(parent->contains(QLatin1Char('/')));
}

} // namespace
