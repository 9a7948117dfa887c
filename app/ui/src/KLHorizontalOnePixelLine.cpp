#include "app/ui/KLHorizontalOnePixelLine.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <QLineF>

KLHorizontalOnePixelLine::KLHorizontalOnePixelLine(const QRectF &frame, QWidget *parent)
    : View(parent), mLineColor(QColor::fromRgbF(1, 1, 1, 0.15f))
{
    if (!frame.isNull())
        setFrame(frame);
}

QLineF KLHorizontalOnePixelLine::hairline() const
{
    const qreal y = bounds().height() - 0.1;
    return QLineF(0, y, bounds().width(), y);
}

QLineF KLVerticalOnePixelLine::hairline() const
{
    const qreal x = bounds().width() - 0.1;
    return QLineF(x, 0, x, bounds().height());
}

void KLHorizontalOnePixelLine::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    const QLineF line = hairline();
    platform::BezierPath path;
    path.moveTo(line.p1());
    path.lineTo(line.p2());
    path.setLineWidth(0.5);
    context->setStrokeColor(mLineColor);
    context->strokePath(path);
    context->restoreGraphicsState();
}
