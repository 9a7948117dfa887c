/*
 * Draws the button's shape, then an optional image at half its size and the title, centred
 * together as one row. The row has 8 points of margin at both ends and 8 between image and title.
 */
#include "shared/ui/KLImageStrokeButton.h"

#include "shared/ui/KLTitleAttributes.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"

void KLImageStrokeButton::drawRect(const QRectF &)
{
    drawShape();
    platform::AttributedString title = attributedTitle();
    const QRectF rect = shapeRect();
    const qreal width = rect.width();
    const qreal height = rect.height();
    const QSizeF titleSize = platform::TextLayout::size(title);
    // For a title of 40 and an image of 32 the row is 40 + 16 + 16 + 8 = 80. In a width of 120 it
    // starts at 20, the image covers 28 to 44 and the title starts at 52.
    qreal contentWidth = titleSize.width() + 16;
    qreal titleOffset = 8;
    if (!mButtonImage.isNull()) {
        const QSizeF half = mButtonImage.size() / 2;
        contentWidth += half.width() + 8;
        mButtonImage.drawInRect(
            QRectF((width - contentWidth) / 2 + 8, (height - half.height()) / 2, half.width(), half.height()));
        titleOffset = half.width() + 16;
    }
    if (title.isEmpty())
        return;
    const QRectF box((width - contentWidth) / 2 + titleOffset,
                     (height - titleSize.height()) / 2 - (considerYOffsetFix() ? 2 : 0), titleSize.width(),
                     titleSize.height());
    if (!isEnabled())
        title = KLTitleAttributes::disabledTitle(title);
    platform::GraphicsContext::current()->drawAttributedString(title, box);
}
