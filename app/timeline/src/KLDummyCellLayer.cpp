/*
 * Paints the dashed white outline of a marked range and, where it fits, the identifier text at the
 * right end. draw asks labelRect for the place, and an empty rectangle means no text.
 */
#include "app/timeline/KLDummyCellLayer.h"

#include "shared/ui/KLStringDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

QFont identifierFont()
{
    return KLStringDrawing::systemFontOfSize(KLDummyCellLayer::kTextSize);
}

} // namespace

QRectF KLDummyCellLayer::labelRect(const QRectF &frame) const
{
    const QFontMetricsF metrics(identifierFont());
    const QSizeF text(metrics.horizontalAdvance(mIdentifierString), metrics.height());
    // The text needs more than 8 points to spare: one 40 wide shows only in a frame wider than 48.
    if (mIdentifierString.isEmpty() || frame.width() - 8 <= text.width())
        return {};
    return { frame.right() - kTextInset - text.width(), frame.y() + (frame.height() - text.height()) / 2, text.width(),
             text.height() };
}

void KLDummyCellLayer::draw(QPainter &painter, const QRectF &frame) const
{
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    QPen dashed(Qt::white, kLineWidth);
    // 6 points on, 2 off, with butt ends: square ends would close the gaps.
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({ 6 / kLineWidth, 2 / kLineWidth });
    painter.strokePath(outline, dashed);
    const QRectF label = labelRect(frame);
    if (!label.isEmpty()) {
        painter.setFont(identifierFont());
        painter.setPen(Qt::white);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, mIdentifierString);
    }
    painter.restore();
}
