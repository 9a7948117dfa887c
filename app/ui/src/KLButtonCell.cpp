#include "app/ui/KLButtonCell.h"

#include "shared/ui/KLFillDrawing.h"
#include "shared/ui/KLTitleAttributes.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"

#include <QApplication>

QRectF KLButtonCell::imageArea(const QRectF &frame) const
{
    return QRectF(frame.x(), frame.y(), frame.width(), frame.height() - kCaptionHeight).adjusted(2, 2, -2, -2);
}

QRectF KLButtonCell::fittedImageRect(const QRectF &frame) const
{
    const QRectF area = imageArea(frame);
    QRectF fitted = rectCenteredInRect(scaledViewPortSize(QSizeF(mImage.size()), area.size()), area);
    if (fitted.x() - area.x() < 6)
        fitted.adjust(6, 0, -6, 0);
    if (fitted.y() - area.y() < 6)
        fitted.adjust(0, 6, 0, -6);
    return fitted;
}

void KLButtonCell::drawWithFrame(const QRectF &frame, platform::Button &button)
{
    drawInterior(frame, button);
}

void KLButtonCell::drawInterior(const QRectF &frame, platform::Button &button)
{
    const bool hasImage = !mImage.isNull();
    const QColor background
        = button.state() == platform::Button::kOnState && hasImage ? QColor(Qt::black) : KLValue::matrixBackgroundColor();
    KLFillDrawing::fillRect(imageArea(frame), background);
    if (hasImage)
        platform::Image(mImage).drawInRect(fittedImageRect(frame));

    QFont font = QApplication::font();
    font.setPointSizeF(10);
    const platform::AttributedString caption = KLTitleAttributes::title(button.title(), font, QColor(Qt::white));
    const qreal width = platform::TextLayout::size(caption).width();
    platform::GraphicsContext::current()->drawAttributedString(
        caption, QRectF(frame.x() + (frame.width() - width) / 2, frame.y() + frame.height() - kCaptionHeight, frame.width(), kCaptionHeight));
}
