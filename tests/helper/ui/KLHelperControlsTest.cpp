/*
 * Draws small controls off screen and compares chosen pixels with the colours they should have.
 * The meter goes straight into an image through a graphics context; the button, the container view
 * and the text cell go through controltest::render and are probed at single points or, for text,
 * over an area. The last test puts three controls into one picture and checks that it could be
 * saved, not how it looks.
 */
#include "helper/ui/KLColoredButton.h"
#include "helper/ui/KLColouredTextButtonCell.h"
#include "helper/ui/KLLevelIndicatorCell.h"
#include "helper/ui/KLTextFieldContainerView.h"

#include "ControlTesting.h"

#include "platform/graphics/GraphicsContext.h"

#include "testsupport/TestPaths.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The meter drawn alone, 30 by 4 points, at one pixel a point.
QImage meter(double value)
{
    QImage image(30, 4, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill the gap checks against kClear would
    // read whatever was in memory.
    image.fill(controltest::kClear);
    platform::GraphicsContext context(&image);
    // drawWithFrame is given a rectangle and no context, so the scope has to be open before the
    // cell draws.
    platform::GraphicsContext::Scope scope(context);
    KLLevelIndicatorCell cell;
    // The range starts at 10, not 0, so a level worked out from the value alone would show: 15 is
    // (15 - 10) / (20 - 10), half of the ten bars.
    cell.minimum = 10;
    cell.maximum = 20;
    cell.value = value;
    cell.inActiveColor = Qt::gray;
    cell.activeColor = Qt::green;
    cell.drawWithFrame(QRectF(0, 0, 30, 4));
    return image;
}

} // namespace

// A started bar counts as a whole one: 10.1 is a hundredth of the range, a tenth of one bar, and
// one bar is expected to light.
TEST(KLLevelIndicatorCell, BarsThreePointsApartActiveUpToTheLevel)
{
    struct Case
    {
        const char *description;
        double value;
        int activeBars; // of the ten bars at x = 0, 3 … 27
    } cases[] = {
        { "at the minimum", 10, 0 },
        { "half way", 15, 5 },
        { "at the maximum", 20, 10 },
        { "just above the minimum", 10.1, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        const QImage image = meter(c.value);
        for (int bar = 0; bar < 10; ++bar) {
            SCOPED_TRACE(bar);
            EXPECT_TRUE(controltest::near(image.pixelColor(bar * 3, 2), bar < c.activeBars ? QColor(Qt::green) : QColor(Qt::gray)));
            EXPECT_TRUE(controltest::near(image.pixelColor(bar * 3 + 1, 2), controltest::kClear)) << "a gap between bars";
        }
    }
}

TEST(KLColoredButton, ASwatchInItsFrameAndOnlyTheFrameWithoutAColour)
{
    for (const QColor &color : { QColor(Qt::red), QColor() }) {
        SCOPED_TRACE(color.isValid() ? "a colour" : "no colour");
        KLColoredButton button;
        button.setFrame(QRectF(0, 0, 20, 20));
        button.setColor(color);
        const QImage image = controltest::render(button, 2);
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 10, 10 }), color.isValid() ? color : controltest::kClear));
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 2, 10 }), KLColoredButton::frameColor()));
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 0.25, 10 }), controltest::kClear)) << "inset by 2 points";
    }
}

TEST(KLTextFieldContainerView, FramesItsBoundsInItsStrokeColour)
{
    KLTextFieldContainerView view;
    view.setFrame(QRectF(0, 0, 40, 20));
    view.setStrokeColor(Qt::blue);
    const QImage image = controltest::render(view, 2);
    // A quarter of a point in from two edges must be the stroke colour; the clear middle shows
    // that the bounds are framed and not filled.
    EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 0.25, 10 }), Qt::blue));
    EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 20, 19.75 }), Qt::blue));
    EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 20, 10 }), controltest::kClear));
}

TEST(KLColouredTextButtonCell, TheTitleTakesTheColourOfTheButtonsStateOverItsOwnStyle)
{
    for (const bool enabled : { true, false }) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        platform::Button button;
        button.setButtonType(platform::Button::Type::Switch);
        auto cell = std::make_unique<KLColouredTextButtonCell>();
        cell->setEnabledStateTextColor(Qt::blue);
        cell->setDisabledStateTextColor(Qt::green);
        // The cell moves into the button here and the local pointer is empty afterwards, so both
        // colours are set before.
        button.setCell(std::move(cell));
        // Red is neither expected colour, so a title that kept its own style fails in both states.
        platform::TextAttributes red;
        red.foregroundColor = Qt::red;
        button.setAttributedTitle(platform::AttributedString(QStringLiteral("Record the sound"), red));
        button.setFrame(QRectF(0, 0, 160, 24));
        button.setEnabled(enabled);
        const QImage image = controltest::render(button, 2);
        // A QRect made from two points includes both corners, hence the - 1. Starting at pixel 60
        // leaves the button's left end out of the measured ink.
        const QRect titleArea(QPoint(60, 0), QPoint(image.width() - 1, image.height() - 1));
        EXPECT_TRUE(controltest::near(controltest::ink(image, titleArea), enabled ? QColor(Qt::blue) : QColor(Qt::green), 40));
    }
}

TEST(HelperControls, ThePictureOfTheControls)
{
    QImage strip(220, 40, QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor(0x33, 0x33, 0x33));
    QPainter painter(&strip);
    KLColoredButton swatch;
    swatch.setFrame(QRectF(0, 0, 30, 30));
    swatch.setColor(QColor(0xe8, 0x4c, 0x3d));
    painter.drawImage(5, 5, controltest::render(swatch, 1));
    KLTextFieldContainerView field;
    field.setFrame(QRectF(0, 0, 80, 30));
    field.setStrokeColor(QColor(0x77, 0x77, 0x77));
    painter.drawImage(45, 5, controltest::render(field, 1));
    // 16 lights six of the ten bars; the 30 by 4 image is then stretched to 75 by 30.
    const QImage level = meter(16);
    painter.drawImage(QRectF(135, 5, 75, 30), level);
    painter.end();
    const QString path = testsupport::buildPath(QStringLiteral("tests/helper/ui/helper-controls.png"));
    EXPECT_TRUE(strip.save(path)) << qPrintable(path);
}
