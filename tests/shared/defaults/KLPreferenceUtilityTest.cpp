#include "shared/defaults/KLPreferenceUtility.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(KLPreferenceUtility, FormatCodesGiveTheirExtensionsAndTypes)
{
    const struct
    {
        qint32 code;
        const char *extension;
        const char *type;
    } cases[] = {
        { 0, "png", "image/png" },
        { 1, "jpg", "image/jpeg" },
        { 2, "tiff", "image/tiff" },
        { 3, "pdf", "application/pdf" },
        { 4, "gif", "image/gif" },
        { 5, "bmp", "image/bmp" },
        { 6, "pixmosa", "pixmosa" }, // the application's own document: its extension for both
        { 7, "png", "image/png" },   // the source format is written as PNG
        { 8, "pixmosa", "pixmosa" },
        { -1, "pixmosa", "pixmosa" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLPreferenceUtility::getFileExtensionForType(c.code), QString::fromLatin1(c.extension)) << c.code;
        EXPECT_EQ(KLPreferenceUtility::getFileFormatForType(c.code), QString::fromLatin1(c.type)) << c.code;
    }
    EXPECT_EQ(KLPreferenceUtility::defaultFileExtensionForExportTarget(5), QStringLiteral("png"));
    EXPECT_EQ(KLPreferenceUtility::defaultFileTypeForTarget(-3), QStringLiteral("image/png"));
}

TEST(KLPreferenceUtility, TargetsAndCompressionTypes)
{
    EXPECT_EQ(KLPreferenceUtility::exportFormatKeyForTarget(0), QStringLiteral("ClipboardDefaultFileFormat"));
    EXPECT_EQ(KLPreferenceUtility::exportFormatKeyForTarget(1), QStringLiteral("FileFormat"));
    EXPECT_EQ(KLPreferenceUtility::exportFormatKeyForTarget(2), QStringLiteral("PublishDefaultFileFormat"));
    EXPECT_EQ(KLPreferenceUtility::exportFormatKeyForTarget(3), std::nullopt);
    EXPECT_EQ(KLPreferenceUtility::exportFormatKeyForTarget(-1), std::nullopt);
    EXPECT_EQ(KLPreferenceUtility::codecForCompressionType(0), QStringLiteral("h264"));
    EXPECT_EQ(KLPreferenceUtility::codecForCompressionType(1), QStringLiteral("mjpeg"));
    EXPECT_EQ(KLPreferenceUtility::codecForCompressionType(-1), QStringLiteral("mjpeg"));
}

TEST(KLPreferenceUtility, StandardTitlesCarryTheirAttributesOnly)
{
    const KLAttributedString recordMenu
        = KLPreferenceUtility::attributedStringValueForTopBarRecordMenu(QStringLiteral("Record"));
    EXPECT_EQ(recordMenu.string, QStringLiteral("Record"));
    EXPECT_EQ(recordMenu.font->pointSizeF(), 11);
    EXPECT_EQ(recordMenu.foregroundColor, QGuiApplication::palette().color(QPalette::ButtonText));
    EXPECT_EQ(recordMenu.alignment, Qt::AlignLeft);
    EXPECT_FALSE(KLPreferenceUtility::attributedStringValueForTopBar(QStringLiteral("x")).alignment.has_value());

    const KLAttributedString plain = KLPreferenceUtility::attributedStringValue(QStringLiteral("x"));
    EXPECT_EQ(plain.font->pointSizeF(), 12);
    EXPECT_FALSE(plain.foregroundColor.has_value());
    EXPECT_FALSE(plain.alignment.has_value());

    const KLAttributedString grey = KLPreferenceUtility::defaultAttributedStringValue(QStringLiteral("x"));
    EXPECT_EQ(grey.font->pointSizeF(), 11);
    EXPECT_EQ(grey.foregroundColor, QColor::fromRgbF(0.84375f, 0.84375f, 0.84375f));
    EXPECT_FALSE(KLPreferenceUtility::defaultFontforOutlineView(QStringLiteral("x")).font->bold());
    EXPECT_TRUE(KLPreferenceUtility::selectionFontforOutlineView(QStringLiteral("x")).font->bold());
}
