/*
 * Draws a borderless button as a rounded, filled background with an optional image and the title
 * beside it. The setters store a value and ask for a repaint, and drawRect works out the whole
 * layout anew from those values.
 */
#include "shared/ui/KLImageButton.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/SystemColors.h"

KLImageButton::KLImageButton(const QRectF &frame, QWidget *parent)
    : Button(parent), mBackgroundColor(platform::SystemColors::highlightColor())
{
    if (!frame.isNull())
        setFrame(frame);
    setBordered(false);
}

void KLImageButton::setOffset(double offset)
{
    mOffset = offset;
    setNeedsDisplay(true);
}

void KLImageButton::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setNeedsDisplay(true);
}

void KLImageButton::setCornerRadius(double radius)
{
    mCornerRadius = radius;
    setNeedsDisplay(true);
}

void KLImageButton::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    // The clip stays in force until the state is restored, so the rounded corners cut the image
    // and the title as well as the fill.
    context->clipToPath(platform::BezierPath::withRoundedRect(bounds(), mCornerRadius, mCornerRadius));
    context->setFillColor(mBackgroundColor);
    context->fillRect(bounds());

    const qreal width = bounds().width();
    const qreal height = bounds().height();
    const platform::AttributedString title = attributedTitle();
    const QSizeF titleSize = platform::TextLayout::size(title);
    // Without an image the title starts at the left edge and is not centred.
    qreal titleX = bounds().x();
    if (const platform::Image picture = image(); !picture.isNull()) {
        const QSizeF size = picture.size();
        qreal x = 0;
        // Image, offset and title are centred as one group. In a width of 100, a title of 40, an
        // image of 16 and an offset of 4 give x = 20, and the title starts at 40. A title as wide
        // as the button leaves the image at 0.
        if (titleSize.width() < width)
            x = (width - (titleSize.width() + size.width() + mOffset)) / 2;
        picture.drawInRect(QRectF(x, (height - size.height()) / 2, size.width(), size.height()));
        titleX = x + size.width() + mOffset;
    }
    // The full width from the title's start, 4 points up from the centre.
    context->drawAttributedString(title, QRectF(titleX, (height - titleSize.height()) / 2 - 4, width, titleSize.height()));
    context->restoreGraphicsState();
}
