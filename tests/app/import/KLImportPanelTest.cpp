#include "app/import/KLImportPanel.h"

#include <gtest/gtest.h>

// The panel offers what the library takes first, pictures and movies
// together, and every file only last.
TEST(KLImportPanelTest, OffersThePicturesAndMoviesFirstAndAllFilesLast)
{
    const QStringList filters = KLImportPanel::nameFilters();
    ASSERT_EQ(filters.size(), 4);
    for (const char *pattern : { "*.png", "*.jpg", "*.JPEG", "*.gif", "*.mov", "*.mp4" })
        EXPECT_TRUE(filters.first().contains(QString::fromLatin1(pattern))) << pattern;
    EXPECT_TRUE(filters.first().startsWith(QStringLiteral("Pictures and movies (")));
    EXPECT_TRUE(filters.at(1).contains(QStringLiteral("*.tiff")));
    EXPECT_FALSE(filters.at(1).contains(QStringLiteral("*.mov")));
    EXPECT_TRUE(filters.at(2).contains(QStringLiteral("*.m4v")));
    EXPECT_FALSE(filters.at(2).contains(QStringLiteral("*.png")));
    EXPECT_EQ(filters.last(), QStringLiteral("All files (*)"));
    // Document bundles are folders, which an open panel of files never picks.
    for (const QString &offered : filters)
        EXPECT_FALSE(offered.contains(QStringLiteral("*.pixmosa")));
}
