/*
 * Paints one table header cell: a dark plate, a light line along its bottom edge and a translucent
 * white title. It draws into the current graphics context, so a caller has to make one current
 * first.
 */
#include "shared/ui/KLCustomTableHeaderCell.h"

#include "platform/graphics/GraphicsContext.h"
#include "shared/ui/KLStringDrawing.h"

KLCustomTableHeaderCell::KLCustomTableHeaderCell(const QString &title, const QPointF &point)
    : mTitle(title), mPoint(point)
{
}

void KLCustomTableHeaderCell::drawWithFrame(const QRectF &frame) const
{
    drawWithFrame(frame, false);
}

void KLCustomTableHeaderCell::drawWithFrame(const QRectF &frame, bool highlighted) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // A one-point slice along the bottom edge, the rest above it.
    const QRectF slice(frame.x(), frame.y() + frame.height() - 1.0, frame.width(), 1.0);
    const QRectF rest(frame.x(), frame.y(), frame.width(), frame.height() - 1.0);
    context->setFillColor(0.1875, 0.1875, 0.1875);
    context->fillRect(rest);
    // Black at a tenth of full strength darkens the plate from 0.1875 to about 0.169. The bottom
    // line is painted later and keeps its colour.
    if (highlighted) {
        context->setFillColor(0, 0, 0, 0.1);
        context->fillRect(rest);
    }
    context->setFillColor(0.8, 0.8, 0.8);
    context->fillRect(slice);
    platform::TextAttributes attributes;
    attributes.font = KLStringDrawing::systemFontOfSize(11);
    attributes.foregroundColor = QColor::fromRgbF(1, 1, 1, 0.6f);
    // The title gets exactly its measured size and is not narrowed to the frame, so cutting off a
    // long one is left to the caller's clip.
    const QSizeF size = KLStringDrawing::sizeOfString(mTitle, *attributes.font);
    KLStringDrawing::drawInRect(platform::AttributedString(mTitle, attributes), QRectF(mPoint, size));
}
