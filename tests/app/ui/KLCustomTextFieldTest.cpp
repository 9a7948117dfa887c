#include "app/ui/KLCustomTextField.h"

#include "ControlTesting.h"

#include "shared/ui/KLStringDrawing.h"

#include <gtest/gtest.h>

TEST(KLCustomTextField, DrawsOnlyItsStyledStringFromItsTop)
{
    KLCustomTextField field;
    field.resize(160, 40);
    platform::TextAttributes attributes;
    attributes.font = KLStringDrawing::systemFontOfSize(13);
    attributes.foregroundColor = QColor(Qt::red);
    field.setAttributedStringValue(platform::AttributedString(QStringLiteral("Only its text"), attributes));
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage image = controltest::render(field, scale);
        // The line hangs from the top in its own colour; below it and beside
        // it nothing is drawn, no panel and no background.
        const QColor ink = controltest::ink(image, QRect(QPoint(0, 0), QSize(160, 18) * scale));
        EXPECT_TRUE(controltest::near(ink, QColor(Qt::red), 40)) << scale << " " << controltest::describe(ink);
        EXPECT_EQ(controltest::ink(image, QRect(QPoint(0, 22) * scale, QSize(160, 18) * scale)).alpha(), 0) << scale;
        EXPECT_EQ(controltest::pixelAt(image, { 158, 4 }).alpha(), 0) << scale;
    }
}
