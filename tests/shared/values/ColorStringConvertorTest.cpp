#include "shared/values/ColorStringConvertor.h"
#include "shared/values/NSColorFromHex.h"

#include <gtest/gtest.h>

namespace {

constexpr double kComponentTolerance = 1.0 / 65535.0;

void expectComponents(const QColor &color, double red, double green, double blue, double alpha)
{
    ASSERT_TRUE(color.isValid());
    EXPECT_NEAR(color.redF(), red, kComponentTolerance);
    EXPECT_NEAR(color.greenF(), green, kComponentTolerance);
    EXPECT_NEAR(color.blueF(), blue, kComponentTolerance);
    EXPECT_NEAR(color.alphaF(), alpha, kComponentTolerance);
}

TEST(ColorStringConvertor, writesFourBlankSeparatedDecimalsInRgbaOrder)
{
    EXPECT_EQ(ColorStringConvertor::stringValue(QColor::fromRgbF(1, 0, 0, 1)), QStringLiteral("1 0 0 1"));
    EXPECT_EQ(ColorStringConvertor::stringValue(QColor::fromRgbF(0, 0.2f, 0.6f, 0.4f)),
              QStringLiteral("0 0.2 0.6 0.4"));
    EXPECT_TRUE(ColorStringConvertor::stringValue(QColor()).isNull());
}

TEST(ColorStringConvertor, writesOtherColourModelsAsTheirRgbComponents)
{
    const QColor hsv = QColor::fromHsvF(0.0f, 1.0f, 1.0f, 0.5f);
    expectComponents(ColorStringConvertor::colorWithString(ColorStringConvertor::stringValue(hsv)),
                     1, 0, 0, 0.5);
}

TEST(ColorStringConvertor, aWrittenColourReadsBackWithTheSameComponents)
{
    const QList<QColor> colors = {
        QColor::fromRgbF(0, 0, 0, 0),
        QColor::fromRgbF(1, 1, 1, 1),
        QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.4f),
        QColor::fromRgbF(1.0f / 3, 2.0f / 3, 0.999f, 0.001f),
        NSColorFromHex(0xFF8000, 1.0),
        NSColorFromHex(0x1CB2FE, 0.35),
        QColor(25, 25, 25),
        QColor::fromRgba64(1, 65534, 32767, 32768),
    };
    for (const QColor &color : colors) {
        const QString text = ColorStringConvertor::stringValue(color);
        const QColor back = ColorStringConvertor::colorWithString(text);
        EXPECT_EQ(back.rgba64(), color.rgba64()) << text.toStdString();
        EXPECT_EQ(ColorStringConvertor::stringValue(back), text);
    }
}

TEST(ColorStringConvertor, readsDocumentTexts)
{
    expectComponents(ColorStringConvertor::colorWithString(QStringLiteral("0.5 0.25 0 1")), 0.5, 0.25, 0, 1);
    expectComponents(ColorStringConvertor::colorWithString(QStringLiteral("  0.5  0.25 0 0.75 ")), 0.5, 0.25, 0, 0.75);
    expectComponents(ColorStringConvertor::colorWithString(QStringLiteral("1e-1 2.5E-1 .5 1.")), 0.1, 0.25, 0.5, 1);
    // Three numbers are an opaque colour.
    expectComponents(ColorStringConvertor::colorWithString(QStringLiteral("0.2 0.4 0.6")), 0.2, 0.4, 0.6, 1);
    // Out-of-range components are clamped to 0 to 1.
    expectComponents(ColorStringConvertor::colorWithString(QStringLiteral("1.5 -0.5 2 -1")), 1, 0, 1, 0);
}

TEST(ColorStringConvertor, malformedTextsGiveAnInvalidColour)
{
    const QStringList texts = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("   "),
        QStringLiteral("0.5"),
        QStringLiteral("0.5 0.5"),
        QStringLiteral("0.1 0.2 0.3 0.4 0.5"),
        QStringLiteral("a b c d"),
        QStringLiteral("0.1 0.2 0.3 x"),
        QStringLiteral("0.1,0.2,0.3,0.4"),
        QStringLiteral("0.1, 0.2, 0.3, 0.4"),
        QStringLiteral("0,5 0,5 0,5 1"),
        QStringLiteral("0.1\t0.2 0.3 0.4"),
        QStringLiteral("[0.1 0.2 0.3 0.4]"),
        QStringLiteral("nan 0 0 1"),
        QStringLiteral("0 inf 0 1"),
        QStringLiteral("0x10 0 0 1"),
        QStringLiteral("#FF0000"),
    };
    for (const QString &text : texts)
        EXPECT_FALSE(ColorStringConvertor::colorWithString(text).isValid()) << text.toStdString();
}

TEST(ColorStringConvertor, hexStringsFollowTheHexRule)
{
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("#FF8000")), NSColorFromHex(0xFF8000, 1.0));
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("1cb2fe")), NSColorFromHex(0x1CB2FE, 1.0));
    // Scanning stops at the first character that is no hexadecimal digit.
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("#12zz")), NSColorFromHex(0x12, 1.0));
    // A text that does not scan is black.
    for (const QString &text : {QString(), QStringLiteral("#"), QStringLiteral("xyz"), QStringLiteral("##FF")})
        EXPECT_EQ(ColorStringConvertor::colorWithHexString(text), NSColorFromHex(0, 1.0)) << text.toStdString();
    // More digits than 32 bits hold saturate.
    EXPECT_EQ(ColorStringConvertor::colorWithHexString(QStringLiteral("123456789")),
              NSColorFromHex(0xFFFFFF, 1.0));
}

} // namespace
