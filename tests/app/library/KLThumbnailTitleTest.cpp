#include "app/library/KLThumbnailTitle.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

QFont titleFont()
{
    QFont font;
    font.setPointSizeF(9);
    return font;
}

// Two captures taken minutes apart, under a cell narrower than their names:
// what the cell shows still tells them apart, and shows how each name ends.
TEST(KLThumbnailTitle, NamesThatDifferInTheirTimeStayApart)
{
    const QString first = QStringLiteral("Pixmosa_Capture 2026-12-17_11-02-03_PM");
    const QString second = QStringLiteral("Pixmosa_Capture 2026-12-17_11-05-41_PM");
    const qreal width = QFontMetricsF(titleFont()).horizontalAdvance(QStringLiteral("2026-12-17_11-02-03_PM")) + 2;
    const QStringList shownFirst = KLThumbnailTitle::lines(first, titleFont(), width);
    const QStringList shownSecond = KLThumbnailTitle::lines(second, titleFont(), width);
    EXPECT_NE(shownFirst, shownSecond);
    EXPECT_EQ(shownFirst, QStringList({ "Pixmosa_Capture", "2026-12-17_11-02-03_PM" }));
}

TEST(KLThumbnailTitle, OneLineWhenItFitsAndTheEndKeptWhenTwoDoNot)
{
    const QFontMetricsF metrics(titleFont());
    EXPECT_EQ(KLThumbnailTitle::lines(QStringLiteral("Shot"), titleFont(), 100), QStringList { "Shot" });

    const QString longName = QStringLiteral("A very long name of a capture that takes far more than two lines 2");
    const qreal width = metrics.horizontalAdvance(QStringLiteral("A very long name"));
    const QStringList shown = KLThumbnailTitle::lines(longName, titleFont(), width);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(longName.startsWith(shown.first()));
    EXPECT_TRUE(shown.last().endsWith(QStringLiteral("lines 2")));
    for (const QString &line : shown)
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();

    // One word too long for a line is broken within itself.
    const QString oneWord = QStringLiteral("Pixmosa_Capture_2026-12-17_11-02-03_PM2");
    const QStringList broken = KLThumbnailTitle::lines(oneWord, titleFont(), width);
    ASSERT_EQ(broken.size(), 2);
    EXPECT_TRUE(broken.last().endsWith(QStringLiteral("PM2")));
}

} // namespace
