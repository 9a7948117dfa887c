#include "app/ui/KLHorizontalLine.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <QLineF>

KLHorizontalLine::KLHorizontalLine(const QRectF &frame, QWidget *parent) : View(parent)
{
    if (!frame.isNull())
        setFrame(frame);
}

std::pair<QLineF, qreal> KLHorizontalLine::rule() const
{
    return { QLineF(0, 0, bounds().width(), 0), bounds().height() };
}

std::pair<QLineF, qreal> KLVerticalLine::rule() const
{
    return { QLineF(0, 0, 0, bounds().height()), bounds().width() };
}

void KLHorizontalLine::drawRect(const QRectF &)
{
    if (!mLineColor.isValid())
        return;
    const auto [line, width] = rule();
    platform::BezierPath path;
    path.moveTo(line.p1());
    path.lineTo(line.p2());
    path.setLineWidth(width);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setStrokeColor(mLineColor);
    context->strokePath(path);
}
